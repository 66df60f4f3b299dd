/*
 * Keeps a table of voices and, while a device is open, ties each one to a mixer channel or to the
 * single music stream. Play fills the table, Tick drops what has ended, and Stop, StopAllOf and
 * Reset go through Forget, which halts the sound before its entry is erased. The state is shared
 * by all calls and has no lock of its own. Volumes are worked out from the voice and its mixer
 * level each time they are applied.
 */
#include "Engine/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "Engine/AudioClip.h"
#include "Engine/AudioMixer.h"
#include "Engine/Log.h"

namespace eng {

namespace {
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
using VoiceId = AudioDevice::VoiceId;

struct Voice {
    const AudioClip* clip = nullptr;
    bool streamed = false;
    int channel = -1;           // device channel of an effect; -1 without a device
    double start = 0;           // on the sound clock
    double length = 0;          // seconds at this pitch
    bool loop = false;
    float volume = 1;
    std::string mixerLevel;
    std::vector<std::int16_t> pitched;  // resampled samples the channel plays from
    std::unique_ptr<Mix_Chunk> pitchedChunk;
};

struct State {
    bool open = false;
    double clock = 0;
    VoiceId next = 1;
    std::map<VoiceId, Voice> voices;
    // The voice that each device channel, and below it the music stream, belongs to; 0 is none.
    // Channels are reused, so a voice may act on its channel only while it is still the owner.
    VoiceId channelOwner[AudioDevice::kChannels] = {};
    VoiceId musicOwner = 0;
};
// Never destroyed: clips held by exit-time statics still find it when they go.
State& S() {
    static State* s = new State;
    return *s;
}

// A gain above 1 can give more than MIX_MAX_VOLUME, which SDL_mixer limits to that. A level of -6
// dB at volume 1 gives about 0.501 * 128, so 64.
int MixVolume(const Voice& v) {
    float gain = AudioMixer::Gain(v.mixerLevel) * std::clamp(v.volume, 0.0f, 1.0f);
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

// With a device the mixer is asked; without one the clock decides. A 2 second sound started at
// clock 10 with pitch 0.5 has length 4 and ends at 14, while a loop lasts until it is stopped.
bool StillPlaying(VoiceId id, const Voice& v) {
    State& s = S();
    if (s.open) {
        if (v.streamed) return s.musicOwner == id && Mix_PlayingMusic();
        return v.channel >= 0 && s.channelOwner[v.channel] == id && Mix_Playing(v.channel);
    }
    return v.loop || s.clock - v.start < v.length;
}

void Halt(VoiceId id, Voice& v) {
    State& s = S();
    if (!s.open) return;
    if (v.streamed) {
        if (s.musicOwner == id) {
            Mix_HaltMusic();
            s.musicOwner = 0;
        }
    } else if (v.channel >= 0 && s.channelOwner[v.channel] == id) {
        Mix_HaltChannel(v.channel);  // the mixer no longer reads the samples after this
        s.channelOwner[v.channel] = 0;
    }
}

// Halt comes first because erasing the voice frees the resampled samples its channel may be
// reading.
void Forget(std::map<VoiceId, Voice>::iterator it) {
    Halt(it->first, it->second);
    S().voices.erase(it);
}
}  // namespace

bool AudioDevice::Open() {
    State& s = S();
    if (s.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("AUDIO: no sound system: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // No format changes allowed: SDL converts to the device, so every chunk is 16-bit stereo.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
        Log::Error(std::string("AUDIO: cannot open the sound device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    s.open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("AUDIO: sound device open (") + (driver ? driver : "?") + ")");
    return true;
}

void AudioDevice::Close() {
    State& s = S();
    if (!s.open) return;
    // Halt does nothing once `open` is false, so that flag is cleared only at the end.
    for (auto& [id, v] : s.voices) Halt(id, v);
    s.voices.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

bool AudioDevice::isOpen() { return S().open; }
double AudioDevice::clock() { return S().clock; }

void AudioDevice::Tick(float realDelta) {
    State& s = S();
    s.clock += std::max(0.0f, realDelta);
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        // Stepped on before Forget, which erases the entry and makes its iterator invalid.
        auto cur = it++;
        if (!StillPlaying(cur->first, cur->second)) Forget(cur);
    }
}

AudioDevice::VoiceId AudioDevice::Play(const AudioClip& clip, float pitch, float volume, bool loop,
                                       const std::string& mixerLevel) {
    State& s = S();
    // Clamp would let NaN through, so a pitch that is not finite becomes 1 first.
    pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.1f, 4.0f);
    bool streamed = clip.loadType() == AudioClip::LoadType::Streaming;
    if (streamed) pitch = 1;  // the stream plays at its own speed
    // The id is used up even if the play fails below; the voice enters the table only at the end.
    VoiceId id = s.next++;
    Voice v;
    v.clip = &clip;
    v.streamed = streamed;
    v.start = s.clock;
    v.length = clip.length() / pitch;
    v.loop = loop;
    v.volume = volume;
    v.mixerLevel = mixerLevel;

    if (streamed)  // one stream: a new track ends the one before
        for (auto it = s.voices.begin(); it != s.voices.end();) {
            auto cur = it++;
            if (cur->second.streamed) Forget(cur);
        }

    if (s.open) {
        if (streamed) {
            if (!clip.music()) return 0;
            Mix_VolumeMusic(MixVolume(v));
            if (Mix_PlayMusic(clip.music(), loop ? -1 : 0) != 0) {
                Log::Error("AUDIO: cannot play \"" + clip.path() + "\": " + Mix_GetError());
                return 0;
            }
            s.musicOwner = id;
        } else {
            Mix_Chunk* chunk = clip.chunk();
            if (!chunk) return 0;
            if (std::fabs(pitch - 1.0f) > 1e-3f) {
                size_t frames = chunk->alen / (sizeof(std::int16_t) * kOutputChannels);
                v.pitched = ResampleForPitch(reinterpret_cast<const std::int16_t*>(chunk->abuf), frames,
                                             kOutputChannels, pitch);
                v.pitchedChunk = std::make_unique<Mix_Chunk>();
                // The vector owns the samples, so the chunk is marked as not holding memory of
                // SDL_mixer's.
                v.pitchedChunk->allocated = 0;
                v.pitchedChunk->abuf = reinterpret_cast<Uint8*>(v.pitched.data());
                v.pitchedChunk->alen = static_cast<Uint32>(v.pitched.size() * sizeof(std::int16_t));
                v.pitchedChunk->volume = MIX_MAX_VOLUME;
                chunk = v.pitchedChunk.get();
            }
            int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            // channelOwner has kChannels entries, so a channel past them is halted and refused.
            if (ch < 0 || ch >= kChannels) {
                if (ch >= 0) Mix_HaltChannel(ch);
                Log::Error("AUDIO: no free channel for \"" + clip.path() + "\"");
                return 0;
            }
            // The channel may have held a voice that ended on its own since the last frame.
            if (VoiceId old = s.channelOwner[ch]) s.voices.erase(old);
            // The ended voice was erased directly: Forget would still find it the owner and halt
            // the channel, which already plays the new sound.
            s.channelOwner[ch] = id;
            v.channel = ch;
            Mix_Volume(ch, MixVolume(v));
        }
    }
    // Moving the voice leaves its sample buffer and chunk where they are on the heap, so the
    // pointers the channel plays from stay valid.
    s.voices.emplace(id, std::move(v));
    return id;
}

void AudioDevice::Stop(VoiceId voice) {
    auto it = S().voices.find(voice);
    if (it != S().voices.end()) Forget(it);
}

bool AudioDevice::IsPlaying(VoiceId voice) {
    auto it = S().voices.find(voice);
    return it != S().voices.end() && StillPlaying(voice, it->second);
}

void AudioDevice::SetVolume(VoiceId voice, float volume) {
    auto it = S().voices.find(voice);
    if (it == S().voices.end()) return;
    it->second.volume = volume;
    RefreshVolumes();
}

void AudioDevice::RefreshVolumes() {
    State& s = S();
    if (!s.open) return;
    for (auto& [id, v] : s.voices) {
        if (v.streamed && s.musicOwner == id) Mix_VolumeMusic(MixVolume(v));
        else if (!v.streamed && v.channel >= 0 && s.channelOwner[v.channel] == id) Mix_Volume(v.channel, MixVolume(v));
    }
}

// Voices hold a plain pointer to their clip, so this has to run before the clip's samples are
// freed, as AudioClip's destructor does.
void AudioDevice::StopAllOf(const AudioClip* clip) {
    State& s = S();
    for (auto it = s.voices.begin(); it != s.voices.end();) {
        auto cur = it++;
        if (cur->second.clip == clip) Forget(cur);
    }
}

void AudioDevice::Reset() {
    State& s = S();
    for (auto it = s.voices.begin(); it != s.voices.end();) Forget(it++);
    // `next` runs on, so an id held from before the reset cannot name a later voice.
    s.clock = 0;
}

std::vector<std::int16_t> ResampleForPitch(const std::int16_t* samples, size_t frames, int channels, float pitch) {
    std::vector<std::int16_t> out;
    // Written as !(pitch > 0) so that NaN is refused too.
    if (!samples || frames == 0 || channels <= 0 || !(pitch > 0)) return out;
    // Rounded up: 3 frames at pitch 2 give 2, read at positions 0 and 2.
    size_t outFrames = static_cast<size_t>(std::ceil(frames / double(pitch)));
    out.resize(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        double at = i * double(pitch);
        size_t a = std::min(static_cast<size_t>(at), frames - 1);
        // The last frame has no next one and mixes with itself: mono frames 0 and 100 at pitch 0.5
        // are read at 0, 0.5, 1 and 1.5 and give 0, 50, 100, 100.
        size_t b = std::min(a + 1, frames - 1);
        double f = at - double(a);
        for (int c = 0; c < channels; ++c) {
            double v = samples[a * channels + c] * (1 - f) + samples[b * channels + c] * f;
            out[i * channels + c] = static_cast<std::int16_t>(std::lround(v));
        }
    }
    return out;
}

}  // namespace eng
