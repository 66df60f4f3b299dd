/*
 * Converts between screen pixels and world units for an orthographic view, and keeps the first
 * camera to wake as the main one until it is destroyed.
 */
#include "Engine/Camera.h"

#include "Engine/Screen.h"

namespace eng {

void Camera::Awake() {
    if (!main_) main_.Reset(this);
}
void Camera::OnDestroy() {
    if (main_.get() == this) main_.Reset();
}

// A height of 2400 pixels and a size of 5 give 2400 / 10 = 240 pixels per unit.
float Camera::pixelsPerUnit() const {
    return orthographicSize > 0 ? Screen::height() / (2.0f * orthographicSize) : 1.0f;
}

float Camera::halfWidth() const { return orthographicSize * Screen::width() / static_cast<float>(Screen::height()); }

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec3 c = gameObject().position();
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - Screen::width() * 0.5f) / ppu, c.y + (screen.y - Screen::height() * 0.5f) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = gameObject().position();
    float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + Screen::width() * 0.5f, (world.y - c.y) * ppu + Screen::height() * 0.5f};
}

}  // namespace eng
