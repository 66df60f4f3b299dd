// Levels that must still end well: broken or hostile content, outcomes decided on the last
// frame of the countdown, pauses that always show their panel, the camera at the picture's
// edge, the magnifier at high frame rates, counters at their limits.
#include "tests/GameFixture.h"
#include "tests/TempContent.h"

#include <climits>
#include <cmath>

#include "Engine/App.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Scripts/InGame/LevelBackground.h"
#include "Scripts/InGame/LevelManager.h"

namespace {

// Game fixture whose levels come from content that the test writes itself. Write the definition
// first, then load the scene.
class LevelFaults : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Comes after the base set-up, which points the resources at the game's own content folder
        // and would otherwise have the last word.
        content.Use();
    }
    // Loads the level and runs one frame, so its start step is done on return. The reference is
    // good only until another scene is loaded.
    LevelManager& Level(int chapter, int level) {
        StartLevel(chapter, level);
        Frames(1);
        return *LevelManager::instance();
    }
    // A missing panel counts as not shown, so a check that a panel is hidden also passes when
    // there is no such panel.
    static bool Shown(const eng::GameObject* panel) { return panel && panel->activeSelf(); }
    // Looks at error lines only; the same words logged as another kind do not count.
    bool ErrorMentions(const std::string& part) const {
        for (const eng::LogLine& l : log->sink().lines)
            if (l.kind == eng::LogKind::Error && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Runs the frame that handles the key, so its effect can be checked on return.
    void Key(eng::Key k) {
        eng::Input::KeyDown(k);
        Frames(1);
    }
    TempContent content;
};

// One cat at (2, 2); tests that tap it turn this same position into a screen point.
const std::vector<TestCat> kOneCat = {{{2, 2, 0}}};

// A definition with one field replaced (or removed, with a null).
std::string DefinitionWith(const std::string& field, const nlohmann::json& value) {
    // Starts from a definition of level 1-3 with 100 seconds and one cat, so that the changed
    // field is the only reason for a refusal. The extra braces around the cat make a list of one
    // object.
    nlohmann::json j = {{"chapterNumber", 1},
                        {"levelNumber", 3},
                        {"countDown", 100},
                        {"levelBackgroundImage", {{"texture", "Pictures/Background"}, {"pixelsPerUnit", 10}}},
                        {"levelSuccessImage", "Pictures/Success"},
                        {"catCollectionID", 1},
                        {"catCollectionName", "橘猫"},
                        {"miniLevelNumber", 3},
                        {"requiredCatInfos",
                         {{{"uncaughtSprite", "Pictures/Background"},
                           {"caughtSprite", "Pictures/Background"},
                           {"position", {1, 1, 0}},
                           {"rotation", {0, 0, 0}},
                           {"scale", {0.1, 0.1, 1}}}}}};
    // Null stands for removal here, so this helper cannot write a field whose value is null.
    if (value.is_null())
        j.erase(field);
    else
        j[field] = value;
    return j.dump();
}

}  // namespace

// ---- a level that cannot be played is refused, and nothing is recorded ----

struct BrokenLevelCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string definition;  // empty: no file at all
    // Chooses both the level the player selects and the path the definition is written to.
    int selectedLevel = 3;
};

// Takes its parameter through the interface because the fixture already derives from the test
// class; deriving from TestWithParam as well would bring that base in twice.
class BrokenLevels : public LevelFaults, public ::testing::WithParamInterface<BrokenLevelCase> {};

