// The player's counters, their notifications, and entering levels.
#include "tests/GameFixture.h"
#include "Scripts/Ads/AdsManager.h"

#include "Scripts/InGame/LevelManager.h"

namespace {
// One row of the stamina test: `start` is written straight into the counter, `add` goes through
// the method under test, and `name` labels a failure.
struct CounterCase {
    const char* name;
    int start;
    int add;
    int expected;
};
}  // namespace

// Stamina is kept between 0 and 5 by each change, and a change notifies once even when the number
// stays as it was: 5 plus 5 is still 5, yet the handler fires. Setting the field from text does
// not clamp, which is how the fourth case can start at 7 and come down to 5 by adding 0.
TEST_F(GameFixture, StaminaIsClampedAndAlwaysNotifies) {
    GameManager& gm = Boot();
    const CounterCase cases[] = {
        {"full plus five stays full", 5, 5, 5}, {"spend one", 3, -1, 2}, {"cannot go below zero", 0, -1, 0},
        {"zero only re-clamps", 7, 0, 5},       {"refill from zero", 0, 5, 5}};
    for (const auto& c : cases) {
        std::string err;
        ASSERT_TRUE(gm.SetFieldFromText("staminaAmount", std::to_string(c.start), err));
        int fired = 0;
        Notification::Token token = gm.OnStaminaAmountChanged.AddListener([&] { ++fired; });
        gm.IncreaseStaminaAmountBy(c.add);
        EXPECT_EQ(gm.staminaAmount(), c.expected) << c.name;
        EXPECT_EQ(fired, 1) << c.name;
        gm.OnStaminaAmountChanged.RemoveListener(token);  // `fired` ends with this case
    }
}

// Both tools stop at zero: 0 - 1 stays 0, and 1 - 3 gives 0 instead of -2. The firings are counted
// before the 40 is added, because that call notifies as well.
TEST_F(GameFixture, ToolCountsNeverGoBelowZeroAndNotify) {
    GameManager& gm = Boot();
    std::string err;
    ASSERT_TRUE(gm.SetFieldFromText("magnifierAmount", "0", err));
    ASSERT_TRUE(gm.SetFieldFromText("hourglassAmount", "1", err));
    int magnifierFired = 0, hourglassFired = 0;
    gm.OnMagnifierAmountChanged.AddListener([&] { ++magnifierFired; });
    gm.OnHourglassAmountChanged.AddListener([&] { ++hourglassFired; });
    gm.IncreaseMagnifierAmountBy(-1);
    gm.IncreaseHourglassAmountBy(-3);
    EXPECT_EQ(gm.magnifierAmount(), 0);
    EXPECT_EQ(gm.hourglassAmount(), 0);
    EXPECT_EQ(magnifierFired, 1);
    EXPECT_EQ(hourglassFired, 1);
    gm.IncreaseMagnifierAmountBy(40);  // no maximum
    EXPECT_EQ(gm.magnifierAmount(), 40);
}

// A handler added with a component lives only as long as that component, while one added without
// an owner stays. Adding 0 is enough to fire, so the two unowned handlers go from 2 calls to 4
// while the bound one stays at 1.
TEST_F(GameFixture, HandlerOfADestroyedSubscriberNeverRuns) {
    GameManager& gm = Boot();
    Load("Level");
    Frames(1);
    auto* subscriber = eng::GameObject::Create("Subscriber")->AddComponent<eng::Component>();
    int bound = 0, shared = 0;
    gm.OnStaminaAmountChanged.AddListener(subscriber, [&] { ++bound; });
    gm.OnStaminaAmountChanged.AddListener([&] { ++shared; });
    gm.OnStaminaAmountChanged.AddListener([&] { ++shared; });  // added twice runs twice
    gm.IncreaseStaminaAmountBy(0);
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(shared, 2);
    eng::GameObject::Destroy(&subscriber->gameObject());
    gm.IncreaseStaminaAmountBy(0);  // still inside the frame: the subscriber is already gone
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(shared, 4);
}

