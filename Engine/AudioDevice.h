// The sound device: SDL_mixer channels for effects, its music stream for one streamed
// track at a time. Every voice is kept in a table whether or not a device is open, so a
// headless run sees the same sounds start, end (by their length and pitch on the audio
// clock) and stop as a window run hears them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

class AudioDevice {
public:
    using VoiceId = std::uint64_t;  // 0 is no voice

    // Opens the default sound device (window runs). Logs why not and stays silent if it fails.
    static bool Open();
    static void Close();
    static bool isOpen();

    // Seconds of sound time: advances with real frame time, not the game's time scale.
    static double clock();
    // The frame loop's step: advances the clock and lets go of voices that have ended.
    static void Tick(float realDelta);

    // Starts the clip at the given pitch (1 natural; resampled for effects) and volume (0..1)
    // through a mixer level. A streamed clip replaces any other streamed one that plays.
    static VoiceId Play(const AudioClip& clip, float pitch, float volume, bool loop, const std::string& mixerLevel);
    static void Stop(VoiceId voice);
    static bool IsPlaying(VoiceId voice);
    static void SetVolume(VoiceId voice, float volume);
    // Applies changed mixer levels to every voice.
    static void RefreshVolumes();
    // Stops every voice of a clip that is going away.
    static void StopAllOf(const AudioClip* clip);
    // Stops everything and resets the clock (tests).
    static void Reset();

    static constexpr int kChannels = 32;  // enough for quick finds to overlap
};

// Linear-interpolation resampling of interleaved 16-bit frames: pitch 2 plays twice as fast
// and an octave higher, 0.5 half as fast and an octave lower.
std::vector<std::int16_t> ResampleForPitch(const std::int16_t* samples, size_t frames, int channels, float pitch);

}  // namespace eng
