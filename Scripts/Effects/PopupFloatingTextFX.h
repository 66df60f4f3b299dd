// A floating message: removes itself once its animation has played once.
#pragma once
#include "Engine/Animator.h"
#include "Engine/Object.h"

class PopupFloatingTextFX : public eng::Component {
protected:
    void Start() override { anim = GetComponent<eng::Animator>(); }
    void Update() override {
        if (!anim || anim->normalizedTime() >= 1.0f) eng::GameObject::Destroy(&gameObject());
    }

private:
    eng::Animator* anim = nullptr;
};
