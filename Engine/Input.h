// Touches and keys, as the game sees them each frame.
//
// Screen positions are pixels with the origin at the bottom-left and y up. Each touch has
// an id, a phase and its movement since the last frame. A touch that begins and ends
// within one frame is reported as began, and as ended on the next frame, so that every
// tap is seen by both its start and its end.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game and the driver name. Letters and digits map to themselves.
enum class Key { None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
                 Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
                 Escape, Space, Return, Backspace };

Key KeyFromName(const std::string& name);  // "P", "p", "0", "Escape"...; Key::None when unknown
std::string KeyName(Key k);                // the name KeyFromName reads back ("" for None)

// One raw event as the platform or the driver handed it in (what a recording writes down).
struct InputEvent {
    enum class Kind { Down, Move, Up, Cancel, Key, Wheel, Background, Foreground };
    Kind kind = Kind::Down;
    int id = 0;
    Vec2 position;
    Key key = Key::None;
    float notches = 0;
};

class Input {
public:
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_.at(index); }
    static const std::vector<Touch>& touches() { return touches_; }
    static bool GetKeyDown(Key k);

    // Raw events from the platform, gathered between frames.
    static void PointerDown(int id, Vec2 screen);
    static void PointerMove(int id, Vec2 screen);
    static void PointerUp(int id, Vec2 screen);
    static void PointerCancel(int id);
    static void KeyDown(Key k);
    // Wheel notches (positive zooms in; fractions from trackpads) about a screen point.
    static void Wheel(Vec2 screen, float notches);
    // The app went to the background or came back (only told to the observer).
    static void NoteBackground(bool background);
    // Sees every raw event as it arrives (a recorder); empty for none.
    static void SetObserver(std::function<void(const InputEvent&)> observer);

    // This frame's wheel: the notches gathered since the last frame and where the last one was.
    static float wheelNotches() { return wheelNotches_; }
    static Vec2 wheelPosition() { return wheelPosition_; }

    // Turns the gathered events into this frame's touches and keys.
    static void BeginFrame();
    static void Reset();
    static bool IsFingerDown(int id);

private:
    static inline std::vector<Touch> touches_;
    static inline float wheelNotches_ = 0;
    static inline Vec2 wheelPosition_;
};

}  // namespace eng
