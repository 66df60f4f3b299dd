#include "Scripts/UI/ToggleSwitchUI.h"

#include <algorithm>

#include "Engine/Time.h"

void ToggleSwitchUI::Awake() {
    if (!toggle) toggle = GetComponent<eng::Toggle>();
}

void ToggleSwitchUI::Update() {
    if (!toggle || !knob) return;
    float goal = toggle->isOn() ? onX : offX;
    float& x = knob->anchoredPosition.x;
    if (snap_) {
        // The first frame after showing: whatever set the switch meanwhile, start at its end.
        x = goal;
        snap_ = false;
        return;
    }
    float t = std::clamp(lerpSpeed * eng::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    x += (goal - x) * t;
}
