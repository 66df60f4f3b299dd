// A sound by resource path ("Audio/SFX/Meow1" names Audio/SFX/Meow1.ogg or .wav under the
// content root). Effects are decoded whole into memory; music is streamed while it plays.
// Without a sound device only the header is read, so a headless run still knows each
// sound's length and which files are broken.
#pragma once
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class AudioClip {
public:
    enum class LoadType { Decompressed, Streaming };

    // Logs why and gives none for a missing, unreadable or non-sound file.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath, LoadType type = LoadType::Decompressed);
    ~AudioClip();

    const std::string& path() const { return path_; }
    LoadType loadType() const { return type_; }
    float length() const { return length_; }  // seconds
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // The device's decoded samples or stream; none without a device.
    Mix_Chunk* chunk() const { return chunk_; }
    _Mix_Music* music() const { return music_; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    AudioClip() = default;
    std::string path_;
    LoadType type_ = LoadType::Decompressed;
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    std::vector<unsigned char> file_;  // a streamed file stays in memory while the clip lives
    Mix_Chunk* chunk_ = nullptr;
    _Mix_Music* music_ = nullptr;
};

// What the header of an OGG Vorbis or WAV file says; `ok` false when it is neither.
struct SoundFileInfo {
    bool ok = false;
    int frequency = 0;
    int channels = 0;
    double length = 0;  // seconds
};
SoundFileInfo ReadSoundFileInfo(const unsigned char* data, size_t size);

}  // namespace eng
