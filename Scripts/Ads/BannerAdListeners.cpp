/*
 * Brings a banner request to its end: either outcome reports the load as over to the manager, and
 * a loaded banner goes into its placement's handle and is then shown. The other callbacks only
 * write log lines, except a choice in the dislike menu, which takes banners down. Callbacks that
 * need the manager look it up anew and do without it when there is none.
 */
#include "Scripts/Ads/BannerAdListeners.h"

#include <sstream>

#include "Engine/Log.h"

using eng::Log;

void ExpressBannerAdListener::OnLoadError(int code, const std::string& message) {
    if (auto* ads = AdsManager::instance()) ads->EndLoad(loadId_);
    Log::Info("Error!" + std::to_string(code) + "\n" + message);
}

void ExpressBannerAdListener::OnExpressBannerLoaded(std::shared_ptr<eng::ads::ExpressBanner> ad) {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->EndLoad(loadId_);
        // A null handle means a type outside the enumeration: the ad is neither stored nor shown,
        // though its load has ended.
        if (BannerAdHandle* handle = ads->BannerHandleFor(bannerAdType)) {
            *handle = std::move(ad);
            // Passes the stored handle because the move has left `ad` empty.
            ads->ShowBannerAd(*handle);
        }
    }
    Log::Info("Banner ad loaded!");
}

void ExpressBannerInteractionListener::OnClicked() { Log::Info("Ad clicked!"); }
void ExpressBannerInteractionListener::OnShown() { Log::Info("Showing ad!"); }
void ExpressBannerInteractionListener::OnClosed() { Log::Info("Ad closed!"); }
void ExpressBannerInteractionListener::OnRemoved() { Log::Info("Ad removed!"); }
void ExpressBannerInteractionListener::OnRenderFailed(int code, const std::string& message) {
    Log::Error("Ad view render error!\n" + std::to_string(code) + "\n" + message);
}
void ExpressBannerInteractionListener::OnRendered(float width, float height) {
    std::ostringstream s;
    s << "Succeeded rendering ad view!\nwidth: " << width << ", height: " << height;
    Log::Info(s.str());
}

void ExpressAdDislikeCallback::OnShown() { Log::Info("Banner Dislike OnShow"); }
void ExpressAdDislikeCallback::OnCancelled() { Log::Info("Banner Dislike OnCancel"); }

void ExpressAdDislikeCallback::OnSelected(int position, const std::string& content, bool enforce) {
    Log::Info("Banner Dislike OnSelect\nposition: " + std::to_string(position) + "\ncontent: " + content +
              "\nenforce: " + (enforce ? "True" : "False"));
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    // The callback is not told which banner was disliked, so it goes through all three placements.
    for (BannerAdType type : {BannerAdType::bannerAd_MainMenuSettingsPanel, BannerAdType::bannerAd_MainMenuStaminaPanel,
                              BannerAdType::bannerAd_InGamePausePanel})
        ads->DisposeBannerAd(type);
}
