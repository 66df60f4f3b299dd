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

// True for a PNG whose chunks run past the end of the file or that has no end chunk. SDL's
// PNG reader does not stop at the end of a file: the decoder then reads the last chunk again
// and again, so a file cut short would hang its decode for good.
bool PictureIsCutShort(const std::string& file);

}  // namespace eng
