// The challenge level's camera: the same drag and pinch as every level.
#pragma once
#include "Scripts/InGame/LevelBackground.h"

class ChallengeLevelBackground : public LevelBackground {
protected:
    void Start() override { LevelBackground::Start(); }
    void Update() override { LevelBackground::Update(); }
    void EnableCatCatch() override { LevelBackground::EnableCatCatch(); }
};
