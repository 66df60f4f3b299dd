#include "Scripts/InGame/LevelBackground.h"

#include "Scripts/SingleInstance.h"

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

void LevelBackground::Update() {
    ComputeBounds();
    if (eng::Time::timeScale() == 0) return;
    FollowTouches();
}

void LevelBackground::FollowTouches() {
    int n = eng::Input::touchCount();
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
    }
    if (touch.phase == TouchPhase::Moved) {
        if ((touch.position - startTouchPosition).Length() > 20) canDrag = true;
        if (canDrag) {
            SetCanCatchCat(false);
            float h = cam->orthographicSize;
            Vec3 p = cam->gameObject().position();
            float x = eng::Clamp(p.x - touch.deltaPosition.x * dragSpeed * h * 0.1f, minX_, maxX_);
            float y = eng::Clamp(p.y - touch.deltaPosition.y * dragSpeed * h * 0.1f, minY_, maxY_);
            cam->gameObject().SetPosition({x, y, -10});
        }
    }
    // A cancelled touch (a call, a system gesture) ends the drag as a release does; otherwise
    // taps would stay switched off for the rest of the level.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        Invoke("EnableCatCatch", 0.01f, [this] { EnableCatCatch(); });
}

void LevelBackground::TwoTouches(const eng::Touch& t0, const eng::Touch& t1) {
    Camera* cam = Camera::main();
    if (!cam) return;
    SetCanCatchCat(false);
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
        cam->orthographicSize = eng::Clamp(h + (dPrev - d) * zoomFactor, minCameraSize, maxCameraSize);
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
