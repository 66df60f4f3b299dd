// Orthographic camera. Its object's position is the view centre; orthographicSize is the
// half-height of the view in world units (smaller is closer).
#pragma once
#include "Engine/Math.h"
#include "Engine/Object.h"

namespace eng {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

    static Camera* main() { return main_.get(); }

    float halfWidth() const;
    // Screen pixels (origin bottom-left) to the world point at depth 0.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    float pixelsPerUnit() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<Camera> main_;
};

}  // namespace eng
