/*
 * Holds the named decibel levels and turns them into the linear gain that AudioDevice multiplies
 * into a voice's volume. Expose and SetFloat push a change to the playing voices at once through
 * RefreshVolumes, which reads it back through Gain.
 */
#include "Engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Engine/AudioDevice.h"

namespace eng {

namespace {
std::map<std::string, float>& Levels() {
    static auto* l = new std::map<std::string, float>;  // outlives exit-time statics
    return *l;
}
}  // namespace

void AudioMixer::Expose(const std::string& name, float dB) {
    Levels()[name] = std::clamp(dB, kSilentDb, 20.0f);
    AudioDevice::RefreshVolumes();
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
    auto it = Levels().find(name);
    if (it == Levels().end() || !std::isfinite(dB)) return false;
    it->second = std::clamp(dB, kSilentDb, 20.0f);
    AudioDevice::RefreshVolumes();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& dB) {
    auto it = Levels().find(name);
    if (it == Levels().end()) return false;
    dB = it->second;
    return true;
}

float AudioMixer::Gain(const std::string& name) {
    auto it = Levels().find(name);
    if (it == Levels().end()) return 1;
    // The formula would leave a gain of 0.0001 at -80 dB, so silence is made exact. Above that,
    // -20 dB gives 0.1 and +20 dB gives 10.
    if (it->second <= kSilentDb) return 0;
    return std::pow(10.0f, it->second / 20.0f);
}

const std::map<std::string, float>& AudioMixer::levels() { return Levels(); }

void AudioMixer::Reset() { Levels().clear(); }

}  // namespace eng
