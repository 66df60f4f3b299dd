#include "Engine/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "Engine/AudioDevice.h"
#include "Engine/AudioMixer.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Platform/Services.h"
#include "Engine/Renderer.h"
#include "Engine/Resources.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/TiledPicture.h"
#include "Engine/Time.h"
#include "Engine/UI.h"
#include "Engine/UIDrawList.h"
#include "Engine/PointerEmulation.h"
#include "Engine/WindowTitle.h"

namespace eng {

struct App::Sdl {
    SDL_Window* window = nullptr;
    PointerEmulation pointer;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool background = false;  // what the game was last told
    bool minimized = false;
    bool focused = true;
    bool fullscreen = false;
    SDL_Rect windowed{0, 0, 0, 0};  // the last size and place out of full screen
};

namespace {
// The window's smallest size: the interface still legible, the top bar whole.
constexpr int kMinWindowWidth = 270, kMinWindowHeight = 600;

// Remembered window geometry: "x y w h" on one line.
bool ReadGeometry(const std::string& path, SDL_Rect& r) {
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return false;
    bool ok = std::fscanf(f, "%d %d %d %d", &r.x, &r.y, &r.w, &r.h) == 4;
    std::fclose(f);
    if (!ok) Log::Error("PLATFORM: the remembered window size in " + path + " is unreadable; using the display's");
    return ok;
}

// Whether a window there shows its title bar and a good part of itself on some display.
bool FitsADisplay(const SDL_Rect& r) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect u;
        if (SDL_GetDisplayUsableBounds(i, &u) != 0) continue;
        if (r.w <= u.w && r.h <= u.h && r.x >= u.x && r.y >= u.y && r.x + r.w <= u.x + u.w && r.y + r.h <= u.y + u.h)
            return true;
    }
    return false;
}
}  // namespace

App::App(AppConfig config) : config_(std::move(config)), sdl_(std::make_unique<Sdl>()) {}

App::~App() {
    renderer_.reset();
    AudioDevice::Close();
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
}

namespace {
// glibc gives every thread that allocates its own arena, and each keeps the pages it freed: the
// picture decoders and the layer's stretch threads left megabytes behind at the peak. Two arenas
// (the frame loop's, and one the workers share) hold the peak a few megabytes lower; the workers
// allocate little besides their pictures, so sharing costs them nothing measurable.
void ShareAllocatorArenas() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
#endif
}
}  // namespace

bool App::Init() {
    ShareAllocatorArenas();
    if (config_.headless) {
        // No window and no audio device: pictures and text still work for screenshots.
        Screen::Set(config_.width, config_.height, config_.dpi);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
        if (!TTF_WasInit()) TTF_Init();
        renderer_ = Renderer::Headless(config_.width, config_.height);
        return renderer_ != nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // real fingers arrive as finger events only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("PLATFORM: cannot start the video system: ") + SDL_GetError());
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
    if (!TTF_WasInit()) TTF_Init();
#ifdef __EMSCRIPTEN__
    {
        // The page sizes the canvas; the window takes its size in CSS pixels.
        const int cssW = EM_ASM_INT({ return Module.canvasCssWidth || 0; });
        const int cssH = EM_ASM_INT({ return Module.canvasCssHeight || 0; });
        if (cssW > 0 && cssH > 0) {
            config_.windowWidth = cssW;
            config_.windowHeight = cssH;
        }
    }
#endif
    // The click that gives the window the focus is a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
#ifdef __ANDROID__
    // A resizable window would let SDL's activity turn with the phone: keep the shape asked for.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, config_.windowWidth > config_.windowHeight ? "LandscapeLeft LandscapeRight" : "Portrait");
#endif
    int wx = SDL_WINDOWPOS_CENTERED, wy = SDL_WINDOWPOS_CENTERED, ww = config_.windowWidth, wh = config_.windowHeight;
#ifndef __EMSCRIPTEN__
    ChooseWindowGeometry(wx, wy, ww, wh);
#endif
    sdl_->window = SDL_CreateWindow(config_.title.c_str(), wx, wy, ww, wh, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl_->window) {
        Log::Error(std::string("PLATFORM: cannot open a window: ") + SDL_GetError());
        return false;
    }
#ifndef __EMSCRIPTEN__
    SDL_SetWindowMinimumSize(sdl_->window, kMinWindowWidth, kMinWindowHeight);
    sdl_->windowed = {wx, wy, ww, wh};
    if (!config_.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(config_.iconPath.c_str())) {
            SDL_SetWindowIcon(sdl_->window, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Error("PLATFORM: no window icon: " + std::string(IMG_GetError()));
        }
    }
#endif
    renderer_ = Renderer::ForWindow(sdl_->window, config_.preferAccelerated);
    if (!renderer_) return false;
    // After the renderer: making it may have replaced the platform's window underneath.
    SetUtf8LegacyTitle(sdl_->window, config_.title);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
    Screen::Set(w, h, config_.dpi);
    AudioDevice::Open();  // without one the game plays on silently
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) Application::SetRefreshRate(mode.refresh_rate, 1);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::Set(w, h, ddpi);
    return true;
}

