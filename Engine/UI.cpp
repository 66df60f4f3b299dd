/*
 * Places interface objects on the screen and turns touches into press, click and drag calls. Rects
 * are worked out anew on each request by walking up the parents: anchors and offsets give canvas
 * units, then screenRect applies ancestor scales and the canvas scale to get pixels. Hit tests run
 * over the shared draw list from the front, using those screen rects. Process keeps one record per
 * finger from its press until the Process after its end, and IsPointerTaken and IsDragTaken read
 * that record, so they answer as of the last Process.
 */
#include "Engine/UI.h"

#include <algorithm>
#include <map>

#include "Engine/Input.h"
#include "Engine/Screen.h"
#include "Engine/UIDrawList.h"

namespace eng {

// The smaller ratio is used so the reference area fits both ways. A 1080x1920 reference on a
// 2160x4800 screen gives min(2, 2.5) = 2, and size() is then 1080x2400.
float Canvas::scaleFactor() const {
    float sx = Screen::width() / referenceResolution.x;
    float sy = Screen::height() / referenceResolution.y;
    return std::min(sx, sy);
}

void Canvas::OnEnable() { UiDrawList::Invalidate(); }

void Graphic::OnEnable() { UiDrawList::Add(*this); }
void Graphic::OnDisable() { UiDrawList::Remove(*this); }

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

// The arguments are margins from the parent's edges. With left 10 and right 30 in a parent 200
// wide, the position is -10 and sizeDelta -40, which canvasRect turns into x = 10, width 160.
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
// Looks at the direct parent alone. One with neither a RectTransform nor a Canvas leads to the
// object's own canvas, then to the screen in plain pixels.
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

Rect RectTransform::canvasRect() const {
    if (gameObject().GetComponent<Canvas>() && !gameObject().parent()) {
        Vec2 s = gameObject().GetComponent<Canvas>()->size();
        return {0, 0, s.x, s.y};
    }
    Rect pr = ParentCanvasRect(gameObject());
    // Anchors are fractions of the parent's rect. Equal anchors make sizeDelta the size itself;
    // spread anchors add the span between them, so the object grows with its parent.
    float ax0 = pr.x + pr.width * anchorMin.x, ay0 = pr.y + pr.height * anchorMin.y;
    float ax1 = pr.x + pr.width * anchorMax.x, ay1 = pr.y + pr.height * anchorMax.y;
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
        Vec2 pv{pr.x + pr.width * rt->pivot.x, pr.y + pr.height * rt->pivot.y};
        // With x = 100, width 100, the pivot at 150 and scale 0.5, this gives x = 125, width 50.
        r = {pv.x + (r.x - pv.x) * sc.x, pv.y + (r.y - pv.y) * sc.y, r.width * sc.x, r.height * sc.y};
    }
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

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
// What the event system knows of one finger, from its press to the frame after its end.
struct FingerState {
    Ref<GameObject> pressTarget;  // took the press; cleared once a drag begins
    Ref<GameObject> dragTarget;   // gets the drags of this finger
    Vec2 pressPosition;
    bool dragging = false;
    bool taken = false;  // the interface took this finger
    bool ended = false;
};
std::map<int, FingerState>& Fingers() {
    static std::map<int, FingerState> f;
    return f;
}

template <class H>
H* HandlerOn(GameObject* o) {
    for (auto& c : o->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}
// The first object from `obj` up that carries a handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* obj) {
    for (GameObject* o = obj; o; o = o->parent())
        if (HandlerOn<H>(o)) return o;
    return nullptr;
}
bool HandlesPointer(GameObject* obj) { return HandlerObject<PointerHandler>(obj) || HandlerObject<DragHandler>(obj); }
bool AnyHandlerUnder(Vec2 screen) {
    for (Graphic* g : EventSystem::RaycastAll(screen))
        if (HandlesPointer(&g->gameObject())) return true;
    return false;
}

template <class H, class F>
void Send(GameObject* obj, F&& call) {
    if (!obj) return;
    auto comps = obj->components();  // a handler may add components
    for (auto& c : comps) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) call(*h);
    }
}

PointerEventData EventFor(const Touch& t, const FingerState& f) { return {t.fingerId, t.position, f.pressPosition, t.deltaPosition}; }

void BeginDrag(const Touch& t, FingerState& f);
bool DragsAtOnce(const FingerState& f) {
    bool atOnce = false;
    Send<DragHandler>(f.dragTarget.get(), [&](DragHandler& h) { atOnce = atOnce || h.dragsAtOnce(); });
    return atOnce;
}

void Press(const Touch& t) {
    auto hits = EventSystem::RaycastAll(t.position);
    FingerState f;
    f.pressPosition = t.position;
    if (!hits.empty()) {
        // The front graphic alone decides who gets the press and the drag, through itself and its
        // ancestors. One with no handler there shields a button behind it, though the loop below
        // still marks the finger as taken.
        GameObject* top = &hits.front()->gameObject();
        f.pressTarget.Reset(HandlerObject<PointerHandler>(top));
        f.dragTarget.Reset(HandlerObject<DragHandler>(top));
    }
    for (Graphic* g : hits)
        if (HandlesPointer(&g->gameObject())) f.taken = true;
    // Stored before any handler runs, so a handler that calls IsPointerTaken gets this finger's
    // answer. Map entries keep their address, so the reference holds when other fingers are added.
    FingerState& state = Fingers()[t.fingerId] = f;
    PointerEventData e = EventFor(t, state);
    Send<PointerHandler>(state.pressTarget.get(), [&](PointerHandler& h) { h.OnPointerDown(e); });
    if (DragsAtOnce(state)) BeginDrag(t, state);
}

