/*
 * Works out where widgets lie on the screen and turns touches into presses and clicks. Rectangles
 * are computed on demand by climbing to the root canvas, so moving a parent needs no update call.
 * EventSystem::Process takes the topmost widget under a touch, climbs to the nearest object with a
 * PointerHandler and remembers it by finger id until the release. That map of held presses is the
 * state kept between calls.
 */
#include "Engine/UI.h"

#include <algorithm>
#include <map>

#include "Engine/Input.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"

namespace eng {

// The smaller ratio wins, so the whole reference area fits. With 1080 x 2400 on a 1920 x 1080
// screen the ratios are 1.78 and 0.45, and 0.45 is used.
float Canvas::scaleFactor() const {
    float sx = Screen::width() / referenceResolution.x;
    float sy = Screen::height() / referenceResolution.y;
    return std::min(sx, sy);
}

// At least the reference size on both axes: in the 0.45 case above the canvas is about 4267 x 2400
// units, the spare room going to the width.
Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

// The arguments are insets from the parent's edges. With left 20 and right 10 the width is the
// parent's minus 30 and the centre moves by +5, which puts the left edge at 20.
RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    return *this;
}

Canvas* RectTransform::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

namespace {
// The rectangle that anchors are measured against. The parent's RectTransform is asked before its
// Canvas, and canvasRect() calls back here, so the two recurse up the tree until a canvas or the
// bare screen ends it.
Rect ParentCanvasRect(const GameObject& obj) {
    GameObject* p = obj.parent();
    if (p) {
        if (auto* prt = p->GetComponent<RectTransform>()) return prt->canvasRect();
        if (auto* c = p->GetComponent<Canvas>()) {
            Vec2 s = c->size();
            return {0, 0, s.x, s.y};
        }
    }
    if (auto* c = obj.GetComponent<Canvas>()) {
        Vec2 s = c->size();
        return {0, 0, s.x, s.y};
    }
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

// A canvas at the root fills the screen whatever its own anchors say; this also ends the
// recursion.
Rect RectTransform::canvasRect() const {
    if (gameObject().GetComponent<Canvas>() && !gameObject().parent()) {
        Vec2 s = gameObject().GetComponent<Canvas>()->size();
        return {0, 0, s.x, s.y};
    }
    Rect pr = ParentCanvasRect(gameObject());
    float ax0 = pr.x + pr.width * anchorMin.x, ay0 = pr.y + pr.height * anchorMin.y;
    float ax1 = pr.x + pr.width * anchorMax.x, ay1 = pr.y + pr.height * anchorMax.y;
    // When both anchors coincide the span is 0 and sizeDelta is the size itself; when they are
    // apart it is added to the span, so negative values inset.
    float w = (ax1 - ax0) + sizeDelta.x;
    float h = (ay1 - ay0) + sizeDelta.y;
    // The pivot sits at the anchor reference point plus anchoredPosition.
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::screenRect() const {
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.0f;
    Rect r = canvasRect();
    // Scale about each ancestor's pivot, innermost first, so a shrinking button shrinks in place.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        const auto& sc = o->transform.localScale;
        if (sc.x == 1 && sc.y == 1) continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        Rect pr = rt->canvasRect();
        // canvasRect() leaves scale out, so the pivot is the unscaled one. A 100 wide rectangle at
        // x 0 with a centred pivot and scale 0.9 becomes x 5, width 90.
        Vec2 pv{pr.x + pr.width * rt->pivot.x, pr.y + pr.height * rt->pivot.y};
        r = {pv.x + (r.x - pv.x) * sc.x, pv.y + (r.y - pv.y) * sc.y, r.width * sc.x, r.height * sc.y};
    }
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

// The scene's handler runs before the onClick listeners and survives RemoveAllListeners().
void Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (sceneHandler) sceneHandler();
    onClick.Invoke();
}

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

// ---- event system ----

namespace {
// An inactive object drops its whole subtree, while a disabled graphic drops only itself. Parents
// go in before children, so children are drawn over them.
void Collect(GameObject* obj, std::vector<Graphic*>& out) {
    if (!obj->activeInHierarchy()) return;
    for (auto& c : obj->components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->isDestroyed()) out.push_back(g);
    for (auto& ch : obj->children()) Collect(ch.get(), out);
}

struct PressState {
    Ref<GameObject> target;  // object that received the press
    Vec2 start;
};
std::map<int, PressState>& Presses() {
    static std::map<int, PressState> p;
    return p;
}

// The first object from `obj` up that carries a pointer handler.
GameObject* HandlerObject(GameObject* obj) {
    for (GameObject* o = obj; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get()) && !c->isDestroyed()) return o;
    return nullptr;
}
void SendPointer(GameObject* obj, bool down) {
    if (!obj) return;
    // Loops over a copy of the list, so a handler may add or remove components on this object.
    auto comps = obj->components();
    for (auto& c : comps) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
            if (down)
                h->OnPointerDown();
            else
                h->OnPointerUp();
        }
    }
}
}  // namespace

void EventSystem::GraphicsInDrawOrder(std::vector<Graphic*>& out) {
    out.clear();
    std::vector<std::pair<std::pair<int, int>, GameObject*>> keyed;
    int order = 0;
    // The running number breaks ties between canvases of equal sortingOrder, since std::sort does
    // not keep equal items in order.
    for (Scene* s : SceneManager::loadedScenes())
        for (auto& root : s->roots())
            if (auto* c = root->GetComponent<Canvas>()) keyed.push_back({{c->sortingOrder, order++}, root.get()});
    std::sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& k : keyed) Collect(k.second, out);
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<Graphic*> all;
    GraphicsInDrawOrder(all);
    std::vector<Graphic*> hits;
    // Walking the draw order backwards gives the topmost widget first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        auto* rt = g->rectTransform();
        if (!rt) continue;
        if (rt->screenRect().Contains(screen)) hits.push_back(g);
    }
    return hits;
}

void EventSystem::Process() {
    auto& presses = Presses();
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) {
            auto hits = RaycastAll(t.position);
            // Only the front hit counts: a raycast target with no handler above it blocks the
            // widgets behind it.
            GameObject* target = hits.empty() ? nullptr : HandlerObject(&hits.front()->gameObject());
            presses[t.fingerId] = {Ref<GameObject>(target), t.position};
            SendPointer(target, true);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto it = presses.find(t.fingerId);
            if (it == presses.end()) continue;
            GameObject* target = it->second.target.get();
            // Erased before any handler runs, so a handler that calls Reset() cannot invalidate an
            // iterator still in use.
            presses.erase(it);
            if (!target) continue;
            SendPointer(target, false);
            // A cancelled touch lets the button up but does not click it.
            if (t.phase == TouchPhase::Canceled) continue;
            // A click needs the release over the same object that took the press.
            auto hits = RaycastAll(t.position);
            GameObject* under = hits.empty() ? nullptr : HandlerObject(&hits.front()->gameObject());
            if (under != target) continue;
            if (auto* b = target->GetComponent<Button>()) b->Press();
        }
    }
}

// Held presses are dropped without OnPointerUp; a later release of those fingers finds no entry
// and is skipped.
void EventSystem::Reset() { Presses().clear(); }

}  // namespace eng
