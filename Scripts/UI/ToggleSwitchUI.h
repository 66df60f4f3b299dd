// The look of an on/off switch: its knob glides to the end that matches the switch's state.
// Shown again, the knob starts where it belongs instead of gliding from where it was left.
#pragma once
#include "Engine/Object.h"
#include "Engine/UI.h"
#include "Engine/Widgets.h"

class ToggleSwitchUI : public eng::Component {
public:
    eng::Toggle* toggle = nullptr;     // looked up on the same object when not set
    eng::RectTransform* knob = nullptr;
    float offX = -38;  // the knob's anchored x at each end (canvas units)
    float onX = 38;
    float lerpSpeed = 14;

protected:
    void Awake() override;
    void OnEnable() override { snap_ = true; }
    void Update() override;

private:
    bool snap_ = true;
};
