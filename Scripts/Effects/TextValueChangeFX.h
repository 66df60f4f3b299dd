// Makes a counter label swell for a while and ease back.
#pragma once
#include "Engine/Object.h"
#include "Engine/UI.h"

class TextValueChangeFX : public eng::Component {
public:
    float originalFontSize = 32;
    float targetFontSize = 38;
    float lerpSpeed = 10;

    void GoBigForDuration(float _duration);
    bool isGoingBig() const { return isGoingBig_; }

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine GoBig_Coroutine(float duration);
    eng::Text* tmp = nullptr;
    bool isGoingBig_ = false;
};
