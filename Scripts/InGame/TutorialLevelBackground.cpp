#include "Scripts/InGame/TutorialLevelBackground.h"

#include "Engine/Time.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/InGame/TutorialCat.h"

void TutorialLevelBackground::Update() {
    ComputeBounds();
    if (eng::Time::timeScale() == 0) return;
    LevelManager* level = LevelManager::instance();
    // Held back, a drag or pinch neither moves the view nor stops taps from being judged.
    if (!level || level->GetCurrentTutorialStep() < TutorialCat::kFirstPlayingStep) return;
    FollowTouches();
}
