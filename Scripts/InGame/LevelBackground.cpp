#include "Scripts/InGame/LevelBackground.h"

#include "Scripts/SingleInstance.h"

#include <cmath>

#include "Engine/Camera.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Scripts/InGame/LevelManager.h"

using eng::Camera;
using eng::TouchPhase;
using eng::Vec2;
using eng::Vec3;

void LevelBackground::Awake() { ClaimInstance(instance_, this, SceneChanges::End); }

void LevelBackground::OnDestroy() { ReleaseInstance(instance_, this); }

void LevelBackground::Start() { sr = GetComponent<eng::SpriteRenderer>(); }

void LevelBackground::EnableCatCatch() { SetCanCatchCat(true); }

void LevelBackground::SetCanCatchCat(bool value) {
    if (auto* level = LevelManager::instance()) level->setCanCatchCat(value);
}

// The centre must stay half a view away from each picture edge. With a picture from -10 to 10 and
// a half width of 4, x may run from -6 to 6. The clamps keep the lower bound at or below 0 and the
// upper at or above 0 for a picture around the origin.
void LevelBackground::ComputeBounds() {
    Camera* cam = Camera::main();
    if (!cam || !sr) return;
    float h = cam->orthographicSize;
    float w = h * eng::Screen::width() / static_cast<float>(eng::Screen::height());
    eng::Bounds b = sr->bounds();
    Vec3 mn = b.min(), mx = b.max();
    minX_ = eng::Clamp(mn.x + w, mn.x, 0);
    maxX_ = eng::Clamp(mx.x - w, 0, mx.x);
    minY_ = eng::Clamp(mn.y + h, mn.y, 0);
    maxY_ = eng::Clamp(mx.y - h, 0, mx.y);
    // A view wider or taller than the picture holds the centre at 0 on that axis.
    if (minX_ > maxX_) minX_ = maxX_ = 0;
    if (minY_ > maxY_) minY_ = maxY_ = 0;
}

float LevelBackground::ClosestCameraSize() const {
    if (!sr || !sr->sprite || !sr->sprite->fine) return minCameraSize;  // as far as the camera goes
    float scale = std::fabs(sr->gameObject().lossyScale().y);
    float finest = sr->sprite->finestPixelsPerUnit() / (scale > 0 ? scale : 1);  // per world unit
    float closest = eng::Screen::height() / (2 * maxUpscaleOfFinest * finest);
    return eng::Clamp(closest, minCameraSize, std::max(minCameraSize, maxCameraSize));
}

void LevelBackground::Update() {
    // A screen grown taller (a resized window) pulls a view that is too close back out.
    if (Camera* cam = Camera::main(); cam && cam->orthographicSize < ClosestCameraSize())
        cam->orthographicSize = ClosestCameraSize();
    ComputeBounds();
    if (eng::Time::timeScale() == 0) return;
    FollowTouches();
}

float LevelBackground::GainScale() const { return referenceScreenHeight / static_cast<float>(eng::Screen::height()); }

float LevelBackground::DragThreshold() const { return dragThresholdPixels * eng::Screen::dpi() / referenceDpi; }

void LevelBackground::FollowTouches() {
    FollowWheel();
    int n = eng::Input::touchCount();
    if (n != 0) flingVelocity_ = {};  // a finger stops the glide
    else Fling();
    // A finger that drags a widget (a scroll view in a panel) does not move the picture.
    for (const eng::Touch& t : eng::Input::touches())
        if (eng::EventSystem::IsDragTaken(t.fingerId)) return;
    if (n == 1)
        SingleTouch(eng::Input::GetTouch(0));
    else if (n == 2)
        TwoTouches(eng::Input::GetTouch(0), eng::Input::GetTouch(1));
}

void LevelBackground::SingleTouch(const eng::Touch& touch) {
    Camera* cam = Camera::main();
    if (!cam) return;
    if (touch.phase == TouchPhase::Began) {
        startTouchPosition = touch.position;
        canDrag = false;
        dragVelocity_ = {};
    }
    const float dt = eng::Time::deltaTime();
    const float gain = dragSpeed * GainScale() * cam->orthographicSize * 0.1f;  // world units per pixel
    if (touch.phase == TouchPhase::Moved) {
        if ((touch.position - startTouchPosition).Length() > DragThreshold()) canDrag = true;
        if (canDrag) {
            SetCanCatchCat(false);
            Vec3 p = cam->gameObject().position();
            float x = eng::Clamp(p.x - touch.deltaPosition.x * gain, minX_, maxX_);
            float y = eng::Clamp(p.y - touch.deltaPosition.y * gain, minY_, maxY_);
            cam->gameObject().SetPosition({x, y, -10});
            // The speed of the last frames, smoothed: what the glide starts with.
            if (dt > 0) dragVelocity_ = dragVelocity_ * 0.4f + touch.deltaPosition * (0.6f / dt);
        }
    } else if (touch.phase == TouchPhase::Stationary && dt > 0) {
        dragVelocity_ = dragVelocity_ * std::max(0.0f, 1 - 12 * dt);  // held still, the speed dies
    }
    if (touch.phase == TouchPhase::Ended && canDrag && dragVelocity_.Length() > flingMinSpeed)
        flingVelocity_ = dragVelocity_ * -gain;
    // A cancelled touch (a call, a system gesture) ends the drag as a release does; otherwise
    // taps would stay switched off for the rest of the level.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        Invoke("EnableCatCatch", 0.01f, [this] { EnableCatCatch(); });
}

