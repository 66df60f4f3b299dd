// The game's sound calls: the two lists and their index rules, random pitch, the ticking,
// the menu music, the level's sounds, the state dump, and missing sound files.
#include "tests/GameFixture.h"
#include "tests/TempContent.h"
#include "tests/TestSounds.h"

#include <regex>
#include <set>

#include "App/Driver.h"
#include "Engine/AudioMixer.h"
#include "Scripts/AudioManager.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/MainMenuAudioController.h"
#include "Scripts/SettingsManager.h"

namespace {
// Runs the game against a temporary content folder filled with test sounds, and judges what was
// played mostly from the log. SetUp puts the sounds in place first, because Manager() boots the
// game and its sound manager on top of whatever content is in use at that moment. A test that
// wants other content must therefore switch to it before calling Manager(). The helpers read the
// log from its start or from the last time a test cleared it, and PlayingTracks asks the manager
// directly.
class Audio : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WriteGameSounds(content.root());
        content.Use();
    }
    AudioManager& Manager() {
        Boot();
        return *AudioManager::instance();
    }
    // The indices of the "AUDIO: play sfx N pitch P" lines so far, in order.
    std::vector<int> PlayedEffects() const {
        std::vector<int> out;
        static const std::regex line(R"(AUDIO: play sfx (\d+) pitch \d\.\d\d)");
        std::smatch m;
        for (auto& text : log->sink().Texts())
            if (std::regex_match(text, m, line)) out.push_back(std::stoi(m[1]));
        return out;
    }
    // The ordinary "AUDIO: ..." lines (plays and stops), in order.
    std::vector<std::string> AudioLines() const {
        std::vector<std::string> out;
        // Checking the kind keeps error lines that share the prefix, such as those about missing
        // sound files, out of the result; rfind with position 0 is a plain prefix test.
        for (auto& line : log->sink().lines)
            if (line.kind == eng::LogKind::Log && line.text.rfind("AUDIO: ", 0) == 0) out.push_back(line.text);
        return out;
    }
    std::vector<int> PlayingTracks(AudioManager& a) const {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(a.bgm.size()); ++i)
            if (a.IsBGMPlaying(i)) out.push_back(i);
        return out;
    }
    TempContent content;
};
// The level test that uses this cat sends no taps, so the cat stays unfound and only the countdown
// can end the level.
const std::vector<TestCat> kOffscreenCat = {{{8, 8, 0}}};
}  // namespace

TEST_F(Audio, IndicesBeyondTheListsAreIgnored) {
    AudioManager& a = Manager();
    // These sizes make 17 and 6 the first indices past the end, so the calls below test the exact
    // boundary; 40 lies well beyond it.
    ASSERT_EQ(a.sfx.size(), 17u);
    ASSERT_EQ(a.bgm.size(), 6u);
    a.PlaySFX(17);
    a.PlaySFX_WithoutRandomPitch(40);
    a.StopSFX(17);
    a.StopBGM(6);
    EXPECT_TRUE(AudioLines().empty());
    a.PlayBGM(0);
    a.PlayBGM(6);  // still stops the tracks first
    EXPECT_TRUE(PlayingTracks(a).empty());
    EXPECT_EQ(AudioLines(), (std::vector<std::string>{"AUDIO: play bgm 0", "AUDIO: stop bgm 0"}));
}

TEST_F(Audio, PlayBGMLeavesOnlyTheNewTrack) {
    AudioManager& a = Manager();
    a.PlayBGM(0);
    a.PlayBGM(3);
    EXPECT_EQ(PlayingTracks(a), std::vector<int>{3});
    Frames(600);  // the tracks loop
    EXPECT_EQ(PlayingTracks(a), std::vector<int>{3});
    a.StopAllBGMs();
    EXPECT_TRUE(PlayingTracks(a).empty());
    // A stop is logged only for a track that was playing: the first PlayBGM logs none, and
    // StopAllBGMs logs one line, not six.
    EXPECT_EQ(AudioLines(), (std::vector<std::string>{"AUDIO: play bgm 0", "AUDIO: stop bgm 0", "AUDIO: play bgm 3",
                                                      "AUDIO: stop bgm 3"}));
}

