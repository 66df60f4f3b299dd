// The chapter's challenge level: an ordinary level that, once won, completes the chapter
// and selects the first level of the next one.
#pragma once
#include "Scripts/InGame/LevelManager.h"

class ChallengeLevelManager : public LevelManager {
public:
    eng::Text* hintTMP = nullptr;  // hint line on the success panel
    void SetupLevelInfo() override;

protected:
    void Start() override;
    void UnlockNextNevel() override;
    void SetupCurrentLevelTitleText() override;

private:
    void UnlockNextChapter();
};