void LevelBackground::Fling() {
    Camera* cam = Camera::main();
    const float dt = eng::Time::deltaTime();
    if (!cam || dt <= 0 || (flingVelocity_.x == 0 && flingVelocity_.y == 0)) return;
    if (auto* level = LevelManager::instance(); level && level->isUsingMagnifier()) {
        flingVelocity_ = {};  // the magnifier's travel has the camera
        return;
    }
    Vec3 p = cam->gameObject().position();
    float x = p.x + flingVelocity_.x * dt, y = p.y + flingVelocity_.y * dt;
    // A bound stops the glide on its axis.
    if (x < minX_ || x > maxX_) flingVelocity_.x = 0;
    if (y < minY_ || y > maxY_) flingVelocity_.y = 0;
    cam->gameObject().SetPosition({eng::Clamp(x, minX_, maxX_), eng::Clamp(y, minY_, maxY_), -10});
    flingVelocity_ = flingVelocity_ * std::exp(-flingDamping * dt);
    // Slower than a few pixels a second it has stopped.
    float worldPerPixel = 2 * cam->orthographicSize / static_cast<float>(eng::Screen::height());
    if (flingVelocity_.Length() < 5 * worldPerPixel) flingVelocity_ = {};
}

void LevelBackground::FollowWheel() {
    Camera* cam = Camera::main();
    if (!cam) return;
    float notches = eng::Input::wheelNotches();
    if (notches != 0 && eng::Input::touchCount() == 0) {
        // Each notch multiplies the zoom by the same ratio; notches during the glide add up.
        float from = wheelZooming_ ? wheelTarget_ : cam->orthographicSize;
        wheelTarget_ = eng::Clamp(from / std::pow(wheelZoomRatio, notches), ClosestCameraSize(), maxCameraSize);
        wheelScreen_ = eng::Input::wheelPosition();
        wheelWorld_ = cam->ScreenToWorldPoint(wheelScreen_);
        wheelZooming_ = true;
        flingVelocity_ = {};
    }
    if (!wheelZooming_) return;
    float h = cam->orthographicSize;
    float t = eng::Clamp(wheelZoomSpeed * eng::Time::deltaTime(), 0, 1);
    float next = h + (wheelTarget_ - h) * t;
    if (std::fabs(wheelTarget_ - next) < 1e-4f * wheelTarget_) {
        next = wheelTarget_;
        wheelZooming_ = false;
    }
    cam->orthographicSize = next;
    ComputeBounds();
    // The camera centre that puts the remembered picture point back under the pointer.
    float worldPerPixel = 2 * next / static_cast<float>(eng::Screen::height());
    float cx = wheelWorld_.x - (wheelScreen_.x - eng::Screen::width() * 0.5f) * worldPerPixel;
    float cy = wheelWorld_.y - (wheelScreen_.y - eng::Screen::height() * 0.5f) * worldPerPixel;
    cam->gameObject().SetPosition({eng::Clamp(cx, minX_, maxX_), eng::Clamp(cy, minY_, maxY_), -10});
}

void LevelBackground::TwoTouches(const eng::Touch& t0, const eng::Touch& t1) {
    Camera* cam = Camera::main();
    if (!cam) return;
    SetCanCatchCat(false);
    wheelZooming_ = false;
    if (t1.phase == TouchPhase::Began) {
        oldTouch1 = t0;
        oldTouch2 = t1;
        anchorPosition1 = cam->ScreenToWorldPoint(t0.position);
        anchorPosition2 = cam->ScreenToWorldPoint(t1.position);
        return;
    }
    if (t1.phase == TouchPhase::Moved) {
        // World points with the camera as it was at the start of this frame.
        Vec3 w0 = cam->ScreenToWorldPoint(t0.position);
        Vec3 w1 = cam->ScreenToWorldPoint(t1.position);
        float d = (t0.position - t1.position).Length();
        Vec2 p0 = t0.position - t0.deltaPosition, p1 = t1.position - t1.deltaPosition;
        float dPrev = (p0 - p1).Length();
        float h = cam->orthographicSize;
        cam->orthographicSize = eng::Clamp(h + (dPrev - d) * zoomFactor * GainScale(), ClosestCameraSize(), maxCameraSize);
        // A wider view has narrower bounds: clamp with those of the new zoom, or a pinch-out
        // near an edge would show the dark beyond the picture.
        ComputeBounds();
        const Vec3& a1 = anchorPosition1;
        const Vec3& a2 = anchorPosition2;
        float tx = (a1.x + (w0.x + a1.x) * 0.5f * 0.1f + a2.x + (w1.x + a2.x) * 0.5f * 0.1f) * 0.5f;
        float ty = (a1.y + (w0.y + a1.y) * 0.5f * 0.1f + a2.y + (w1.y + a2.y) * 0.5f * 0.1f) * 0.5f;
        tx = eng::Clamp(tx, minX_, maxX_);
        ty = eng::Clamp(ty, minY_, maxY_);
        Vec3 c = cam->gameObject().position();
        Vec3 p = eng::MoveTowards(c, {tx, ty, -10}, 10 * eng::Time::deltaTime());
        cam->gameObject().SetPosition({eng::Clamp(p.x, minX_, maxX_), eng::Clamp(p.y, minY_, maxY_), -10});
    }
    auto over = [](const eng::Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; };
    if (over(t0) && over(t1))
        Invoke("EnableCatCatch", 0.1f, [this] { EnableCatCatch(); });
}
