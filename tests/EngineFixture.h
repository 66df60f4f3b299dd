// A clean engine with one empty scene loaded, for the engine's own tests.
#pragma once
#include <gtest/gtest.h>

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