TEST_F(Audio, RandomPitchStaysWithinItsRange) {
    AudioManager& a = Manager();
    a.PlaySFX_WithoutRandomPitch(10);
    EXPECT_EQ(AudioLines().back(), "AUDIO: play sfx 10 pitch 1.00");  // the scene's pitch
    // Both start outside the allowed range, so the first draw replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 500; ++i) {
        a.PlaySFX(10);
        float p = a.sfx[10]->playingPitch();
        ASSERT_GE(p, 0.85f);
        ASSERT_LE(p, 1.15f);
        low = std::min(low, p), high = std::max(high, p);
    }
    // If draws spread evenly over the 0.30-wide range, each falls below 0.87 with a chance of 0.02
    // / 0.30 = 1/15, so 500 draws all missing that end has odds of about 1e-15.
    EXPECT_LT(low, 0.87f);
    EXPECT_GT(high, 1.13f);
    // Without a new draw the effect plays at the pitch set last.
    float last = a.sfx[10]->playingPitch();
    a.PlaySFX_WithoutRandomPitch(10);
    EXPECT_EQ(a.sfx[10]->playingPitch(), last);
}

TEST_F(Audio, MeowsAreDrawnFromTheirRanges) {
    AudioManager& a = Manager();
    // With nine meows drawn evenly, a given one stays out of 300 draws with a chance of (8/9)^300,
    // about 5e-16, so comparing whole sets does not make the test flaky.
    for (int i = 0; i < 300; ++i) a.RandomlyPlayCatMeow_CorrectClick();
    // Kept in a variable because PlayedEffects returns a new vector on each call, and both
    // iterators must come from the same one.
    auto foundList = PlayedEffects();
    std::set<int> found(foundList.begin(), foundList.end());
    // Without this the second list would also hold the 300 meows of the first loop.
    log->sink().lines.clear();
    for (int i = 0; i < 100; ++i) a.RandomlyPlayCatMeow_WrongClick();
    auto wrongList = PlayedEffects();
    std::set<int> wrong(wrongList.begin(), wrongList.end());
    EXPECT_EQ(found, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(wrong, (std::set<int>{13, 14, 15}));
}

TEST_F(Audio, TheTickIsNeverRestartedWhileItPlays) {
    AudioManager& a = Manager();
    a.PlayEmergentCountdownSFX();
    double since = a.sfx[9]->playingSince();
    // Time has to pass here, or a restarted tick could report the same start time and go
    // unnoticed.
    Frames(60);
    a.PlayEmergentCountdownSFX();
    EXPECT_EQ(a.sfx[9]->playingSince(), since);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{9});
    a.StopSFX(9);
    a.PlayEmergentCountdownSFX();
    EXPECT_EQ(PlayedEffects(), (std::vector<int>{9, 9}));
}

TEST_F(Audio, MenuMusicFollowsTheControllersObject) {
    AudioManager& a = Manager();
    a.PlayEmergentCountdownSFX();  // a tick left running by a level
    auto* obj = eng::GameObject::Create("MainMenuAudioController");
    // No frame runs before the checks, so the tick must stop and track 0 must start while the
    // component is being added.
    obj->AddComponent<MainMenuAudioController>();
    EXPECT_FALSE(a.IsSFXPlaying(9));
    EXPECT_EQ(PlayingTracks(a), std::vector<int>{0});
    obj->SetActive(false);  // an ad, or entering a level
    EXPECT_TRUE(PlayingTracks(a).empty());
    obj->SetActive(true);  // back from the ad
    EXPECT_EQ(PlayingTracks(a), std::vector<int>{0});
}

TEST_F(Audio, ALevelPlaysItsTrackTicksOnceAndFails) {
    // The level gets 32 s at 60 frames a second. After 60 + 70 frames, 2.17 s are gone and about
    // 29.8 s remain, just under the 30 s mark. Another 600 frames leave about 19.8 s, and the last
    // 1320 take it past zero.
    content.Level(1, 3, 32.0f, kOffscreenCat);
    StartLevel(1, 3);
    Frames(60);
    AudioManager& a = *AudioManager::instance();
    auto tracks = PlayingTracks(a);
    ASSERT_EQ(tracks.size(), 1u);
    // Any track from 2 to 5 passes, since the test does not fix which one the level picks.
    EXPECT_GE(tracks[0], 2);
    EXPECT_LE(tracks[0], 5);
    EXPECT_FALSE(a.IsSFXPlaying(9));
    Frames(70);  // under 30 s left
    EXPECT_TRUE(a.IsSFXPlaying(9));
    Frames(600);
    auto ticks = PlayedEffects();
    // Ten more seconds have passed with the tick still due, yet it was started only once.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 9), 1);
    Frames(60 * 22);  // the time runs out
    ASSERT_TRUE(LevelManager::instance()->gameIsEnded());
    EXPECT_FALSE(a.IsSFXPlaying(9));
    EXPECT_TRUE(PlayingTracks(a).empty());
    EXPECT_EQ(PlayedEffects().back(), 12);
}

