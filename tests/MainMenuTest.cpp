// The main menu on the game's own content: counts, entering levels, the daily gift, the marks,
// the tools-package timer, pages and pop-ups, and every way back from a level.
#include "tests/GameFixture.h"
#include "Scripts/Ads/AdsManager.h"

#include "Engine/Animator.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/MainMenuAudioController.h"
#include "Scripts/MainMenuManager.h"

namespace {
// Runs the menu scene with real button presses and checks labels, panels, scene changes and the
// stored counts behind them. GameManager lives on from scene to scene, while each load of the menu
// brings a new MainMenuManager and a level has none. A test therefore calls Boot() or StartLevel()
// first, since the helpers use GameManager at once, then sets the stored values, and loads the
// menu so that it starts from them. Where a value changes under an open menu, the test checks that
// the menu follows, or asks it to look again.
class MainMenu : public GameFixture {
protected:
    // A returning player's menu: the first-visit walkthrough has its own tests.
    MainMenuManager& Menu() {
        // Set before the load, because the menu decides at its start whether to run the
        // walkthrough. The reference returned is good only until the next scene load, so tests
        // that leave the menu fetch it again.
        GameManager::instance()->hasEnteredMainMenuBefore = true;
        Load("MainMenu");
        Frames(1);
        MainMenuManager* menu = MainMenuManager::instance();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    std::string Scene() const { return eng::SceneManager::activeScene()->name; }
    // A null object counts as hidden, so false means either missing or inactive.
    static bool Shown(const eng::GameObject* obj) { return obj && obj->activeInHierarchy(); }
    // Collects the text of every floating message still alive. Comparing the result with a
    // one-element list checks the wording and also that just one message was raised.
    std::vector<std::string> FloatingTexts() const {
        std::vector<PopupFloatingTextFX*> fx;
        eng::World::FindAll(fx);
        std::vector<std::string> texts;
        for (auto* f : fx) texts.push_back(f->gameObject().GetComponentInChildren<eng::Text>()->text);
        return texts;
    }
    // Takes the value as text, such as "3" for a count or "[1,2]" for a list. The ASSERT returns
    // from this helper only, so the calling test carries on after a failure.
    void SetField(const std::string& field, const std::string& value) {
        std::string err;
        ASSERT_TRUE(GameManager::instance()->SetFieldFromText(field, value, err)) << field << ": " << err;
    }
    // Writes straight into the chapter's record and tells no one. A menu that is already open
    // needs a reload or one of its Setup calls before its marks and button states are compared.
    void SetChapter(int chapter, int passed, bool challengeDone) {
        ChapterInfo* record = GameManager::instance()->ChapterRecord(chapter);
        ASSERT_NE(record, nullptr);
        record->highestPassedLevelNumber = passed;
        record->hasCompletedChallenge = challengeDone;
    }
};
}  // namespace

TEST_F(MainMenu, LabelsShowTheCountsAndFollowEveryChange) {
    GameManager& gm = Boot();
    SetField("staminaAmount", "3");
    SetField("magnifierAmount", "7");
    SetField("hourglassAmount", "0");
    MainMenuManager& menu = Menu();
    EXPECT_EQ(menu.staminaOnTopButton->text, "3");
    EXPECT_EQ(menu.staminaOnDetailPanel->text, "3");
    EXPECT_EQ(menu.magnifierAmountOnMainMenu->text, "7");
    EXPECT_EQ(menu.hourglassAmountOnMainMenu->text, "0");
    // No frame runs between these changes and the checks, so the labels must be rewritten within
    // the calls themselves: 3 - 3 gives 0, 7 + 2 gives 9, and 0 - 1 stays at 0.
    gm.IncreaseStaminaAmountBy(-3);
    gm.IncreaseMagnifierAmountBy(2);
    gm.IncreaseHourglassAmountBy(-1);  // never below 0
    EXPECT_EQ(menu.staminaOnTopButton->text, "0");
    EXPECT_EQ(menu.staminaOnDetailPanel->text, "0");
    EXPECT_EQ(menu.magnifierAmountOnMainMenu->text, "9");
    EXPECT_EQ(menu.hourglassAmountOnMainMenu->text, "0");
    menu.OpenStaminaDetailPanel();
    Frames(1);
    EXPECT_EQ(Find("currentStaminaText")->GetComponent<eng::Text>()->text, "0 / 5");
}

TEST_F(MainMenu, LevelsReturnToAFreshMenuWithTheCurrentCounts) {
    GameManager& gm = Boot();
    Menu();
    // Taken while exactly one menu is alive, as the measure for the count at the end of the test.
    const int handlersWithOneMenu = gm.OnStaminaAmountChanged.handlerCount();
    // Into a level with the start button, then back with every return button there is.
    for (const char* back : {"ReturnToMainMenu", "ReturnToMainMenu2", "ReturnToMainMenu3"}) {
        SCOPED_TRACE(back);
        SetField("currentlySelectedLevelNumber", "3");
        Tap(CentreOf("startGameButton"));
        ASSERT_EQ(Scene(), "Level");
        EXPECT_EQ(MainMenuManager::instance(), nullptr);
        // Gives back the stamina that the start button took, so each pass can afford its start.
        // The magnifiers grow by one a pass, so a label left over from the previous menu would
        // show the wrong number.
        gm.IncreaseStaminaAmountBy(1);  // no menu is alive: nothing to write
        gm.IncreaseMagnifierAmountBy(1);
        LevelManager* lm = LevelManager::instance();
        ASSERT_NE(lm, nullptr);
        Frames(1);
        // Open the panel that holds this return button.
        if (std::string(back) == "ReturnToMainMenu") lm->OpenPausePanel();
        if (std::string(back) == "ReturnToMainMenu2") lm->successPanel->SetActive(true);
        if (std::string(back) == "ReturnToMainMenu3") lm->failurePanel->SetActive(true);
        Tap(CentreOf(back));
        ASSERT_EQ(Scene(), "MainMenu");
        Frames(1);
        MainMenuManager* menu = MainMenuManager::instance();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->staminaOnTopButton->text, std::to_string(gm.staminaAmount()));
        EXPECT_EQ(menu->magnifierAmountOnMainMenu->text, std::to_string(gm.magnifierAmount()));
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    }
    // Handlers of menus that are gone are dropped, not piled up visit after visit.
    gm.IncreaseStaminaAmountBy(0);
    // Four menus have been created by now, one by Menu() and three by the returns, yet the count
    // must match that of one. It is read after a change by 0, which leaves the stamina as it was.
    EXPECT_EQ(gm.OnStaminaAmountChanged.handlerCount(), handlersWithOneMenu);
}

