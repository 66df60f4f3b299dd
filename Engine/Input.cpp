#include "Engine/Input.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace eng {

namespace {
struct Finger {
    int id;
    Vec2 position;      // latest reported
    Vec2 lastReported;  // position given to the game last frame
    bool began = true;  // not yet reported as began
    bool up = false;
    bool cancelled = false;
    bool endReported = false;  // its Ended or Canceled went out this frame
};
std::vector<Finger>& Fingers() {
    static std::vector<Finger> f;
    return f;
}
std::vector<Key>& PendingKeys() {
    static std::vector<Key> k;
    return k;
}
std::vector<Key>& FrameKeys() {
    static std::vector<Key> k;
    return k;
}
Finger* FindFinger(int id) {
    for (auto& f : Fingers())
        if (f.id == id && !f.up && !f.cancelled) return &f;
    return nullptr;
}
}  // namespace

Key KeyFromName(const std::string& name) {
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    }
    std::string l;
    for (char c : name) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, Key> named = {
        {"escape", Key::Escape}, {"esc", Key::Escape}, {"space", Key::Space},
        {"return", Key::Return}, {"enter", Key::Return}, {"backspace", Key::Backspace}};
    auto it = named.find(l);
    return it == named.end() ? Key::None : it->second;
}

bool Input::GetKeyDown(Key k) {
    auto& fk = FrameKeys();
    return std::find(fk.begin(), fk.end(), k) != fk.end();
}

void Input::PointerDown(int id, Vec2 screen) {
    if (FindFinger(id)) return;  // already down: ignore a repeated press
    Fingers().push_back({id, screen, screen});
}
void Input::PointerMove(int id, Vec2 screen) {
    if (Finger* f = FindFinger(id)) f->position = screen;
}
void Input::PointerUp(int id, Vec2 screen) {
    if (Finger* f = FindFinger(id)) {
        f->position = screen;
        f->up = true;
    }
}
void Input::PointerCancel(int id) {
    if (Finger* f = FindFinger(id)) f->cancelled = true;
}
void Input::KeyDown(Key k) {
    if (k != Key::None) PendingKeys().push_back(k);
}

bool Input::IsFingerDown(int id) { return FindFinger(id) != nullptr; }

void Input::BeginFrame() {
    touches_.clear();
    auto& fingers = Fingers();
    for (auto& f : fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (f.began) {
            // A touch is reported as began on its first frame even if it already lifted.
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0, 0};
            f.began = false;
            f.lastReported = f.position;
            touches_.push_back(t);
            continue;
        }
        t.deltaPosition = f.position - f.lastReported;
        if (f.cancelled)
            t.phase = TouchPhase::Canceled;
        else if (f.up)
            t.phase = TouchPhase::Ended;
        else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        f.endReported = f.cancelled || f.up;
        f.lastReported = f.position;
        touches_.push_back(t);
    }
    // Ended and cancelled touches are reported once, then forgotten. Judged per finger, not
    // per id: a new tap of the same id may have begun (and lifted) in this very frame.
    std::erase_if(fingers, [](const Finger& f) { return f.endReported; });
    FrameKeys() = std::move(PendingKeys());
    PendingKeys().clear();
}

void Input::Reset() {
    touches_.clear();
    Fingers().clear();
    PendingKeys().clear();
    FrameKeys().clear();
}

}  // namespace eng
