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

namespace {
// Enabled colliders in the order they were enabled; the frame loop only reads it.
std::vector<CircleCollider2D*>& Enabled() {
    static std::vector<CircleCollider2D*> list;
    return list;
}
}  // namespace

void CircleCollider2D::OnEnable() { Enabled().push_back(this); }
void CircleCollider2D::OnDisable() { std::erase(Enabled(), this); }

CircleCollider2D* Physics2D::OverlapPoint(Vec2 p, LayerMask mask) {
    for (auto* c : Enabled()) {
        if (!IsAlive(c)) continue;
        if (!(mask & LayerBit(c->gameObject().layer))) continue;
        if (c->OverlapPoint(p)) return c;
    }
    return nullptr;
}

}  // namespace eng
