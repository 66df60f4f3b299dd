/*
 * Reads the whole file and parses its header first, so length, rate and channels are known, and a
 * non-sound refused, whether or not a device is open. Only with an open device does SDL_mixer then
 * decode the bytes or open a stream on them. The destructor ends the clip's voices before it frees
 * what they play.
 */
#include "Engine/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "Engine/AudioDevice.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"

namespace eng {

namespace {
// The top byte is widened before the shift: 0x80 or more shifted by 24 would not fit a signed int.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
int64_t Le64(const unsigned char* p) { return int64_t(Le32(p)) | (int64_t(Le32(p + 4)) << 32); }

// OGG Vorbis: the identification packet of the first page gives rate and channels, the
// granule position of the last page the number of sample frames.
SoundFileInfo OggInfo(const unsigned char* d, size_t n) {
    SoundFileInfo info;
    if (n < 27 || std::memcmp(d, "OggS", 4) != 0) return info;
    size_t segments = d[26];
    size_t body = 27 + segments;
    // The 16 bytes are 7 of signature, 4 of version, 1 of channels and 4 of rate, which puts the
    // channels at offset 11 and the rate at 12.
    if (n < body + 16 || std::memcmp(d + body, "\x01vorbis", 7) != 0) return info;
    info.channels = d[body + 11];
    info.frequency = static_cast<int>(Le32(d + body + 12));
    if (info.channels <= 0 || info.frequency <= 0) return info;
    int64_t frames = -1;
    // Backwards from the last place where a 27-byte page header fits, so reading the granule stays
    // inside the data. A page on which no packet ends has granule -1 and is passed over for an
    // earlier one.
    for (size_t i = n - 27 + 1; i-- > 0;)
        if (d[i] == 'O' && std::memcmp(d + i, "OggS", 4) == 0) {
            frames = Le64(d + i + 6);
            if (frames >= 0) break;
        }
    if (frames < 0) return info;
    info.length = double(frames) / info.frequency;
    info.ok = true;
    return info;
}

// WAV: the "fmt " chunk gives rate, channels and frame size, the "data" chunk its bytes.
SoundFileInfo WavInfo(const unsigned char* d, size_t n) {
    SoundFileInfo info;
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return info;
    int blockAlign = 0;
    for (size_t at = 12; at + 8 <= n;) {
        size_t size = Le32(d + at + 4);  // in size_t: a chunk size near 4 GiB must not wrap the step to 0
        const unsigned char* body = d + at + 8;
        if (std::memcmp(d + at, "fmt ", 4) == 0 && at + 8 + 16 <= n) {
            info.channels = Le16(body + 2);
            info.frequency = static_cast<int>(Le32(body + 4));
            blockAlign = Le16(body + 12);
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            if (blockAlign <= 0 || info.frequency <= 0 || info.channels <= 0) return info;
            // A declared size beyond the end of the file is cut to the bytes present. With 4-byte
            // frames at 44100 Hz, 176400 bytes make 44100 frames, so 1 second.
            size_t bytes = std::min(size, n - (at + 8));
            info.length = double(bytes / blockAlign) / info.frequency;
            info.ok = true;
            return info;
        }
        // Chunks start at even offsets: a size of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return info;
}

bool ReadWhole(const std::string& file, std::vector<unsigned char>& out) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    Sint64 size = SDL_RWsize(rw);
    bool ok = size >= 0;
    if (ok) {
        out.resize(static_cast<size_t>(size));
        ok = size == 0 || SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    }
    SDL_RWclose(rw);
    return ok;
}
}  // namespace

SoundFileInfo ReadSoundFileInfo(const unsigned char* data, size_t size) {
    SoundFileInfo info = OggInfo(data, size);
    return info.ok ? info : WavInfo(data, size);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath, LoadType type) {
    auto file = Resources::Resolve(resourcePath, {".ogg", ".wav"});
    if (!file) {
        Log::Error("AUDIO: no sound file for \"" + resourcePath + "\"");
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    if (!ReadWhole(*file, bytes)) {
        Log::Error("AUDIO: cannot read \"" + resourcePath + "\"");
        return nullptr;
    }
    SoundFileInfo info = ReadSoundFileInfo(bytes.data(), bytes.size());
    if (!info.ok) {
        Log::Error("AUDIO: \"" + resourcePath + "\" is not an OGG Vorbis or WAV sound");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->path_ = resourcePath;
    clip->type_ = type;
    clip->length_ = static_cast<float>(info.length);
    clip->frequency_ = info.frequency;
    clip->channels_ = info.channels;
    if (!AudioDevice::isOpen()) return clip;

    if (type == LoadType::Decompressed) {
        // The decoded samples are the chunk's own, so `bytes` may go when Load returns.
        clip->chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    } else {
        // The stream reads from this memory while it plays, so the clip takes the bytes over first
        // and the stream is opened on the clip's buffer.
        clip->file_ = std::move(bytes);
        clip->music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(clip->file_.data(), static_cast<int>(clip->file_.size())), 1);
    }
    if (!clip->chunk_ && !clip->music_) {
        Log::Error("AUDIO: cannot decode \"" + resourcePath + "\": " + Mix_GetError());
        return nullptr;
    }
    return clip;
}

AudioClip::~AudioClip() {
    AudioDevice::StopAllOf(this);
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

}  // namespace eng
