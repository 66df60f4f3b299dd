// The ad service on a desktop: a simulation a person can play with, drawn over the game.
// A reward video is a few seconds of animated placeholder filling the screen, with its
// countdown, a skip control and a close button once it has played, and a repeat offer after
// it where the mode asks for one; a banner is a strip at the place the game gives, with a
// close button and a dislike menu. Loads answer after a short delay. While a video covers
// the game the game's clock stands, as a phone's game does under the ad's own screen.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Platform/AdService.h"
#include "Engine/Platform/SimulationKit.h"

namespace eng {

// How the simulated viewer and network behave.
enum class AdSimMode {
    Reward,   // loads, plays to the end, the reward arrives, closes
    Skip,     // the viewer skips the video before its reward
    Fail,     // every load fails with an error code and message
    Invalid,  // the video plays, but its reward arrives with the valid flag false
    Again,    // as Reward, then the repeat offer; a person picks, a headless run accepts
};
bool ParseAdSimMode(const std::string& name, AdSimMode& out);
std::string AdSimModeNames();  // "reward, skip, ..."

struct DesktopAdConfig {
    AdSimMode mode = AdSimMode::Reward;
    bool closesByItself = false;  // headless: a played video closes itself, an offer is taken
    // Real seconds.
    float loadDelay = 0.5f;
    float videoLength = 3;
    float skipAfter = 1;     // when the skip control appears, and when Skip mode uses it
    float offerPatience = 1;  // how long a headless repeat offer waits before it is taken
    static constexpr int kNoFillCode = 20001;
};

class DesktopAdService : public ads::AdService, public ads::AdLoader, public std::enable_shared_from_this<DesktopAdService> {
public:
    explicit DesktopAdService(DesktopAdConfig config);
    ~DesktopAdService() override;

    void Init(const ads::SdkConfig& config) override;
    void Start(std::function<void(bool, const std::string&)> done) override;
    bool IsSdkReady() const override { return ready_; }
    std::shared_ptr<ads::AdLoader> CreateAdLoader() override { return shared_from_this(); }
    void LoadRewardVideo(const ads::AdSlot& slot, std::shared_ptr<ads::RewardVideoLoadListener> l,
                         ads::CallbackThread t) override;
    void LoadExpressBanner(const ads::AdSlot& slot, std::shared_ptr<ads::ExpressBannerLoadListener> l,
                           ads::CallbackThread t) override;

    // Advances the simulation (called every frame by its host object with the real frame time).
    void Tick(float seconds);
    const DesktopAdConfig& config() const { return config_; }

    class Video;
    class Banner;
    // Called by the ads themselves.
    void Enqueue(std::shared_ptr<Video> video);
    void ShowBanner(const std::shared_ptr<Banner>& banner, int x, int y);

private:
    enum class Phase { Playing, Ended, Offer, Repeat, RepeatEnded };

    void After(float seconds, std::function<void()> fn);
    GameObject* Host();
    void StartVideo(std::shared_ptr<Video> video);
    void TickVideo(float seconds);
    void EndOfVideo();
    void SkipVideo();
    void OfferRepeat();
    void AcceptRepeat();
    void DeclineRepeat();
    void CloseVideo();
    void BuildOverlay();
    void RefreshOverlay();
    std::function<void()> Guarded(void (DesktopAdService::*step)());
    void ClickDownload(std::shared_ptr<ads::AppDownloadListener> listener, GameObject* label);

    DesktopAdConfig config_;
    bool initialized_ = false;
    bool ready_ = false;
    sim::Timers timers_;
    Ref<GameObject> host_;
    float clock_ = 0;  // real seconds of the simulation, for animations

    std::deque<std::shared_ptr<Video>> queue_;
    std::shared_ptr<Video> current_;
    Phase phase_ = Phase::Playing;
    float elapsed_ = 0;
    float offerWaited_ = 0;
    float timeScaleUnderVideo_ = 1;
    Ref<GameObject> overlay_;
    std::vector<std::weak_ptr<Banner>> banners_;
};

}  // namespace eng
