// A clean engine with one empty scene loaded, for the engine's own tests.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "Engine/App.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/TextRenderer.h"

// A headless app of the given screen size.
inline eng::AppConfig Headless(int width, int height) {
    eng::AppConfig cfg;
    cfg.headless = true;
    cfg.width = width;
    cfg.height = height;
    return cfg;
}

// A screenshot (or any picture file) as RGBA32 pixels; none, with a failure, when it cannot be read.
// The caller frees it.
inline SDL_Surface* LoadRgba(const std::string& path) {
    SDL_Surface* img = IMG_Load(path.c_str());
    if (!img) {
        ADD_FAILURE() << "cannot read " << path << ": " << IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(img);
    if (!rgba) ADD_FAILURE() << "cannot convert " << path << ": " << SDL_GetError();
    return rgba;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ResetEngine();
        eng::Log::SetConsoleEnabled(false);
        eng::Screen::Set(1080, 2400, 480);
        eng::TextRenderer::SetFont({"Noto Sans CJK SC", "zh-cn", "", ""});
        eng::SceneManager::Register("Empty", [](eng::Scene&) {});
        ASSERT_TRUE(eng::SceneManager::LoadSceneImmediately("Empty"));
    }
    void TearDown() override {
        eng::ResetEngine();
        eng::Screen::Set(1080, 2400, 480);
    }
};