TEST_F(MainMenu, TheChallengeLevelsPanelsReturnToTheMenu) {
    Boot();
    SetChapter(1, 12, false);
    for (const char* panel : {"pausePanel", "successPanel", "failurePanel"}) {
        SCOPED_TRACE(panel);
        // Loading the scene directly goes round the challenge button, so the three passes spend no
        // stamina.
        Load("ChallengeLevel");
        Frames(1);
        LevelManager* lm = LevelManager::instance();
        ASSERT_NE(lm, nullptr);
        const std::string name = panel;
        if (name == "pausePanel")
            lm->OpenPausePanel();
        else
            Find(name)->SetActive(true);
        // The tap lands on a screen position, so the button has to be the one on the panel just
        // opened: successPanel, for example, goes with ReturnToMainMenu2.
        const char* back = name == "pausePanel" ? "ReturnToMainMenu" : name == "successPanel" ? "ReturnToMainMenu2" : "ReturnToMainMenu3";
        Tap(CentreOf(back));
        EXPECT_EQ(Scene(), "MainMenu");
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    }
}

TEST_F(MainMenu, StartSpendsOneStaminaOrAsksForTheStaminaVideo) {
    GameManager& gm = Boot();
    // A single stamina covers both halves of the test: the first start spends it, and the second
    // finds 0 and must ask for the video.
    SetField("staminaAmount", "1");
    SetField("currentlySelectedLevelNumber", "4");
    Menu();
    // The button shows what a start costs, or the video sign when it plays the stamina video.
    EXPECT_TRUE(Shown(Find("startGameButton")->FindDeep("cost")));
    EXPECT_FALSE(Shown(Find("startGameButton")->FindDeep("IconVideo")));
    Tap(CentreOf("startGameButton"));
    EXPECT_EQ(Scene(), "Level");
    EXPECT_EQ(gm.staminaAmount(), 0);

    Menu();
    EXPECT_FALSE(Shown(Find("startGameButton")->FindDeep("cost")));
    EXPECT_TRUE(Shown(Find("startGameButton")->FindDeep("IconVideo")));
    // The music has to be on before the tap, or finding it off afterwards would prove nothing.
    ASSERT_TRUE(Shown(&MainMenuAudioController::instance()->gameObject()));
    Tap(CentreOf("startGameButton"));
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(gm.staminaAmount(), 0);
    EXPECT_TRUE(AskedForVideo("体力", AdsManager::instance()->REWARD_AD_MainMenuStamina_ID));
    EXPECT_FALSE(Shown(&MainMenuAudioController::instance()->gameObject()));  // the music waits for the video
}

