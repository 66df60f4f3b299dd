/*
 * Works out the card's lock state from the highest passed chapter whenever the card is enabled,
 * and SelectChapter relies on that stored result. A locked card only raises a message. An unlocked
 * one writes the choice to the game manager, has the level scroller rebuild itself from there,
 * then opens the main menu.
 */
#include "Scripts/UI/ChapterUI.h"

#include "Scripts/GameManager.h"
#include "Scripts/MainMenuManager.h"
#include "Scripts/UI/LevelScrollUI.h"

namespace {
// "需要先通关第{0}章的困难挑战才可以进入这一章!"
std::string LockedChapterMessage(int previousChapter) {
    return "需要先通关第" + std::to_string(previousChapter) + "章的困难挑战才可以进入这一章!";
}
}  // namespace

// A chapter opens once the one before it has had its challenge won.
void ChapterUI::OnEnable() {
    GameManager* gm = GameManager::instance();
    int passedChapters = gm ? gm->highestPassedChapterNumber : 0;
    // With 2 chapters passed, chapter 3 gives 1 and opens, while chapter 4 gives 2 and stays
    // locked. Chapter 1 is open from the start.
    isUnlocked_ = chapterNumber - passedChapters <= 1;
    isPassed_ = passedChapters >= chapterNumber;
    if (!isUnlocked_) {
        if (chapterImageComponent) chapterImageComponent->sprite = lockedSprite;
        if (chapterTextComponent) chapterTextComponent->text = lockedName;
        return;
    }
    if (chapterImageComponent) chapterImageComponent->sprite = chapterSprite;
    if (chapterTextComponent) chapterTextComponent->text = chapterName;
    if (isPassed_ && chapterPassedIcon) chapterPassedIcon->SetActive(true);
}

void ChapterUI::SelectChapter() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (!isUnlocked_) {
        gm->GenerateFloatingText(LockedChapterMessage(chapterNumber - 1));
        return;
    }
    // These writes come before the scroller's setup, which reads the chapter, the level and the
    // passed count back from the manager.
    gm->currentlySelectedChapterNumber = chapterNumber;
    if (const ChapterInfo* record = gm->ChapterRecord(chapterNumber))
        gm->highestPassedLevelNumber = record->highestPassedLevelNumber;
    // A chosen chapter always starts at its first level.
    gm->currentlySelectedLevelNumber = 1;
    if (LevelScrollUI* scroller = LevelScrollUI::instance()) {
        scroller->SetupLevelImage();
        scroller->SetupDefaultPage();
        scroller->SetupLevelTextAndProgressSliderTargetValue();
    }
    if (MainMenuManager* menu = MainMenuManager::instance()) {
        menu->SetupChallengeButtonInteractableState();
        menu->OpenMainMenu();
    }
}