TEST_F(Audio, AFindMeowsAndAWrongTapGrumbles) {
    // The second cat keeps the level going after the first is found, so the wrong tap is still
    // judged.
    content.Level(1, 4, 100, {{{0, 0, 0}}, {{6, 6, 0}}});
    StartLevel(1, 4);
    Frames(20);
    Tap(ScreenOfWorld({0, 0, 0}));
    ASSERT_EQ(LevelManager::instance()->foundCatAmount(), 1);
    auto played = PlayedEffects();
    ASSERT_FALSE(played.empty());
    EXPECT_LE(played.back(), 8);
    EXPECT_TRUE(AudioManager::instance()->IsSFXPlaying(played.back()));
    // Half a second, longer than the 0.3 s that must separate judged wrong taps.
    Frames(30);
    Tap(ScreenOfWorld({-3, -3, 0}));  // open background
    played = PlayedEffects();
    EXPECT_GE(played.back(), 13);
    EXPECT_LE(played.back(), 15);
}

TEST_F(Audio, TheStateDumpShowsWhatPlays) {
    AudioManager& a = Manager();
    a.PlayBGM(2);
    a.PlaySFX(4);
    eng::AudioMixer::SetFloat(SFX_MIXER_LEVEL, -80);
    // A copy taken at this moment; later changes need a new dump, as the last check makes.
    auto sounds = BuildStateDump()["sounds"];
    // The effect is still listed although its group is at -80 dB: the dump reports what plays, not
    // what can be heard.
    EXPECT_EQ(sounds["sfx"].size(), 1u);
    EXPECT_EQ(sounds["sfx"][0]["index"], 4);
    EXPECT_FLOAT_EQ(sounds["sfx"][0]["pitch"].get<float>(), a.sfx[4]->playingPitch());
    EXPECT_EQ(sounds["bgm"], nlohmann::ordered_json::parse(R"([{"index":2}])"));
    EXPECT_EQ(sounds["levels"], nlohmann::ordered_json::parse(R"({"Music":0.0,"SFX":-80.0})"));
    Frames(60);  // the half-second effect has ended
    EXPECT_TRUE(BuildStateDump()["sounds"]["sfx"].empty());
}

TEST_F(Audio, MissingSoundsAreLoggedAndSilent) {
    TempContent empty;
    // Must come before Manager(), which boots the game and so looks for the sound files.
    empty.Use();
    AudioManager& a = Manager();
    EXPECT_TRUE(LoggedError("AUDIO: no sound file for \"Audio/SFX/Meow1\""));
    EXPECT_TRUE(LoggedError("AUDIO: no sound file for \"Audio/Music/Level4\""));
    a.RandomlyPlayCatMeow_CorrectClick();
    a.PlayBGM(2);
    a.PlayEmergentCountdownSFX();
    Frames(2);
    EXPECT_TRUE(AudioLines().empty());
}

// The menu's settings switches drive the mixer: off is -80 dB for its whole group.
using AudioSettings = GameFixture;
TEST_F(AudioSettings, SwitchedOffSettingsSilenceTheirGroups) {
    Boot();
    SettingsManager::instance()->SetSetting("SoundFX", false);
    Load("MainMenu");
    Frames(2);  // the menu applies the stored settings as it starts
    // Neither start value equals the expected one, so a read that left its variable untouched
    // would fail below.
    float sfx = 0, music = -1;
    ASSERT_TRUE(eng::AudioMixer::GetFloat(SFX_MIXER_LEVEL, sfx));
    ASSERT_TRUE(eng::AudioMixer::GetFloat(MUSIC_MIXER_LEVEL, music));
    EXPECT_EQ(sfx, -80.0f);
    EXPECT_EQ(music, 0.0f);
    EXPECT_EQ(BuildStateDump()["sounds"]["levels"]["SFX"], -80.0);
    EXPECT_TRUE(AudioManager::instance()->IsBGMPlaying(0));  // the menu's own music
}
