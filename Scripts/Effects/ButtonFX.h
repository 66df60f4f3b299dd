// A button that gives under the finger: while pressed its object eases toward `smallScale`,
// released it eases back to full size. Add it to any object that carries a button.
#pragma once
#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/UI.h"

class ButtonFX : public eng::Component, public eng::PointerHandler {
public:
    eng::Button* button = nullptr;  // the button on the same object, looked up at start
    bool isPointerDown = false;
    float lerpSpeed = 10;
    eng::Vec3 smallScale{0.9f, 0.9f, 0.9f};

    void OnPointerDown(const eng::PointerEventData&) override { isPointerDown = true; }
    void OnPointerUp(const eng::PointerEventData&) override { isPointerDown = false; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
