// A sprite: part of a texture with a pivot and a size in world units.
#pragma once
#include <memory>

#include "Engine/Math.h"
#include "Engine/Texture.h"
#include "Engine/TiledPicture.h"

namespace eng {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;               // pixels in the texture, origin at its top-left
    Vec2 pivot{0.5f, 0.5f};  // fraction of the rect from its bottom-left
    float pixelsPerUnit = 100;
    // 9-slice borders in pixels (left, bottom, right, top), for stretched UI art.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // The same picture stored finer, drawn instead of the texture when zoomed in close (may be none).
    std::shared_ptr<TiledPicture> fine;

    // The finest resolution stored, in pixels per world unit.
    float finestPixelsPerUnit() const { return fine ? pixelsPerUnit * fine->scale() : pixelsPerUnit; }

    Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Local bounds: centre relative to the pivot and half-size, in world units.
    Bounds localBounds() const {
        Vec2 s = size();
        return {{(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y, 0}, {s.x * 0.5f, s.y * 0.5f, 0}};
    }

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> tex, float ppu = 100);
};

}  // namespace eng
