// The game clock. Frame time = real frame time x time scale; game time advances by it.
// Routines, delayed calls and the game's own timers read this clock, so a time scale of 0
// freezes them. The unscaled clock runs beside it for what must move while the game
// stands (an overlay over a paused level, a paused panel's animation).
#pragma once

namespace eng {

// Which clock a timed thing follows.
enum class TimeKind { Scaled, Unscaled };

class Time {
public:
    static float deltaTime() { return deltaTime_; }          // game seconds this frame
    static float unscaledDeltaTime() { return unscaled_; }   // real seconds this frame
    static double time() { return time_; }                   // game seconds since start
    static double unscaledTime() { return unscaledTime_; }   // real seconds since start
    static double Now(TimeKind k) { return k == TimeKind::Scaled ? time_ : unscaledTime_; }
    static float DeltaTime(TimeKind k) { return k == TimeKind::Scaled ? deltaTime_ : unscaled_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static long frameCount() { return frame_; }

    // Called by the frame loop once per frame, before any step runs.
    static void BeginFrame(float realDelta) {
        ++frame_;
        unscaled_ = realDelta;
        deltaTime_ = realDelta * timeScale_;
        time_ += deltaTime_;
        unscaledTime_ += realDelta;
    }
    static void Reset() {
        deltaTime_ = unscaled_ = 0;
        time_ = unscaledTime_ = 0;
        timeScale_ = 1;
        frame_ = 0;
    }

private:
    static inline float deltaTime_ = 0;
    static inline float unscaled_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long frame_ = 0;
};

}  // namespace eng
