/*
 * Keeps one AdsManager registered across scene changes and writes each reward video request to the
 * log. Nothing is reported back to the caller, so a request by itself grants no reward.
 */
#include "Scripts/Ads/AdsManager.h"

#include "Scripts/SingleInstance.h"

#include "Engine/Log.h"
#include "Engine/Scene.h"

const char* RewardAdTypeName(RewardAdType type) {
    // There is no default case, so a compiler can warn when a new placement is added without a
    // name here.
    switch (type) {
        case RewardAdType::rewardAd_MainMenuStamina: return "rewardAd_MainMenuStamina";
        case RewardAdType::rewardAd_MainMenu_ToolsPackage: return "rewardAd_MainMenu_ToolsPackage";
        case RewardAdType::rewardAd_MainMenuMagnifier: return "rewardAd_MainMenuMagnifier";
        case RewardAdType::rewardAd_MainMenuHourglass: return "rewardAd_MainMenuHourglass";
        case RewardAdType::rewardAd_CountdownPlus60s: return "rewardAd_CountdownPlus60s";
        case RewardAdType::rewardAd_InGameMagnifier: return "rewardAd_InGameMagnifier";
        case RewardAdType::rewardAd_InGameHourglass: return "rewardAd_InGameHourglass";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

void AdsManager::Awake() { ClaimInstance(instance_, this, SceneChanges::Survive); }

void AdsManager::OnDestroy() { ReleaseInstance(instance_, this); }

void AdsManager::LoadRewardAds(RewardAdType _adType, RewardVideoAdHandle /*_rewardAd*/, const std::string& _rewardAdID,
                               const std::string& _rewardName) {
    // The slot codes start out as empty strings, so an unconfigured placement shows up in the log
    // as "(not set)".
    eng::Log::Info(std::string("ADS: reward video requested: ") + RewardAdTypeName(_adType) + ", slot " +
                   (_rewardAdID.empty() ? "(not set)" : _rewardAdID) + ", reward " + _rewardName);
}
