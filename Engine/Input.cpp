/*
 * Gathers raw pointer, key and wheel events between frames and turns them into one frame's
 * snapshot. The event methods change the gathered state held in the function-local statics below
 * and tell the observer at once; BeginFrame then moves that state into what GetKeyDown and the
 * touch and wheel getters return. Those getters therefore hold the same answers until the next
 * BeginFrame or Reset. Nothing here locks, so events and frames must not overlap on different
 * threads.
 */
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
struct PendingWheel {
    float notches = 0;
    Vec2 position;
};
PendingWheel& GatheredWheel() {
    static PendingWheel w;
    return w;
}
std::function<void(const InputEvent&)>& Observer() {
    static std::function<void(const InputEvent&)> o;
    return o;
}
// The early return matters because calling an empty std::function throws.
void Notify(InputEvent::Kind kind, int id = 0, Vec2 position = {}, Key key = Key::None, float notches = 0) {
    if (!Observer()) return;
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    e.key = key;
    e.notches = notches;
    Observer()(e);
}
const std::map<std::string, Key>& NamedKeys() {
    static const std::map<std::string, Key> named = {
        {"escape", Key::Escape}, {"esc", Key::Escape}, {"space", Key::Space},
        {"return", Key::Return}, {"enter", Key::Return}, {"backspace", Key::Backspace}};
    return named;
}
// Skips lifted and cancelled fingers still waiting to be reported, so an id can be pressed again
// before its old entry is gone. The pointer holds only until the finger list next changes.
Finger* FindFinger(int id) {
    for (auto& f : Fingers())
        if (f.id == id && !f.up && !f.cancelled) return &f;
    return nullptr;
}
}  // namespace

Key KeyFromName(const std::string& name) {
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        // Relies on the letters being consecutive in Key: "c" becomes 'C', 2 past 'A', so Key::A +
        // 2 is Key::C.
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    }
    std::string l;
    for (char c : name) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = NamedKeys().find(l);
    return it == NamedKeys().end() ? Key::None : it->second;
}

// Gives one spelling per key, so "esc" reads as Key::Escape but comes back as "Escape".
std::string KeyName(Key k) {
    int i = static_cast<int>(k);
    if (k >= Key::A && k <= Key::Z) return std::string(1, static_cast<char>('A' + (i - static_cast<int>(Key::A))));
    if (k >= Key::Digit0 && k <= Key::Digit9)
        return std::string(1, static_cast<char>('0' + (i - static_cast<int>(Key::Digit0))));
    switch (k) {
        case Key::Escape: return "Escape";
        case Key::Space: return "Space";
        case Key::Return: return "Return";
        case Key::Backspace: return "Backspace";
        default: return "";
    }
}

bool Input::GetKeyDown(Key k) {
    auto& fk = FrameKeys();
    return std::find(fk.begin(), fk.end(), k) != fk.end();
}

void Input::PointerDown(int id, Vec2 screen) {
    if (FindFinger(id)) return;  // already down: ignore a repeated press
    Notify(InputEvent::Kind::Down, id, screen);
    Fingers().push_back({id, screen, screen});
}
void Input::PointerMove(int id, Vec2 screen) {
    if (Finger* f = FindFinger(id)) {
        // An unchanged position is dropped, so the observer gets no empty moves.
        if (f->position.x == screen.x && f->position.y == screen.y) return;
        f->position = screen;
        Notify(InputEvent::Kind::Move, id, screen);
    }
}
void Input::PointerUp(int id, Vec2 screen) {
    if (Finger* f = FindFinger(id)) {
        f->position = screen;
        // Only marked here: the entry must outlive this call for BeginFrame to report the end.
        f->up = true;
        Notify(InputEvent::Kind::Up, id, screen);
    }
}
void Input::PointerCancel(int id) {
    if (Finger* f = FindFinger(id)) {
        f->cancelled = true;
        Notify(InputEvent::Kind::Cancel, id);
    }
}
void Input::KeyDown(Key k) {
    if (k == Key::None) return;
    PendingKeys().push_back(k);
    Notify(InputEvent::Kind::Key, 0, {}, k);
}
// Notches add up until the next frame, so +1 and -1 leave 0, though the observer was told of both.
void Input::Wheel(Vec2 screen, float notches) {
    if (notches == 0) return;
    GatheredWheel().notches += notches;
    GatheredWheel().position = screen;
    Notify(InputEvent::Kind::Wheel, 0, screen, Key::None, notches);
}
void Input::NoteBackground(bool background) {
    Notify(background ? InputEvent::Kind::Background : InputEvent::Kind::Foreground);
}
void Input::SetObserver(std::function<void(const InputEvent&)> observer) { Observer() = std::move(observer); }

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
        // Measured from the last reported position, so several moves merge: reported at x = 10,
        // then moved to 12 and 15, gives one delta of 5.
        t.deltaPosition = f.position - f.lastReported;
        if (f.cancelled)
            t.phase = TouchPhase::Canceled;
        else if (f.up)
            t.phase = TouchPhase::Ended;
        else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        // A finger on its first frame took the continue above and never gets here. One pressed and
        // lifted between two frames thus survives the erase, and goes out as Ended with no
        // movement next frame.
        f.endReported = f.cancelled || f.up;
        f.lastReported = f.position;
        touches_.push_back(t);
    }
    // Ended and cancelled touches are reported once, then forgotten. Judged per finger, not
    // per id: a new tap of the same id may have begun (and lifted) in this very frame.
    std::erase_if(fingers, [](const Finger& f) { return f.endReported; });
    FrameKeys() = std::move(PendingKeys());
    // A moved-from vector has unspecified contents; clearing it keeps old keys from showing up
    // again.
    PendingKeys().clear();
    wheelNotches_ = GatheredWheel().notches;
    wheelPosition_ = GatheredWheel().position;
    // Only the notches go back to zero; the position stays at the last wheel event.
    GatheredWheel().notches = 0;
}

// Drops held fingers without an Ended or Canceled touch and without telling the observer, which
// stays set.
void Input::Reset() {
    touches_.clear();
    Fingers().clear();
    PendingKeys().clear();
    FrameKeys().clear();
    GatheredWheel() = {};
    wheelNotches_ = 0;
}

}  // namespace eng
