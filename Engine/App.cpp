#include "Engine/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <thread>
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
#include "Engine/Time.h"
#include "Engine/UI.h"
#include "Engine/PointerEmulation.h"

namespace eng {

struct App::Sdl {
    SDL_Window* window = nullptr;
    PointerEmulation pointer;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool background = false;
};

App::App(AppConfig config) : config_(std::move(config)), sdl_(std::make_unique<Sdl>()) {}

App::~App() {
    renderer_.reset();
    AudioDevice::Close();
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
}

bool App::Init() {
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
    sdl_->window = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    config_.windowWidth, config_.windowHeight,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl_->window) {
        Log::Error(std::string("PLATFORM: cannot open a window: ") + SDL_GetError());
        return false;
    }
    renderer_ = Renderer::ForWindow(sdl_->window, config_.preferAccelerated);
    if (!renderer_) return false;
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

void App::SendBackground(bool background) { World::BroadcastPause(background); }

void App::PumpEvents() {
    if (config_.headless) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!sdl_->background) SendBackground(sdl_->background = true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (sdl_->background) SendBackground(sdl_->background = false);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !sdl_->background)
                    SendBackground(sdl_->background = true);
                else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                         sdl_->background)
                    SendBackground(sdl_->background = false);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(renderer_->sdl(), &w, &h);
                    Screen::Set(w, h, Screen::dpi());
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) {
                    const char* name = SDL_GetKeyName(e.key.keysym.sym);
                    Input::KeyDown(KeyFromName(name ? name : ""));
                }
                sdl_->pointer.SetCtrl((SDL_GetModState() & KMOD_CTRL) != 0);
                break;
            case SDL_KEYUP: sdl_->pointer.SetCtrl((SDL_GetModState() & KMOD_CTRL) != 0); break;
            default: sdl_->pointer.Handle(e, sdl_->window, renderer_->sdl()); break;
        }
    }
    sdl_->pointer.EndOfEvents();
}

void App::Draw() {
    drewThisFrame_ = false;
    if (!renderer_) return;
    if (config_.headless && !(wantsDraw && wantsDraw(Time::frameCount()))) return;
    if (config_.headless) renderer_->Resize(Screen::width(), Screen::height());
    renderer_->DrawFrame();
    renderer_->Present();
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
        if (!config_.headless && renderer_ && !renderer_->vsync()) {
            // Without vsync, keep to the target frame rate (or 60).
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
    if (!drewThisFrame_) {
        renderer_->Resize(Screen::width(), Screen::height());
        renderer_->DrawFrame();
        drewThisFrame_ = true;
    }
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
    Time::Reset();
    Application::Reset();
    Resources::Reset();
    Services::ResetAll();
    AudioDevice::Reset();
    AudioMixer::Reset();
}

}  // namespace eng
