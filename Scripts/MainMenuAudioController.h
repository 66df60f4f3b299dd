// Owns the main menu's music: shown, the music plays; hidden, it stops.
#pragma once
#include "Engine/Object.h"

class MainMenuAudioController : public eng::Component {
public:
    static MainMenuAudioController* instance() { return instance_.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<MainMenuAudioController> instance_;
};
