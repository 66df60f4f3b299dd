// A small, blurred and darkened copy of a picture, made once: what fills the screen around a
// picture that does not cover it (the side bars of a wide window), drawn stretched with linear
// filtering. A few kilobytes whatever the picture's size.
#pragma once
#include <memory>

namespace eng {

class Texture;

struct BlurSettings {
    int longestSide = 64;     // of the copy, in pixels; each of its pixels averages a block of the picture
    int radius = 2;           // of each box-blur pass over the copy, in its pixels
    int passes = 3;           // three box passes come close to a gaussian
    float brightness = 0.5f;  // 1 keeps the colours, 0 is black
};

// None (with a log line) when the picture's pixels cannot be had: decoded again from its file
// when its upload has freed them.
[[nodiscard]] std::shared_ptr<Texture> BlurredCopy(const Texture& picture, const BlurSettings& settings = {});

}  // namespace eng