// A refused level shows its own error panel with a way back to the menu, neither ends in success
// nor in failure, and leaves progress, collection and selection as they were.
TEST_P(BrokenLevels, AreRefusedWithAMessageAndNothingIsRecorded) {
    const BrokenLevelCase& c = GetParam();
    if (!c.definition.empty()) content.WriteText(TempContent::PathOf(1, c.selectedLevel), c.definition);
    GameManager& gm = Boot();
    gm.currentlySelectedChapterNumber = 1;
    gm.currentlySelectedLevelNumber = c.selectedLevel;
    Load("Level");
    Frames(2);
    LevelManager& lm = *LevelManager::instance();
    Key(eng::Key::P);  // the development pass does nothing either
    Key(eng::Key::C);
    // Gives a countdown or a delayed panel time to show up, if the level had started after all.
    Frames(60);
    EXPECT_TRUE(lm.levelCannotStart());
    EXPECT_TRUE(Shown(lm.levelErrorPanel));
    EXPECT_NE(Find("ReturnToMainMenu4"), nullptr);
    EXPECT_FALSE(Shown(lm.successPanel));
    EXPECT_FALSE(Shown(lm.failurePanel));
    EXPECT_TRUE(ErrorMentions("cannot be played"));
    EXPECT_EQ(gm.highestPassedLevelNumber, 0);
    EXPECT_EQ(gm.ChapterRecord(1)->highestPassedLevelNumber, 0);
    EXPECT_TRUE(gm.UnlockedCatCollectionIDList.empty());
    EXPECT_EQ(gm.currentlySelectedLevelNumber, c.selectedLevel);
    // The error panel does not stop the clock, so the scene entered next does not begin frozen.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// The rows go from no file, through text that is not JSON and missing or empty fields, to numbers
// out of range. In the last one the file is in its place and otherwise playable, so the level
// number 13 alone is refused. The function at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenLevels,
    ::testing::Values(BrokenLevelCase{"Missing", ""},
                      BrokenLevelCase{"NotJson", "{\"countDown\": 12"},
                      BrokenLevelCase{"NoCountDown", DefinitionWith("countDown", nullptr)},
                      BrokenLevelCase{"NoCatList", DefinitionWith("requiredCatInfos", nullptr)},
                      BrokenLevelCase{"EmptyCatList", DefinitionWith("requiredCatInfos", nlohmann::json::array())},
                      BrokenLevelCase{"EveryCatSkipped",
                                      DefinitionWith("requiredCatInfos", nlohmann::json::parse(
                                                                             R"([{"uncaughtSprite": "Pictures/Nothing"}])"))},
                      BrokenLevelCase{"CountDownTooLong", DefinitionWith("countDown", 3e9)},
                      BrokenLevelCase{"CountDownHugeNegative", DefinitionWith("countDown", -1e300)},
                      BrokenLevelCase{"CountDownNegative", DefinitionWith("countDown", -5)},
                      BrokenLevelCase{"IdBeyondInt", DefinitionWith("catCollectionID", 9223372036854775807LL)},
                      BrokenLevelCase{"LevelThirteen", DefinitionWith("levelNumber", 13), 13}),
    [](const auto& info) { return std::string(info.param.name); });

// The development pass must not complete a challenge that could not start, as that would record
// the chapter as passed. The key comes after a second's worth of frames, and as many follow to let
// a late success panel appear.
TEST_F(LevelFaults, BrokenChallengeUnlocksNoChapter) {
    content.WriteText("Chapters/Chapter2/Level2-0/LevelInfo2-0.json", "[1, 2");
    GameManager& gm = Boot();
    gm.currentlySelectedChapterNumber = 2;
    gm.currentlySelectedLevelNumber = 12;
    Load("ChallengeLevel");
    Frames(60);
    Key(eng::Key::P);
    Frames(60);
    LevelManager& lm = *LevelManager::instance();
    EXPECT_TRUE(Shown(lm.levelErrorPanel));
    EXPECT_FALSE(Shown(lm.successPanel));
    EXPECT_EQ(gm.highestPassedChapterNumber, 0);
    EXPECT_EQ(gm.currentlySelectedChapterNumber, 2);
    EXPECT_FALSE(gm.ChapterRecord(2)->hasCompletedChallenge);
}

