// The level camera: one finger drags the view, two pinch to zoom, and the view never
// leaves the picture. Drags and pinches switch tap judging off until shortly after release.
#pragma once
#include "Engine/Input.h"
#include "Engine/Object.h"
#include "Engine/SpriteRenderer.h"

class LevelBackground : public eng::Component {
public:
    static LevelBackground* instance() { return instance_.get(); }

    float dragSpeed = 0.01f;
    float zoomFactor = 0.15f;
    float minCameraSize = 3;
    float maxCameraSize = 10;
    // A picture stored finer (in fine tiles) is never shown closer than this many screen pixels per
    // finest pixel: closer in, the art would only be upscaled.
    float maxUpscaleOfFinest = 1.5f;
    // The gains above are those of a screen this many pixels high; on any other screen they
    // scale with its height, so a drag or a pinch moves the picture as it does there.
    float referenceScreenHeight = 2400;
    // A drag starts beyond this many pixels at referenceDpi: the same distance under the finger
    // on every screen.
    float dragThresholdPixels = 20;
    float referenceDpi = 480;
    // Fling after a fast drag: the speed (screen pixels per second) it needs, and how fast it
    // dies away (per second).
    float flingMinSpeed = 400;
    float flingDamping = 6;
    // Wheel and trackpad zoom: the ratio of one notch, and the easing speed towards the goal.
    float wheelZoomRatio = 1.15f;
    float wheelZoomSpeed = 20;

    // The closest zoom (the smallest half-height) for this picture on this screen.
    float ClosestCameraSize() const;

    // Step 1 of every frame: the bounds of the camera centre for the current zoom (again when
    // something else changes the zoom within the frame).
    void ComputeBounds();
    float minX() const { return minX_; }
    float maxX() const { return maxX_; }
    float minY() const { return minY_; }
    float maxY() const { return maxY_; }
    void setMinX(float v) { minX_ = v; }
    void setMaxX(float v) { maxX_ = v; }
    void setMinY(float v) { minY_ = v; }
    void setMaxY(float v) { maxY_ = v; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void EnableCatCatch();

    // Steps 3 to 5: one finger drags, two pinch.
    void FollowTouches();
    void SingleTouch(const eng::Touch& touch);
    void TwoTouches(const eng::Touch& t0, const eng::Touch& t1);
    void SetCanCatchCat(bool value);
    // Screen-height scale of the gains, and the drag threshold in this screen's pixels.
    float GainScale() const;
    float DragThreshold() const;
    // After a fast drag the view glides on, slowing down, and stops at the bounds.
    void Fling();
    // The wheel zooms about the pointer: the picture's point under it stays there.
    void FollowWheel();

    eng::Touch oldTouch1, oldTouch2;
    eng::SpriteRenderer* sr = nullptr;
    eng::Vec3 anchorPosition1, anchorPosition2;
    static inline eng::Ref<LevelBackground> instance_;

private:
    float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    eng::Vec2 startTouchPosition;
    bool canDrag = false;
    eng::Vec2 dragVelocity_;   // screen pixels per second of the current drag
    eng::Vec2 flingVelocity_;  // world units per second; zero when still
    bool wheelZooming_ = false;
    float wheelTarget_ = 0;    // the half-height the wheel eases towards
    eng::Vec2 wheelScreen_;    // the pointer, and the picture's point under it
    eng::Vec3 wheelWorld_;
};
