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
    // The view will stay as it is for a while (a panel over a level that has ended): software
    // drawing keeps the background picture it has made and lets go of what only a moving view
    // needs (fine tiles). Any change of the view ends the rest.
    bool resting = false;
    // Software drawing has drawn the view at rest: what it let go of is gone, so whatever comes
    // next can be decoded in its place. Stays false where drawing holds nothing for a rest (GPU).
    bool restShown = false;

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