// 1e300 is a finite double but far beyond the largest float, about 3.4e38, so a check for infinity
// before the conversion would miss it. Only that cat is dropped: the second, which gives no
// position, still counts and the level starts with 1.
TEST_F(LevelFaults, AFiniteButHugeCatPositionIsRefusedAndTheCatSkipped) {
    content.WriteText(TempContent::PathOf(1, 3),
                      DefinitionWith("requiredCatInfos", nlohmann::json::parse(R"([
                          {"caughtSprite": "Pictures/Background", "position": [1e300, 0, 0]},
                          {"caughtSprite": "Pictures/Background", "scale": [0.1, 0.1, 1]}])")));
    LevelManager& lm = Level(1, 3);
    EXPECT_EQ(lm.totalCatAmount(), 1);
    EXPECT_TRUE(ErrorMentions("\"position\" must be a list of three numbers"));
}

// ---- outcomes ----

TEST_F(LevelFaults, LastCatFoundAsTheTimerReachesZeroWins) {
    content.Level(1, 3, 100, kOneCat);
    LevelManager& lm = Level(1, 3);
    eng::Vec2 cat = ScreenOfWorld({2, 2, 0});
    // The finger goes down while there is plenty of time; the timer is cut short only between
    // press and release.
    eng::Input::PointerDown(0, cat);
    Frames(1);
    // The find comes on the frame that leaves less than one frame of time.
    lm.setCountDownTimer(1.5f / 60);
    // The release completes the tap. Of the 0.025 seconds left this frame uses about 0.017, so the
    // cat is found with about 0.008 to go and the timer would run out on the next frame.
    eng::Input::PointerUp(0, cat);
    Frames(1);
    ASSERT_EQ(lm.foundCatAmount(), 1);
    // Long enough for the timer to have run out, had the win not ended the game first.
    Frames(40);
    EXPECT_TRUE(lm.gameIsEnded());
    EXPECT_TRUE(Shown(lm.successPanel));
    EXPECT_FALSE(Shown(lm.failurePanel));
    // Searching backwards from position 0 matches only at the start of the text; the fraction of a
    // second left is shown as 0.
    EXPECT_EQ(lm.passStatsTMP->text.rfind("剩余0秒", 0), 0u) << lm.passStatsTMP->text;
}

// The first pass records level 3 and moves the selection to 4. Pressing both development keys
// again must neither move it to 5 nor add cat 7 to the collection twice.
TEST_F(LevelFaults, PassAndReviveDoNothingOnceWon) {
    content.Level(1, 3, 100, kOneCat, 7, "橘猫");
    LevelManager& lm = Level(1, 3);
    GameManager& gm = *GameManager::instance();
    Key(eng::Key::P);
    Frames(40);
    ASSERT_TRUE(Shown(lm.successPanel));
    ASSERT_EQ(gm.currentlySelectedLevelNumber, 4);
    Key(eng::Key::C);
    Frames(40);
    Key(eng::Key::P);
    Frames(40);
    EXPECT_EQ(gm.currentlySelectedLevelNumber, 4);
    EXPECT_EQ(gm.highestPassedLevelNumber, 3);
    EXPECT_TRUE(lm.gameIsEnded());
    EXPECT_FALSE(Shown(lm.failurePanel));
    EXPECT_EQ(gm.UnlockedCatCollectionIDList, std::vector<int>{7});
}

TEST_F(LevelFaults, PassAfterAFailureShowsOnlyTheSuccessPanel) {
    // A limit of 0.1 seconds is six frames at 60 per second, so the ten frames below are enough to
    // fail.
    content.Level(1, 3, 0.1f, kOneCat);
    LevelManager& lm = Level(1, 3);
    Frames(10);
    ASSERT_TRUE(Shown(lm.failurePanel));
    Key(eng::Key::P);
    Frames(40);
    EXPECT_TRUE(Shown(lm.successPanel));
    EXPECT_FALSE(Shown(lm.failurePanel));
}

// With a limit of 0, the time left as a share of the limit would be 0 / 0; the text must still
// show a proper percentage.
TEST_F(LevelFaults, PassWithAZeroTimeLimitStillReadsAsAShare) {
    content.Level(1, 3, 0, kOneCat);
    LevelManager& lm = Level(1, 3);
    Key(eng::Key::P);
    EXPECT_EQ(lm.passStatsTMP->text, "剩余0秒，超过了全国100%的玩家");
}

// ---- the clock stops exactly while a stopping panel is up ----

TEST_F(LevelFaults, MagnifierWithNoneInStockFallsBackToThePausePanelWhenNoVideoComes) {
    content.Level(1, 3, 100, kOneCat);
    LevelManager& lm = Level(1, 3);
    // More than the stock, whatever it is: the counter stops at 0.
    GameManager::instance()->IncreaseMagnifierAmountBy(-1000);
    lm.UseMagnifier();  // the ad service never answers
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // Four seconds pass without a panel and two more bring it, so the wait ends somewhere between
    // 4 and 6 seconds. It has to run on unscaled time, because the time scale is 0 throughout.
    Frames(60 * 4);
    EXPECT_FALSE(Shown(lm.pausePanel));  // still waiting for the video
    Frames(60 * 2);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(lm.pausePanel));
    lm.ReturnToGame();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(lm.pausePanel));
}

