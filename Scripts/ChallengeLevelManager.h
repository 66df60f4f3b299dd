// The chapter's challenge level: an ordinary level that, once won, completes the chapter
// and selects the first level of the next one.
#pragma once
#include "Scripts/InGame/LevelManager.h"

class ChallengeLevelManager : public LevelManager {
public:
    eng::Text* hintTMP = nullptr;  // hint line on the success panel
    // The game's ending, shown over the success panel when the last chapter's challenge is won;
    // its statistics line repeats the success panel's.
    eng::GameObject* endingPanel = nullptr;
    eng::Text* endingStatsText = nullptr;
    void SetupLevelInfo() override;
    // How many times this level has shown the ending (once per win of the last challenge).
    int endingShownTimes() const { return endingShownTimes_; }

protected:
    void Start() override;
    void UnlockNextNevel() override;
    void SetupCurrentLevelTitleText() override;

private:
    void UnlockNextChapter();
    void ShowEnding();
    int endingShownTimes_ = 0;
};
