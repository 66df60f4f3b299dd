/*
 * Ties a placement's banner to its panel's visibility; without a manager nothing is requested or
 * disposed of.
 */
#include "Scripts/Ads/PanelBannerAdControllers.h"

void PanelBannerAdController::OnEnable() {
    if (canShowAd)
        if (AdsManager* ads = AdsManager::instance()) ads->RequestBannerAd(placement_);
    canShowAd = true;
}

void PanelBannerAdController::OnDisable() { TakeBannerDown(); }

// Harmless after OnDisable: the handle is already cleared.
void PanelBannerAdController::OnDestroy() { TakeBannerDown(); }

void PanelBannerAdController::TakeBannerDown() {
    if (AdsManager* ads = AdsManager::instance()) ads->DisposeBannerAd(placement_);
}
