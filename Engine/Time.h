// The game clock. Frame time = real frame time x time scale; game time advances by it.
// Routines, delayed calls and the game's own timers all read this clock, so a time
// scale of 0 freezes them.
#pragma once

namespace eng {

class Time {
public:
    static float deltaTime() { return deltaTime_; }          // game seconds this frame
    static float unscaledDeltaTime() { return unscaled_; }   // real seconds this frame
    static double time() { return time_; }                   // game seconds since start
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static long frameCount() { return frame_; }

    // Called by the frame loop once per frame, before any step runs.
    static void BeginFrame(float realDelta) {
        ++frame_;
        unscaled_ = realDelta;
        deltaTime_ = realDelta * timeScale_;
        time_ += deltaTime_;
    }
    static void Reset() {
        deltaTime_ = unscaled_ = 0;
        time_ = 0;
        timeScale_ = 1;
        frame_ = 0;
    }

private:
    static inline float deltaTime_ = 0;
    static inline float unscaled_ = 0;
    static inline double time_ = 0;
    static inline float timeScale_ = 1;
    static inline long frame_ = 0;
};

}  // namespace eng
