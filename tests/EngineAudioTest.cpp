// The audio module without a device: sound file headers, clips, players on the sound clock,
// the one music stream, mixer levels, and pitch by resampling.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Engine/App.h"
#include "Engine/AudioClip.h"
#include "Engine/AudioMixer.h"
#include "Engine/AudioSource.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Time.h"
#include "tests/EngineFixture.h"
#include "tests/ScratchDirTest.h"
#include "tests/TestSounds.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Tests sound loading, playback, mixing and resampling on small WAV files made for the purpose.
// SetUp points the content root at a scratch folder, where Write puts the files and Player loads
// them by path without extension. Playback is then followed by running frames through Seconds and
// asking the players whether they still play, so the results depend on counted frames and not on
// the real clock. Mixer levels and resampling are checked directly, with no player involved.
class EngineAudioTest : public WithScratchDir<EngineTest> {
protected:
    EngineAudioTest() : WithScratchDir("engine-audio") {}
    void SetUp() override {
        WithScratchDir::SetUp();
        Resources::SetContentRoot(dir.string());
    }
    void TearDown() override {
        WithScratchDir::TearDown();
        // The content root was changed for this test, so it is put back for whatever runs next in
        // the same process.
        Resources::SetContentRoot("Content");
    }
    void Write(const std::string& rel, const std::string& bytes) {
        // An output stream does not create folders, so the parents have to exist first.
        fs::create_directories((dir / rel).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before a test loads the file. Binary mode keeps them unchanged.
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
    AudioSource* Player(const std::string& path, AudioClip::LoadType type = AudioClip::LoadType::Decompressed) {
        auto* s = GameObject::Create(path)->AddComponent<AudioSource>();
        // Load gives null when it fails, and the player is returned all the same, so tests that
        // depend on the sound have to check the clip or the result of Play.
        s->clip = AudioClip::Load(path, type);
        return s;
    }
    // Frames of real time: the sound clock runs on unscaled frame time.
    static void Seconds(double s) {
        // Rounded, not truncated, so that a product just under a whole number does not lose a
        // frame. 0.2 s is 12 frames.
        for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) RunFrame(1.0f / 60);
    }
};
}  // namespace

