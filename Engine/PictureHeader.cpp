#include "Engine/PictureHeader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng {

namespace {

using Bytes = std::vector<unsigned char>;

unsigned Be16(const Bytes& b, size_t i) { return (b[i] << 8) | b[i + 1]; }
unsigned long Be32(const Bytes& b, size_t i) {
    return (static_cast<unsigned long>(b[i]) << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3];
}
unsigned Le16(const Bytes& b, size_t i) { return b[i] | (b[i + 1] << 8); }
unsigned long Le24(const Bytes& b, size_t i) { return b[i] | (b[i + 1] << 8) | (static_cast<unsigned long>(b[i + 2]) << 16); }
long Le32s(const Bytes& b, size_t i) {
    return static_cast<int32_t>(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16) | (static_cast<uint32_t>(b[i + 3]) << 24));
}
bool StartsWith(const Bytes& b, size_t at, const char* text) {
    size_t n = std::strlen(text);
    return b.size() >= at + n && std::memcmp(b.data() + at, text, n) == 0;
}

std::optional<PictureSize> Png(const Bytes& b) {
    if (b.size() < 24 || !StartsWith(b, 12, "IHDR")) return std::nullopt;
    return PictureSize{static_cast<long>(Be32(b, 16)), static_cast<long>(Be32(b, 20))};
}

// The size is in the first start-of-frame segment; the segments before it are skipped by length.
std::optional<PictureSize> Jpeg(std::ifstream& in) {
    in.clear();
    in.seekg(2);
    for (int segments = 0; segments < 10000 && in; ++segments) {
        int c = in.get();
        if (c != 0xFF) return std::nullopt;
        int marker = in.get();
        while (marker == 0xFF) marker = in.get();
        if (marker == EOF) return std::nullopt;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        Bytes len(2);
        if (!in.read(reinterpret_cast<char*>(len.data()), 2)) return std::nullopt;
        unsigned n = Be16(len, 0);
        if (n < 2) return std::nullopt;
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            Bytes f(5);
            if (n < 7 || !in.read(reinterpret_cast<char*>(f.data()), 5)) return std::nullopt;
            return PictureSize{static_cast<long>(Be16(f, 3)), static_cast<long>(Be16(f, 1))};
        }
        in.seekg(n - 2, std::ios::cur);
    }
    return std::nullopt;
}

std::optional<PictureSize> Webp(const Bytes& b) {
    if (b.size() < 30) return std::nullopt;
    if (StartsWith(b, 12, "VP8X")) return PictureSize{static_cast<long>(Le24(b, 24) + 1), static_cast<long>(Le24(b, 27) + 1)};
    if (StartsWith(b, 12, "VP8 ")) return PictureSize{static_cast<long>(Le16(b, 26) & 0x3FFF), static_cast<long>(Le16(b, 28) & 0x3FFF)};
    if (StartsWith(b, 12, "VP8L") && b[20] == 0x2F) {
        unsigned long bits = b[21] | (b[22] << 8) | (static_cast<unsigned long>(b[23]) << 16) | (static_cast<unsigned long>(b[24]) << 24);
        return PictureSize{static_cast<long>((bits & 0x3FFF) + 1), static_cast<long>(((bits >> 14) & 0x3FFF) + 1)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureHeader(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes b(32, 0);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    b.resize(static_cast<size_t>(in.gcount()));
    if (StartsWith(b, 0, "\x89PNG\r\n\x1a\n")) return Png(b);
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return Jpeg(in);
    if (StartsWith(b, 0, "RIFF") && StartsWith(b, 8, "WEBP")) return Webp(b);
    if ((StartsWith(b, 0, "GIF87a") || StartsWith(b, 0, "GIF89a")) && b.size() >= 10)
        return PictureSize{static_cast<long>(Le16(b, 6)), static_cast<long>(Le16(b, 8))};
    if (StartsWith(b, 0, "BM") && b.size() >= 26) return PictureSize{std::labs(Le32s(b, 18)), std::labs(Le32s(b, 22))};
    return std::nullopt;
}

}  // namespace eng