TEST_F(LevelFaults, BackgroundBeforeTheFirstFrameKeepsThePausePanel) {
    content.Level(1, 3, 100, kOneCat);
    // Not the `Level` helper, which would run a frame and with it the start step.
    StartLevel(1, 3);
    eng::App::SendBackground(true);  // before the level's start step
    Frames(3);
    LevelManager& lm = *LevelManager::instance();
    // The start step must not set the clock going again after the pause that came before it.
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(lm.pausePanel));
}

TEST_F(LevelFaults, WaysOutThatDoNotLeaveKeepThePause) {
    content.Level(1, 3, 100, kOneCat);
    LevelManager& lm = Level(1, 3);
    GameManager& gm = *GameManager::instance();
    // Takes stamina down to 0, where the counter stops.
    gm.IncreaseStaminaAmountBy(-10);
    eng::SceneManager::ResetBuilders();  // no main menu to go to either
    // Only the level scene is known again, so a retry can work later while the main menu stays out
    // of reach.
    eng::SceneManager::Register("Level", [](eng::Scene&) { scenes::BuildLevel(); });
    lm.OpenPausePanel();
    float before = lm.countDownTimer();
    lm.RetryLevel();      // no stamina: the stamina video is asked for instead
    lm.GoToNextLevel();
    lm.ReturnToMainMenu();  // no such scene here
    Frames(30);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(lm.pausePanel));
    // Compared exactly: with the clock stopped, thirty frames must not take anything off the
    // countdown.
    EXPECT_EQ(lm.countDownTimer(), before);
    gm.IncreaseStaminaAmountBy(1);
    lm.RetryLevel();  // now it really leaves
    // The clock runs again as soon as the retry is accepted, before the next frame.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// ---- the camera ----

TEST_F(LevelFaults, PinchOutNearAnEdgeKeepsTheViewInsideThePicture) {
    // The picture is centred on the origin, so its right edge is at x = 20 and its top at y = 30,
    // the limits checked below.
    content.BackgroundSize(40, 60);
    content.Level(1, 3, 100, kOneCat);
    LevelManager& lm = Level(1, 3);
    (void)lm;
    eng::Camera* cam = eng::Camera::main();
    LevelBackground* bg = LevelBackground::instance();
    cam->orthographicSize = 3;
    Frames(1);
    // The camera stands in the corner of its range, where a wider view would reach past the
    // picture unless the camera is moved back in the same frame.
    cam->gameObject().SetPosition({bg->maxX(), bg->maxY(), -10});
    // Two fingers near the top right close in: the view widens at once.
    eng::Vec2 a{900, 2200}, b{1000, 2300};
    eng::Input::PointerDown(0, a);
    eng::Input::PointerDown(1, b);
    Frames(1);
    // Each step brings the fingers 10 pixels closer on both axes, from 100 apart to 40, so they do
    // not cross.
    for (int i = 0; i < 6; ++i) {
        a = a + eng::Vec2{5, 5};
        b = b - eng::Vec2{5, 5};
        eng::Input::PointerMove(0, a);
        eng::Input::PointerMove(1, b);
        Frames(1);
        float h = cam->orthographicSize;
        // The camera size is half the height of the view. On the 1080 by 2400 screen half the
        // width is 0.45 of it: 1.35 at size 3.
        float w = h * eng::Screen::width() / static_cast<float>(eng::Screen::height());
        eng::Vec3 p = cam->gameObject().position();
        EXPECT_LE(p.x + w, 20.0f + 1e-4f) << "frame " << i;
        EXPECT_LE(p.y + h, 30.0f + 1e-4f) << "frame " << i;
    }
    // Without this the limits above would also hold for a pinch that did nothing.
    EXPECT_GT(cam->orthographicSize, 3.0f);
}

// The parameter is the frame rate in frames per second.
class MagnifierRates : public LevelFaults, public ::testing::WithParamInterface<int> {};