void App::SendBackground(bool background) {
    Input::NoteBackground(background);
    World::BroadcastPause(background);
}

void App::ChooseWindowGeometry(int& x, int& y, int& w, int& h) {
    if (config_.windowSizeGiven) return;
    SDL_Rect remembered;
    if (ReadGeometry(config_.windowStateFile, remembered) && remembered.w >= kMinWindowWidth &&
        remembered.h >= kMinWindowHeight && FitsADisplay(remembered)) {
        x = remembered.x;
        y = remembered.y;
        w = remembered.w;
        h = remembered.h;
        return;
    }
    // A phone's shape (9:20) at most 90% of the usable height (and width) of the display,
    // centred in what the panels and the title bar leave.
    SDL_Rect u;
    if (SDL_GetDisplayUsableBounds(0, &u) != 0 || u.w <= 0 || u.h <= 0) return;
    h = static_cast<int>(u.h * 0.9f);
    w = h * 9 / 20;
    if (w > u.w * 0.9f) {
        w = static_cast<int>(u.w * 0.9f);
        h = w * 20 / 9;
    }
    w = std::max(w, kMinWindowWidth);
    h = std::max(h, kMinWindowHeight);
    x = u.x + (u.w - w) / 2;
    y = u.y + (u.h - h) / 2;
}

void App::RememberWindowGeometry() {
    if (config_.headless || !sdl_->window || config_.windowStateFile.empty() || config_.windowSizeGiven) return;
#ifndef __EMSCRIPTEN__
    if (!sdl_->fullscreen && !sdl_->minimized) {
        SDL_GetWindowPosition(sdl_->window, &sdl_->windowed.x, &sdl_->windowed.y);
        SDL_GetWindowSize(sdl_->window, &sdl_->windowed.w, &sdl_->windowed.h);
    }
    const SDL_Rect& r = sdl_->windowed;
    if (r.w <= 0 || r.h <= 0) return;
    if (std::FILE* f = std::fopen(config_.windowStateFile.c_str(), "w")) {
        std::fprintf(f, "%d %d %d %d\n", r.x, r.y, r.w, r.h);
        std::fclose(f);
    } else {
        Log::Error("PLATFORM: cannot remember the window size in " + config_.windowStateFile);
    }
#endif
}

void App::ToggleFullscreen() {
#ifndef __EMSCRIPTEN__
    if (!sdl_->fullscreen) {
        SDL_GetWindowPosition(sdl_->window, &sdl_->windowed.x, &sdl_->windowed.y);
        SDL_GetWindowSize(sdl_->window, &sdl_->windowed.w, &sdl_->windowed.h);
    }
    sdl_->fullscreen = !sdl_->fullscreen;
    if (SDL_SetWindowFullscreen(sdl_->window, sdl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("PLATFORM: cannot change to full screen: ") + SDL_GetError());
        sdl_->fullscreen = !sdl_->fullscreen;
    }
#endif
}

void App::UpdateBackground() {
    bool background = sdl_->minimized || !sdl_->focused;
    if (background != sdl_->background) SendBackground(sdl_->background = background);
}

void App::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED: sdl_->minimized = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            sdl_->minimized = false;
            renderer_->Invalidate();
            break;
        // Another window taking the focus pauses the game as going to the background does.
        case SDL_WINDOWEVENT_FOCUS_LOST: sdl_->focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: sdl_->focused = true; break;
        case SDL_WINDOWEVENT_EXPOSED: renderer_->Invalidate(); return;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            renderer_->Invalidate();
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
            Screen::Set(w, h, Screen::dpi());
            break;
        }
        default: return;
    }
    UpdateBackground();
}

