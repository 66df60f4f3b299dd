/*
 * Sets up a chapter's challenge level and, on a win, records the chapter as completed and moves
 * the selection in GameManager on to the next one. The level works from its own
 * currentChapterNumber_, while the selection in GameManager changes under it at the win. After the
 * last chapter the ending panel follows.
 */
#include "Scripts/ChallengeLevelManager.h"
#include "Scripts/GameIds.h"

#include <algorithm>

#include "Engine/Log.h"
#include "Scripts/AudioManager.h"
#include "Scripts/GameManager.h"

void ChallengeLevelManager::Start() {
    LoadBannerAd();
    CopySelection();
    SetupLevelInfo();
    GameManager* gm = GameManager::instance();
    // Level number 12 hides the button in any chapter; the hint changes only when the selected
    // chapter is also 4.
    if (currentLevelNumber_ == 12) {
        if (goToNextLevelButton) goToNextLevelButton->SetActive(false);
        if (gm && gm->currentlySelectedChapterNumber == 4 && hintTMP) hintTMP->text = "恭喜你已经通过了所有关卡!";
    }
    LogLevelNumbers();
    SubscribeToToolCounts();
    ResetCountersForStart(false);  // the combo timer starts at 0 here
    SetupCurrentLevelTitleText();
    if (auto* audio = AudioManager::instance()) audio->PlayBGM(Bgm::CHALLENGE_LEVEL);
    RefuseUnplayableLevel();
}

// A chapter out of range leaves levelInfo_ as it was, a failed load leaves it null;
// ApplyLevelInfo() runs only with a definition in hand.
void ChallengeLevelManager::SetupLevelInfo() {
    if (currentChapterNumber_ < 1 || currentChapterNumber_ > GameManager::TOTAL_CHAPTERS_AMOUNT) {
        eng::Log::Error("LEVEL: chapter " + std::to_string(currentChapterNumber_) + " has no challenge level");
        return;
    }
    levelInfo_ = LevelInfo::Load(LevelInfo::ChallengeResourcePath(currentChapterNumber_));
    if (!levelInfo_) {
        eng::Log::Error("Didn't find level configuration file!");
        return;
    }
    ApplyLevelInfo();
}

void ChallengeLevelManager::SetupCurrentLevelTitleText() {
    GameManager* gm = GameManager::instance();
    std::string c = std::to_string(gm ? gm->currentlySelectedChapterNumber : currentChapterNumber_);
    if (currentLevelTextOnTop) currentLevelTextOnTop->text = "第" + c + "章—挑战关";
    if (currentLevelTextOnSuccessPanel) currentLevelTextOnSuccessPanel->text = "关卡:挑战" + c;
    if (currentLevelTextOnFailurePanel) currentLevelTextOnFailurePanel->text = "关卡:挑战" + c;
}

void ChallengeLevelManager::UnlockNextNevel() {
    if (levelCannotStart()) return;
    // This moves the selection in GameManager, so the test for the last chapter below must use
    // currentChapterNumber_, which stays put.
    UnlockNextChapter();
    // The last chapter's challenge ends the game: its ending follows the recorded progress.
    if (currentChapterNumber_ == GameManager::TOTAL_CHAPTERS_AMOUNT) ShowEnding();
}

void ChallengeLevelManager::ShowEnding() {
    // A panel already up ends the call here, so a repeated call does not raise the count again.
    if (!endingPanel || endingPanel->activeSelf()) return;
    if (endingStatsText && passStatsTMP) endingStatsText->text = passStatsTMP->text;
    // The success panel stays up beneath it: taps on the scene and the pause stay off.
    endingPanel->SetActive(true);
    ++endingShownTimes_;
    eng::Log::Info("LEVEL: the last challenge is won, the ending is shown");
}

// With chapter 2 selected, the selection becomes chapter 3, level 1, and highestPassedLevelNumber
// is taken from chapter 3's record. The max keeps a replayed earlier chapter from lowering the
// progress.
void ChallengeLevelManager::UnlockNextChapter() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    gm->highestPassedChapterNumber = std::max(gm->highestPassedChapterNumber, gm->currentlySelectedChapterNumber);
    if (ChapterInfo* record = gm->ChapterRecord(currentChapterNumber_)) record->hasCompletedChallenge = true;
    gm->currentlySelectedLevelNumber = 1;
    // Clamped before adding, so a selection at the int limit cannot wrap.
    gm->currentlySelectedChapterNumber =
        std::clamp(gm->currentlySelectedChapterNumber, -1, GameManager::TOTAL_CHAPTERS_AMOUNT) + 1;
    // After the last chapter the sum is one too many; this brings the selection back to the last
    // chapter.
    gm->currentlySelectedChapterNumber = std::clamp(gm->currentlySelectedChapterNumber, 0, GameManager::TOTAL_CHAPTERS_AMOUNT);
    ChapterInfo* next = gm->ChapterRecord(gm->currentlySelectedChapterNumber);
    gm->highestPassedLevelNumber = next ? next->highestPassedLevelNumber : 0;
}
