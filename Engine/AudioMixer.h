// The mixer: named levels in decibels that sound players send through (0 is full volume,
// -80 silent). A settings switch turns a whole group of sounds on and off through its level.
#pragma once
#include <map>
#include <string>

namespace eng {

class AudioMixer {
public:
    static constexpr float kSilentDb = -80;

    // Makes a level exist (at 0 dB unless given).
    static void Expose(const std::string& name, float dB = 0);
    // Sets an exposed level, clamped to -80..20 dB; false for an unknown name (nothing changes).
    static bool SetFloat(const std::string& name, float dB);
    static bool GetFloat(const std::string& name, float& dB);
    // The linear gain of a level (1 for a name that is not exposed; 0 at -80 dB).
    static float Gain(const std::string& name);
    static const std::map<std::string, float>& levels();
    static void Reset();
};

}  // namespace eng
