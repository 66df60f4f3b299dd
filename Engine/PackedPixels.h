// Pixel layouts of software drawing's own loops. Opaque pictures read only by software drawing
// are held at 3 bytes a pixel: SDL's BGR24, the bytes B, G, R, which with an opaque alpha above
// them are the frame's ARGB8888 value. Blends work on a pixel spread into four 16-bit lanes.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

namespace eng {

constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;

// A pixel's four channels in four 16-bit lanes, and back.
inline std::uint64_t Spread(std::uint32_t p) {
    const std::uint64_t v = p;
    return (v | (v << 24)) & kLanes;
}
inline std::uint32_t Gather(std::uint64_t v) { return static_cast<std::uint32_t>(v | (v >> 24)); }

inline std::uint32_t PackedPixel(const std::uint8_t* p) {
    return 0xFF000000u | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

// The same in one 4-byte load, for a pixel that more of the picture follows (one byte past it is
// read and masked by the alpha).
inline std::uint32_t PackedPixelBeforeMore(const std::uint8_t* p) {
    if constexpr (std::endian::native != std::endian::little) {
        return PackedPixel(p);
    } else {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v | 0xFF000000u;
    }
}

// A row of `count` packed pixels as the frame's: four at a time from three 4-byte words (none
// read past the row), the rest one by one.
inline void UnpackRow(const std::uint8_t* from, std::uint32_t* to, int count) {
    int x = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; x + 4 <= count; x += 4, from += 12) {
            std::uint32_t w[3];
            std::memcpy(w, from, 12);
            to[x] = w[0] | 0xFF000000u;
            to[x + 1] = (w[0] >> 24 | w[1] << 8) | 0xFF000000u;
            to[x + 2] = (w[1] >> 16 | w[2] << 16) | 0xFF000000u;
            to[x + 3] = w[2] >> 8 | 0xFF000000u;
        }
    for (; x < count; ++x, from += 3) to[x] = PackedPixel(from);
}

}  // namespace eng
