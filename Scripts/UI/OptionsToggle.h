// Acts on a settings switch's change: sets its mixer level (0 dB on, -80 dB off) and stores
// the switch under its settings key. A switch with no mixer level only stores its key.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Engine/Widgets.h"

class OptionsToggle : public eng::Component {
public:
    eng::Toggle* toggle = nullptr;
    std::string parameterName;  // the mixer's exposed level this switch drives ("" for none)
    std::string settingsName;   // the settings key it writes

    static constexpr float kOnLevel = 0;     // dB: full volume
    static constexpr float kOffLevel = -80;  // dB: silent

    // Bound to the switch's change.
    void SetupAudio();
};
