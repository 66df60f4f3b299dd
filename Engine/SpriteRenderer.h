// Draws a sprite with its object's transform; lower sortingOrder draws first.
#pragma once
#include <memory>

#include "Engine/Object.h"
#include "Engine/Sprite.h"

namespace eng {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;

    // World bounds of the sprite as drawn now (axis-aligned around its rotated corners).
    Bounds bounds() const;
};

}  // namespace eng
