// The names and numbers the game uses in more than one place: its scenes, its sounds (by
// their place in AudioManager's lists), its settings keys, and what it tells the platform
// about itself. Use these, not bare strings and numbers, so a typo is a build error.
#pragma once
#include "Engine/Platform/FontLocator.h"

namespace SceneNames {
inline constexpr const char* LOADING = "Loading";  // the start-up screen
inline constexpr const char* MAIN_MENU = "MainMenu";
inline constexpr const char* LEVEL = "Level";
inline constexpr const char* CHALLENGE_LEVEL = "ChallengeLevel";
inline constexpr const char* TUTORIAL_LEVEL_1 = "Level1-1";
inline constexpr const char* TUTORIAL_LEVEL_2 = "Level1-2";
// Every scene the game may load; each must be registered.
inline constexpr const char* ALL[] = {LOADING, MAIN_MENU, LEVEL, CHALLENGE_LEVEL, TUTORIAL_LEVEL_1, TUTORIAL_LEVEL_2};
}  // namespace SceneNames

// Sound effects, by index in AudioManager's `sfx` list.
namespace Sfx {
inline constexpr int CAT_MEOW_CORRECT_FIRST = 0;  // 0-8: meows for a find, one drawn at random
inline constexpr int CAT_MEOW_CORRECT_END = 9;    // (exclusive)
inline constexpr int ALBUM_OPEN = 0;
inline constexpr int EMERGENT_TICKING = 9;
inline constexpr int POPUP_OPEN = 10;
inline constexpr int VICTORY = 11;
inline constexpr int FAILURE = 12;
inline constexpr int CAT_MEOW_WRONG_FIRST = 13;  // 13-15: meows for a wrong tap
inline constexpr int CAT_MEOW_WRONG_END = 16;    // (exclusive)
inline constexpr int BUTTON = 16;
}  // namespace Sfx

// Music tracks, by index in AudioManager's `bgm` list.
namespace Bgm {
inline constexpr int MAIN_MENU = 0;
inline constexpr int CHALLENGE_LEVEL = 1;
inline constexpr int TUTORIAL_LEVEL = 2;
inline constexpr int LEVEL_FIRST = 2;  // 2-5: ordinary levels, one drawn at random
inline constexpr int LEVEL_END = 6;    // (exclusive)
}  // namespace Bgm

// The player's settings, each a boolean, all on by default.
namespace SettingKeys {
inline constexpr const char* MUSIC = "Music";
inline constexpr const char* SOUND_FX = "SoundFX";
inline constexpr const char* VIBRATION = "Vibration";
inline constexpr const char* ALL[] = {MUSIC, SOUND_FX, VIBRATION};
}  // namespace SettingKeys

namespace GameIdentity {
inline constexpr const char* DISPLAY_NAME = "躲猫猫";  // the window title
// The interface font: Simplified Chinese. Where no font service is open (the web page, a
// phone) the game ships the files named here, a subset of the same family, with its content.
inline eng::FontRequest UiFont() {
    return {"Noto Sans CJK SC", "zh-cn", "Fonts/HiddenCats-Regular.ttf", "Fonts/HiddenCats-Bold.ttf"};
}
}  // namespace GameIdentity
