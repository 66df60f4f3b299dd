#include "Scripts/InGame/TutorialLevelManager.h"
#include "Scripts/DevelopmentKeys.h"

#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Scripts/AudioManager.h"

void TutorialLevelManager::Start() {
    BindCollectionPageButton();
    LoadBannerAd();
    currentChapterNumber_ = 1;
    currentLevelNumber_ = levelNumber_;
    SetupLevelInfo();
    LogLevelNumbers();
    SubscribeToToolCounts();
    ResetCountersForStart(false);  // nothing here counts a combo down
    SetupCurrentLevelTitleText();
    if (auto* audio = AudioManager::instance()) audio->PlayBGM(2);
    RefuseUnplayableLevel();
    tutorialStep_ = 0;
    // A level that cannot be played shows why, not how to play it.
    if (!levelCannotStart_) UpdateTutorial();
}

void TutorialLevelManager::SetupFixedLevelInfo() {
    levelInfo_ = LevelInfo::Load(LevelInfo::ResourcePath(1, levelNumber_));
    if (!levelInfo_) {
        eng::Log::Error("Didn't find level configuration file!");
        return;
    }
    ApplyLevelInfo();
}

void TutorialLevelManager::GoToNextTutorialStep() {
    IncreaseTutorialStepBy(1);
    UpdateTutorial();
}

void TutorialLevelManager::AddExtraTutorialText(const std::string& _text) {
    if (tutorialText) tutorialText->text += _text;
}

void TutorialLevelManager::PassKey() {
    // Passing twice would record the win twice and stack the outcome panels.
    if (DevelopmentKeyDown(eng::Key::Digit0) && !hasWon_) GamePass();
}
