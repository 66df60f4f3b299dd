/*
 * Makes sprites that cover a whole texture, and finds a drawn sprite's world box by transforming
 * its four corners and taking their extremes.
 */
#include "Engine/SpriteRenderer.h"

#include <algorithm>

namespace eng {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> tex, float ppu) {
    if (!tex) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    // size() divides by this value, so zero or a negative number falls back to 100.
    s->pixelsPerUnit = ppu > 0 ? ppu : 100;
    s->texture = std::move(tex);
    return s;
}

Bounds SpriteRenderer::bounds() const {
    Vec3 p = gameObject().position();
    // Without a sprite the box has no size and sits at the object's position.
    if (!sprite) return {p, {0, 0, 0}};
    Bounds lb = sprite->localBounds();
    Vec2 corners[4] = {{lb.center.x - lb.extents.x, lb.center.y - lb.extents.y},
                       {lb.center.x + lb.extents.x, lb.center.y - lb.extents.y},
                       {lb.center.x + lb.extents.x, lb.center.y + lb.extents.y},
                       {lb.center.x - lb.extents.x, lb.center.y + lb.extents.y}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto& c : corners) {
        // Corners are needed because rotation widens the box: a 1 by 1 sprite turned by 45 degrees
        // gets half-sizes of about 0.707.
        Vec2 w = gameObject().TransformPoint(c);
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    return {{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f, p.z}, {(maxX - minX) * 0.5f, (maxY - minY) * 0.5f, 0}};
}

}  // namespace eng
