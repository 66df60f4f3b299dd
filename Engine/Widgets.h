// Interactive widgets beyond the button: a scroll view, a slider and a toggle. Each works
// through the event system's presses, drags and clicks, and keeps its look (content
// position, fill, check mark) in step with its value.
#pragma once
#include "Engine/UI.h"

namespace eng {

// Drags its content inside a viewport. With `inertia` the content glides on after the
// finger lets go (on the unscaled clock, so it moves at time scale 0 too); without it, it
// stops where the finger left it and the owner may settle it (a pager). The viewport
// should carry a RectMask and a raycast-target image, so a drag on empty space scrolls.
class ScrollRect : public Component, public DragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // none: this object's own rectangle
    bool horizontal = true;
    bool vertical = false;
    bool inertia = false;
    float decelerationRate = 0.135f;  // share of the velocity kept after one second
    UiEvent<Vec2> onValueChanged;     // the normalised position, after every move
    UiEvent<> onBeginDrag;
    UiEvent<> onEndDrag;

    // 0..1 on each axis: 0 shows the content's left (bottom) edge, 1 its right (top) edge.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    Vec2 velocity() const { return velocity_; }  // canvas units per second
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = {}; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    Vec2 Range() const;  // how far the content can move on each axis (canvas units)
    // Moves the content by `delta` canvas units, kept within its range; the part that was applied.
    Vec2 MoveContent(Vec2 delta);
    bool dragging_ = false;
    Vec2 velocity_;
};

// A value between two bounds set by pressing or dragging along its rectangle.
class Slider : public Component, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    RectTransform* fillRect = nullptr;    // stretched from the left edge to the value
    RectTransform* handleRect = nullptr;  // placed at the value
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded for whole numbers); notifies on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

    bool dragsAtOnce() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override { FollowPointer(e); }
    void OnDrag(const PointerEventData& e) override { FollowPointer(e); }

protected:
    void Awake() override { UpdateVisuals(); }

private:
    float Clean(float v) const;
    void FollowPointer(const PointerEventData& e);
    void UpdateVisuals();
    float value_ = 0;
};

// An on/off switch flipped by a click; `graphic` (a check mark, a knob) shows while on.
class Toggle : public Component, public PointerHandler {
public:
    bool interactable = true;
    GameObject* graphic = nullptr;
    GameObject* offGraphic = nullptr;  // optional: shows while off
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies on a change
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData&) override;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    void UpdateVisuals();
    bool isOn_ = false;
};

}  // namespace eng
