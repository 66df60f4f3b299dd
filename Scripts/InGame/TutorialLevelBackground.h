// The first tutorial level's camera: drag and pinch as in every level, held still until
// the three instructions are dismissed.
#pragma once
#include "Scripts/InGame/LevelBackground.h"

class TutorialLevelBackground : public LevelBackground {
protected:
    void Start() override { LevelBackground::Start(); }
    void Update() override;
};
