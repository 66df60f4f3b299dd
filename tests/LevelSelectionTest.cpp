// Chapter and level selection and the album on the game's own menu: the scroller's buttons,
// drags and progress bar, the chapter unlock rule, the album's entries and counter.
#include "tests/GameFixture.h"

#include "Engine/Widgets.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"
#include "Scripts/MainMenuManager.h"
#include "Scripts/UI/CatCollectionCountUI.h"
#include "Scripts/UI/CatCollectionUI.h"
#include "Scripts/UI/ChapterUI.h"
#include "Scripts/UI/LevelScrollUI.h"

namespace {
// Drives the main menu as a player would, with taps and drags, and compares the scroller, the
// chapter cards and the album with the progress held in GameManager. The Menu helper starts the
// game afresh with a given progress and loads the scene. Tests that need other progress change
// GameManager afterwards and then open the chapter selection or the album, which read it on
// opening. Levels come three to a page and twelve to a chapter, so level n lies on page (n - 1) /
// 3, counted from 0.
class LevelSelection : public GameFixture {
protected:
    // The menu of a returning player whose selected chapter has `passed` levels passed.
    LevelScrollUI& Menu(int passed, int selectedLevel = 1) {
        GameManager& gm = Boot();
        gm.hasEnteredMainMenuBefore = true;
        gm.currentlySelectedChapterNumber = 1;
        gm.ChapterRecord(1)->highestPassedLevelNumber = passed;
        // This number mirrors the record of the selected chapter, so the two are set to the same
        // value. Everything is in place before the scene loads, because the menu shows the
        // selected level as soon as it is up.
        gm.highestPassedLevelNumber = passed;
        gm.currentlySelectedLevelNumber = selectedLevel;
        Load("MainMenu");
        Frames(1);
        return *LevelScrollUI::instance();
    }
    // The index counts from 0: index 1 is chapter 2. The chapter selection has to be open for a
    // tap at this point to reach the card.
    static eng::Vec2 CentreOfChapter(int index) {
        return Find("chapterSelectionList")->GetChild(index)->GetComponent<eng::RectTransform>()->screenRect().center();
    }
    // Takes the parents into account, so a button on a closed screen counts as not shown.
    static bool Shown(const eng::GameObject* obj) { return obj && obj->activeInHierarchy(); }
    static int SelectedLevel() { return GameManager::instance()->currentlySelectedLevelNumber; }
    // Collects the texts of the popups present now. Comparing the whole list with a single text
    // therefore also proves that no second popup came up.
    std::vector<std::string> FloatingTexts() const {
        std::vector<PopupFloatingTextFX*> fx;
        eng::World::FindAll(fx);
        std::vector<std::string> texts;
        for (auto* f : fx) texts.push_back(f->gameObject().GetComponentInChildren<eng::Text>()->text);
        return texts;
    }
    // Searches the loaded scenes including inactive objects, so album entries are found while the
    // album is closed. The tests rely on the order of the result, taking entry 0 for the album's
    // first cat.
    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> out;
        for (eng::Scene* s : eng::SceneManager::loadedScenes())
            for (auto& root : s->roots()) root->GetComponentsInChildren(out, true);
        return out;
    }
};
}  // namespace

