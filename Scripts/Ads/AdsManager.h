// The game's one gateway to the advertising service: it starts the service, and holds, shows
// and disposes of the ad of every reward and banner placement for the whole run. Reached
// through `instance`.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Platform/AdService.h"

enum class RewardAdType {
    rewardAd_MainMenuStamina = 0,
    rewardAd_MainMenu_ToolsPackage = 1,
    rewardAd_MainMenuMagnifier = 2,
    rewardAd_MainMenuHourglass = 3,
    rewardAd_CountdownPlus60s = 4,
    rewardAd_InGameMagnifier = 5,
    rewardAd_InGameHourglass = 6,
};
const char* RewardAdTypeName(RewardAdType type);

enum class BannerAdType {
    bannerAd_MainMenuSettingsPanel = 0,
    bannerAd_MainMenuStaminaPanel = 1,
    bannerAd_InGamePausePanel = 2,
};
const char* BannerAdTypeName(BannerAdType type);

using RewardVideoAdHandle = std::shared_ptr<eng::ads::RewardVideo>;
using BannerAdHandle = std::shared_ptr<eng::ads::ExpressBanner>;

// The mediation layer's own configuration document: enciphered for the service, passed as is.
struct MediationLocalConfig {
    static inline std::string CONFIG_JSON_STR;  // a deployment setting
};

class AdsManager : public eng::Component {
public:
    static AdsManager* instance() { return instance_.get(); }

    // Deployment settings: the app's id and the slot code of every placement.
    std::string APP_ID;
    std::string REWARD_AD_MainMenuStamina_ID;
    std::string REWARD_AD_MainMenuToolsPackage_ID;
    std::string REWARD_AD_MainMenuMagnifier_ID;
    std::string REWARD_AD_MainMenuHourglass_ID;
    std::string REWARD_AD_CountdownPlus60s_ID;
    std::string BANNER_AD_MainMenuSettingsPanel_ID;
    std::string BANNER_AD_MainMenuStaminaPanel_ID;
    std::string BANNER_AD_InGamePausePanel_ID;

    static constexpr const char* REWARD_AD_MainMenuStamina_NAME = "体力";
    static constexpr const char* REWARD_AD_MainMenuToolsPackage_NAME = "道具礼包";
    static constexpr const char* REWARD_AD_MainMenuMagnifier_NAME = "放大镜";
    static constexpr const char* REWARD_AD_MainMenuHourglass_NAME = "沙漏";
    static constexpr const char* REWARD_AD_CountdownPlus60s_NAME = "倒计时";
    static constexpr const char* KEY_GROMORE_EXTRA = "gromoreExtra";
    // The tag of this integration's own log lines.
    static constexpr const char* LOG_TAG = "[AdMediation-SDL]";

    // The last loaded ad of each reward slot, and the banner of each banner placement.
    RewardVideoAdHandle rewardAd_MainMenuStamina;
    RewardVideoAdHandle rewardAd_MainMenu_ToolsPackage;
    RewardVideoAdHandle rewardAd_MainMenuMagnifier;
    RewardVideoAdHandle rewardAd_MainMenuHourglass;
    RewardVideoAdHandle rewardAd_CountdownPlus60s;
    BannerAdHandle bannerAd_MainMenuSettingsPanel;
    BannerAdHandle bannerAd_MainMenuStaminaPanel;
    BannerAdHandle bannerAd_InGamePausePanel;

    // Start-up.
    eng::ads::MediationConfig GetMediationConfig() const;
    eng::ads::PrivacyConfig GetPrivacyConfiguration() const;
    void SdkInitCallback(bool success, const std::string& message);

    // Reward videos: the one entry of every placement; the video shows once loaded.
    void LoadRewardAds(RewardAdType _adType, RewardVideoAdHandle _rewardAd, const std::string& _rewardAdID,
                       const std::string& _rewardName);
    void ShowReward(RewardAdType _adType, RewardVideoAdHandle _rewardAd);
    void ShowRewardAd(RewardAdType _adType, RewardVideoAdHandle _rewardAd, const std::string& _rewardAdID,
                      const std::string& _rewardName);

    // Banners: requested when a panel is shown; shown once loaded.
    void LoadBannerAd(BannerAdType _bannerAdType, BannerAdHandle _bannerAd, const std::string& _bannerAdID);
    void ShowBannerAd(BannerAdHandle _bannerAd);

    // The placement table: each placement's handle (none outside the enumeration), slot code and
    // reward name, and requests that pass them, as every caller does.
    RewardVideoAdHandle* RewardHandleFor(RewardAdType type);
    BannerAdHandle* BannerHandleFor(BannerAdType type);
    const std::string& RewardSlotFor(RewardAdType type) const;
    const std::string& BannerSlotFor(BannerAdType type) const;
    static const char* RewardNameFor(RewardAdType type);
    void RequestRewardAd(RewardAdType type);
    void RequestBannerAd(BannerAdType type);
    // Disposes of the placement's banner, if one is up, and clears its handle.
    void DisposeBannerAd(BannerAdType type);

    // The reward steps that depend on the main menu being the current screen.
    static bool IsMainMenuAlive();
    static void GrantToolsPackageToMainMenu();

    // What is under way, for the dump and tests.
    struct PendingLoad {
        int id;
        bool banner;
        int placement;
    };
    const std::vector<PendingLoad>& pendingLoads() const { return pendingLoads_; }
    int BeginLoad(bool banner, int placement);
    void EndLoad(int id);
    std::optional<RewardAdType> shownVideo() const {
        return shownVideos_.empty() ? std::nullopt : std::optional<RewardAdType>(shownVideos_.back());
    }
    void VideoShown(RewardAdType type) { shownVideos_.push_back(type); }
    void VideoClosed(RewardAdType type);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReadDeploymentSettings();
    eng::Routine ShowReward_Coroutine(RewardAdType _adType, RewardVideoAdHandle _rewardAd);

    static inline eng::Ref<AdsManager> instance_;
    std::vector<PendingLoad> pendingLoads_;
    int nextLoadId_ = 1;
    std::vector<RewardAdType> shownVideos_;
};