void BeginDrag(const Touch& t, FingerState& f) {
    f.dragging = true;
    PointerEventData e = EventFor(t, f);
    // The pressed widget lets go: a drag is never a click.
    if (GameObject* pressed = f.pressTarget.get()) {
        // Cleared before the call; Release then finds no press target and sends no second
        // OnPointerUp and no click.
        f.pressTarget.Reset();
        Send<PointerHandler>(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
    }
    Send<DragHandler>(f.dragTarget.get(), [&](DragHandler& h) { h.OnBeginDrag(e); });
}

void Move(const Touch& t, FingerState& f) {
    if (!f.dragTarget) return;
    if (!f.dragging) {
        // Measured from the press, not from the last position, so slow movement adds up too. Up to
        // the threshold the press stays alive and can still become a click.
        if ((t.position - f.pressPosition).Length() <= EventSystem::dragThreshold) return;
        BeginDrag(t, f);
    }
    if (t.phase != TouchPhase::Moved) return;
    PointerEventData e = EventFor(t, f);
    Send<DragHandler>(f.dragTarget.get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void Release(const Touch& t, FingerState& f) {
    f.ended = true;
    // Lifting over a handler also marks the finger as taken, even if it was pressed on empty
    // space.
    if (AnyHandlerUnder(t.position)) f.taken = true;
    PointerEventData e = EventFor(t, f);
    if (f.dragging) Send<DragHandler>(f.dragTarget.get(), [&](DragHandler& h) { h.OnEndDrag(e); });
    GameObject* pressed = f.pressTarget.get();
    if (!pressed) return;
    Send<PointerHandler>(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (t.phase == TouchPhase::Canceled) return;
    // A click needs the release over the same object that took the press.
    auto hits = EventSystem::RaycastAll(t.position);
    GameObject* under = hits.empty() ? nullptr : HandlerObject<PointerHandler>(&hits.front()->gameObject());
    if (under == pressed) Send<PointerHandler>(pressed, [&](PointerHandler& h) { h.OnPointerClick(e); });
}
}  // namespace

void EventSystem::GraphicsInDrawOrder(std::vector<Graphic*>& out) {
    const std::vector<Graphic*>& drawn = UiDrawList::InDrawOrder();
    out.assign(drawn.begin(), drawn.end());
}

// Starts at the graphic itself, so its own mask clips it as well. `out` is written only when the
// result is true.
bool EventSystem::ClipRect(const Graphic& g, Rect& out) {
    bool clipped = false;
    for (const GameObject* o = &g.gameObject(); o; o = o->parent()) {
        auto* mask = o->GetComponent<RectMask>();
        auto* rt = o->GetComponent<RectTransform>();
        if (!mask || !mask->enabled() || !rt) continue;
        Rect r = rt->screenRect();
        if (!clipped) {
            out = r;
            clipped = true;
            continue;
        }
        float x0 = std::max(out.x, r.x), y0 = std::max(out.y, r.y);
        float x1 = std::min(out.xMax(), r.xMax()), y1 = std::min(out.yMax(), r.yMax());
        // Rects that do not meet give size zero, not a negative one: 0..50 and 80..120 give x =
        // 80, width 0.
        out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clipped;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) {
    const std::vector<Graphic*>& all = UiDrawList::InDrawOrder();
    std::vector<Graphic*> hits;
    // The last drawn is in front, so walking backwards puts the front graphic at hits.front(),
    // which Press and Release rely on.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        auto* rt = g->rectTransform();
        if (!rt || !rt->screenRect().Contains(screen)) continue;
        Rect clip;
        if (ClipRect(*g, clip) && !clip.Contains(screen)) continue;
        hits.push_back(g);
    }
    return hits;
}

void EventSystem::Process() {
    auto& fingers = Fingers();
    // Ended fingers are dropped one call late, so the taken queries still answer in the frame of
    // the release.
    std::erase_if(fingers, [](const auto& kv) { return kv.second.ended; });
    for (const Touch& t : Input::touches()) {
        if (t.phase == TouchPhase::Began) {
            Press(t);
            continue;
        }
        auto it = fingers.find(t.fingerId);
        // A finger with no record, for example one held down through Reset, is ignored until it
        // begins again.
        if (it == fingers.end() || it->second.ended) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            Release(t, it->second);
        else
            Move(t, it->second);
    }
}

bool EventSystem::IsPointerTaken(int fingerId) {
    auto it = Fingers().find(fingerId);
    return it != Fingers().end() && it->second.taken;
}

// True from the press on if a drag handler was found, even before the threshold is passed.
bool EventSystem::IsDragTaken(int fingerId) {
    auto it = Fingers().find(fingerId);
    return it != Fingers().end() && it->second.dragTarget.get() != nullptr;
}

// Forgets the fingers without sending OnPointerUp or OnEndDrag.
void EventSystem::Reset() { Fingers().clear(); }

}  // namespace eng
