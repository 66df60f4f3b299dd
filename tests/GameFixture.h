// A headless game for behaviour tests: fixed frame time, injected touches and keys, the log captured.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Platform/FakeAdService.h"
#include "Engine/Resources.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UI.h"
#include "Scenes/Scenes.h"
#include "Scripts/GameManager.h"
#include "Scripts/GamePaths.h"
#include "Scripts/Random.h"
#include "Engine/Platform/Vibrator.h"
#include "tests/FakeServices.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ResetEngine();
        eng::Log::SetConsoleEnabled(false);
        eng::Resources::SetContentRoot(HIDDENCATS_CONTENT_DIR);
        Random::Seed(7);
        // Every test starts without save files, in a folder of its own.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  ("hiddencats-game-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dataDir);
        GamePaths::dataDir = dataDir.string();
        // No test reaches the network or a device: a time source that never answers, a
        // vibrator that records.
        httpFake = SilentHttp();
        http = std::make_shared<eng::ScopedService<eng::HttpClient>>(httpFake);
        vibrator = std::make_shared<eng::RecordingVibrator>();
        vibratorSlot = std::make_shared<eng::ScopedService<eng::Vibrator>>(vibrator);
        eng::AppConfig config;
        config.headless = true;
        config.width = 1080;
        config.height = 2400;
        app = std::make_unique<eng::App>(config);
        ASSERT_TRUE(app->Init());
        scenes::RegisterAll();
        log = std::make_unique<eng::ScopedLogCapture>();
        ads = std::make_shared<eng::ads::FakeAdService>();
        adsSlot = std::make_shared<eng::ScopedService<eng::ads::AdService>>(ads);
    }
    void TearDown() override {
        log.reset();
        eng::ResetEngine();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        GamePaths::dataDir.clear();
        vibratorSlot.reset();
        http.reset();
        adsSlot.reset();
    }

    // The engine reset as between two runs of the app (every service back to its default),
    // with the test's stand-ins installed again.
    void ResetEngineKeepingFakes() {
        eng::ResetEngine();
        eng::Services::Install<eng::HttpClient>(httpFake);
        eng::Services::Install<eng::Vibrator>(vibrator);
        eng::Services::Install<eng::ads::AdService>(ads);
        scenes::RegisterAll();
    }

    // The start-up scene with its load, then optionally another scene, as --start-scene does.
    GameManager& Boot() {
        EXPECT_TRUE(eng::SceneManager::LoadSceneImmediately(scenes::kStartup));
        eng::World::RunStarts();
        // Tests choose the next scene themselves.
        if (auto* flow = Find("StartupFlow")) flow->SetActive(false);
        return *GameManager::instance();
    }
    void Load(const std::string& scene) { EXPECT_TRUE(eng::SceneManager::LoadSceneImmediately(scene)) << scene; }
    GameManager& StartLevel(int chapter, int level) {
        GameManager& gm = Boot();
        gm.currentlySelectedChapterNumber = chapter;
        gm.currentlySelectedLevelNumber = level;
        Load("Level");
        return gm;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }
    // A finger down this frame and up the next, like the driver's tap.
    void Tap(eng::Vec2 p) {
        eng::Input::PointerDown(0, p);
        Frames(1);
        eng::Input::PointerUp(0, p);
        Frames(1);
    }
    eng::Vec2 ScreenOfWorld(eng::Vec3 w) { return eng::Camera::main()->WorldToScreenPoint(w); }
    eng::Vec2 CentreOf(const std::string& name) {
        eng::GameObject* obj = Find(name);
        EXPECT_NE(obj, nullptr) << name;
        if (!obj) return {};
        if (auto* rt = obj->GetComponent<eng::RectTransform>()) return rt->screenRect().center();
        return ScreenOfWorld(obj->position());
    }
    static eng::GameObject* Find(const std::string& name) {
        for (eng::Scene* s : eng::SceneManager::loadedScenes())
            for (auto& root : s->roots()) {
                if (root->name == name) return root.get();
                if (auto* f = root->FindDeep(name)) return f;
            }
        return nullptr;
    }
    bool Logged(const std::string& text) const { return log->Contains(text); }
    // The last reward video asked of the ad service was for this reward and slot code.
    bool AskedForVideo(const std::string& rewardName, const std::string& slotCode) const {
        if (ads->rewardRequests.empty()) return false;
        const auto& slot = ads->rewardRequests.back().slot;
        return slot.rewardName == rewardName && slot.codeId == slotCode;
    }
    bool LoggedError(const std::string& text) const { return log->ContainsError(text); }

    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::ScopedLogCapture> log;
    std::filesystem::path dataDir;
    std::shared_ptr<eng::ads::FakeAdService> ads;  // the ad service the game talks to
    std::shared_ptr<eng::ScopedService<eng::ads::AdService>> adsSlot;
    std::shared_ptr<eng::HttpClient> httpFake;
    std::shared_ptr<eng::ScopedService<eng::HttpClient>> http;
    std::shared_ptr<eng::RecordingVibrator> vibrator;
    std::shared_ptr<eng::ScopedService<eng::Vibrator>> vibratorSlot;
};