TEST_F(GameFixture, HandlersAreRemovedByTheirTokens) {
    GameManager& gm = Boot();
    std::vector<std::string> calls;
    Notification& n = gm.OnStaminaAmountChanged;
    // Other code may already be listening after the start-up scene, so the final count is compared
    // with this one and not with a fixed number.
    const int before = n.handlerCount();
    Notification::Token a = n.AddListener([&] { calls.push_back("a"); });
    // Declared ahead of the remover, which captures it by reference: the real token is known only
    // once the later handler has been added.
    Notification::Token b = 0;
    // A handler that removes a later one: that one no longer runs, not even in this firing.
    n.AddListener([&] {
        calls.push_back("remover");
        n.RemoveListener(b);
    });
    b = n.AddListener([&] { calls.push_back("b"); });
    gm.IncreaseStaminaAmountBy(0);
    // Handlers run in the order they were added, so `a` comes first and the remover acts before
    // `b` has its turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "remover"}));
    calls.clear();
    n.RemoveListener(a);
    n.RemoveListener(a);  // twice, and an unknown token: nothing happens
    n.RemoveListener(0);
    gm.IncreaseStaminaAmountBy(0);
    // The remover is still there and asks again for the removal of `b`, whose token is already
    // used up; that too does nothing.
    EXPECT_EQ(calls, std::vector<std::string>{"remover"});
    EXPECT_EQ(n.handlerCount(), before + 1);
}

// Loading the level a second time replaces its LevelManager. The notification must reach the new
// one, whose own count then equals the game's, and must pass by the handlers of the first.
TEST_F(GameFixture, LevelHandlersStopWithTheirScene) {
    GameManager& gm = StartLevel(1, 3);
    Frames(1);
    Load("Level");  // a new level scene: the old controller and its labels are gone
    Frames(1);
    gm.IncreaseMagnifierAmountBy(1);  // must not touch the destroyed level
    EXPECT_EQ(LevelManager::instance()->magnifierAmount(), gm.magnifierAmount());
}

TEST_F(GameFixture, EnterLevelChoosesTheSceneAndSpendsStamina) {
    struct Case {
        int chapter, level;
        const char* scene;
    };
    // The first two levels of chapter 1 have scenes of their own; the other pairs here share
    // "Level", including the first two of chapter 2.
    const Case cases[] = {{1, 1, "Level1-1"}, {1, 2, "Level1-2"}, {1, 3, "Level"}, {2, 1, "Level"}, {2, 2, "Level"}};
    for (const auto& c : cases) {
        GameManager& gm = Boot();
        std::string err;
        ASSERT_TRUE(gm.SetFieldFromText("staminaAmount", "1", err));
        gm.currentlySelectedChapterNumber = c.chapter;
        gm.currentlySelectedLevelNumber = c.level;
        gm.EnterLevel();
        // The point is spent inside the call, before a frame has run; the new scene is only looked
        // for after the next frame.
        EXPECT_EQ(gm.staminaAmount(), 0);
        Frames(1);
        EXPECT_EQ(eng::SceneManager::activeScene()->name, c.scene) << c.chapter << "-" << c.level;
    }
}

// With no stamina the level is not entered. The LevelManager is compared by address, since a
// reload of the same scene would leave the scene name unchanged.
TEST_F(GameFixture, EnterLevelWithoutStaminaAsksForTheStaminaVideo) {
    GameManager& gm = StartLevel(1, 3);
    Frames(1);
    std::string err;
    ASSERT_TRUE(gm.SetFieldFromText("staminaAmount", "0", err));
    LevelManager* before = LevelManager::instance();
    gm.EnterLevel();
    Frames(2);
    EXPECT_EQ(gm.staminaAmount(), 0);
    EXPECT_EQ(LevelManager::instance(), before);
    EXPECT_TRUE(AskedForVideo("体力", AdsManager::instance()->REWARD_AD_MainMenuStamina_ID));
}

