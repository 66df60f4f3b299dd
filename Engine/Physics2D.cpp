#include "Engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

Vec2 CircleCollider2D::worldCenter() const { return gameObject().TransformPoint(offset); }

float CircleCollider2D::worldRadius() const {
    Vec2 s = gameObject().lossyScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    if (!isActiveAndEnabled()) return false;
    float r = worldRadius();
    if (!(r > 0)) return false;  // a collapsed circle holds no point, not even its centre
    Vec2 d = p - worldCenter();
    return d.x * d.x + d.y * d.y <= r * r;
}

CircleCollider2D* Physics2D::OverlapPoint(Vec2 p, LayerMask mask) {
    std::vector<CircleCollider2D*> all;
    World::FindAll(all);
    for (auto* c : all) {
        if (!(mask & LayerBit(c->gameObject().layer))) continue;
        if (c->OverlapPoint(p)) return c;
    }
    return nullptr;
}

}  // namespace eng
