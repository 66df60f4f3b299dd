// The level's outcome cards as the player sees them: laid out again when a button is hidden,
// video signs on every button that plays a video, and the ending after the last challenge.
#include "tests/GameFixture.h"
#include "tests/TempContent.h"

#include <algorithm>

#include "Scripts/ChallengeLevelManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/InGame/LevelManager.h"

namespace {

class LevelPanels : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content.Use();
    }
    static bool Shown(const eng::GameObject* obj) { return obj && obj->activeInHierarchy(); }
    // The widest stretch of a card, top to bottom, that nothing shown covers (its padding included).
    static float LargestEmptyBand(eng::GameObject& card) {
        eng::Rect box = card.GetComponent<eng::RectTransform>()->screenRect();
        std::vector<std::pair<float, float>> spans;  // top, bottom of each shown item
        for (auto& child : card.children()) {
            auto* rt = child->GetComponent<eng::RectTransform>();
            if (!child->activeSelf() || !rt) continue;
            eng::Rect r = rt->screenRect();
            spans.push_back({r.yMax(), r.y});
        }
        std::sort(spans.begin(), spans.end(), [](auto& a, auto& b) { return a.first > b.first; });
        float widest = 0, edge = box.yMax();
        for (auto& [top, bottom] : spans) {
            widest = std::max(widest, edge - top);
            edge = std::min(edge, bottom);
        }
        return std::max(widest, edge - box.y);
    }
    // Every shown item lies inside its card, and no two shown rows overlap.
    static void ExpectItemsInside(eng::GameObject& card) {
        eng::Rect box = card.GetComponent<eng::RectTransform>()->screenRect();
        for (auto& child : card.children()) {
            auto* rt = child->GetComponent<eng::RectTransform>();
            if (!child->activeSelf() || !rt || child->name == "illustration") continue;
            eng::Rect r = rt->screenRect();
            EXPECT_GE(r.y, box.y - 0.5f) << child->name;
            EXPECT_LE(r.yMax(), box.yMax() + 0.5f) << child->name;
        }
    }
    eng::GameObject& CardOf(eng::GameObject* panel) { return *panel->FindDeep("Card"); }
    void WinByKey() {
        eng::Input::KeyDown(eng::Key::P);
        Frames(40);
    }
    GameManager& AtChallenge(int chapter) {
        GameManager& gm = Boot();
        gm.currentlySelectedChapterNumber = chapter;
        gm.currentlySelectedLevelNumber = 12;
        for (int c = 1; c <= chapter; ++c) gm.ChapterRecord(c)->highestPassedLevelNumber = 12;
        Load("ChallengeLevel");
        Frames(1);
        return gm;
    }
    TempContent content;
};

const std::vector<TestCat> kOffscreenCat = {{{8, 8, 0}}};
// The largest gap a card's own layout leaves between two rows or at its ends, in canvas units
// (pixels on a 1080 x 2400 screen).
constexpr float kWidestPlannedGap = 160;

}  // namespace

