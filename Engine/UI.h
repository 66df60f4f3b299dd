// The UI: a canvas over the screen scaled to it, rectangles with anchors, images, text
// labels, buttons, and the event system that presses and clicks them.
//
// Canvas units: the canvas is `referenceResolution` scaled to fit the screen (the smaller
// of width/height ratios), origin at the bottom-left, y up, like screen pixels.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/Object.h"
#include "Engine/Sprite.h"

namespace eng {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1080, 2400};
    int sortingOrder = 0;
    float scaleFactor() const;  // screen pixels per canvas unit
    Vec2 size() const;          // canvas size in canvas units

protected:
    void OnEnable() override;  // widgets already under its root may now be drawn
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Convenience set-ups.
    RectTransform& Anchor(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; return *this; }
    RectTransform& At(Vec2 anchor, Vec2 pos, Vec2 size) {
        anchorMin = anchorMax = anchor;
        anchoredPosition = pos;
        sizeDelta = size;
        return *this;
    }
    RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Rectangle in canvas units (before this object's scale), and in screen pixels (after
    // the scale of this object and its parents, about each pivot).
    Rect canvasRect() const;
    Rect screenRect() const;
    Canvas* canvas() const;
};

// Anything drawn on a canvas; raycastTarget widgets can be hit by presses.
class Graphic : public Component {
public:
    enum class Kind { Image, Text };
    Color color = Color::White();
    bool raycastTarget = true;
    Kind kind() const { return kind_; }  // what the renderer draws, without a cast per widget
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

protected:
    explicit Graphic(Kind k) : kind_(k) {}
    // Enabled widgets are kept in the draw list (UIDrawList.h).
    void OnEnable() final;
    void OnDisable() final;

private:
    Kind kind_;
};

class Image : public Graphic {
public:
    Image() : Graphic(Kind::Image) {}
    enum class Type { Simple, Sliced };
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() : Graphic(Kind::Text) { raycastTarget = false; }
    std::string text;
    float fontSize = 36;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor{0, 0, 0, 0};  // alpha 0: no outline
    float outlineWidth = 0;          // canvas units
    float lineSpacing = 1.15f;
};

// Handlers of a widget's event: code clears them and adds its own.
template <class... Args>
class UiEvent {
public:
    void AddListener(std::function<void(Args...)> fn) { handlers_.push_back(std::move(fn)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }
    void Invoke(Args... args) {
        auto copy = handlers_;  // a handler may add or clear handlers
        for (auto& h : copy) h(args...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers_;
};
using ButtonClickedEvent = UiEvent<>;

// One finger as the event system hands it to widgets (screen pixels, y up).
struct PointerEventData {
    int fingerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the last frame
};

// Receives presses, releases and clicks of the pointer over its object (after raycasting).
// A click is a release over the object that took the press, with no drag in between.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

// Receives the drag of a finger that pressed on it or on a widget inside it. A drag
// begins once the finger has moved past the event system's threshold (at once when
// `dragsAtOnce`); the pressed widget inside then gets its release and no click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual bool dragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    ButtonClickedEvent onClick;
    // Scene-bound handler: set once by the scene; code-added ones go through onClick.
    std::function<void()> sceneHandler;
    Color normalColor = Color::White();
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.75f};
    bool pressed() const { return pressed_; }
    void Press();  // a click, as the event system gives it
    void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
    void OnPointerClick(const PointerEventData&) override { Press(); }
    Color tint() const;

private:
    bool pressed_ = false;
};

// Clips the drawing and the raycasts of everything under its object to its rectangle
// (the viewport of a scroll view).
class RectMask : public Component {};

// Draws everything under its object as one picture, drawn again only when something in it changes
// (a bar of counters and buttons): it looks the same, and in software costs one copy a frame.
class CachedLayer : public Component {};

class EventSystem {
public:
    // Widgets under the screen point, topmost first (active raycast targets only, outside
    // any clipping mask's cut-off part).
    static std::vector<Graphic*> RaycastAll(Vec2 screen);
    // Presses, drags, releases and clicks of this frame's touches.
    static void Process();
    static void Reset();
    // Whether the interface took this finger: it pressed on a widget that handles the
    // pointer, a widget drags with it, or it was released over one. Holds until the frame
    // after the finger ends, so the game asks it for the touch it reads this frame.
    static bool IsPointerTaken(int fingerId);
    // Whether this finger's drags belong to a widget (it pressed on a scroll view or a
    // slider, or on something inside one), so the picture behind must not follow it.
    static bool IsDragTaken(int fingerId);
    // Whether any widget that takes raycasts shows at the screen point, whether or not it
    // reacts to presses (a bar's background, a counter): the point belongs to the interface.
    static bool IsOverInterface(Vec2 screen) { return !RaycastAll(screen).empty(); }
    // Screen pixels a finger must move before a press becomes a drag.
    static inline float dragThreshold = 20;
    // The draw order of UI: canvases by sorting order, then widgets in hierarchy order (the
    // draw list, UIDrawList.h). Fills `out` (cleared first), so a caller can keep one buffer
    // across frames.
    static void GraphicsInDrawOrder(std::vector<Graphic*>& out);
    // The screen rectangle that clips a widget's drawing (false: not clipped).
    static bool ClipRect(const Graphic& g, Rect& out);
};

}  // namespace eng
