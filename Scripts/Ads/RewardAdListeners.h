// The receivers of the ad service's reward-video callbacks: one new object per request or per
// shown video, never reused.
#pragma once
#include "Scripts/Ads/AdsManager.h"

// The outcome of one load request.
class RewardVideoAdListener : public eng::ads::RewardVideoLoadListener {
public:
    RewardVideoAdListener(RewardAdType _adType, int loadId) : adType(_adType), loadId_(loadId) {}
    RewardAdType adType;

    void OnLoadError(int code, const std::string& message) override;
    void OnRewardVideoLoaded(std::shared_ptr<eng::ads::RewardVideo> ad) override;
    void OnRewardVideoCached() override;
    void OnRewardVideoCached(std::shared_ptr<eng::ads::RewardVideo> ad) override;

private:
    int loadId_;
};

// The log line of each event of a shown video.
class RewardVideoEventLog : public eng::ads::RewardVideoInteractionListener {
public:
    void OnShown() override;
    void OnVideoBarClicked() override;
    void OnClosed() override;
    void OnVideoCompleted() override;
    void OnVideoSkipped() override;
    void OnVideoError() override;
    void OnRewardArrived(bool valid, const eng::ads::RewardInfo& info) override;
};

// The events of one shown video; grants its placement's reward once and runs its closing steps.
class RewardAdInteractionListener : public RewardVideoEventLog {
public:
    explicit RewardAdInteractionListener(RewardAdType _adType) : adType(_adType) {}
    RewardAdType adType;
    bool hasGotReward = false;

    void OnShown() override;
    void OnClosed() override;
    void OnRewardArrived(bool valid, const eng::ads::RewardInfo& info) override;

private:
    void Grant();
    void ClosingStepAfterReward();
    bool shown_ = false;
    bool closed_ = false;
};

// The events of a repeat video: logged only, it grants nothing.
class RewardAgainAdInteractionListener : public RewardVideoEventLog {};

// Answers whether a repeat video may be offered: always yes.
class RewardAdPlayAgainController : public eng::ads::PlayAgainController {
public:
    void GetPlayAgainCondition(int nextPlayAgainCount,
                               const std::function<void(const eng::ads::PlayAgainAnswer&)>& answer) override;
};
