// The audio manager's scene object: the mixer's two levels and one sound player per list
// entry, in the order the game's indices name them.
#include "Engine/AudioClip.h"
#include "Engine/AudioMixer.h"
#include "Engine/AudioSource.h"
#include "Scenes/Scenes.h"
#include "Scripts/AudioManager.h"

namespace scenes {

namespace {
// Index by index: meows for a find (0-8), the last seconds' ticking (9), a panel opening
// (10), victory (11), failure (12), grumpy meows for a wrong tap (13-15), a button (16).
const char* const kEffects[] = {
    "Meow1", "Meow2", "Meow3", "Meow4", "Meow5", "Meow6", "Meow7", "Meow8", "Meow9",
    "Tick", "Pop", "Victory", "Failure", "GrumpyMeow1", "GrumpyMeow2", "GrumpyMeow3", "Click",
};
// The main menu (0), the challenge levels (1), the levels (2-5; 2 also the tutorials).
const char* const kTracks[] = {"MainMenu", "Challenge", "Level1", "Level2", "Level3", "Level4"};

eng::AudioSource* Player(eng::GameObject* list, const std::string& folder, const char* name,
                         eng::AudioClip::LoadType type, bool loop, const char* mixerLevel) {
    auto* source = eng::GameObject::Create(name, list)->AddComponent<eng::AudioSource>();
    source->clip = eng::AudioClip::Load(folder + name, type);
    source->loop = loop;
    source->outputMixerLevel = mixerLevel;
    return source;
}
}  // namespace

void BuildAudioManager() {
    // A second start-up scene would only make a duplicate that removes itself: skip the loading.
    if (AudioManager::instance()) return;
    eng::AudioMixer::Expose(MUSIC_MIXER_LEVEL);
    eng::AudioMixer::Expose(SFX_MIXER_LEVEL);
    auto* root = eng::GameObject::Create("AudioManager");
    auto* audio = root->AddComponent<AudioManager>();
    auto* effects = eng::GameObject::Create("sfx", root);
    for (const char* name : kEffects)
        audio->sfx.push_back(Player(effects, "Audio/SFX/", name, eng::AudioClip::LoadType::Decompressed, false,
                                    SFX_MIXER_LEVEL));
    auto* music = eng::GameObject::Create("bgm", root);
    for (const char* name : kTracks)
        audio->bgm.push_back(Player(music, "Audio/Music/", name, eng::AudioClip::LoadType::Streaming, true,
                                    MUSIC_MIXER_LEVEL));
}

}  // namespace scenes