// The travel must neither overshoot nor stop short at any of these rates. The cat is far enough
// from the edges for the camera to stand right on it: 7.1 + 3 is well below 30.
TEST_P(MagnifierRates, TravelEndsAtTheCat) {
    content.BackgroundSize(40, 60);
    content.Level(1, 3, 1000, {{{5.3f, 7.1f, 0}}});
    LevelManager& lm = Level(1, 3);
    app->SetFixedDeltaTime(1.0f / static_cast<float>(GetParam()));
    eng::Camera::main()->orthographicSize = 3;
    GameManager::instance()->IncreaseMagnifierAmountBy(1);
    lm.UseMagnifier();
    ASSERT_TRUE(lm.isUsingMagnifier());
    // Ten seconds of game time at every rate, far from the 1000-second limit.
    Frames(GetParam() * 10);
    EXPECT_FALSE(lm.isUsingMagnifier());
    eng::Vec3 p = eng::Camera::main()->gameObject().position();
    EXPECT_FLOAT_EQ(p.x, 5.3f);
    EXPECT_FLOAT_EQ(p.y, 7.1f);
}

INSTANTIATE_TEST_SUITE_P(Hertz, MagnifierRates, ::testing::Values(60, 90, 120, 144, 240));

TEST_F(LevelFaults, MagnifierZoomsInUntilACatAtThePicturesTopStandsClearOfTheTopBar) {
    content.BackgroundSize(40, 60);  // its top edge at y = 30
    content.Level(1, 3, 1000, {{{5, 27.5f, 0}}});  // a cat one unit tall, 2 units under the top
    LevelManager& lm = Level(1, 3);
    // At size 10 the camera can go no higher than y = 20, which leaves the cat's top edge only 2
    // of the 20 visible units below the top of the screen.
    eng::Camera::main()->orthographicSize = 10;
    Frames(1);
    GameManager::instance()->IncreaseMagnifierAmountBy(1);
    lm.UseMagnifier();
    Frames(600);
    ASSERT_FALSE(lm.isUsingMagnifier());
    // A smaller view pushes the cat down the screen. With the view against the picture's top, the
    // 2 units above the cat are 240 of 2400 pixels at size 10 and 480 at size 5.
    EXPECT_LT(eng::Camera::main()->orthographicSize, 10);
    // Screen y grows upwards, so the rectangle's y is the bar's lower edge.
    float barBottom = lm.topBar->GetComponent<eng::RectTransform>()->screenRect().y;
    EXPECT_LT(ScreenOfWorld({5, 28, 0}).y, barBottom);  // the cat's top edge, below the bar
    EXPECT_NEAR(eng::Camera::main()->gameObject().position().x, 5, 1e-3);
}

TEST_F(LevelFaults, MagnifierNeverZoomsOutOfAViewThePlayerTookCloserMeanwhile) {
    content.BackgroundSize(40, 60);  // its top edge at y = 30
    content.Level(1, 3, 1000, {{{5, 27.5f, 0}}});
    LevelManager& lm = Level(1, 3);
    eng::Camera* cam = eng::Camera::main();
    cam->orthographicSize = 10;
    Frames(1);
    GameManager::instance()->IncreaseMagnifierAmountBy(1);
    lm.UseMagnifier();
    // The travel is under way, with its own zoom already chosen for a view of size 10.
    Frames(3);
    // The player zooms in closer than the magnifier would, as its travel goes on.
    LevelBackground* bg = LevelBackground::instance();
    const float closer = bg->ClosestCameraSize();
    cam->orthographicSize = closer;
    // The frame limit makes a magnifier that never finishes fail the check after the loop instead
    // of hanging the test.
    for (int f = 0; f < 600 && lm.isUsingMagnifier(); ++f) {
        Frames(1);
        eng::Vec3 p = cam->gameObject().position();
        // The range is read anew each frame, and each frame is checked, as a jump outside it in
        // mid-travel would not show at the end.
        ASSERT_LE(p.y, bg->maxY() + 1e-3f) << "frame " << f;
        ASSERT_GE(p.y, bg->minY() - 1e-3f) << "frame " << f;
        ASSERT_LE(cam->orthographicSize, closer + 1e-4f) << "frame " << f;
    }
    EXPECT_FALSE(lm.isUsingMagnifier());
}

// ---- counters at their limits ----

