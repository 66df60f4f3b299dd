/*
 * Gates the inherited catch on the level's tutorial step, and advances that step once the base
 * catch has returned.
 */
#include "Scripts/InGame/TutorialCat.h"

#include "Scripts/InGame/LevelManager.h"

void TutorialCat::Update() {
    LevelManager* level = LevelManager::instance();
    if (level && level->GetCurrentTutorialStep() >= kFirstPlayingStep && TouchEndsOnMe()) CatchCat();
}

void TutorialCat::CatchCat() {
    Cat::CatchCat();
    if (LevelManager* level = LevelManager::instance()) level->GoToNextTutorialStep();
}
