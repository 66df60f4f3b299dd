// JPEG pictures decoded straight into the frame's pixel format (libjpeg-turbo's BGRA output), or
// into the same bytes less the alpha (BGR24, for pictures read only by software drawing), so a
// background never exists twice in memory (the decoder's RGB copy and its conversion) and skips
// the conversion pass.
#pragma once
#include <string>

struct SDL_Surface;

namespace eng {

// The picture in `sdlFormat` (ARGB8888 or BGR24); null when the file is no JPEG this decoder takes (another format,
// CMYK, a size over `maxSide`, a build without libjpeg), or broken: the caller then decodes it the
// ordinary way, which says why. Safe on any thread.
[[nodiscard]] SDL_Surface* DecodeJpegStraight(const std::string& path, unsigned sdlFormat, long maxSide);

}  // namespace eng