TEST_F(LevelSelection, NextAndPreviousStopAtTheFirstUnpassedLevelAndTheEnds) {
    struct Case {
        int passed;
        int presses;  // of next, from level 1
        int level;    // where the selection stops
        bool nextShown;
    };
    // A passed level opens the one after it. With four passed, three presses reach level 4 and
    // next is still offered. Eight presses stop at level 5, which is open but not passed. Level 12
    // has no next, passed or not.
    const Case cases[] = {{0, 3, 1, false}, {4, 3, 4, true}, {4, 8, 5, false}, {11, 20, 12, false}, {12, 20, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("passed " + std::to_string(c.passed));
        LevelScrollUI& scroller = Menu(c.passed);
        EXPECT_FALSE(Shown(scroller.previousLevelButton));  // on level 1
        for (int i = 0; i < c.presses; ++i) {
            // Presses left over once the button has gone are skipped, so the number of presses may
            // exceed the number of steps possible.
            if (Shown(scroller.nextLevelButton)) Tap(CentreOf("nextLevelButton"));
        }
        Frames(1);
        EXPECT_EQ(SelectedLevel(), c.level);
        EXPECT_EQ(scroller.currentLevelText->text, "1 - " + std::to_string(c.level));
        EXPECT_EQ(Shown(scroller.nextLevelButton), c.nextShown);
        EXPECT_EQ(Shown(scroller.previousLevelButton), c.level > 1);
        EXPECT_EQ(scroller.targetPage(), (c.level - 1) / 3);
    }
    LevelScrollUI& scroller = Menu(12, 12);
    Tap(CentreOf("previousLevelButton"));
    EXPECT_EQ(SelectedLevel(), 11);
    // From level 12 back to 11 the page stays the same: (11 - 1) / 3 is 3 in whole numbers, the
    // last of the four pages.
    EXPECT_EQ(scroller.targetPage(), 3);
}

TEST_F(LevelSelection, TheProgressBarShowsThePagesPassedLevels) {
    struct Case {
        int passed, level;
        float target;
    };
    // The target is the passed share of the page's three levels. With four passed, page 0 is full
    // and gives 1, while levels 4 to 6 have one passed and give 1/3. Levels 1 and 3 share a page
    // and so a target.
    const Case cases[] = {{4, 1, 1}, {4, 3, 1}, {4, 4, 1 / 3.0f}, {4, 5, 1 / 3.0f}, {0, 1, 0}, {2, 3, 2 / 3.0f}, {12, 12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.passed) + " passed, level " + std::to_string(c.level));
        LevelScrollUI& scroller = Menu(c.passed, c.level);
        // The target is set at once, whereas the slider needs time to get there, so the slider is
        // read after two seconds and with a tolerance.
        EXPECT_FLOAT_EQ(scroller.targetSliderValue, c.target);
        Frames(120);  // the bar glides there
        EXPECT_NEAR(scroller.progressSlider->value(), c.target, 0.01f);
    }
}

TEST_F(LevelSelection, ARowDraggedFollowsTheFingerAndSettlesOnTheNearestAllowedPage) {
    struct Case {
        int passed;
        float dx;  // pixels; a page is 600 wide
        int level;
    };
    // Released nearest page 2 with four levels passed: page 1, level 4. Released near the
    // start: level 1. Everything open: page 2 itself. A flick of a fifth of a page stays.
    const Case cases[] = {{4, -1000, 4}, {4, -250, 1}, {12, -1000, 7}, {12, -120, 1}, {4, 300, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.passed) + " passed, dx " + std::to_string(c.dx));
        LevelScrollUI& scroller = Menu(c.passed);
        eng::Vec2 from = CentreOf("levelScroll");
        eng::Input::PointerDown(0, from);
        Frames(1);
        // The finger goes half the way, then the rest, with a frame after each step so that the
        // row can follow before its position is read.
        eng::Input::PointerMove(0, {from.x + c.dx / 2, from.y});
        Frames(1);
        eng::Input::PointerMove(0, {from.x + c.dx, from.y});
        Frames(1);
        EXPECT_TRUE(scroller.isDragging());
        // Remembered while the finger is still down. If the glide towards a page ran during a
        // drag, it would pull the row away within the next five frames.
        float held = scroller.levelScroll->horizontalNormalizedPosition();
        Frames(5);  // no glide while the finger holds the row
        EXPECT_FLOAT_EQ(scroller.levelScroll->horizontalNormalizedPosition(), held);
        eng::Input::PointerUp(0, {from.x + c.dx, from.y});
        Frames(1);
        EXPECT_FALSE(scroller.isDragging());
        // Settling on a page selects its first level: page 1 gives level 4 and page 2 gives level
        // 7. With -1000 pixels the row is 1.67 pages along, nearest to page 2, but with four
        // levels passed the last open level is 5, on page 1.
        EXPECT_EQ(SelectedLevel(), c.level);
        EXPECT_EQ(scroller.currentLevelText->text, "1 - " + std::to_string(c.level));
        Frames(120);
        // The inner division is in whole numbers and gives the page. Four pages have three steps
        // between them, so page 1 rests at 1/3 and page 2 at 2/3.
        EXPECT_NEAR(scroller.levelScroll->horizontalNormalizedPosition(), ((c.level - 1) / 3) / 3.0f, 0.01f);
    }
    // Released on the last page with four levels passed: back to page 1.
    LevelScrollUI& scroller = Menu(4);
    // The drag handlers are called directly here, so that the row can be put at its very end
    // without moving a finger across several pages.
    scroller.OnBeginDrag();
    scroller.levelScroll->SetHorizontalNormalizedPosition(1);
    scroller.OnEndDrag();
    EXPECT_EQ(scroller.targetPage(), 1);
    EXPECT_EQ(SelectedLevel(), 4);
}

