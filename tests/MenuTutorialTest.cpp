// The main menu's first-visit walkthrough: its cards, what it blocks, what advances it,
// and the replay.
#include "tests/GameFixture.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Engine/Widgets.h"
#include "Scripts/MainMenuManager.h"
#include "Scripts/UI/LevelScrollUI.h"

namespace {
class MenuTutorial : public GameFixture {
protected:
    // A first visit with level 1-3 selected and two levels passed, as after the tutorial levels.
    MainMenuManager& FirstVisit() {
        GameManager& gm = Boot();
        gm.hasEnteredMainMenuBefore = false;  // also after a walkthrough of the same test
        gm.currentlySelectedChapterNumber = 1;
        gm.ChapterRecord(1)->highestPassedLevelNumber = 2;
        gm.highestPassedLevelNumber = 2;
        gm.currentlySelectedLevelNumber = 3;
        Load("MainMenu");
        Frames(1);
        return *MainMenuManager::instance();
    }
    void Lift(int fingers = 1) {
        for (int f = 0; f < fingers; ++f) eng::Input::PointerDown(f, {300.0f + 200 * f, 1200});
        Frames(1);
        for (int f = 0; f < fingers; ++f) eng::Input::PointerUp(f, {300.0f + 200 * f, 1200});
        Frames(1);
    }
    // A text too long for one line has its first line end at a comma: the text's width holds
    // the text up to a comma and not the character after it (each character as wide as the
    // font's size in whole screen pixels).
    static void ExpectFirstLineEndsAtAComma(const eng::Text& text) {
        auto* rt = text.gameObject().GetComponent<eng::RectTransform>();
        float width = rt->screenRect().width, scale = rt->screenRect().height / rt->canvasRect().height;
        std::u32string chars;
        for (size_t i = 0; i < text.text.size(); ++i)
            if ((static_cast<unsigned char>(text.text[i]) & 0xC0) != 0x80) chars.push_back(text.text.compare(i, 3, "，") == 0 ? U',' : U'x');
        size_t fit = static_cast<size_t>(width / std::round(text.fontSize * scale));
        if (fit >= chars.size()) return;
        EXPECT_EQ(chars[fit - 1], U',') << text.text;
    }
    static eng::Rect ScreenRect(eng::GameObject* obj) { return obj->GetComponent<eng::RectTransform>()->screenRect(); }
    static void ExpectSameRect(eng::Rect a, eng::Rect b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
        EXPECT_NEAR(a.width, b.width, 0.01f);
        EXPECT_NEAR(a.height, b.height, 0.01f);
    }
};
}  // namespace

TEST_F(MenuTutorial, LongTextsBreakAtACommaOnEveryScreen) {
    for (auto [w, h] : {std::pair{540, 1200}, std::pair{1600, 900}, std::pair{2560, 1440}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        eng::Screen::Set(w, h, 480);
        MainMenuManager& menu = FirstVisit();
        for (int card = 0; card < 6; ++card) {
            Frames(1);
            ExpectFirstLineEndsAtAComma(*menu.tutorialText);
            Lift();
        }
    }
}

TEST_F(MenuTutorial, SixCardsLiftTheirAreasInPlaceAndPutThemBack) {
    MainMenuManager& menu = FirstVisit();
    eng::GameObject* areas[] = {menu.staminaButton, menu.previousLevelButton, menu.tools,
                                menu.challenge,     menu.collectionRect,      menu.startGameRect};
    const char* texts[] = {"这是你的体力，关卡失败会扣除体力，每日重新恢复", "点击左右可切换章节关卡", "有多种途径可以获取更多道具",
                           "每个章节关卡全部完成后，可进入章节挑战关卡", "完成关卡挑战，解锁猫猫图鉴", "现在开始寻觅喵喵吧"};
    // Where each area sits and under whom, before the walkthrough moved anything: put back
    // from its card, it is in its own place again.
    eng::GameObject* parents[6];
    // Card 0 shows already: the stamina button is lifted out of the top row.
    for (int i = 0; i < 6; ++i) parents[i] = i == 0 ? Find("topRow") : areas[i]->parent();
    ASSERT_TRUE(menu.isInTutorialMode());
    for (int card = 0; card < 6; ++card) {
        SCOPED_TRACE(card);
        EXPECT_EQ(menu.tutorialStep(), card);
        EXPECT_TRUE(menu.blackBackground->activeInHierarchy());
        EXPECT_EQ(areas[card]->parent(), menu.blackBackground);
        EXPECT_EQ(menu.tutorialText->text, texts[card]);
        EXPECT_TRUE(menu.tutorialText->gameObject().activeInHierarchy());
        if (card == 1) {
            EXPECT_EQ(menu.nextLevelButton->parent(), menu.blackBackground);
        }
        // The text stays on the screen.
        eng::Rect text = ScreenRect(menu.tutorialText->gameObject().parent());
        EXPECT_GE(text.x, 0);
        EXPECT_LE(text.x + text.width, 1080);
        ExpectFirstLineEndsAtAComma(*menu.tutorialText);
        eng::Rect lifted = ScreenRect(areas[card]);
        Lift();
        EXPECT_EQ(areas[card]->parent(), parents[card]);
        ExpectSameRect(ScreenRect(areas[card]), lifted);  // on the screen where it was under the dimming
    }
    EXPECT_FALSE(menu.isInTutorialMode());
    EXPECT_EQ(menu.tutorialStep(), 6);
    EXPECT_FALSE(menu.blackBackground->activeInHierarchy());
    EXPECT_EQ(menu.nextLevelButton->parent(), menu.previousLevelButton->parent());
    EXPECT_TRUE(GameManager::instance()->hasEnteredMainMenuBefore);
    EXPECT_TRUE(LevelScrollUI::instance()->levelScroll->horizontal);
    // Saved at once, not only when the app leaves.
    std::ifstream saved(dataDir / "gameProgressionData.json");
    nlohmann::json record = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["hasEnteredMainMenuBefore"], true);
    Lift();
    EXPECT_EQ(menu.tutorialStep(), 6);  // later lifts do nothing
    menu.GoToNextTutorialStep();
    EXPECT_EQ(menu.tutorialStep(), 7);
    EXPECT_FALSE(menu.blackBackground->activeInHierarchy());
}