TEST_F(MainMenu, ChallengeOpensOnlyOnceTheChaptersTwelveLevelsArePassed) {
    GameManager& gm = Boot();
    SetField("staminaAmount", "2");
    SetChapter(1, 11, false);
    Menu();
    Tap(CentreOf("challengeButton"));
    EXPECT_EQ(Scene(), "MainMenu");
    // A refused press must cost nothing. The later, accepted one takes the 2 down to 1.
    EXPECT_EQ(gm.staminaAmount(), 2);
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"需要先通关本章节所有关卡！"});

    // The menu is not reloaded here, so the press itself has to read the chapter's record and see
    // the 12.
    SetChapter(1, 12, false);
    Tap(CentreOf("challengeButton"));
    EXPECT_EQ(Scene(), "ChallengeLevel");
    EXPECT_EQ(gm.staminaAmount(), 1);
}

TEST_F(MainMenu, ChallengeButtonStateFollowsTheSelectedChapter) {
    Boot();
    MainMenuManager& menu = Menu();
    EXPECT_TRUE(menu.challengeButton->interactable);  // the scene's state until a chapter is chosen
    // The scene starts with the button pressable, so 11, 12, 0 takes it off, on and off again, and
    // each step has to change the state.
    for (auto [passed, pressable] : {std::pair{11, false}, {12, true}, {0, false}}) {
        // The pass with 12 also marks the challenge as completed, which shows that a finished
        // challenge can still be pressed.
        SetChapter(1, passed, passed == 12);
        menu.SetupChallengeButtonInteractableState();
        EXPECT_EQ(menu.challengeButton->interactable, pressable) << passed;
    }
}

