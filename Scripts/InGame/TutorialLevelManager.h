// What the two tutorial levels share: a fixed level of chapter 1, a guided start counted in
// tutorial steps, and a start without a combo timer or random music.
#pragma once
#include <string>

#include "Scripts/InGame/LevelManager.h"

class TutorialLevelManager : public LevelManager {
public:
    eng::Text* tutorialText = nullptr;  // a label placed in the level's world

    int tutorialStep() const { return tutorialStep_; }
    int GetCurrentTutorialStep() override { return tutorialStep_; }
    void GoToNextTutorialStep() override;
    void AddExtraTutorialText(const std::string& _text) override;
    bool hasTutorial() const override { return true; }

protected:
    explicit TutorialLevelManager(int levelNumber) : levelNumber_(levelNumber) {}
    void Start() override;
    void IncreaseTutorialStepBy(int _amount) override { tutorialStep_ += _amount; }
    // The level's definition from its fixed path; a missing one is logged and leaves no cats.
    void SetupFixedLevelInfo();
    // The development key 0 passes the level, but not one already won.
    void PassKey();

private:
    int levelNumber_;
    int tutorialStep_ = 0;
};
