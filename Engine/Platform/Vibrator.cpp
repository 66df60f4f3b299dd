/*
 * Plays vibrations through SDL's haptic rumble, or only notes them with their frame number. The
 * SDL version looks for a device on the first request and holds it open for later ones until it is
 * destroyed; a failure comes back as false with a message.
 */
#include "Engine/Platform/Vibrator.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/Time.h"

namespace eng {

namespace {
// Rumble through the first haptic device that has it.
class SdlRumbleVibrator : public Vibrator {
public:
    ~SdlRumbleVibrator() override {
        if (haptic_) SDL_HapticClose(haptic_);
    }
    bool Vibrate(long long milliseconds, std::string& error) override {
        if (!Open(error)) return false;
        // Negative lengths become 0 and long ones stop at ten seconds, so 15000 plays as 10000.
        // Clamping before the cast keeps large values from wrapping in 32 bits.
        const Uint32 length = static_cast<Uint32>(std::clamp<long long>(milliseconds, 0, 10'000));
        if (SDL_HapticRumblePlay(haptic_, 0.75f, length) != 0) {
            error = std::string("the rumble was refused: ") + SDL_GetError();
            return false;
        }
        return true;
    }

private:
    // A failed search leaves haptic_ null, so the next request searches again.
    bool Open(std::string& error) {
        if (haptic_) return true;
        if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
            error = std::string("no haptic system: ") + SDL_GetError();
            return false;
        }
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            if (!h) continue;
            if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
                haptic_ = h;
                return true;
            }
            SDL_HapticClose(h);
        }
        error = "no vibrator on this device";
        return false;
    }
    SDL_Haptic* haptic_ = nullptr;
};
}  // namespace

std::shared_ptr<Vibrator> Vibrator::CreateDefault() { return std::make_shared<SdlRumbleVibrator>(); }

bool RecordingVibrator::Vibrate(long long milliseconds, std::string&) {
    requests_.push_back({Time::frameCount(), milliseconds});
    return true;
}

}  // namespace eng
