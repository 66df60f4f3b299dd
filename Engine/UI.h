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
    Color color = Color::White();
    bool raycastTarget = true;
    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 36;  // canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color outlineColor{0, 0, 0, 0};  // alpha 0: no outline
    float outlineWidth = 0;          // canvas units
    float lineSpacing = 1.15f;
};

// Click handlers: code clears them and adds its own.
class ButtonClickedEvent {
public:
    void AddListener(std::function<void()> fn) { handlers_.push_back(std::move(fn)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }
    void Invoke() {
        auto copy = handlers_;
        for (auto& h : copy) h();
    }

private:
    std::vector<std::function<void()>> handlers_;
};

// Receives presses and releases of the pointer over its object (after raycasting).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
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
    void OnPointerDown() override { pressed_ = true; }
    void OnPointerUp() override { pressed_ = false; }
    Color tint() const;

private:
    bool pressed_ = false;
};

class EventSystem {
public:
    // Widgets under the screen point, topmost first (active raycast targets only).
    static std::vector<Graphic*> RaycastAll(Vec2 screen);
    // Presses on touch start, clicks on release over the same button.
    static void Process();
    static void Reset();
    // The draw order of UI: canvases by sorting order, then widgets in hierarchy order.
    // Fills `out` (cleared first), so a caller can keep one buffer across frames.
    static void GraphicsInDrawOrder(std::vector<Graphic*>& out);
};

}  // namespace eng
