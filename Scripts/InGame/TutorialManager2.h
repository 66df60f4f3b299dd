// Chapter 1, level 2: an ordinary timed level with ordinary cats that opens with one
// instruction screen on the interface. While it is up no cat can be found and a tap on
// open background costs nothing; the first touch dismisses it.
#pragma once
#include "Scripts/InGame/TutorialLevelManager.h"

class TutorialManager2 : public TutorialLevelManager {
public:
    TutorialManager2() : TutorialLevelManager(2) {}

    // Scene values, the Tutorial group.
    eng::GameObject* blackBackground = nullptr;  // dims the level behind the instruction
    eng::GameObject* clickGestureUI = nullptr;   // a tap, on the interface
    eng::Text* tutorialText_UI = nullptr;        // the instruction; its wording is the scene's

    void SetupLevelInfo() override;
    void SetupMagnifierEffect() override { LevelManager::SetupMagnifierEffect(); }
    void GenerateMagniferTargetHintEffect(eng::Vec3 _targetPosition) override {
        LevelManager::GenerateMagniferTargetHintEffect(_targetPosition);
    }
    void DestroyLoopMagnifierHint() override {}

protected:
    void Update() override;
    void UpdateTutorial() override;

private:
    void EnbaleCatCatch() { canCatchCat_ = true; }
};
