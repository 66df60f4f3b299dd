// A cat of the first tutorial level: found like any cat, but only once the three
// instructions are dismissed, and each find moves the tutorial on.
#pragma once
#include "Scripts/InGame/Cat.h"

class TutorialCat : public Cat {
public:
    // The tutorial step from which taps find cats.
    static constexpr int kFirstPlayingStep = 3;

protected:
    void Start() override { Cat::Start(); }
    void Update() override;
    void CatchCat() override;
};
