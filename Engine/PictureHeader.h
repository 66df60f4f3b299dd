// The pixel size a picture file claims in its header, read without decoding it, so a picture
// too large to hold can be refused before its pixels are allocated.
#pragma once
#include <optional>
#include <string>

namespace eng {

struct PictureSize {
    long width = 0, height = 0;
};

// PNG, JPEG and WebP headers; none for another format or a header too short to tell.
std::optional<PictureSize> ReadPictureHeader(const std::string& file);

}  // namespace eng