// The chapter's progress is checked first: with 11 levels passed the player gets the message and
// keeps all 3 points. With 12 passed and no stamina, the refusal comes from the stamina check,
// which asks for the video.
TEST_F(GameFixture, ChallengeNeedsTwelvePassedLevelsBeforeStamina) {
    GameManager& gm = StartLevel(1, 3);
    Frames(1);
    std::string err;
    ASSERT_TRUE(gm.SetFieldFromText("staminaAmount", "3", err));
    gm.ChapterRecord(1)->highestPassedLevelNumber = 11;
    gm.EnterChallengeLevel();
    Frames(1);
    EXPECT_EQ(gm.staminaAmount(), 3);
    EXPECT_EQ(eng::SceneManager::activeScene()->name, "Level");
    ASSERT_NE(Find("FloatingText"), nullptr);
    EXPECT_EQ(Find("FloatingText")->GetComponentInChildren<eng::Text>()->text, "需要先通关本章节所有关卡！");

    gm.ChapterRecord(1)->highestPassedLevelNumber = 12;
    ASSERT_TRUE(gm.SetFieldFromText("staminaAmount", "0", err));
    gm.EnterChallengeLevel();
    EXPECT_TRUE(AskedForVideo("体力", AdsManager::instance()->REWARD_AD_MainMenuStamina_ID));
}

// A value above the maximum survives loading, and the spending is done before the clamping: 7 - 1
// = 6, cut to 5. Clamping first would leave 4.
TEST_F(GameFixture, LoadedStaminaIsKeptUntilTheNextChange) {
    GameManager& gm = Boot();
    std::string err;
    ASSERT_TRUE(gm.SetFieldFromText("staminaAmount", "7", err));
    EXPECT_EQ(gm.staminaAmount(), 7);
    gm.currentlySelectedChapterNumber = 1;
    gm.currentlySelectedLevelNumber = 3;
    gm.EnterLevel();
    EXPECT_EQ(gm.staminaAmount(), 5);
}

TEST_F(GameFixture, DriverFieldsRejectUnknownNamesAndWrongTypes) {
    GameManager& gm = Boot();
    // Each row fails for one reason: an unknown field, text or a fraction for a whole number, a
    // number for the flag, a list with a wrong item, a record lacking fields, or a time that
    // cannot be read.
    const std::pair<const char*, const char*> bad[] = {{"noSuchField", "1"},
                                                       {"staminaAmount", "\"three\""},
                                                       {"staminaAmount", "2.5"},
                                                       {"dailyGiftFlag", "1"},
                                                       {"UnlockedCatCollectionIDList", "[1,\"x\"]"},
                                                       {"chapterProgression", "[{\"chapterNumber\":1}]"},
                                                       {"lastCheckInTime", "yesterday"}};
    for (auto& [field, value] : bad) {
        std::string err;
        EXPECT_FALSE(gm.SetFieldFromText(field, value, err)) << field << "=" << value;
        EXPECT_FALSE(err.empty());
    }
    // Two of the refused rows were aimed at this counter, so it also shows that a refusal changes
    // nothing.
    EXPECT_EQ(gm.staminaAmount(), 5);
    std::string err;
    // The same field is accepted once both records carry all three of their entries.
    ASSERT_TRUE(gm.SetFieldFromText(
        "chapterProgression",
        R"([{"chapterNumber":1,"highestPassedLevelNumber":12,"hasCompletedChallenge":false},{"chapterNumber":2,"highestPassedLevelNumber":3,"hasCompletedChallenge":false}])",
        err));
    ASSERT_EQ(gm.chapterProgression.size(), 2u);
    EXPECT_EQ(gm.ChapterRecord(1)->highestPassedLevelNumber, 12);
    EXPECT_EQ(gm.ChapterRecord(2)->highestPassedLevelNumber, 3);
}