TEST_F(MainMenu, DailyGiftAlternatesAcrossDaysAndTurnsToTheClaimedLook) {
    GameManager& gm = Boot();
    SetField("magnifierAmount", "0");
    SetField("hourglassAmount", "0");
    struct Day {
        int magnifiers, hourglasses;
        const char* text;
    };
    // The amounts are running totals over the three days, not the gift of one day: after
    // magnifier, hourglass, magnifier they stand at 2 and 1.
    const Day days[] = {{1, 0, "成功领取每日礼包！放大镜+1"}, {1, 1, "成功领取每日礼包！秒表+1"}, {2, 1, "成功领取每日礼包！放大镜+1"}};
    for (const Day& day : days) {
        SCOPED_TRACE(day.text);
        // Has to come before Menu(), which compares this time with the present day to decide
        // whether the gift can be claimed.
        SetField("lastClaimDailyGiftTime", "2026-12-01T08:00:00.0000000");  // claimed on an earlier day
        MainMenuManager& menu = Menu();
        ASSERT_TRUE(menu.dailyGiftButton->interactable);
        EXPECT_TRUE(Shown(menu.dailyGiftExclamationMark));
        EXPECT_TRUE(Shown(menu.dailyGiftUnclaimedImage));
        EXPECT_FALSE(Shown(menu.dailyGiftClaimedImage));
        // The flag picks which of the two gifts is due. Each claim must flip it, or the next day
        // would give the same tool again.
        bool flag = gm.dailyGiftFlag;
        Tap(CentreOf("dailyGiftButton"));
        EXPECT_EQ(gm.magnifierAmount(), day.magnifiers);
        EXPECT_EQ(gm.hourglassAmount(), day.hourglasses);
        EXPECT_EQ(FloatingTexts(), std::vector<std::string>{day.text});
        EXPECT_EQ(gm.dailyGiftFlag, !flag);
        // Compared as full text, down to the fraction of a second, so the clock must stand still
        // between the claim and this check.
        EXPECT_EQ(gm.lastClaimDailyGiftTime.ToIsoString(), gm.currentBejingTime().ToIsoString());
        EXPECT_FALSE(menu.dailyGiftButton->interactable);
        EXPECT_FALSE(Shown(menu.dailyGiftExclamationMark));
        EXPECT_TRUE(Shown(menu.dailyGiftClaimedImage));
        EXPECT_FALSE(Shown(menu.dailyGiftUnclaimedImage));
        Tap(CentreOf("dailyGiftButton"));  // pressing the claimed gift gives nothing more
        EXPECT_EQ(gm.magnifierAmount() + gm.hourglassAmount(), day.magnifiers + day.hourglasses);
        // The same day again: still claimed.
        MainMenuManager& again = Menu();
        // This menu is a new object, so its claimed look can only come from the stored claim time.
        EXPECT_FALSE(again.dailyGiftButton->interactable);
        EXPECT_TRUE(Shown(again.dailyGiftClaimedImage));
    }
}

TEST_F(MainMenu, MarksFollowTheUnvisitedListAndTheChapterRecord) {
    Boot();
    struct Case {
        const char* unvisited;
        int passed;
        bool challengeDone;
        bool albumMark, challengeMark;
    };
    // The album mark needs just a list that is not empty. The challenge mark needs all 12 levels
    // passed and the challenge still open, so 12 with it completed shows none, and neither does
    // 11.
    for (const Case& c : {Case{"[]", 0, false, false, false}, Case{"[3]", 12, false, true, true},
                          Case{"[1,2]", 12, true, true, false}, Case{"[]", 11, false, false, false}}) {
        SCOPED_TRACE(std::string(c.unvisited) + " " + std::to_string(c.passed));
        SetField("UnvisitedCatCollectionIDList", c.unvisited);
        SetChapter(1, c.passed, c.challengeDone);
        MainMenuManager& menu = Menu();
        EXPECT_EQ(Shown(menu.catCollectionButtonExclamationMark), c.albumMark);
        EXPECT_EQ(Shown(menu.challengeLevelExclamationMark), c.challengeMark);
    }
    // Seeing the album's new pictures and asking again clears the album mark.
    SetField("UnvisitedCatCollectionIDList", "[]");
    MainMenuManager::instance()->SetupExclamationMark();
    EXPECT_FALSE(Shown(MainMenuManager::instance()->catCollectionButtonExclamationMark));
}

TEST_F(MainMenu, ToolsPackageButtonAppearsAfterItsDelayAndAgainAfterTheReward) {
    Boot();
    MainMenuManager& menu = Menu();
    eng::GameObject* button = &menu.toolsPackagePopupButton->gameObject();
    ASSERT_EQ(menu.toolsPackagePopupButtonShowDelay, 30.0f);
    // 29 of the 30 seconds at 60 frames a second. The 62 frames that follow bring the total to
    // 1802, just past the 1800 that the delay takes.
    Frames(60 * 29);
    EXPECT_FALSE(Shown(button));
    Frames(62);
    EXPECT_TRUE(Shown(button));
    // The timer counts down, so a value above 29 means it was refilled to 30 when the button
    // appeared.
    EXPECT_GT(menu.toolsPackagePopupButtonShowTimer, 29.0f);
    // What the tools-package reward does: restart the timer and hide the button.
    menu.toolsPackagePopupButtonShowTimer = menu.toolsPackagePopupButtonShowDelay;
    menu.ShowToolsPackagePopupButton(false);
    Frames(60 * 29);
    EXPECT_FALSE(Shown(button));
    Frames(62);
    EXPECT_TRUE(Shown(button));
}

