#include "Scripts/Effects/ButtonFX.h"

#include "Engine/Time.h"

void ButtonFX::Start() {
    button = GetComponent<eng::Button>();
    isPointerDown = false;
}

void ButtonFX::Update() {
    eng::Vec3 goal = isPointerDown ? smallScale : eng::Vec3{1, 1, 1};
    // Real frame time: the buttons of a paused level's panel give under the finger too.
    float t = eng::Clamp01(lerpSpeed * eng::Time::unscaledDeltaTime());
    eng::Vec3& scale = gameObject().transform.localScale;
    scale = scale + (goal - scale) * t;
}

void ButtonFX::OnDisable() {
    // A button hidden while held (its panel closed) comes back at rest.
    isPointerDown = false;
    gameObject().transform.localScale = {1, 1, 1};
}
