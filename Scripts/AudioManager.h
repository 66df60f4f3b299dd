// All sound goes through here: effects and music tracks by their index in two lists.
// The sound players arrive with the audio work; until then the calls play nothing.
#pragma once
#include "Engine/Object.h"

class AudioManager : public eng::Component {
public:
    static AudioManager* instance() { return instance_.get(); }

    void PlaySFX(int _sfxIndex);
    void PlaySFX_WithoutRandomPitch(int _sfxIndex);
    void RandomlyPlayCatMeow_CorrectClick();
    void RandomlyPlayCatMeow_WrongClick();
    void PlayEmergentCountdownSFX();
    void StopSFX(int _sfxIndex);
    void PlayBGM(int _bgmIndex);
    void StopBGM(int _bgmIndex);
    void StopAllBGMs();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<AudioManager> instance_;
};
