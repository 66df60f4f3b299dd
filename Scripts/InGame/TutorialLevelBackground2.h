// The second tutorial level's camera: drag and pinch from the start; the first touch also
// dismisses the level's instruction.
#pragma once
#include "Scripts/InGame/LevelBackground.h"

class TutorialLevelBackground2 : public LevelBackground {
protected:
    void Start() override { LevelBackground::Start(); }
    void Update() override;
};