TEST_F(LevelFaults, DevelopmentKeysStopAtTheIntLimit) {
    content.Level(1, 3, 100, kOneCat);
    LevelManager& lm = Level(1, 3);
    GameManager& gm = *GameManager::instance();
    // Brings the counter to the limit or at most 2 below it, depending on the stock, so the key
    // press has to be cut off there and not wrap round to a negative number.
    gm.IncreaseMagnifierAmountBy(INT_MAX - 2);
    gm.IncreaseHourglassAmountBy(INT_MAX);
    Key(eng::Key::M);
    Key(eng::Key::H);
    EXPECT_EQ(gm.magnifierAmount(), INT_MAX);
    EXPECT_EQ(gm.hourglassAmount(), INT_MAX);
    EXPECT_EQ(lm.magnifierAmount(), INT_MAX);
    EXPECT_EQ(lm.magnifierAmountText->text, std::to_string(INT_MAX));
    // The sum must be limited before it overflows, and then clamped to 5 as usual.
    gm.IncreaseStaminaAmountBy(INT_MAX);
    EXPECT_EQ(gm.staminaAmount(), 5);
}

// Numbers must be refused, not cut to 32 bits: 4294967297 would turn into 1 and pass for an
// ordinary cat ID. 2147483648 is one too many, and 2147483647 is the last that fits.
TEST_F(LevelFaults, SetRefusesNumbersBeyondInt) {
    GameManager& gm = Boot();
    std::string error;
    EXPECT_FALSE(gm.SetFieldFromText("magnifierAmount", "9223372036854775807", error));
    EXPECT_FALSE(gm.SetFieldFromText("currentlySelectedLevelNumber", "2147483648", error));
    EXPECT_FALSE(gm.SetFieldFromText("UnlockedCatCollectionIDList", "[1, 4294967297]", error));
    EXPECT_TRUE(gm.SetFieldFromText("magnifierAmount", "2147483647", error));
    EXPECT_EQ(gm.magnifierAmount(), INT_MAX);
}

// There is no next number after INT_MAX, so the pass key must leave the selection alone instead of
// adding 1 to it.
TEST_F(LevelFaults, SelectionAtTheIntLimitIsNotALevel) {
    GameManager& gm = Boot();
    gm.currentlySelectedChapterNumber = INT_MAX;
    gm.currentlySelectedLevelNumber = INT_MAX;
    Load("Level");
    Frames(2);
    Key(eng::Key::P);
    Frames(40);
    EXPECT_TRUE(LevelManager::instance()->levelCannotStart());
    EXPECT_EQ(gm.currentlySelectedLevelNumber, INT_MAX);
}

// ---- scenes ----

TEST_F(LevelFaults, ALoadedLevelHasStartedBeforeItIsDrawn) {
    content.Level(1, 3, 100, kOneCat);
    // Two cats here against one in level 3, so the label tells which level filled it in.
    content.Level(1, 4, 100, {{{1, 1, 0}}, {{3, 3, 0}}});
    LevelManager& lm = Level(1, 3);
    // Selects the next level by hand, as a win would have done.
    GameManager::instance()->currentlySelectedLevelNumber = 4;
    lm.GoToNextLevel();
    Frames(1);  // the load happens at the end of this frame, before it is drawn
    LevelManager* next = LevelManager::instance();
    ASSERT_NE(next, nullptr);
    // Only the address of the old manager is used; its scene has been replaced.
    ASSERT_NE(next, &lm);
    EXPECT_EQ(next->totalCatText->text, "2");
    EXPECT_EQ(next->currentLevelTextOnTop->text, "第1章—第4关");
}

TEST_F(LevelFaults, ACancelledDragLetsTapsBackIn) {
    content.Level(1, 3, 100, kOneCat);
    LevelManager& lm = Level(1, 3);
    eng::Input::PointerDown(0, {540, 1200});
    Frames(1);
    // 100 pixels sideways with the finger still down.
    eng::Input::PointerMove(0, {640, 1200});  // a drag: taps are off
    Frames(1);
    ASSERT_FALSE(lm.canCatchCat());
    // A cancelled touch gets no release, so the drag has to end on the cancel itself for taps to
    // work again.
    eng::Input::PointerCancel(0);
    Frames(3);
    EXPECT_TRUE(lm.canCatchCat());
}

TEST_F(LevelFaults, ABrokenDefinitionIsReportedOnce) {
    content.WriteText(TempContent::PathOf(1, 3), "{\"countDown\": ");
    Level(1, 3);
    int reports = 0;
    // Counts lines of every kind, so a second report logged as something milder than an error
    // would show up too.
    for (const eng::LogLine& l : log->sink().lines)
        if (l.text.find("is not valid JSON") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}