void App::PumpEvents() {
    if (config_.headless) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND:
                sdl_->minimized = true;
                UpdateBackground();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                sdl_->minimized = false;
                UpdateBackground();
                break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
            // The renderer lost its textures' or the screen's contents: draw everything again.
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: renderer_->Invalidate(); break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) {
                    const SDL_Keycode sym = e.key.keysym.sym;
                    if (sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                        ToggleFullscreen();  // the window's own key, not the game's
                    } else if (sym == SDLK_AC_BACK) {
                        Input::KeyDown(Key::Escape);  // Android's back key
                    } else {
                        const char* name = SDL_GetKeyName(sym);
                        Input::KeyDown(KeyFromName(name ? name : ""));
                    }
                }
                sdl_->pointer.SetCtrl((SDL_GetModState() & KMOD_CTRL) != 0);
                break;
            case SDL_KEYUP: sdl_->pointer.SetCtrl((SDL_GetModState() & KMOD_CTRL) != 0); break;
            default: sdl_->pointer.Handle(e, sdl_->window, renderer_->sdl()); break;
        }
    }
}

void App::Draw() {
    drewThisFrame_ = false;
    presentedThisFrame_ = false;
    if (!renderer_) return;
    if (config_.headless && !(wantsDraw && wantsDraw(Time::frameCount()))) return;
    if (config_.headless) renderer_->Resize(Screen::width(), Screen::height());
    // A frame that would draw the picture on screen again is neither drawn nor presented.
    if (renderer_->DrawFrame()) {
        renderer_->Present();
        presentedThisFrame_ = true;
        ++framesDrawn_;
    }
    drewThisFrame_ = true;
}

void App::Step() {
    PumpEvents();
    // The driver's events for this frame go in before the touches are formed (and may set
    // this frame's time).
    if (beforeFrame) beforeFrame(Time::frameCount() + 1);
    float dt = config_.fixedDeltaTime;
    if (!config_.headless) {
        auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - sdl_->last).count();
        sdl_->last = now;
        dt = std::min(dt, 0.1f);  // a stall (window drag, breakpoint) is not game time
    }
    RunFrame(dt);
    Draw();
    if (afterFrame) afterFrame(Time::frameCount());
}

void App::Run(long maxFrames) {
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame per animation frame, after main has returned.
    maxFrames_ = maxFrames;
    emscripten_set_main_loop_arg([](void* self) { static_cast<App*>(self)->BrowserFrame(); }, this, 0, 1);
    return;
#endif
    while (!Application::quitRequested() && (maxFrames < 0 || Time::frameCount() < maxFrames)) {
        auto frameStart = std::chrono::steady_clock::now();
        Step();
        if (!config_.headless && renderer_ && (!renderer_->vsync() || !presentedThisFrame_)) {
            // Without vsync (or without a present to wait for), keep to the target frame rate (or 60).
            int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            auto budget = std::chrono::duration<double>(1.0 / fps);
            auto spent = std::chrono::steady_clock::now() - frameStart;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
    if (!quitStepsRun_) {
        quitStepsRun_ = true;
        World::BroadcastQuit();
    }
    RememberWindowGeometry();
}

#ifdef __EMSCRIPTEN__
void App::BrowserFrame() {
    if (Application::quitRequested() || (maxFrames_ >= 0 && Time::frameCount() >= maxFrames_)) {
        emscripten_cancel_main_loop();
        if (!quitStepsRun_) {
            quitStepsRun_ = true;
            World::BroadcastQuit();
        }
        return;
    }
    Step();
}
#endif

bool App::SaveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    // A window's back buffer holds no sure picture after a present: it is drawn again (not
    // presented) for the shot. The headless frame keeps what was drawn last.
    const bool window = renderer_->kind() == Renderer::Kind::Window;
    if (!drewThisFrame_ || window) {
        renderer_->Resize(Screen::width(), Screen::height());
        renderer_->DrawFrame(window);
        drewThisFrame_ = true;
    }
    // A screenshot shows the view as it settles: fine tiles still on their way are waited for.
    if (TiledPicture::WaitForRequested()) renderer_->DrawFrame(window);
    renderer_->Settle();
    return renderer_->SavePng(path);
}

void RunFrame(float dt) {
    Time::BeginFrame(dt);
    AudioDevice::Tick(Time::unscaledDeltaTime());
    Input::BeginFrame();
    EventSystem::Process();
    World::RunStarts();
    World::RunUpdates();
    Scheduler::Tick();
    World::RunLateUpdates();
    World::FlushDestroyed();
    const bool switching = SceneManager::hasPendingLoad();
    SceneManager::ProcessPendingLoad();
    // A new scene starts before it is first drawn: never a frame of empty labels and no picture.
    if (switching) World::RunStarts();
}

void ResetEngine() {
    SceneManager::Reset();
    Scheduler::Reset();
    World::Reset();
    Input::Reset();
    EventSystem::Reset();
    UiDrawList::Reset();
    Time::Reset();
    Application::Reset();
    Resources::Reset();
    Services::ResetAll();
    AudioDevice::Reset();
    AudioMixer::Reset();
}

}  // namespace eng