TEST_F(MainMenu, EveryRewardButtonAsksForItsVideoAndStopsTheMusic) {
    Boot();
    MainMenuManager& menu = Menu();
    // Shown by hand to save the 30-second wait.
    menu.ShowToolsPackagePopupButton(true);
    menu.OpenToolsDetailPanel();
    struct Case {
        const char* button;
        const char* rewardName;
        // Points to a member of AdsManager rather than holding an ID, so the ID is read from the
        // live instance when the check runs.
        std::string AdsManager::*slot;
    };
    const Case cases[] = {
        {"magnifierButton", "放大镜", &AdsManager::REWARD_AD_MainMenuMagnifier_ID},
        {"hourglassButton", "沙漏", &AdsManager::REWARD_AD_MainMenuHourglass_ID},
        {"getMagnifierButton", "放大镜", &AdsManager::REWARD_AD_MainMenuMagnifier_ID},
        {"getHourglassButton", "沙漏", &AdsManager::REWARD_AD_MainMenuHourglass_ID},
        {"toolsPackagePopupButton", "道具礼包", &AdsManager::REWARD_AD_MainMenuToolsPackage_ID},
        {"replenishStaminaButton", "体力", &AdsManager::REWARD_AD_MainMenuStamina_ID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new capture for each button, so a request logged earlier cannot satisfy this check.
        // magnifierButton and getMagnifierButton, for instance, expect the same name and ID.
        log = std::make_unique<eng::ScopedLogCapture>();
        // The previous button's press switched the music off, so it is turned on again for this
        // one to stop.
        MainMenuAudioController::instance()->gameObject().SetActive(true);
        eng::Button* b = Find(c.button)->GetComponent<eng::Button>();
        ASSERT_NE(b, nullptr);
        // With a second listener, one press would ask for the video twice.
        EXPECT_EQ(b->onClick.listenerCount(), 1);
        if (std::string(c.button) == "replenishStaminaButton") menu.OpenStaminaDetailPanel();
        b->Press();
        EXPECT_TRUE(AskedForVideo(c.rewardName, AdsManager::instance()->*c.slot));
        EXPECT_FALSE(Shown(&MainMenuAudioController::instance()->gameObject()));
    }
}

TEST_F(MainMenu, ChapterPageOpensHalfASecondAfterTheButtonRises) {
    Boot();
    MainMenuManager& menu = Menu();
    Tap(CentreOf("OpenChapterSelection"));
    EXPECT_EQ(menu.chapterSelectionButtonAnim->currentStateName(), "RiseUp");
    EXPECT_TRUE(Shown(menu.mainMenu));
    Frames(10);
    menu.collection->SetActive(true);
    // Comes 10 frames after the first press, so its own page change is due at frame 40 and the
    // first one's at frame 30. The album closes at once, without waiting for either.
    menu.OpenChapterSelection();  // a second press schedules a second, identical call
    EXPECT_FALSE(Shown(menu.collection));
    Frames(20);  // 0.5 s after the first press
    EXPECT_FALSE(Shown(menu.mainMenu));
    EXPECT_TRUE(Shown(menu.chapterSelection));
    // Reaches frame 42, past the second call, which must leave the chapter page open and not
    // toggle it.
    Frames(12);
    EXPECT_TRUE(Shown(menu.chapterSelection));
    Tap(CentreOf("OpenMainMenu3"));
    EXPECT_TRUE(Shown(menu.mainMenu));
    EXPECT_FALSE(Shown(menu.chapterSelection));
    EXPECT_EQ(menu.chapterSelectionButtonAnim->currentStateName(), "Idle");
}

TEST_F(MainMenu, PopupsOpenOverThePageAndCloseAsTheirButtonsSay) {
    Boot();
    MainMenuManager& menu = Menu();
    Tap(CentreOf("OpenSettings"));
    EXPECT_TRUE(Shown(menu.settings));
    EXPECT_TRUE(Shown(menu.mainMenu));
    Tap(CentreOf("CloseMainMenuPopupPanels"));
    EXPECT_FALSE(Shown(menu.settings));

    Tap(CentreOf("OpenStaminaDetailPanel"));
    EXPECT_TRUE(Shown(menu.staminaDetailPanel));
    Tap(CentreOf("CloseMainMenuPopupPanels2"));
    EXPECT_FALSE(Shown(menu.staminaDetailPanel));

    Tap(CentreOf("OpenToolsDetailPanel2"));
    EXPECT_TRUE(Shown(menu.toolsDetailPanel));
    menu.CloseMainMenuPopupPanels();  // settings and stamina only
    EXPECT_TRUE(Shown(menu.toolsDetailPanel));
    Tap(CentreOf("OpenMainMenu"));
    EXPECT_FALSE(Shown(menu.toolsDetailPanel));
    EXPECT_TRUE(Shown(menu.mainMenu));

    // The text handed in must reach the panel's label unchanged.
    menu.OpenAdsResultPanel("奖励已发放");
    EXPECT_TRUE(Shown(menu.adsResultPanel));
    EXPECT_EQ(Find("resultText")->GetComponent<eng::Text>()->text, "奖励已发放");
    Tap(CentreOf("OpenMainMenu2"));
    EXPECT_FALSE(Shown(menu.adsResultPanel));

    // The album is a page, not a pop-up: it takes the main menu's place, whereas the settings left
    // it showing beneath.
    Tap(CentreOf("OpenCollection"));
    EXPECT_TRUE(Shown(menu.collection));
    EXPECT_FALSE(Shown(menu.mainMenu));
    Tap(CentreOf("OpenMainMenu4"));
    EXPECT_TRUE(Shown(menu.mainMenu));
}

TEST_F(MainMenu, DigitKeysFillTheStaminaAndSpendAnHourglass) {
    GameManager& gm = Boot();
    SetField("staminaAmount", "3");
    SetField("hourglassAmount", "1");
    MainMenuManager& menu = Menu();
    eng::Input::KeyDown(eng::Key::Digit4);
    Frames(1);
    EXPECT_EQ(gm.staminaAmount(), 5);
    EXPECT_EQ(menu.staminaOnTopButton->text, "5");
    // Two presses with one hourglass: the first takes 1 to 0, and the second must leave it there.
    for (int i = 0; i < 2; ++i) {
        eng::Input::KeyDown(eng::Key::Digit5);
        Frames(1);
    }
    EXPECT_EQ(gm.hourglassAmount(), 0);
    EXPECT_EQ(menu.hourglassAmountOnMainMenu->text, "0");
}

TEST_F(MainMenu, SuccessPanelsAlbumButtonOpensTheMenusAlbum) {
    // StartLevel returns the GameManager. The flag is set before the menu loads, or the
    // walkthrough would start and block the album.
    StartLevel(1, 3).hasEnteredMainMenuBefore = true;
    Frames(1);
    LevelManager::instance()->successPanel->SetActive(true);
    Tap(CentreOf("openCollectionPageButton"));
    Frames(3);
    ASSERT_EQ(Scene(), "MainMenu");
    MainMenuManager* menu = MainMenuManager::instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu->collection));
    EXPECT_FALSE(Shown(menu->mainMenu));
}

