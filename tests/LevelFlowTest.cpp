// A level's life on made-up levels: countdown, emergent state, pause, failure, retry, outcome.
#include "tests/GameFixture.h"
#include "Scripts/Ads/AdsManager.h"
#include "tests/TempContent.h"

#include "Engine/App.h"
#include "Scripts/Effects/TextValueChangeFX.h"
#include "Scripts/InGame/LevelManager.h"

namespace {
// Runs levels written by the tests themselves through the game's real scenes, and checks what the
// player would see and what the game records. The Level helper opens a level and returns its
// LevelManager, then time moves only by Frames, at 60 frames to the second, while input comes from
// taps, keys or direct calls. LevelManager holds the countdown, labels and panels of the running
// scene. GameManager holds stamina, tools and progress, which outlive a scene. A test must
// therefore write its content before it opens the level, and fetch LevelManager again after a
// scene change.
class LevelFlow : public GameFixture {
protected:
    // The base fixture is set up first, and only then is the made-up content put in use, so a
    // level opened by a test is looked up there.
    void SetUp() override {
        GameFixture::SetUp();
        content.Use();
    }
    // The single frame lets the new scene run once before anyone looks at it, and it counts
    // against the time limit: a later Frames(5) means six frames gone. The reference belongs to
    // this scene, so do not read through it after another level has been opened.
    LevelManager& Level(int chapter, int level) {
        StartLevel(chapter, level);
        Frames(1);
        return *LevelManager::instance();
    }
    // Looks at the panel's own active flag, not its parents', and takes a null panel as not shown.
    static bool Shown(eng::GameObject* panel) { return panel && panel->activeSelf(); }
    // Matches a part of an error line, for messages whose full wording a test does not want to
    // fix. Lines of another kind are passed over even when their text matches.
    bool LoggedErrorWith(const std::string& part) const {
        for (auto& l : log->sink().lines)
            if (l.kind == eng::LogKind::Error && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    TempContent content;
};
// One cat that no test here taps. A level needs at least one, because a level with no cats is
// passed at once, as MissingDefinitionIsLoggedAndTheLevelStillRuns shows.
const std::vector<TestCat> kOffscreenCat = {{{8, 8, 0}}};
}  // namespace

TEST_F(LevelFlow, CountdownShowsWholeSecondsAndFailsBelowZero) {
    content.Level(1, 3, 1.0f, kOffscreenCat);
    LevelManager& lm = Level(1, 3);
    Frames(5);  // 0.1 s gone: 0.9 s left reads 0s
    EXPECT_EQ(lm.countDownUI->text, "0s");
    EXPECT_FALSE(Shown(lm.failurePanel));
    // 66 frames in all make 1.1 s, so the 1 s limit has gone to about -0.1.
    Frames(60);
    EXPECT_LT(lm.countDownTimer(), 0);
    EXPECT_TRUE(Shown(lm.failurePanel));
    EXPECT_TRUE(lm.gameIsEnded());
    EXPECT_EQ(lm.countDownUI->text, "0s");  // below zero the labels keep their last text
}

TEST_F(LevelFlow, LevelWithoutTimeLimitNeverFails) {
    // A limit of -1 stands for no limit. As a plain number it would be below zero and fail the
    // level, and below 30 and turn the label red, so both are checked after ten seconds of play.
    content.Level(1, 3, -1, kOffscreenCat);
    LevelManager& lm = Level(1, 3);
    Frames(600);
    EXPECT_EQ(lm.countDownUI->text, "∞");
    EXPECT_EQ(lm.countdownTextInPausePanel->text, "∞");
    EXPECT_FALSE(Shown(lm.failurePanel));
    EXPECT_EQ(lm.countDownUI->color, eng::Color::White());
}

TEST_F(LevelFlow, EmergentStateTurnsRedAndRearmsAfterATimeGain) {
    content.Level(1, 3, 31.0f, kOffscreenCat);
    LevelManager& lm = Level(1, 3);
    auto* fx = lm.countDownUI->GetComponent<TextValueChangeFX>();
    ASSERT_NE(fx, nullptr);
    // 31 frames are about 0.5 s, which leaves 30.5 s: still above the threshold of 30.
    Frames(30);
    EXPECT_EQ(lm.countDownUI->color, eng::Color::White());
    // 71 frames are about 1.2 s, which leaves 29.8 s.
    Frames(40);  // now under 30 s
    EXPECT_EQ(lm.countDownUI->color, eng::Color::Red());
    EXPECT_TRUE(fx->isGoingBig());
    Frames(200);  // the 3 s enlargement has ended
    EXPECT_FALSE(fx->isGoingBig());
    // About 26.5 s were left, so the gain lifts the timer to some 86 s, far enough above 30 for
    // the warning to be withdrawn and armed again.
    lm.SetupHourglassEffect();  // +60 s
    Frames(200);                // past the time gain's own swelling
    EXPECT_EQ(lm.countDownUI->color, eng::Color::White());
    EXPECT_FALSE(fx->isGoingBig());
    // Set directly to spare a minute of frames. The enlargement must start a second time, which
    // shows that the warning is not spent after its first use.
    lm.setCountDownTimer(29.0f);  // falling to the threshold again
    Frames(2);
    EXPECT_EQ(lm.countDownUI->color, eng::Color::Red());
    EXPECT_TRUE(fx->isGoingBig());
}

TEST_F(LevelFlow, BackgroundPausesAndResumeContinues) {
    content.Level(1, 3, 100, kOffscreenCat);
    LevelManager& lm = Level(1, 3);
    Frames(30);
    eng::App::SendBackground(true);
    EXPECT_TRUE(Shown(lm.pausePanel));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // The value is kept to the last digit: with the time scale at 0, two seconds of frames must
    // not take even a fraction off the timer.
    float frozen = lm.countDownTimer();
    std::string label = lm.countDownUI->text;
    Frames(120);
    EXPECT_EQ(lm.countDownTimer(), frozen);
    EXPECT_EQ(lm.countDownUI->text, label);
    eng::App::SendBackground(false);  // coming back does not resume by itself
    Frames(10);
    EXPECT_TRUE(Shown(lm.pausePanel));
    Tap(CentreOf("ReturnToGame"));
    EXPECT_FALSE(Shown(lm.pausePanel));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // One second of play after resuming. The margin of 0.9 instead of 1 leaves room for a few
    // frames of difference.
    Frames(60);
    EXPECT_LT(lm.countDownTimer(), frozen - 0.9f);
}

TEST_F(LevelFlow, BackgroundDuringAnOutcomePanelDoesNotPause) {
    content.Level(1, 3, 0.2f, kOffscreenCat);
    LevelManager& lm = Level(1, 3);
    // Half a second against a limit of 0.2 s, so the failure panel is already up when the app goes
    // to the background.
    Frames(30);
    ASSERT_TRUE(Shown(lm.failurePanel));
    // The outcome panel has already stopped the search, so no pause panel may cover it and the
    // time scale has to stay at 1.
    eng::App::SendBackground(true);
    EXPECT_FALSE(Shown(lm.pausePanel));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(LevelFlow, RetrySpendsStaminaAndReloadsOrAsksForTheVideo) {
    content.Level(1, 3, 0.2f, kOffscreenCat);
    LevelManager& first = Level(1, 3);
    Frames(30);
    ASSERT_TRUE(Shown(first.failurePanel));
    GameManager& gm = *GameManager::instance();
    int stamina = gm.staminaAmount();
    // A weak pointer, so that the test itself does not keep the texture alive. If the scene switch
    // released the picture, the pointer would expire and the check after the reload would fail.
    std::weak_ptr<eng::Texture> background = first.backgroundImage->sprite->texture;
    Tap(CentreOf("RetryLevel2"));
    EXPECT_EQ(gm.staminaAmount(), stamina - 1);
    LevelManager* second = LevelManager::instance();
    ASSERT_NE(second, nullptr);
    // From here on the first manager serves as an address to compare with, since its scene has
    // been replaced.
    EXPECT_NE(second, &first);  // a fresh scene
    Frames(1);
    ASSERT_FALSE(background.expired());  // the level's pictures stayed through the switch
    EXPECT_EQ(second->backgroundImage->sprite->texture, background.lock());
    // The reloaded level has the same 0.2 s limit, so it fails again without further help.
    Frames(30);
    ASSERT_TRUE(Shown(second->failurePanel));
    std::string err;
    // With no stamina left the same button must keep the current scene, leave the amount at 0
    // instead of -1, and ask for the stamina video.
    ASSERT_TRUE(gm.SetFieldFromText("staminaAmount", "0", err));
    Tap(CentreOf("RetryLevel2"));
    EXPECT_EQ(LevelManager::instance(), second);
    EXPECT_EQ(gm.staminaAmount(), 0);
    EXPECT_TRUE(AskedForVideo("体力", AdsManager::instance()->REWARD_AD_MainMenuStamina_ID));
}

TEST_F(LevelFlow, MissingDefinitionIsLoggedAndTheLevelStillRuns) {
    LevelManager& lm = Level(3, 5);  // nothing at that path in this content
    EXPECT_TRUE(LoggedError("Didn't find level configuration file!"));
    EXPECT_EQ(lm.totalCatAmount(), 0);
    EXPECT_TRUE(lm.gameIsEnded());  // the scene's own positive countdown: passed at once
}

TEST_F(LevelFlow, BrokenDefinitionsAreLoggedNotFatal) {
    const std::pair<const char*, const char*> cases[] = {
        {"empty", ""},
        {"truncated", "{\"chapterNumber\": 1, \"countDown\": 12"},
        {"wrong type", "{\"countDown\": \"soon\"}"},
        {"not an object", "[1, 2, 3]"},
        {"cats not a list", "{\"countDown\": 30, \"requiredCatInfos\": 5}"},
    };
    // Each text replaces the one before it at the same path, and the level is opened anew. The
    // texts range from no JSON at all to valid JSON of the wrong shape, and all must end in the
    // same log line and a level with no cats.
    for (auto& [name, text] : cases) {
        content.WriteText(TempContent::PathOf(2, 4), text);
        LevelManager& lm = Level(2, 4);
        EXPECT_TRUE(LoggedError("Didn't find level configuration file!")) << name;
        EXPECT_EQ(lm.totalCatAmount(), 0) << name;
    }
}

TEST_F(LevelFlow, BadCatsAreSkippedWithALogLine) {
    content.Level(2, 4, 60, {{{1, 1, 0}}, {{-2, -2, 0}}});
    // Break the second cat's position and drop the first cat's found picture.
    std::string text = R"({"countDown": 60, "levelBackgroundImage": {"texture": "Pictures/Background", "pixelsPerUnit": 10},
        "requiredCatInfos": [ {"uncaughtSprite": "Pictures/Cat100", "position": [1, 1, 0]},
                              {"caughtSprite": "Pictures/Cat100", "position": "here"},
                              {"caughtSprite": "Pictures/Missing", "position": [0, 0, 0]},
                              {"caughtSprite": "Pictures/Cat100", "position": [3, 3, 0]} ]})";
    content.WriteText(TempContent::PathOf(2, 4), text);
    LevelManager& lm = Level(2, 4);
    // Of the four entries the first has no caughtSprite, the second a word for a position and the
    // third a picture that does not exist. The fourth counts although it has no uncaughtSprite:
    // the found picture and the position are what a cat needs.
    EXPECT_EQ(lm.totalCatAmount(), 1);
    EXPECT_TRUE(LoggedError("CONTENT: missing picture \"Pictures/Missing\""));
}

TEST_F(LevelFlow, TitlesNameChapterAndLevel) {
    content.Level(2, 7, 60, kOffscreenCat);
    LevelManager& lm = Level(2, 7);
    EXPECT_EQ(lm.currentLevelTextOnTop->text, "第2章—第7关");
    EXPECT_EQ(lm.currentLevelTextOnSuccessPanel->text, "关卡:2-7");
    EXPECT_EQ(lm.currentLevelTextOnFailurePanel->text, "关卡:2-7");
}

TEST_F(LevelFlow, LevelTwelveOffersTheChallenge) {
    content.Level(1, 12, 60, kOffscreenCat);
    LevelManager& lm = Level(1, 12);
    // Twelve is the chapter's last ordinary level, so the way on is the challenge, and its button
    // takes the place of the next-level one.
    EXPECT_FALSE(lm.goToNextLevelButton->activeSelf());
    EXPECT_TRUE(lm.goToChallengeLevelButton->activeSelf());
    auto* b = lm.goToChallengeLevelButton->GetComponent<eng::Button>();
    // Exactly one listener: with none the button would do nothing, with two a single press would
    // act twice.
    EXPECT_EQ(b->onClick.listenerCount(), 1);
}

TEST_F(LevelFlow, KeyboardShortcuts) {
    content.Level(1, 4, 60, kOffscreenCat);
    LevelManager& lm = Level(1, 4);
    GameManager& gm = *GameManager::instance();
    int magnifiers = gm.magnifierAmount(), hourglasses = gm.hourglassAmount();
    // Keys are handled in the next frame, and both presses must be honoured in that same frame.
    eng::Input::KeyDown(eng::Key::M);
    eng::Input::KeyDown(eng::Key::H);
    Frames(1);
    EXPECT_EQ(gm.magnifierAmount(), magnifiers + 5);
    EXPECT_EQ(gm.hourglassAmount(), hourglasses + 5);
    EXPECT_EQ(lm.magnifierAmountText->text, std::to_string(magnifiers + 5));
    EXPECT_EQ(lm.hourglassAmountText->text, std::to_string(hourglasses + 5));
    eng::Input::KeyDown(eng::Key::C);
    Frames(1);
    // The timer stays near 60 instead of rising to 120, so this key does not add to the time left,
    // yet it counts as one use of the +60 s.
    EXPECT_NEAR(lm.countDownTimer(), 60, 0.1);
    EXPECT_EQ(lm.Plus60UsedTime(), 1);
    // The level ends in the frame that handles the key, while the panel and the record follow half
    // a second later, within the 40 frames waited below.
    eng::Input::KeyDown(eng::Key::P);
    Frames(1);
    EXPECT_TRUE(lm.gameIsEnded());
    Frames(40);
    EXPECT_TRUE(Shown(lm.successPanel));
    EXPECT_EQ(gm.ChapterRecord(1)->highestPassedLevelNumber, 4);
    EXPECT_EQ(gm.currentlySelectedLevelNumber, 5);
}

TEST_F(LevelFlow, VictoryRecordsProgressAndTheAlbumPiece) {
    content.Level(1, 3, 120, {{{0, 0, 0}}}, 1, "沙发上的橘猫");
    LevelManager& lm = Level(1, 3);
    GameManager& gm = *GameManager::instance();
    Tap(CentreOf("catList"));  // the one cat sits under the screen centre
    Frames(1);
    EXPECT_TRUE(lm.gameIsEnded());
    EXPECT_FALSE(Shown(lm.successPanel));  // half a second later
    Frames(30);
    EXPECT_TRUE(Shown(lm.successPanel));
    EXPECT_EQ(gm.highestPassedLevelNumber, 3);
    EXPECT_EQ(gm.ChapterRecord(1)->highestPassedLevelNumber, 3);
    // The list of unvisited pieces is filled along with the unlocked one, as the album's
    // exclamation marks depend on it.
    EXPECT_EQ(gm.UnlockedCatCollectionIDList, std::vector<int>{1});
    EXPECT_EQ(gm.UnvisitedCatCollectionIDList, std::vector<int>{1});
    EXPECT_EQ(gm.currentlySelectedLevelNumber, 4);
    EXPECT_EQ(lm.catCollectionTMP->text, "沙发上的橘猫图鉴碎片：3/3");
    // Searching backwards from index 0 can match only at the very start, so this tests the prefix
    // and leaves the time that follows it open.
    EXPECT_EQ(lm.passStatsTMP->text.rfind("剩余", 0), 0u);
}

// The success picture waits for the success panel; the next level's pictures decode while the
// panel is up and the 下一关 switch takes them; leaving for the menu drops them.
TEST_F(LevelFlow, SuccessPictureOnFirstNeedAndTheNextLevelFetchedAhead) {
    content.Level(1, 3, 120, {{{0, 0, 0}}});
    content.BackgroundSize(30, 30);  // the next level's own background, not yet decoded
    content.Level(1, 4, 120, kOffscreenCat);
    // The loop plays the same win twice and leaves by a different button, since the fetched
    // picture has to be used in one case and given up in the other.
    for (bool takeNext : {true, false}) {
        SCOPED_TRACE(takeNext ? "下一关" : "主菜单");
        LevelManager& lm = Level(1, 3);
        EXPECT_EQ(lm.successImage->sprite, nullptr);  // not decoded with the level
        Tap(CentreOf("catList"));
        // 30 frames for the half-second delay and one more for the panel to be up.
        Frames(31);
        ASSERT_TRUE(Shown(lm.successPanel));
        ASSERT_NE(lm.successImage->sprite, nullptr);
        Frames(4);  // the prefetch waits for the view drawn at rest: a few frames when nothing is drawn
        EXPECT_EQ(lm.successImage->sprite->texture->width(), 80);
        EXPECT_EQ(eng::Resources::prefetchedCount(), 1u);  // the 30 x 30 background; the cat picture is shared
        Tap(CentreOf(takeNext ? "goToNextLevelButton" : "ReturnToMainMenu2"));
        EXPECT_EQ(eng::Resources::prefetchedCount(), 0u);  // taken by the next level, or dropped
        if (takeNext) {
            Frames(1);
            ASSERT_EQ(LevelManager::instance()->currentLevelNumber(), 4);
            EXPECT_EQ(LevelManager::instance()->backgroundImage->sprite->texture->width(), 300);
        }
    }
    EXPECT_FALSE(LoggedErrorWith("prefetching"));
}

TEST_F(LevelFlow, ABrokenNextLevelPictureIsSaidAndLoadedWithItsScene) {
    content.Level(1, 3, 120, {{{0, 0, 0}}});
    content.BackgroundSize(30, 30);
    content.Level(1, 4, 120, kOffscreenCat);
    // The definition of level 4 stays good and just its background turns into bytes that are no
    // image, so the level can start while the picture fails twice: ahead of time and in its own
    // scene.
    content.WriteText("Pictures/Background30x30.png", "not a picture at all");
    LevelManager& lm = Level(1, 3);
    Tap(CentreOf("catList"));
    Frames(35);  // the panel, then the prefetch a few frames later
    ASSERT_TRUE(Shown(lm.successPanel));
    Tap(CentreOf("goToNextLevelButton"));
    Frames(1);
    ASSERT_EQ(LevelManager::instance()->currentLevelNumber(), 4);  // the level runs, without its picture
    EXPECT_TRUE(LoggedErrorWith("prefetching picture \"Pictures/Background30x30\" failed"));
    EXPECT_TRUE(LoggedErrorWith("cannot decode"));  // and once more by the level's own load
}

TEST_F(LevelFlow, PausedVictoryWaitsForTheClock) {
    content.Level(1, 4, 120, kOffscreenCat);
    LevelManager& lm = Level(1, 4);
    eng::Input::KeyDown(eng::Key::P);
    Frames(1);
    // Opened one frame after the win, inside the half second before the panel. Two seconds of
    // frames then pass with the clock stopped.
    lm.OpenPausePanel();
    Frames(120);
    EXPECT_FALSE(Shown(lm.successPanel));
    // The record is still 0: progress is written when the delay is over, not at the moment of the
    // win.
    EXPECT_EQ(GameManager::instance()->ChapterRecord(1)->highestPassedLevelNumber, 0);
}

TEST_F(LevelFlow, WinningAChallengeCompletesTheChapter) {
    // Level number 0 is where a chapter's challenge is defined.
    content.Level(2, 0, 90, kOffscreenCat);
    content.Level(4, 0, 90, kOffscreenCat);
    struct Case {
        int chapter;
        int nextChapter;
        bool finalHint;
    };
    // After chapter 2 the selection moves to chapter 3. Chapter 4 is the last, so the selection
    // stays there and the hint tells that everything is passed.
    for (const Case& c : {Case{2, 3, false}, Case{4, 4, true}}) {
        GameManager& gm = Boot();
        gm.currentlySelectedChapterNumber = c.chapter;
        gm.currentlySelectedLevelNumber = 12;
        gm.ChapterRecord(c.chapter)->highestPassedLevelNumber = 12;
        // Five differs from the twelve of the chapter being won, so the check of
        // highestPassedLevelNumber below can tell whether the number was taken from the next
        // chapter's record or left over from the old one.
        gm.ChapterRecord(3)->highestPassedLevelNumber = 5;
        Load("ChallengeLevel");
        Frames(1);
        LevelManager& lm = *LevelManager::instance();
        EXPECT_EQ(lm.currentLevelTextOnTop->text, "第" + std::to_string(c.chapter) + "章—挑战关");
        EXPECT_EQ(lm.currentLevelTextOnSuccessPanel->text, "关卡:挑战" + std::to_string(c.chapter));
        EXPECT_FALSE(lm.goToNextLevelButton->activeSelf());
        eng::Input::KeyDown(eng::Key::P);
        Frames(40);
        EXPECT_TRUE(Shown(lm.successPanel));
        EXPECT_GE(gm.highestPassedChapterNumber, c.chapter);
        EXPECT_TRUE(gm.ChapterRecord(c.chapter)->hasCompletedChallenge);
        EXPECT_EQ(gm.currentlySelectedChapterNumber, c.nextChapter);
        EXPECT_EQ(gm.currentlySelectedLevelNumber, 1);
        EXPECT_EQ(gm.highestPassedLevelNumber, gm.ChapterRecord(c.nextChapter)->highestPassedLevelNumber);
        EXPECT_TRUE(gm.UnlockedCatCollectionIDList.empty());
        auto* hint = Find("hintTMP")->GetComponent<eng::Text>();
        // Compares two truths, so the closing words must appear after chapter 4 and must be absent
        // after chapter 2.
        EXPECT_EQ(hint->text == "恭喜你已经通过了所有关卡!", c.finalHint) << hint->text;
    }
}
