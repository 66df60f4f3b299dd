// Circle colliders on layers, point tests and a point query against a layer mask.
#pragma once
#include <cstdint>

#include "Engine/Math.h"
#include "Engine/Object.h"

namespace eng {

using LayerMask = std::uint32_t;
constexpr LayerMask LayerBit(int layer) { return 1u << layer; }

class CircleCollider2D : public Component {
public:
    float radius = 0.5f;  // in the object's local units
    Vec2 offset;

    Vec2 worldCenter() const;
    float worldRadius() const;  // scaled by the larger of |scale.x|, |scale.y|
    bool OverlapPoint(Vec2 worldPoint) const;

protected:
    // Enabled colliders are kept in a list for point queries.
    void OnEnable() override;
    void OnDisable() override;
};

class Physics2D {
public:
    // First active collider on one of the mask's layers containing the point, or none.
    static CircleCollider2D* OverlapPoint(Vec2 worldPoint, LayerMask mask);
};

}  // namespace eng