TEST_F(LevelSelection, ReturningFromALevelShowsTheLevelLastSelected) {
    LevelScrollUI& scroller = Menu(8, 8);
    EXPECT_EQ(scroller.currentLevelText->text, "1 - 8");
    // This number counts pages from 1. Level 8 lies on page 2 counted from 0, hence 3 here and a
    // resting place of 2/3 below.
    EXPECT_EQ(scroller.lastPageNumber(), 3);
    EXPECT_TRUE(Logged("Last page number is: 3"));
    EXPECT_LT(scroller.levelScroll->horizontalNormalizedPosition(), 0.2f);  // from the first page...
    Frames(120);
    EXPECT_NEAR(scroller.levelScroll->horizontalNormalizedPosition(), 2 / 3.0f, 0.01f);  // ...it glides to its own
}

TEST_F(LevelSelection, ChaptersOpenOneAfterTheOtherAndAChosenOneStartsAtItsFirstLevel) {
    struct Case {
        int passedChapters;
        bool unlocked[4];
        bool passed[4];
    };
    // A chapter is unlocked when the one before it is passed, and chapter 1 from the start. Two
    // passed chapters thus open three, with the third unlocked but not passed.
    const Case cases[] = {{0, {true, false, false, false}, {false, false, false, false}},
                          {2, {true, true, true, false}, {true, true, false, false}},
                          {4, {true, true, true, true}, {true, true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passedChapters);
        Menu(0);
        // Changed after the menu has loaded but before the selection opens, since the cards take
        // their state on opening.
        GameManager::instance()->highestPassedChapterNumber = c.passedChapters;
        MainMenuManager::instance()->OpenChapterSelection();
        Frames(40);
        auto chapters = All<ChapterUI>();
        ASSERT_EQ(chapters.size(), 4u);
        // The chapter's own number picks the expected values, so this check does not depend on the
        // order in which the cards were found.
        for (ChapterUI* chapter : chapters) {
            int i = chapter->chapterNumber - 1;
            EXPECT_EQ(chapter->isUnlocked(), c.unlocked[i]) << chapter->chapterNumber;
            EXPECT_EQ(chapter->isPassed(), c.passed[i]) << chapter->chapterNumber;
            EXPECT_EQ(Shown(chapter->chapterPassedIcon), c.passed[i]);
            // The picture has to change with the lock: a locked chapter shows the locked sprite in
            // place of its own.
            EXPECT_EQ(chapter->chapterImageComponent->sprite, c.unlocked[i] ? chapter->chapterSprite : chapter->lockedSprite);
        }
    }

    // Chapter 2 locked: the reason, and nothing else changes.
    LevelScrollUI& scroller = Menu(5, 5);
    GameManager& gm = *GameManager::instance();
    // With no chapter passed the tap below lands on a locked card. The selected level is 5, so a
    // selection changed by mistake would show.
    gm.highestPassedChapterNumber = 0;
    MainMenuManager::instance()->OpenChapterSelection();
    Frames(40);
    Tap(CentreOfChapter(1));
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"需要先通关第1章的困难挑战才可以进入这一章!"});
    EXPECT_EQ(gm.currentlySelectedChapterNumber, 1);
    EXPECT_EQ(gm.currentlySelectedLevelNumber, 5);
    EXPECT_TRUE(Shown(MainMenuManager::instance()->chapterSelection));

    // Chapter 1 chosen again: level 1 even with five passed, its record mirrored, the main screen back.
    gm.ChapterRecord(1)->highestPassedLevelNumber = 12;
    Tap(CentreOfChapter(0));
    EXPECT_EQ(gm.currentlySelectedLevelNumber, 1);
    // Twelve was written to the chapter's record alone. Finding it here shows that choosing the
    // chapter copies the record, even when the chapter was selected already.
    EXPECT_EQ(gm.highestPassedLevelNumber, 12);
    EXPECT_EQ(scroller.currentLevelText->text, "1 - 1");
    EXPECT_TRUE(Shown(MainMenuManager::instance()->mainMenu));
    EXPECT_FALSE(Shown(MainMenuManager::instance()->chapterSelection));
    // All twelve levels are passed now, which opens the challenge.
    EXPECT_TRUE(MainMenuManager::instance()->challengeButton->interactable);
}

