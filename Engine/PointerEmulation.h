// Turns the desktop's pointer into touches: the left mouse button is one finger; right-button
// or Ctrl + left drag makes a two-finger pinch about the press point. The wheel and a trackpad
// pinch go to the game as wheel notches at the pointer. Real touchscreen fingers pass
// straight through.
#pragma once
#include <map>

#include "Engine/Math.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class PointerEmulation {
public:
    // Finger ids the emulation uses; real fingers get ids from 10 up.
    static constexpr int kMouseFinger = 0;
    static constexpr int kMirrorFinger = 1;

    void Handle(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer);
    void SetCtrl(bool down) { ctrl_ = down; }

    // The emulated pinch's fingers start this far apart, side by side about the press point;
    // moving the pointer right or up spreads them by as many pixels as it moves (a 100 px
    // move is a 100 px pinch), left or down closes them.
    static constexpr float kPinchStartGap = 400;
    static constexpr float kPinchMinGap = 20;
    // Wheel notches per unit of a trackpad pinch's distance change.
    static constexpr float kTrackpadNotches = 12;

private:
    Vec2 ToScreen(int x, int y, SDL_Window* window, SDL_Renderer* renderer) const;
    // The two pinch fingers for the pointer at `p`.
    void PinchFingers(Vec2 p, Vec2& a, Vec2& b) const;

    bool ctrl_ = false;
    bool leftDown_ = false;
    bool pinchDrag_ = false;  // right button or Ctrl + left
    Vec2 pinchCentre_;
    Vec2 lastMouse_;
    std::map<long long, int> fingers_;  // SDL finger -> our id
};

}  // namespace eng
