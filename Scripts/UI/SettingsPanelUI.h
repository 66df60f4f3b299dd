// The settings pop-up: its three switches show the stored settings while it is open and are
// written back when it closes.
#pragma once
#include "Engine/Object.h"
#include "Engine/Widgets.h"

class SettingsPanelUI : public eng::Component {
public:
    eng::Toggle* musicToggle = nullptr;
    eng::Toggle* soundFXToggle = nullptr;
    eng::Toggle* vibrationToggle = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