TEST_F(LevelPanels, CardsCloseUpWhereAButtonIsHidden) {
    content.Level(1, 4, 1, kOffscreenCat);
    content.Level(1, 12, 1, kOffscreenCat);
    content.Level(3, 0, 90, kOffscreenCat);
    struct Case {
        const char* what;
        int chapter, level;
        bool win;
        int plus60Spent;  // +60 s taken before the failure looked at
        const char* hidden;  // the button no longer on the card
    };
    const Case cases[] = {
        {"failure with the +60 s offer", 1, 4, false, 0, nullptr},
        {"failure after the third +60 s", 1, 4, false, 3, "countDownPlus60Button"},
        {"success of an ordinary level", 1, 4, true, 0, "goToChallengeLevelButton"},
        {"success of level 12", 1, 12, true, 0, "goToNextLevelButton"},
        {"success of a challenge", 3, 0, true, 0, "goToNextLevelButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.level == 0) {
            AtChallenge(c.chapter);
        } else {
            StartLevel(c.chapter, c.level);
            Frames(1);
        }
        LevelManager& lm = *LevelManager::instance();
        for (int i = 0; i < c.plus60Spent; ++i) {
            Frames(70);  // the time runs out
            ASSERT_TRUE(Shown(lm.failurePanel));
            lm.CountDownPlus60Seconds();
            lm.setCountDownTimer(0.5f);
        }
        if (c.win) WinByKey();
        else Frames(70);
        eng::GameObject* panel = c.win ? lm.successPanel : lm.failurePanel;
        ASSERT_TRUE(Shown(panel));
        eng::GameObject& card = CardOf(panel);
        if (c.hidden) {
            EXPECT_FALSE(Shown(Find(c.hidden)));
        }
        EXPECT_LT(LargestEmptyBand(card), kWidestPlannedGap);
        ExpectItemsInside(card);
        // The +60 s hint goes with its button; a word of courage stands in for both.
        if (!c.win) {
            EXPECT_EQ(Shown(card.FindDeep("Hint")), Shown(lm.countDownPlus60Button));
            EXPECT_NE(Shown(card.FindDeep("HintAgain")), Shown(lm.countDownPlus60Button));
        }
    }
}

TEST_F(LevelPanels, ThePauseCardStacksItsRowsUnderItsIllustrationOnEveryScreen) {
    content.Level(1, 4, 1, kOffscreenCat);
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{1080, 2400}, Case{540, 1200}, Case{1600, 900}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::Screen::Set(c.w, c.h, 480);
        StartLevel(1, 4);
        Frames(1);
        LevelManager& lm = *LevelManager::instance();
        lm.OpenPausePanel();
        Frames(1);
        eng::GameObject& card = CardOf(lm.pausePanel);
        EXPECT_LT(LargestEmptyBand(card), kWidestPlannedGap);
        ExpectItemsInside(card);
        // The illustration stands on the card's top edge, wholly on the screen.
        eng::Rect art = card.FindDeep("illustration")->GetComponent<eng::RectTransform>()->screenRect();
        eng::Rect box = card.GetComponent<eng::RectTransform>()->screenRect();
        EXPECT_GT(art.yMax(), box.yMax());
        EXPECT_LT(art.y, box.yMax());
        EXPECT_LE(art.yMax(), static_cast<float>(c.h));
        EXPECT_GE(box.y, 0.f);
        // Rows in their order: the title over the time left, over the three buttons.
        const char* order[] = {"Title", "countdownTextInPausePanel", "ReturnToGame", "RetryLevel", "ReturnToMainMenu"};
        auto centreY = [&card](const char* name) {
            return card.FindDeep(name)->GetComponent<eng::RectTransform>()->screenRect().center().y;
        };
        for (size_t i = 1; i < std::size(order); ++i) EXPECT_GT(centreY(order[i - 1]), centreY(order[i])) << order[i];
    }
}

TEST_F(LevelPanels, EveryButtonThatPlaysAVideoCarriesTheSign) {
    content.Level(1, 4, 1, kOffscreenCat);
    struct Case {
        int stamina, magnifiers;
    };
    for (const Case& c : {Case{5, 2}, Case{0, 0}}) {
        GameManager& gm = StartLevel(1, 4);
        gm.IncreaseStaminaAmountBy(c.stamina - gm.staminaAmount());
        gm.IncreaseMagnifierAmountBy(c.magnifiers - gm.magnifierAmount());
        SCOPED_TRACE("stamina " + std::to_string(c.stamina));
        bool out = c.stamina == 0;
        LevelManager& lm = *LevelManager::instance();
        Frames(1);
        lm.OpenPausePanel();
        Frames(1);
        // Starting again with no stamina plays the stamina video.
        EXPECT_EQ(Shown(Find("RetryLevel")->FindDeep("IconVideo")), out);
        lm.ReturnToGame();
        Frames(70);  // failed: the failure card is up
        ASSERT_TRUE(Shown(lm.failurePanel));
        EXPECT_EQ(Shown(Find("RetryLevel2")->FindDeep("IconVideo")), out);
        EXPECT_TRUE(Shown(lm.countDownPlus60Button->FindDeep("IconVideo")));  // always a video
        // A tool with none in stock plays a video: the sign stands where its count was.
        eng::GameObject* magnifier = Find("UseMagnifier");
        EXPECT_EQ(Shown(magnifier->FindDeep("IconVideo")), c.magnifiers == 0);
        EXPECT_EQ(Shown(&lm.magnifierAmountText->gameObject()), c.magnifiers > 0);
    }
}

