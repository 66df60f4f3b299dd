/*
 * Implements the scroll view, slider and toggle on top of the event system's callbacks. The scroll
 * view stores no position: it works it out from the content and viewport rectangles, moves the
 * content's anchored position, and lets LateUpdate carry on the speed measured while dragging. The
 * slider turns the pointer's x into a value and shows it through anchors, while the toggle flips a
 * flag and switches objects on or off. Setters update the state and look before they notify, so
 * listeners read the new value.
 */
#include "Engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "Engine/Time.h"

namespace eng {

namespace {
// Pointer movement comes in screen pixels and is divided by this: 30 pixels at scale 1.5 are 20
// canvas units. Falls back to 1, so the division is never by zero.
float ScaleOf(const Component& c) {
    auto* rt = c.GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    float s = canvas ? canvas->scaleFactor() : 1.0f;
    return s > 0 ? s : 1.0f;
}
}  // namespace

// ---- ScrollRect ----

RectTransform* ScrollRect::View() const { return viewport ? viewport : GetComponent<RectTransform>(); }

// Content 1000 wide in a viewport of 400 can move 600; content that fits gives 0, which locks the
// axis.
Vec2 ScrollRect::Range() const {
    RectTransform* view = View();
    if (!content || !view) return {};
    Rect c = content->canvasRect(), v = view->canvasRect();
    return {std::max(0.0f, c.width - v.width), std::max(0.0f, c.height - v.height)};
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* view = View();
    if (!content || !view) return {};
    Rect c = content->canvasRect(), v = view->canvasRect();
    Vec2 range = Range();
    // With a range of 600, content whose left edge lies 150 left of the viewport's gives 0.25.
    float x = range.x > 0 ? (v.x - c.x) / range.x : 0;
    float y = range.y > 0 ? (v.y - c.y) / range.y : 0;
    return {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

// Leaves the velocity alone, so a glide under way continues from the new place unless StopMovement
// is called. Listeners are told even if nothing moved.
void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* view = View();
    if (!content || !view) return;
    Rect c = content->canvasRect(), v = view->canvasRect();
    Vec2 range = Range();
    // Where the content's corner must be for the asked position, moved there in one step.
    float wantX = v.x - std::clamp(position.x, 0.0f, 1.0f) * range.x;
    float wantY = v.y - std::clamp(position.y, 0.0f, 1.0f) * range.y;
    if (horizontal && range.x > 0) content->anchoredPosition.x += wantX - c.x;
    if (vertical && range.y > 0) content->anchoredPosition.y += wantY - c.y;
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* view = View();
    if (!content || !view) return {};
    Rect c = content->canvasRect(), v = view->canvasRect();
    Vec2 range = Range();
    Vec2 applied;
    // The offset of the viewport into the content stays within 0..range on each axis.
    if (horizontal && range.x > 0) {
        float offset = v.x - c.x;
        // Moving the content right lowers the offset: at offset 100 a delta of 150 is held at 0,
        // so 100 is applied.
        applied.x = offset - std::clamp(offset - delta.x, 0.0f, range.x);
    }
    if (vertical && range.y > 0) {
        float offset = v.y - c.y;
        applied.y = offset - std::clamp(offset - delta.y, 0.0f, range.y);
    }
    content->anchoredPosition = content->anchoredPosition + applied;
    return applied;
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    // The speed below comes from the applied movement, not the finger's, so pushing against an
    // edge builds up none.
    Vec2 applied = MoveContent(e.delta * (1.0f / ScaleOf(*this)));
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        // Smoothed, so one uneven frame does not decide the glide.
        Vec2 now = applied * (1.0f / dt);
        // A frame of 1/60 s moves the velocity a sixth of the way to the new reading; from 0.1 s
        // on it takes the reading whole.
        velocity_ = velocity_ + (now - velocity_) * std::min(1.0f, dt * 10);
    }
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    if (!inertia) velocity_ = {};
    onEndDrag.Invoke();
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia || (velocity_.x == 0 && velocity_.y == 0)) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of
    // 1000 is 135 after one second.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    Vec2 step = velocity_ * dt;
    Vec2 applied = MoveContent(step);
    // An edge stops the glide on its axis; so does a speed too slow to see.
    if (std::fabs(applied.x - step.x) > 1e-3f || std::fabs(velocity_.x) < 1) velocity_.x = 0;
    // Applied movement short of the step means the range ended, or that the axis is locked.
    if (std::fabs(applied.y - step.y) > 1e-3f || std::fabs(velocity_.y) < 1) velocity_.y = 0;
    onValueChanged.Invoke(normalizedPosition());
}

// ---- Slider ----

float Slider::Clean(float v) const {
    // The bounds may be given in reverse, while std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float clean = Clean(v);
    // Compares cleaned values: with bounds 0 to 1, setting 1.4 on a slider already at 1 notifies
    // nobody.
    bool changed = clean != value_;
    value_ = clean;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed ones work: 7 between 10 and 0 gives 0.3.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::FollowPointer(const PointerEventData& e) {
    if (!interactable) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->screenRect();
    if (r.width <= 0) return;
    // Pointer and rectangle are both in screen pixels: x = 300 on a slider starting at 200 and 400
    // wide gives 0.25, or 2.5 for bounds 0 to 10.
    float t = std::clamp((e.position.x - r.x) / r.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

// Runs from Awake and the setters, so writing minValue or maxValue directly does not move the fill
// or handle until the next of these. The y anchors are kept.
void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin = {0, fillRect->anchorMin.y};
        fillRect->anchorMax = {t, fillRect->anchorMax.y};
    }
    if (handleRect) {
        handleRect->anchorMin = {t, handleRect->anchorMin.y};
        handleRect->anchorMax = {t, handleRect->anchorMax.y};
    }
}

// ---- Toggle ----

void Toggle::SetIsOn(bool on) {
    // Taken before the call below overwrites isOn_.
    bool changed = on != isOn_;
    SetIsOnWithoutNotify(on);
    if (changed) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateVisuals();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    // These conditions hold back clicks, not code: SetIsOn works on a disabled toggle too.
    if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::UpdateVisuals() {
    if (graphic) graphic->SetActive(isOn_);
    if (offGraphic) offGraphic->SetActive(!isOn_);
}

}  // namespace eng