TEST_F(LevelSelection, TheScrollersPagesShowTheSelectedChaptersAlbumPictures) {
    Menu(0);
    // Three passed chapters are the fewest that unlock chapter 4, whose card is tapped next.
    GameManager::instance()->highestPassedChapterNumber = 3;
    MainMenuManager::instance()->OpenChapterSelection();
    Frames(40);
    Tap(CentreOfChapter(3));
    LevelScrollUI& scroller = *LevelScrollUI::instance();
    std::vector<CatCollectionUI*> entries = All<CatCollectionUI>();
    ASSERT_EQ(entries.size(), 16u);
    for (int page = 0; page < 4; ++page) {
        // Chapter 4 holds the album's pictures 13 to 16, locked or not.
        auto& shown = scroller.levelList->GetChild(page)->FindDeep("image")->GetComponent<eng::Image>()->sprite;
        ASSERT_TRUE(shown);
        // Each chapter has four pictures, one to a page, so the fourth chapter starts at index 12.
        // The textures are compared and not the sprites, which need not be the same object in both
        // places.
        EXPECT_EQ(shown->texture, entries[12 + page]->catCollectionSprite->texture) << page;
    }
}

TEST_F(LevelSelection, TheAlbumCounterTurnsEachNumberWhiteOnceTheFillReachesIt) {
    struct Case {
        int unlocked;
        bool white[3];  // unlocked, slash, total
    };
    // The fill reaches the unlocked number and the slash between 7 and 8, and the total between 9
    // and 10. The counts on both sides of each step are tested, so a threshold off by one would be
    // caught.
    const Case cases[] = {{0, {false, false, false}}, {7, {false, false, false}}, {8, {true, true, false}},
                          {9, {true, true, false}}, {10, {true, true, true}}, {16, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        Menu(0);
        GameManager& gm = *GameManager::instance();
        gm.UnlockedCatCollectionIDList.clear();
        // The list is filled before the album opens, because the counter is read one frame after
        // opening. IDs start at 1.
        for (int id = 1; id <= c.unlocked; ++id) gm.UnlockedCatCollectionIDList.push_back(id);
        MainMenuManager::instance()->OpenCollection();
        Frames(1);
        auto* count = All<CatCollectionCountUI>().at(0);
        EXPECT_EQ(count->unlockedText->text, std::to_string(c.unlocked));
        EXPECT_EQ(count->totalText->text, "16");
        // The slider carries the count itself and not a share, so 8 unlocked means a value of 8.
        EXPECT_FLOAT_EQ(count->unlockProgressionSlider->value(), static_cast<float>(c.unlocked));
        eng::Text* labels[] = {count->unlockedText, count->slashText, count->totalText};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(labels[i]->color == eng::Color::White(), c.white[i]) << i;
        if (!c.white[0]) {
            // Not being white is not enough: a number the fill has not reached must keep its
            // stored original colour.
            EXPECT_TRUE(count->unlockedText->color == count->originalTextColor);
        }
    }
}

TEST_F(LevelSelection, AnIdUnvisitedTwiceNeedsTwoOpeningsAndTheAlbumButtonsMarkFollows) {
    Menu(0);
    GameManager& gm = *GameManager::instance();
    gm.UnlockedCatCollectionIDList = {1, 2};
    gm.UnvisitedCatCollectionIDList = {2, 1, 2};
    MainMenuManager& menu = *MainMenuManager::instance();
    // The lists were changed after the menu had loaded, so the mark on the album button is brought
    // up to date by hand.
    menu.SetupExclamationMark();
    menu.OpenCollection();
    Frames(1);
    auto entries = All<CatCollectionUI>();
    CatCollectionUI& second = *entries.at(1);
    EXPECT_TRUE(Shown(second.exclamationMarkImage));
    second.OpenCatDetailPanel();
    // One opening takes out a single occurrence, the first: {2, 1, 2} becomes {1, 2}. Clearing
    // every 2 would leave {1}.
    EXPECT_EQ(gm.UnvisitedCatCollectionIDList, (std::vector<int>{1, 2}));
    EXPECT_FALSE(Shown(second.exclamationMarkImage));
    // Shown again, the entry marks itself again while its id is still unvisited.
    second.CloseCatDetailPanel();
    menu.OpenMainMenu();
    // Leaving the album and entering it again makes the entry look at the list anew, and its ID is
    // still there once.
    menu.OpenCollection();
    Frames(1);
    EXPECT_TRUE(Shown(second.exclamationMarkImage));
    second.OpenCatDetailPanel();
    entries.at(0)->OpenCatDetailPanel();
    EXPECT_TRUE(gm.UnvisitedCatCollectionIDList.empty());
    // The mark on the button goes out with the last unvisited ID, not with the first entry opened.
    EXPECT_FALSE(menu.catCollectionButtonExclamationMark->activeSelf());
    // A locked entry only says so.
    entries.at(5)->OpenCatDetailPanel();
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"图鉴未解锁！"});
}

TEST_F(LevelSelection, TheAlbumScrollsWhenItsEntriesDoNotFit) {
    Menu(0);
    MainMenuManager::instance()->OpenCollection();
    Frames(1);
    auto* scroll = Find("collectionScroll")->GetComponent<eng::ScrollRect>();
    // Index 15 is the sixteenth and last entry.
    eng::GameObject* last = Find("collectionList")->GetChild(15);
    EXPECT_LT(last->GetComponent<eng::RectTransform>()->screenRect().y, 0);  // below the screen at first
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);                    // the top row shows
    eng::Vec2 from{540, 800};
    eng::Input::PointerDown(0, from);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Screen y grows upwards, so the finger moves up, 80 pixels a frame and 800 in all, and
        // draws the list up with it.
        eng::Input::PointerMove(0, {from.x, from.y + 80.0f * i});
        Frames(1);
    }
    eng::Input::PointerUp(0, {from.x, from.y + 800});
    Frames(60);
    // The rectangle's y is its lower edge, so above 0 the last entry no longer reaches below the
    // screen. The 60 frames before this let the list come to rest.
    EXPECT_GT(last->GetComponent<eng::RectTransform>()->screenRect().y, 0);
}
