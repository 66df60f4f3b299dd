// A sound player on a scene object: one clip, played from the start, stopped, asked
// whether it plays. Playing again restarts it; the pitch is read when it starts.
#pragma once
#include <memory>
#include <string>

#include "Engine/AudioDevice.h"
#include "Engine/Object.h"

namespace eng {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float pitch = 1;   // 1 natural, 0.5 an octave lower and twice as long
    float volume = 1;  // 0..1
    bool loop = false;
    std::string outputMixerLevel;  // the mixer level it plays through ("" none)

    // False when there is nothing to play (no clip, or the device refused it).
    bool Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float v);
    // Of the current play: its start on the sound clock and the pitch it plays at.
    double playingSince() const { return since_; }
    float playingPitch() const { return playedPitch_; }

protected:
    void OnDestroy() override { Stop(); }

private:
    AudioDevice::VoiceId voice_ = 0;
    double since_ = 0;
    float playedPitch_ = 1;
};

}  // namespace eng