TEST_F(MenuTutorial, OnlyASingleFingerAdvancesAndTheMenuIsBlockedMeanwhile) {
    MainMenuManager& menu = FirstVisit();
    Lift(2);
    EXPECT_EQ(menu.tutorialStep(), 0);
    GameManager& gm = *GameManager::instance();
    int stamina = gm.staminaAmount();
    // Every blocked control, pressed while the walkthrough runs, does nothing.
    menu.startGameButton->Press();
    menu.challengeButton->Press();
    menu.OpenCollection();
    menu.OpenSettings();
    menu.OpenStaminaDetailPanel();
    menu.OpenToolsDetailPanel();
    menu.OpenChapterSelection();
    menu.ClaimDailyGift();
    menu.replenishStaminaButton->onClick.Invoke();
    LevelScrollUI::instance()->GoToPreviousLevel();
    Frames(40);
    EXPECT_EQ(eng::SceneManager::activeScene()->name, "MainMenu");
    EXPECT_EQ(gm.staminaAmount(), stamina);
    EXPECT_EQ(gm.currentlySelectedLevelNumber, 3);
    EXPECT_TRUE(menu.mainMenu->activeSelf());
    for (eng::GameObject* panel : {menu.collection, menu.settings, menu.staminaDetailPanel, menu.toolsDetailPanel,
                                   menu.chapterSelection})
        EXPECT_FALSE(panel->activeSelf()) << panel->name;
    EXPECT_TRUE(ads->rewardRequests.empty());
    EXPECT_EQ(menu.tutorialStep(), 0);
}

TEST_F(MenuTutorial, ThePagesDoNotScrollWhileItRuns) {
    MainMenuManager& menu = FirstVisit();
    LevelScrollUI& scroller = *LevelScrollUI::instance();
    EXPECT_FALSE(scroller.levelScroll->horizontal);
    float before = scroller.levelScroll->horizontalNormalizedPosition();
    // A drag of the row itself, past the dimming that covers it.
    scroller.levelScroll->OnBeginDrag({});
    eng::PointerEventData drag;
    drag.delta = {-900, 0};
    scroller.levelScroll->OnDrag(drag);
    scroller.levelScroll->OnEndDrag({});
    EXPECT_FLOAT_EQ(scroller.levelScroll->horizontalNormalizedPosition(), before);
    EXPECT_EQ(GameManager::instance()->currentlySelectedLevelNumber, 3);
    EXPECT_TRUE(menu.isInTutorialMode());
}

TEST_F(MenuTutorial, ReplayShowsCardZeroAtOnceAndTakesLiftsATenthOfASecondLater) {
    GameManager& gm = Boot();
    gm.hasEnteredMainMenuBefore = true;
    Load("MainMenu");
    Frames(1);
    MainMenuManager& menu = *MainMenuManager::instance();
    ASSERT_FALSE(menu.isInTutorialMode());
    EXPECT_FALSE(menu.blackBackground->activeInHierarchy());
    Tap(CentreOf("ReplayTutorial"));  // the lift that pressed it does not count
    EXPECT_EQ(menu.tutorialStep(), 0);
    EXPECT_TRUE(menu.blackBackground->activeInHierarchy());
    EXPECT_EQ(menu.staminaButton->parent(), menu.blackBackground);
    EXPECT_FALSE(menu.isInTutorialMode());
    Frames(6);  // 0.1 s
    EXPECT_TRUE(menu.isInTutorialMode());
    for (int card = 1; card <= 6; ++card) Lift();
    EXPECT_FALSE(menu.isInTutorialMode());
    EXPECT_NE(menu.staminaButton->parent(), menu.blackBackground);
}
