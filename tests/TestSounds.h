// Silent WAV files of chosen lengths, so a test decides how long each sound lasts.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Assembles 16-bit PCM WAV files in memory, a 44-byte header followed by zero samples, and writes
// them under a content root. WriteGameSounds goes through WriteSound for each name, and that takes
// its bytes from WavBytes at the default rate and channel count.
inline std::string WavBytes(double seconds, int rate = 8000, int channels = 1) {
    auto frames = static_cast<std::uint32_t>(seconds * rate);
    // Two bytes a sample: 0.5 s at 8000 Hz in mono is 4000 frames, 8000 bytes.
    std::uint32_t bytes = frames * 2 * channels;
    std::string w;
    auto u32 = [&](std::uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out the 8 bytes up to and including itself, so 8000 bytes of sound give
    // 36 + 8000 = 8036.
    w += "RIFF"; u32(36 + bytes); w += "WAVEfmt "; u32(16); u16(1); u16(static_cast<std::uint16_t>(channels));
    u32(rate); u32(rate * 2 * channels); u16(static_cast<std::uint16_t>(2 * channels)); u16(16);
    w += "data"; u32(bytes);
    w.append(bytes, '\0');
    return w;
}

inline void WriteSound(const std::filesystem::path& root, const std::string& resourcePath, double seconds) {
    auto p = root / (resourcePath + ".wav");
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << WavBytes(seconds);
}

// The audio manager's whole set: effects of half a second, a 30 s tick, 2 s music tracks.
inline void WriteGameSounds(const std::filesystem::path& root) {
    for (const char* name : {"Meow1", "Meow2", "Meow3", "Meow4", "Meow5", "Meow6", "Meow7", "Meow8", "Meow9", "Pop",
                             "Victory", "Failure", "GrumpyMeow1", "GrumpyMeow2", "GrumpyMeow3", "Click"})
        WriteSound(root, std::string("Audio/SFX/") + name, 0.5);
    WriteSound(root, "Audio/SFX/Tick", 30);
    for (const char* name : {"MainMenu", "Challenge", "Level1", "Level2", "Level3", "Level4"})
        WriteSound(root, std::string("Audio/Music/") + name, 2);
}