TEST_F(MainMenu, AFirstVisitsWalkthroughBlocksEveryControlOfTheMenu) {
    GameManager& gm = Boot();
    SetChapter(1, 12, false);  // the challenge would open
    // Menu() would set this flag to true, so the scene is loaded by hand here.
    gm.hasEnteredMainMenuBefore = false;
    Load("MainMenu");
    Frames(1);
    MainMenuManager& menu = *MainMenuManager::instance();
    ASSERT_TRUE(menu.isInTutorialMode());
    menu.ShowToolsPackagePopupButton(true);
    // The amounts are compared with these copies, so the test does not depend on what a new game
    // starts with.
    const int stamina = gm.staminaAmount(), magnifiers = gm.magnifierAmount(), hourglasses = gm.hourglassAmount();
    for (const char* control :
         {"startGameButton", "challengeButton", "replenishStaminaButton", "toolsPackagePopupButton", "magnifierButton",
          "getMagnifierButton", "hourglassButton", "getHourglassButton", "OpenCollection", "OpenSettings",
          "OpenStaminaDetailPanel", "OpenToolsDetailPanel", "OpenChapterSelection", "dailyGiftButton"}) {
        SCOPED_TRACE(control);
        eng::GameObject* obj = Find(control);
        ASSERT_NE(obj, nullptr);
        obj->GetComponent<eng::Button>()->Press();  // straight to the button: a lifted finger would turn the card
    }
    Frames(60);  // long past the chapter page's delay
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(gm.staminaAmount(), stamina);
    EXPECT_EQ(gm.magnifierAmount(), magnifiers);
    EXPECT_EQ(gm.hourglassAmount(), hourglasses);
    EXPECT_TRUE(FloatingTexts().empty());
    // Looks at the requests themselves, so a video asked for by any of the reward buttons would be
    // caught.
    EXPECT_TRUE(ads->rewardRequests.empty());
    EXPECT_TRUE(Shown(menu.mainMenu));
    for (eng::GameObject* panel : {menu.chapterSelection, menu.collection, menu.settings, menu.staminaDetailPanel,
                                   menu.toolsDetailPanel, menu.adsResultPanel})
        EXPECT_FALSE(Shown(panel)) << panel->name;
    EXPECT_TRUE(menu.dailyGiftButton->interactable);  // the gift is still there to claim
    EXPECT_TRUE(Shown(&MainMenuAudioController::instance()->gameObject()));
}

