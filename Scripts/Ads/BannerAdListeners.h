// The receivers of the ad service's banner callbacks: one new object per request or per shown banner.
#pragma once
#include "Scripts/Ads/AdsManager.h"

// The outcome of one banner request.
class ExpressBannerAdListener : public eng::ads::ExpressBannerLoadListener {
public:
    ExpressBannerAdListener(BannerAdType _bannerAdType, int loadId) : bannerAdType(_bannerAdType), loadId_(loadId) {}
    BannerAdType bannerAdType;

    void OnLoadError(int code, const std::string& message) override;
    void OnExpressBannerLoaded(std::shared_ptr<eng::ads::ExpressBanner> ad) override;

private:
    int loadId_;
};

// The events of a shown banner: one log line each.
class ExpressBannerInteractionListener : public eng::ads::ExpressInteractionListener {
public:
    void OnClicked() override;
    void OnShown() override;
    void OnClosed() override;
    void OnRemoved() override;
    void OnRenderFailed(int code, const std::string& message) override;
    void OnRendered(float width, float height) override;
};

// The player's use of a banner's dislike menu: a choice removes every banner that is up.
class ExpressAdDislikeCallback : public eng::ads::DislikeListener {
public:
    void OnShown() override;
    void OnCancelled() override;
    void OnSelected(int position, const std::string& content, bool enforce) override;
};
