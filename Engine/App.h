// The frame loop and the platform under it: an SDL window with mouse, touch and keys, or
// a headless run in which every frame lasts a fixed time.
//
// One frame: platform events -> clock -> touches and keys -> UI presses and clicks ->
// start steps -> frame steps -> routines and delayed calls -> late steps -> destruction ->
// scene switch -> drawing.
#pragma once
#include <functional>
#include <memory>
#include <string>

struct SDL_WindowEvent;

namespace eng {

class Renderer;

struct AppConfig {
    bool headless = false;
    float fixedDeltaTime = 1.0f / 60.0f;  // headless frame time
    int width = 1080, height = 2400;      // headless screen; window: see windowWidth/Height
    int windowWidth = 540, windowHeight = 1200;
    float dpi = 480;
    bool preferAccelerated = true;
    std::string title;  // the window title: the game's display name
    // Window: windowWidth/Height were asked for (else the size comes from the display, or the
    // remembered one), the file that remembers the size and place, and the icon picture.
    bool windowSizeGiven = false;
    std::string windowStateFile;
    std::string iconPath;
};

class App {
public:
    explicit App(AppConfig config);
    ~App();
    [[nodiscard]] bool Init();

    // Hooks for the driver: before a frame's input is turned into touches, and after the
    // frame has run (and been drawn when `wantsDraw` said so).
    std::function<void(long frame)> beforeFrame;
    std::function<void(long frame)> afterFrame;
    std::function<bool(long frame)> wantsDraw;  // headless: draw this frame?

    // Runs frames until quit or `maxFrames` (negative: no limit); then the quit steps.
    void Run(long maxFrames);
    // Runs exactly one frame (tests).
    void Step();
    [[nodiscard]] bool SaveScreenshot(const std::string& path);
    Renderer* renderer() { return renderer_.get(); }
    // Frames that drew a new picture (and presented it, in a window) so far: a frame that
    // would show what is already on screen draws nothing.
    long framesDrawn() const { return framesDrawn_; }
    const AppConfig& config() const { return config_; }
    // Headless: every frame from the next one on lasts `seconds`.
    void SetFixedDeltaTime(float seconds) { config_.fixedDeltaTime = seconds; }

    // The app goes to the background / comes back (platform event or driver).
    static void SendBackground(bool background);

private:
    void PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void ChooseWindowGeometry(int& x, int& y, int& w, int& h);
    void RememberWindowGeometry();
    void ToggleFullscreen();
    // Minimised or without the focus: the game is in the background as on a phone.
    void UpdateBackground();
    void Draw();
    AppConfig config_;
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<Renderer> renderer_;
    bool drewThisFrame_ = false;      // the frame buffer holds this frame
    bool presentedThisFrame_ = false;  // and it went to the screen (it changed)
    long framesDrawn_ = 0;
    bool quitStepsRun_ = false;
#ifdef __EMSCRIPTEN__
    void BrowserFrame();
    long maxFrames_ = -1;
#endif
};

// One frame of the world without drawing: clock, touches and keys, UI clicks, start steps,
// frame steps, routines and delayed calls, late steps, destruction, scene switch.
void RunFrame(float dt);

// Resets every engine service (tests call this between cases).
void ResetEngine();

}  // namespace eng
