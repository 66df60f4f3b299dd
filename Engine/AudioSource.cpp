/*
 * Wraps one AudioDevice voice at a time: Play stops the voice before it, and an id of 0 means
 * there is none to ask or stop.
 */
#include "Engine/AudioSource.h"

#include "Engine/AudioClip.h"

namespace eng {

bool AudioSource::Play() {
    Stop();
    if (!clip) return false;
    voice_ = AudioDevice::Play(*clip, pitch, volume, loop, outputMixerLevel);
    if (!voice_) return false;
    since_ = AudioDevice::clock();
    // AudioDevice plays streams at pitch 1 whatever was asked for.
    playedPitch_ = clip->loadType() == AudioClip::LoadType::Streaming ? 1.0f : pitch;
    return true;
}

void AudioSource::Stop() {
    if (voice_) AudioDevice::Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && AudioDevice::IsPlaying(voice_); }

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_) AudioDevice::SetVolume(voice_, v);
}

}  // namespace eng
