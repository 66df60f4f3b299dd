/*
 * Translates SDL mouse, wheel, trackpad and touch events into pointer and wheel calls on Input, in
 * output pixels with y counted up from the bottom. A mouse press starts either a one-finger drag
 * or a two-finger pinch, never both, and the flag it sets decides what later motion and release
 * events send. Touches keep the id given at press until they lift.
 */
#include "Engine/PointerEmulation.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/Input.h"
#include "Engine/Screen.h"

namespace eng {

Vec2 PointerEmulation::ToScreen(int x, int y, SDL_Window* window, SDL_Renderer* renderer) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    // Scales window units to output pixels: an 800x600 window with 1600x1200 output turns (100,
    // 50) into (200, 1100). A window side of 0 uses scale 1, which avoids dividing by zero.
    float sx = ww > 0 ? static_cast<float>(ow) / ww : 1, sy = wh > 0 ? static_cast<float>(oh) / wh : 1;
    return {x * sx, static_cast<float>(oh) - y * sy};
}

void PointerEmulation::Handle(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // SDL also synthesizes mouse events from touches; the finger cases below handle those,
            // so taking them here would count a touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            Vec2 p = ToScreen(e.button.x, e.button.y, window, renderer);
            // A second button pressed during a drag is ignored, so the finger ids in use are not
            // pressed again.
            if (leftDown_ || pinchDrag_) return;
            if (e.button.button == SDL_BUTTON_RIGHT || (e.button.button == SDL_BUTTON_LEFT && ctrl_)) {
                pinchDrag_ = true;
                pinchCentre_ = p;
                Vec2 a, b;
                PinchFingers(p, a, b);
                Input::PointerDown(kMouseFinger, a);
                Input::PointerDown(kMirrorFinger, b);
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                leftDown_ = true;
                Input::PointerDown(kMouseFinger, p);
            }
            lastMouse_ = p;
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Vec2 p = ToScreen(e.motion.x, e.motion.y, window, renderer);
            lastMouse_ = p;
            if (leftDown_) Input::PointerMove(kMouseFinger, p);
            if (pinchDrag_) {
                Vec2 a, b;
                PinchFingers(p, a, b);
                Input::PointerMove(kMouseFinger, a);
                Input::PointerMove(kMirrorFinger, b);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            Vec2 p = ToScreen(e.button.x, e.button.y, window, renderer);
            // Ctrl is not consulted here, so letting go of it mid-drag leaves the pinch running
            // until a left or right button is released.
            if (pinchDrag_ && (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_LEFT)) {
                pinchDrag_ = false;
                Vec2 a, b;
                PinchFingers(p, a, b);
                Input::PointerUp(kMouseFinger, a);
                Input::PointerUp(kMirrorFinger, b);
            } else if (leftDown_ && e.button.button == SDL_BUTTON_LEFT) {
                leftDown_ = false;
                Input::PointerUp(kMouseFinger, p);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || leftDown_ || pinchDrag_) return;
            // preciseY carries fractions of a notch; the whole count is used when it is 0.
            float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Input::Wheel(lastMouse_, notches);
            break;
        }
        // A distance change of 0.05 gives 0.05 * 12 = 0.6 notches. The check for tracked fingers
        // keeps one pinch from acting both as touches and as a wheel.
        case SDL_MULTIGESTURE:
            // Trackpad pinch (reported with real finger events on most devices; this is the fallback).
            if (e.mgesture.numFingers == 2 && e.mgesture.dDist != 0 && fingers_.empty())
                Input::Wheel(lastMouse_, e.mgesture.dDist * kTrackpadNotches);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives touch positions as fractions from the top left, so y = 0.25 on a screen
            // 1000 high becomes 750.
            Vec2 p{e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height()};
            long long key = static_cast<long long>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                int id = 10;
                // Rescans after every clash until a full pass finds the id free: with 10 and 12
                // held, a new finger gets 11.
                for (bool taken = true; taken;) {
                    taken = false;
                    for (auto& [k, v] : fingers_)
                        if (v == id) {
                            taken = true;
                            ++id;
                        }
                }
                fingers_[key] = id;
                Input::PointerDown(id, p);
            } else {
                auto it = fingers_.find(key);
                // Motion or release of a finger whose press was not recorded is dropped.
                if (it == fingers_.end()) return;
                if (e.type == SDL_FINGERMOTION) {
                    Input::PointerMove(it->second, p);
                } else {
                    Input::PointerUp(it->second, p);
                    fingers_.erase(it);
                }
            }
            break;
        }
        default: break;
    }
}

void PointerEmulation::PinchFingers(Vec2 p, Vec2& a, Vec2& b) const {
    // With the pointer at the press point the gap is 400, 200 to each side. Moving 100 right makes
    // it 500; moving 390 left would make it 10, so it is held at 20 and the fingers never meet or
    // cross.
    float gap = std::max(kPinchMinGap, kPinchStartGap + (p.x - pinchCentre_.x) + (p.y - pinchCentre_.y));
    a = {pinchCentre_.x - gap * 0.5f, pinchCentre_.y};
    b = {pinchCentre_.x + gap * 0.5f, pinchCentre_.y};
}

}  // namespace eng
