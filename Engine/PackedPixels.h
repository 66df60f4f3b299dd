// Opaque pictures read only by software drawing are held at 3 bytes a pixel: SDL's BGR24, the
// bytes B, G, R, which with an opaque alpha above them are the frame's ARGB8888 value.
#pragma once
#include <cstdint>

namespace eng {

inline std::uint32_t PackedPixel(const std::uint8_t* p) {
    return 0xFF000000u | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

// A row of `count` packed pixels as the frame's.
inline void UnpackRow(const std::uint8_t* from, std::uint32_t* to, int count) {
    for (int x = 0; x < count; ++x, from += 3) to[x] = PackedPixel(from);
}

}  // namespace eng