TEST_F(EngineAudioTest, SoundFileHeaders) {
    std::ifstream real(std::string(HIDDENCATS_CONTENT_DIR) + "/Audio/SFX/Tick.ogg", std::ios::binary);
    std::string ogg((std::istreambuf_iterator<char>(real)), {});
    // An unreadable file gives an empty string; stopping here points at the file and not at the
    // header reader.
    ASSERT_FALSE(ogg.empty());
    std::string wav = WavBytes(1.5, 22050, 2);
    // Rows with ok false carry zeros in the last three fields, which the loop skips.
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        int rate, channels;
        double seconds;
    } cases[] = {
        {"game's own OGG", ogg, true, 44100, 1, 30.0},
        {"WAV", wav, true, 22050, 2, 1.5},
        {"OGG cut after its first page", ogg.substr(0, 40), false, 0, 0, 0},
        {"WAV without data", wav.substr(0, 36), false, 0, 0, 0},
        {"text", "not a sound at all, just words", false, 0, 0, 0},
        {"empty", "", false, 0, 0, 0},
        {"a picture's header", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto info = ReadSoundFileInfo(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(info.ok, c.ok) << c.what;
        if (!c.ok) continue;
        EXPECT_EQ(info.frequency, c.rate) << c.what;
        EXPECT_EQ(info.channels, c.channels) << c.what;
        EXPECT_NEAR(info.length, c.seconds, 0.01) << c.what;
    }
}

TEST_F(EngineAudioTest, BadSoundFilesLogAndGiveNone) {
    Write("Audio/Text.ogg", "hello");
    Write("Audio/Empty.wav", "");
    // Capturing begins once the files are written, so it covers just the loads and the player
    // below.
    ScopedLogCapture log;
    EXPECT_EQ(AudioClip::Load("Audio/Missing"), nullptr);
    EXPECT_EQ(AudioClip::Load("Audio/Text"), nullptr);
    EXPECT_EQ(AudioClip::Load("Audio/Empty"), nullptr);
    // A path that climbs out of the content root gives no clip either.
    EXPECT_EQ(AudioClip::Load("../outside"), nullptr);
    EXPECT_TRUE(log.ContainsError("AUDIO: no sound file for \"Audio/Missing\""));
    EXPECT_TRUE(log.ContainsError("AUDIO: \"Audio/Text\" is not an OGG Vorbis or WAV sound"));
    EXPECT_TRUE(log.ContainsError("AUDIO: \"Audio/Empty\" is not an OGG Vorbis or WAV sound"));
    // A player without a clip stays silent.
    auto* s = GameObject::Create("Silent")->AddComponent<AudioSource>();
    EXPECT_FALSE(s->Play());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(EngineAudioTest, APlayerPlaysForItsLengthAtItsPitch) {
    Write("Audio/Half.wav", WavBytes(0.5));
    AudioSource* s = Player("Audio/Half");
    ASSERT_TRUE(s->clip);
    s->pitch = 2;  // twice as fast: a quarter of a second
    ASSERT_TRUE(s->Play());
    EXPECT_EQ(s->playingPitch(), 2.0f);
    // Checked on both sides of the 0.25 s end: still playing at 0.2 s, finished at 0.3 s.
    Seconds(0.2);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(s->isPlaying());

    s->pitch = 1;
    s->Play();
    Time::setTimeScale(0);  // a paused game does not hold the sound clock
    // At pitch 1 the clip lasts 0.5 s, so 0.6 s is enough if the sound clock keeps running.
    Seconds(0.6);
    EXPECT_FALSE(s->isPlaying());
    Time::setTimeScale(1);

    s->loop = true;
    s->Play();
    // Six times the clip's length; only looping can keep it playing.
    Seconds(3);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(EngineAudioTest, PlayingAgainRestartsAndOtherPlayersOverlap) {
    Write("Audio/One.wav", WavBytes(1));
    AudioSource* a = Player("Audio/One");
    AudioSource* b = Player("Audio/One");
    a->Play();
    Seconds(0.5);
    b->Play();
    a->Play();  // restarts from the beginning
    // Without the restart, a would be 1.2 s into a clip of 1 s and already over. Restarted, it is
    // at 0.7 s, level with b.
    Seconds(0.7);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    // 1.1 s after both starts, so both have run out.
    Seconds(0.4);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // A destroyed player's sound stops with it.
    a->Play();
    GameObject::Destroy(&a->gameObject());
    // The removal goes through in this frame; the other player with the same sound can still start
    // afterwards.
    RunFrame(1.0f / 60);
    b->Play();
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(EngineAudioTest, OneMusicStreamAtATime) {
    Write("Audio/A.wav", WavBytes(2));
    Write("Audio/B.wav", WavBytes(2));
    AudioSource* a = Player("Audio/A", AudioClip::LoadType::Streaming);
    AudioSource* b = Player("Audio/B", AudioClip::LoadType::Streaming);
    // The same file as the first stream, but loaded decompressed, which makes it an effect and
    // leaves it out of the one-stream rule.
    AudioSource* fx = Player("Audio/A");
    a->loop = b->loop = true;
    a->pitch = 1.3f;  // a stream plays at its own speed
    a->Play();
    fx->Play();
    EXPECT_EQ(a->playingPitch(), 1.0f);
    // Starting the second stream stops the first, even though the first loops.
    b->Play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_TRUE(fx->isPlaying());  // effects are not streams
}

TEST_F(EngineAudioTest, MixerLevelsInDecibels) {
    AudioMixer::Expose("Music");
    EXPECT_FALSE(AudioMixer::SetFloat("Nothing", -10));
    float dB = 1;
    EXPECT_FALSE(AudioMixer::GetFloat("Nothing", dB));
    struct Case {
        // Gain is 10 to the power of dB / 20, so -20 gives 0.1. Levels are held between -80 and 20
        // before they are stored: 40 becomes 20 and gives a gain of 10, and -200 becomes -80,
        // which is as good as silent.
        float set, stored, gain;
    } cases[] = {{0, 0, 1}, {-6, -6, 0.501f}, {-20, -20, 0.1f}, {-80, -80, 0}, {-200, -80, 0}, {40, 20, 10}};
    for (const Case& c : cases) {
        ASSERT_TRUE(AudioMixer::SetFloat("Music", c.set));
        ASSERT_TRUE(AudioMixer::GetFloat("Music", dB));
        EXPECT_EQ(dB, c.stored) << c.set;
        EXPECT_NEAR(AudioMixer::Gain("Music"), c.gain, 0.001) << c.set;
    }
    // Not a number cannot be clamped to the range, so it is refused.
    EXPECT_FALSE(AudioMixer::SetFloat("Music", NAN));
    // A name that was not exposed leaves the volume as it is.
    EXPECT_EQ(AudioMixer::Gain("Unknown"), 1.0f);
}

TEST_F(EngineAudioTest, PitchResamplesTheSamples) {
    // A 441 Hz sine for 0.1 s, in stereo with the right channel inverted.
    const int frames = 4410;
    std::vector<int16_t> in(frames * 2);
    for (int i = 0; i < frames; ++i) {
        // At 44100 samples a second one period is 100 frames, so the buffer holds 44.1 periods.
        auto v = static_cast<int16_t>(std::lround(10000 * std::sin(2 * M_PI * 441 * i / 44100.0)));
        in[2 * i] = v;
        in[2 * i + 1] = static_cast<int16_t>(-v);
    }
    // Counts sign changes in the left channel alone, stepping over the interleaved right one. Two
    // per period give about 88 here, whatever the length of the buffer, so the count tells whether
    // the wave kept its shape.
    auto crossings = [](const std::vector<int16_t>& s) {
        int n = 0;
        for (size_t i = 2; i < s.size(); i += 2) n += (s[i - 2] < 0) != (s[i] < 0);
        return n;
    };
    struct Case {
        float pitch;
        // Input frames divided by pitch, rounded up: 4410 / 0.85 = 5188.2 gives 5189.
        size_t frames;
    } cases[] = {{1, 4410}, {2, 2205}, {0.5f, 8820}, {1.15f, 3835}, {0.85f, 5189}};
    for (const Case& c : cases) {
        auto out = ResampleForPitch(in.data(), frames, 2, c.pitch);
        ASSERT_EQ(out.size(), c.frames * 2) << c.pitch;
        // The same 44 periods in fewer or more samples: a higher or lower tone, same shape.
        EXPECT_NEAR(crossings(out), crossings(in), 2) << c.pitch;
        // Each output frame must still hold a value and its exact negative. Mixing the channels
        // up, or reading them at different positions, would break this.
        for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], -out[i + 1]) << c.pitch << " at " << i;
    }
    EXPECT_TRUE(ResampleForPitch(in.data(), 0, 2, 1).empty());
    // A pitch of 0 would ask for an endless sound, so the result is empty.
    EXPECT_TRUE(ResampleForPitch(in.data(), frames, 2, 0).empty());
}
