// The stamina pop-up's count out of the maximum, such as "3 / 5".
#pragma once
#include "Engine/Object.h"
#include "Engine/UI.h"

class StaminaPanelCountdownUI : public eng::Component {
public:
    eng::Text* currentStaminaText = nullptr;

protected:
    void Update() override;
};
