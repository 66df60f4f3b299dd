// Short effects in the level (combo picture, wrong tap, magnifier target): each removes
// its own object when its animation reaches the end.
#pragma once
#include "Engine/Animator.h"
#include "Engine/Object.h"

class SelfRemovingEffect : public eng::Component {
protected:
    void Start() override { anim = GetComponent<eng::Animator>(); }
    void Update() override {
        if (anim && anim->normalizedTime() == 1.0f) eng::GameObject::Destroy(&gameObject());
    }

private:
    eng::Animator* anim = nullptr;
};

class ComboHint : public SelfRemovingEffect {};
class WrongClick : public SelfRemovingEffect {};
class MagnifierTargetHint : public SelfRemovingEffect {};
