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

    // Step 1 of every frame: the bounds of the camera centre for the current zoom.
    void ComputeBounds();
    // Steps 3 to 5: one finger drags, two pinch.
    void FollowTouches();
    void SingleTouch(const eng::Touch& touch);
    void TwoTouches(const eng::Touch& t0, const eng::Touch& t1);
    void SetCanCatchCat(bool value);

    eng::Touch oldTouch1, oldTouch2;
    eng::SpriteRenderer* sr = nullptr;
    eng::Vec3 anchorPosition1, anchorPosition2;
    static inline eng::Ref<LevelBackground> instance_;

private:
    float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    eng::Vec2 startTouchPosition;
    bool canDrag = false;
};
