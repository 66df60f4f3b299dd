// A scripted ad service for tests: it records every call and delivers callbacks only when the
// test says so, in any order the test chooses.
//
//   auto fake = std::make_shared<FakeAdService>();
//   eng::Services::Install<eng::ads::AdService>(fake);
//   ... the game requests a video ...
//   auto video = fake->DeliverRewardVideo(0);   // the first request loads
//   video->Show(); video->Reward(true); video->Close();  // or any other order
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Platform/AdService.h"
#include "Engine/Platform/Services.h"

namespace eng::ads {

class FakeRewardVideo : public RewardVideo {
public:
    std::shared_ptr<RewardVideoInteractionListener> interaction, repeatInteraction;
    std::shared_ptr<AppDownloadListener> download;
    std::shared_ptr<PlayAgainController> playAgain;
    std::vector<CallbackThread> listenerThreads;  // one per attached listener, in attach order
    int showCount = 0;
    bool isDisposed = false;
    std::string description = "FakeRewardVideo";

    void SetInteractionListener(std::shared_ptr<RewardVideoInteractionListener> l, CallbackThread t) override;
    void SetRepeatInteractionListener(std::shared_ptr<RewardVideoInteractionListener> l, CallbackThread t) override;
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> l, CallbackThread t) override;
    void SetPlayAgainController(std::shared_ptr<PlayAgainController> c, CallbackThread t) override;
    void Show() override { ++showCount; }
    void Dispose() override { isDisposed = true; }
    bool disposed() const override { return isDisposed; }
    std::string Describe() const override { return description; }

    // Scripting the shown video (each does nothing when no listener is attached).
    void Shown();
    void BarClicked();
    void Completed();
    void Skipped();
    void Errored();
    void Reward(bool valid, int rewardType = 0);
    void Close();
    // The repeat-video question; returns the answer, or none when none came.
    std::optional<PlayAgainAnswer> AskPlayAgain(int nextCount, bool withCallback = true);
};

class FakeExpressBanner : public ExpressBanner {
public:
    std::shared_ptr<ExpressInteractionListener> interaction;
    std::shared_ptr<DislikeListener> dislike;
    std::shared_ptr<AppDownloadListener> download;
    CallbackThread downloadThread = CallbackThread::Any;
    int slideIntervalMs = 0;
    std::optional<ScreenArea> area;  // set by Show
    int showCount = 0;
    bool isDisposed = false;

    void SetSlideIntervalTime(int ms) override { slideIntervalMs = ms; }
    void SetInteractionListener(std::shared_ptr<ExpressInteractionListener> l) override { interaction = std::move(l); }
    void SetDislikeListener(std::shared_ptr<DislikeListener> l) override { dislike = std::move(l); }
    void SetDownloadListener(std::shared_ptr<AppDownloadListener> l, CallbackThread t) override {
        download = std::move(l);
        downloadThread = t;
    }
    void Show(int x, int y) override;
    void Dispose() override {
        isDisposed = true;
        area.reset();
    }
    bool disposed() const override { return isDisposed; }
    std::optional<ScreenArea> shownArea() const override { return area; }
    ScreenArea size{0, 0, 1080, 300};  // the pixel size it is drawn at
};

class FakeAdService : public AdService, public AdLoader, public std::enable_shared_from_this<FakeAdService> {
public:
    struct RewardRequest {
        AdSlot slot;
        std::shared_ptr<RewardVideoLoadListener> listener;
        CallbackThread thread;
    };
    struct BannerRequest {
        AdSlot slot;
        std::shared_ptr<ExpressBannerLoadListener> listener;
        CallbackThread thread;
    };

    std::vector<SdkConfig> inits;
    std::vector<std::function<void(bool, const std::string&)>> starts;
    bool ready = false;
    int loadersCreated = 0;
    std::vector<RewardRequest> rewardRequests;
    std::vector<BannerRequest> bannerRequests;

    void Init(const SdkConfig& config) override { inits.push_back(config); }
    void Start(std::function<void(bool, const std::string&)> done) override { starts.push_back(std::move(done)); }
    bool IsSdkReady() const override { return ready; }
    std::shared_ptr<AdLoader> CreateAdLoader() override {
        ++loadersCreated;
        return shared_from_this();
    }
    void LoadRewardVideo(const AdSlot& slot, std::shared_ptr<RewardVideoLoadListener> l, CallbackThread t) override {
        rewardRequests.push_back({slot, std::move(l), t});
    }
    void LoadExpressBanner(const AdSlot& slot, std::shared_ptr<ExpressBannerLoadListener> l, CallbackThread t) override {
        bannerRequests.push_back({slot, std::move(l), t});
    }

    // Scripting the requests by their index.
    void FinishStart(bool success, const std::string& message);
    std::shared_ptr<FakeRewardVideo> DeliverRewardVideo(size_t request);
    void FailRewardVideo(size_t request, int code, const std::string& message);
    std::shared_ptr<FakeExpressBanner> DeliverBanner(size_t request);
    void FailBanner(size_t request, int code, const std::string& message);
};

}  // namespace eng::ads