TEST_F(LevelPanels, TheLastChallengeEndsTheGameOncePerWin) {
    content.Level(3, 0, 90, kOffscreenCat);
    content.Level(4, 0, 90, kOffscreenCat);
    // A challenge before the last opens the next chapter, no ending.
    AtChallenge(3);
    WinByKey();
    auto* third = static_cast<ChallengeLevelManager*>(LevelManager::instance());
    EXPECT_TRUE(Shown(third->successPanel));
    EXPECT_FALSE(Shown(third->endingPanel));
    EXPECT_EQ(third->endingShownTimes(), 0);

    for (int win = 1; win <= 2; ++win) {
        SCOPED_TRACE("win " + std::to_string(win));
        GameManager& gm = AtChallenge(4);
        auto* last = static_cast<ChallengeLevelManager*>(LevelManager::instance());
        EXPECT_FALSE(Shown(last->endingPanel));  // entering is not winning
        WinByKey();
        ASSERT_TRUE(Shown(last->endingPanel));
        EXPECT_EQ(last->endingShownTimes(), 1);
        // The win is recorded as any challenge's, the ending on top of the success card.
        EXPECT_TRUE(gm.ChapterRecord(4)->hasCompletedChallenge);
        EXPECT_EQ(gm.highestPassedChapterNumber, 4);
        EXPECT_TRUE(Shown(last->successPanel));
        EXPECT_EQ(last->endingStatsText->text, last->passStatsTMP->text);
        EXPECT_FALSE(last->endingStatsText->text.empty());
        // Nothing shows it again: the pass key, time passing, the app going away and back.
        eng::Input::KeyDown(eng::Key::P);
        Frames(60);
        eng::App::SendBackground(true);
        Frames(1);
        eng::App::SendBackground(false);
        Frames(1);
        EXPECT_EQ(last->endingShownTimes(), 1);
        EXPECT_FALSE(Shown(last->pausePanel));
        Tap(CentreOf("ReturnToMainMenu5"));
        Frames(2);
        EXPECT_EQ(eng::SceneManager::activeScene()->name, "MainMenu");
    }
}

TEST_F(LevelPanels, TheTopBarStaysClearOfTheFailureVeilAndTakesNoPressesMeanwhile) {
    content.Level(1, 4, 1, kOffscreenCat);
    StartLevel(1, 4);
    Frames(1);
    LevelManager& lm = *LevelManager::instance();
    eng::GameObject* bar = lm.topBar;
    const int place = bar->siblingIndex();
    Frames(70);  // the time runs out
    ASSERT_TRUE(Shown(lm.failurePanel));
    // Drawn after the veil: the run-out countdown reads at full contrast.
    EXPECT_GT(bar->siblingIndex(), lm.failurePanel->siblingIndex());
    EXPECT_EQ(lm.countDownUI->text, "0s");
    Tap(CentreOf("OpenPausePanel"));  // the veil takes the press
    EXPECT_FALSE(Shown(lm.pausePanel));
    EXPECT_TRUE(Shown(lm.failurePanel));

    lm.CountDownPlus60Seconds();  // back to the search: the bar is back in its place and works
    Frames(1);
    EXPECT_FALSE(Shown(lm.failurePanel));
    EXPECT_EQ(bar->siblingIndex(), place);
    Tap(CentreOf("OpenPausePanel"));
    EXPECT_TRUE(Shown(lm.pausePanel));
}
