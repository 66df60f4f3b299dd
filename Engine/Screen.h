// The screen the game draws to: size in pixels and density.
#pragma once

namespace eng {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static void Set(int w, int h, float dpi) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
        dpi_ = dpi > 0 ? dpi : 160;
    }
    // Pixels at the top of the screen that the system draws over (status bar, camera cut-out),
    // as the platform reports them; 0 where it reports none (desktop windows).
    static int safeInsetTop() { return safeInsetTop_; }
    static void SetSafeInsetTop(int pixels) { safeInsetTop_ = pixels > 0 ? pixels : 0; }

private:
    static inline int width_ = 1080;
    static inline int height_ = 2400;
    static inline float dpi_ = 480;
    static inline int safeInsetTop_ = 0;
};

// App-level facts and requests: frame rate, quitting.
class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Refresh rate of the display as a ratio, as the platform reports it.
    static int refreshRateNumerator() { return refreshNum_; }
    static int refreshRateDenominator() { return refreshDen_; }
    static void SetRefreshRate(int num, int den) {
        refreshNum_ = num;
        refreshDen_ = den > 0 ? den : 1;
    }
    // Played with a mouse and its wheel (desktop builds), not with fingers alone (phones).
    static bool hasMouse() { return hasMouse_; }
    static void SetHasMouse(bool m) { hasMouse_ = m; }
    // The development shortcuts (pass a level, +60 s, tools, skip a step). The driver turns them
    // off for a desktop window run that is not a development run: there P is the pause key.
    static bool developmentKeys() { return developmentKeys_; }
    static void SetDevelopmentKeys(bool on) { developmentKeys_ = on; }
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void Reset() {
        quitRequested_ = false;
        targetFrameRate_ = -1;
        developmentKeys_ = true;
    }

private:
    static inline int targetFrameRate_ = -1;
    static inline int refreshNum_ = 60;
    static inline int refreshDen_ = 1;
    static inline bool quitRequested_ = false;
    static inline bool developmentKeys_ = true;
#ifdef __ANDROID__
    static inline bool hasMouse_ = false;
#else
    static inline bool hasMouse_ = true;
#endif
};

}  // namespace eng
