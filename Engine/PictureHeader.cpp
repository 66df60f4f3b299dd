/*
 * Recognises a picture by its leading bytes and picks its width and height out of the header
 * fields. ReadPictureHeader reads one short block and hands it to the parser for that format; only
 * JPEG goes on reading the stream, since its size has no fixed place. PictureIsCutShort opens the
 * file separately and walks a PNG's chunks from length to length without reading their data.
 */
#include "Engine/PictureHeader.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng {

namespace {

using Bytes = std::vector<unsigned char>;

// The byte readers here do not check bounds: the caller makes sure the buffer reaches the last
// byte read.
unsigned Be16(const Bytes& b, size_t i) { return (b[i] << 8) | b[i + 1]; }
unsigned long Be32(const Bytes& b, size_t i) {
    // The top byte is widened first, because as a promoted int a value of 0x80 or more would not
    // fit after a shift by 24.
    return (static_cast<unsigned long>(b[i]) << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3];
}
unsigned Le16(const Bytes& b, size_t i) { return b[i] | (b[i + 1] << 8); }
unsigned long Le24(const Bytes& b, size_t i) { return b[i] | (b[i + 1] << 8) | (static_cast<unsigned long>(b[i + 2]) << 16); }
long Le32s(const Bytes& b, size_t i) {
    // Signed, because a BMP stores a negative height when its rows run from the top down.
    return static_cast<int32_t>(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<uint32_t>(b[i + 3]) << 24));
}
bool StartsWith(const Bytes& b, size_t at, const char* text) {
    size_t n = std::strlen(text);
    return b.size() >= at + n && std::memcmp(b.data() + at, text, n) == 0;
}

std::optional<PictureSize> Png(const Bytes& b) {
    // An 8-byte signature and a 4-byte chunk length come before the type at 12; width and height
    // follow at 16 and 20, hence 24 bytes.
    if (b.size() < 24 || !StartsWith(b, 12, "IHDR")) return std::nullopt;
    return PictureSize{static_cast<long>(Be32(b, 16)), static_cast<long>(Be32(b, 20))};
}

// The file as an SDL stream (a folder on desktop, the package's assets on Android).
class Stream {
public:
    // May leave a null handle, so test the stream before reading: the other methods use it
    // unchecked.
    explicit Stream(const std::string& file) : rw_(SDL_RWFromFile(file.c_str(), "rb")) {}
    ~Stream() {
        if (rw_) SDL_RWclose(rw_);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    explicit operator bool() const { return rw_ != nullptr; }

    // Up to `n` bytes from the current place; fewer at the end of the file.
    Bytes Read(size_t n) {
        Bytes b(n);
        size_t got = n > 0 ? SDL_RWread(rw_, b.data(), 1, n) : 0;
        b.resize(got);
        return b;
    }
    int Get() {
        unsigned char c;
        // Returned as int so that the byte 0xFF stays distinct from -1, the end of the file or a
        // failed read.
        return SDL_RWread(rw_, &c, 1, 1) == 1 ? c : -1;
    }
    bool Seek(Sint64 offset, int whence) { return SDL_RWseek(rw_, offset, whence) >= 0; }
    Sint64 Size() { return SDL_RWsize(rw_); }

private:
    SDL_RWops* rw_;
};

// The size is in the first start-of-frame segment; the segments before it are skipped by length.
std::optional<PictureSize> Jpeg(Stream& in) {
    // Back to just after the two-byte start marker, as the caller has already read past it.
    if (!in.Seek(2, RW_SEEK_SET)) return std::nullopt;
    for (int segments = 0; segments < 10000; ++segments) {
        if (in.Get() != 0xFF) return std::nullopt;
        int marker = in.Get();
        while (marker == 0xFF) marker = in.Get();
        if (marker < 0) return std::nullopt;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        Bytes len = in.Read(2);
        if (len.size() < 2) return std::nullopt;
        unsigned n = Be16(len, 0);
        // The length counts its own two bytes; a smaller value would wrap the unsigned n - 2 below
        // into a huge skip.
        if (n < 2) return std::nullopt;
        // C4, C8 and CC lie in the range but are not frame headers.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            Bytes f = in.Read(5);
            if (n < 7 || f.size() < 5) return std::nullopt;
            // One precision byte, then height before width: 08 04 38 07 80 is 1920 wide and 1080
            // high.
            return PictureSize{static_cast<long>(Be16(f, 3)), static_cast<long>(Be16(f, 1))};
        }
        if (!in.Seek(n - 2, RW_SEEK_CUR)) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<PictureSize> Webp(const Bytes& b) {
    if (b.size() < 30) return std::nullopt;
    // The extended form stores each side less one in 24 bits.
    if (StartsWith(b, 12, "VP8X")) return PictureSize{static_cast<long>(Le24(b, 24) + 1), static_cast<long>(Le24(b, 27) + 1)};
    // The low 14 bits are the side; the top two are a scaling hint and are masked off.
    if (StartsWith(b, 12, "VP8 ")) return PictureSize{static_cast<long>(Le16(b, 26) & 0x3FFF), static_cast<long>(Le16(b, 28) & 0x3FFF)};
    if (StartsWith(b, 12, "VP8L") && b[20] == 0x2F) {
        // Two 14-bit fields packed back to back, each side less one: 800 is stored as 799.
        unsigned long bits = b[21] | (b[22] << 8) | (static_cast<unsigned long>(b[23]) << 16) | (static_cast<unsigned long>(b[24]) << 24);
        return PictureSize{static_cast<long>((bits & 0x3FFF) + 1), static_cast<long>(((bits >> 14) & 0x3FFF) + 1)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureHeader(const std::string& file) {
    Stream in(file);
    if (!in) return std::nullopt;
    // Enough for the fixed offsets below, of which WebP's reach furthest, to byte 30; a shorter
    // file gives a shorter buffer, which the size checks turn away.
    Bytes b = in.Read(32);
    if (StartsWith(b, 0, "\x89PNG\r\n\x1a\n")) return Png(b);
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Jpeg(in);
    if (StartsWith(b, 0, "RIFF") && StartsWith(b, 8, "WEBP")) return Webp(b);
    if ((StartsWith(b, 0, "GIF87a") || StartsWith(b, 0, "GIF89a")) && b.size() >= 10)
        return PictureSize{static_cast<long>(Le16(b, 6)), static_cast<long>(Le16(b, 8))};
    if (StartsWith(b, 0, "BM") && b.size() >= 26) return PictureSize{std::labs(Le32s(b, 18)), std::labs(Le32s(b, 22))};
    return std::nullopt;
}

bool PictureIsCutShort(const std::string& file) {
    Stream in(file);
    // A file that cannot be opened or is not a PNG is not reported as cut short.
    if (!in || !StartsWith(in.Read(8), 0, "\x89PNG\r\n\x1a\n")) return false;
    const Sint64 size = in.Size();
    if (size < 0) return false;  // a stream that cannot tell: left to the decoder
    // Each chunk: its length, its type, the data and a checksum; the end chunk closes the file.
    for (Sint64 at = 8; at + 12 <= size;) {
        Bytes head = in.Read(8);
        if (head.size() < 8) return true;
        Sint64 length = static_cast<Sint64>(Be32(head, 0));
        if (StartsWith(head, 4, "IEND")) return false;
        // Twelve bytes surround the data: length, type and checksum. A 13-byte IHDR at 8 puts the
        // next chunk at 33.
        at += 12 + length;
        if (at > size || !in.Seek(at, RW_SEEK_SET)) return true;
    }
    // The chunks ended, or too few bytes remained for another, before an end chunk was met.
    return true;
}

}  // namespace eng
