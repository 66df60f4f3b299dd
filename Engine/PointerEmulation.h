// Turns the desktop's pointer into touches: the left mouse button is one finger; the wheel,
// a trackpad pinch, and right-button or Ctrl + left drag make a two-finger pinch about the
// press point. Real touchscreen fingers pass straight through.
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
    // Once per frame, after the events: advances a wheel pinch by one step.
    void EndOfEvents();
    // Wheel notches at a screen point (positive zooms in), played as a short pinch.
    void StartWheel(Vec2 at, float notches);

    // Pixels a wheel notch spreads the fingers by (each notch zooms like a small pinch).
    float wheelStepPixels = 5;

private:
    Vec2 ToScreen(int x, int y, SDL_Window* window, SDL_Renderer* renderer) const;

    bool ctrl_ = false;
    bool leftDown_ = false;
    bool pinchDrag_ = false;  // right button or Ctrl + left
    Vec2 pinchCentre_;
    Vec2 lastMouse_;
    std::map<long long, int> fingers_;  // SDL finger -> our id

    // Wheel pinch: 0 idle, 1 fingers down, 2 moved, then lifted.
    int wheelStage_ = 0;
    Vec2 wheelAt_;
    float wheelSpread_ = 0;
    float pendingNotches_ = 0;
};

}  // namespace eng