TEST_F(MainMenu, TheRoomKeepsItsSizeOnAWideWindowAndThePagesTheirWidth) {
    struct Case {
        int w, h;
        bool sides;  // the room grows no further and a blurred copy fills round it
    };
    for (const Case& c : {Case{1080, 2400, false}, Case{1080, 1920, false}, Case{1600, 900, true}, Case{2560, 1440, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Set before Boot() and the menu's load, so the scene is laid out for this window from its
        // start.
        eng::Screen::Set(c.w, c.h, 480);
        Boot();
        MainMenuManager& menu = Menu();
        eng::Rect room = Find("background")->GetComponent<eng::RectTransform>()->screenRect();
        EXPECT_EQ(Shown(Find("backgroundSides")), c.sides);
        if (c.sides) {
            // For 1600x900 the limit is 900 * 1.25 + 1 = 1126 pixels. The room then stays narrower
            // than the window, which is why the sides must be filled.
            EXPECT_LE(room.height, c.h * 1.25f + 1);  // no more than a 16:9 phone's growth
            EXPECT_LT(room.width, static_cast<float>(c.w));
        } else {
            EXPECT_GE(room.width, c.w - 1.f);  // covered, as on every phone
        }
        EXPECT_GE(room.height, c.h - 1.f);
        EXPECT_NEAR(room.center().x, c.w / 2.f, 1);
        // The pages keep to the menu's phone-width column, their grids centred in them.
        menu.OpenCollection();
        // The album was hidden until now, so a frame runs before its rectangles are read.
        Frames(1);
        eng::Rect sheet = menu.collection->Find("pageBackground")->GetComponent<eng::RectTransform>()->screenRect();
        eng::Rect grid = Find("collectionList")->GetComponent<eng::RectTransform>()->screenRect();
        EXPECT_LE(sheet.width, room.width + 1);
        EXPECT_NEAR(grid.center().x, sheet.center().x, 2);
    }
}
