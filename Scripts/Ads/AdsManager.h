// The game's one gateway to the advertising service: it holds the ad of every placement
// for the whole run and is reached through `instance`.
#pragma once
#include <memory>
#include <string>

#include "Engine/Object.h"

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

// A loaded reward video of the ad service (opaque to the game).
class RewardVideoAd;
using RewardVideoAdHandle = std::shared_ptr<RewardVideoAd>;

class AdsManager : public eng::Component {
public:
    static AdsManager* instance() { return instance_.get(); }

    // Slot codes of the reward placements (deployment settings).
    std::string REWARD_AD_MainMenuStamina_ID;
    std::string REWARD_AD_MainMenuToolsPackage_ID;
    std::string REWARD_AD_MainMenuMagnifier_ID;
    std::string REWARD_AD_MainMenuHourglass_ID;
    std::string REWARD_AD_CountdownPlus60s_ID;

    static constexpr const char* REWARD_AD_MainMenuStamina_NAME = "体力";
    static constexpr const char* REWARD_AD_MainMenuToolsPackage_NAME = "道具礼包";
    static constexpr const char* REWARD_AD_MainMenuMagnifier_NAME = "放大镜";
    static constexpr const char* REWARD_AD_MainMenuHourglass_NAME = "沙漏";
    static constexpr const char* REWARD_AD_CountdownPlus60s_NAME = "倒计时";

    RewardVideoAdHandle rewardAd_MainMenuStamina;
    RewardVideoAdHandle rewardAd_MainMenu_ToolsPackage;
    RewardVideoAdHandle rewardAd_MainMenuMagnifier;
    RewardVideoAdHandle rewardAd_MainMenuHourglass;
    RewardVideoAdHandle rewardAd_CountdownPlus60s;

    // The one entry of every reward placement. Until the ad service is wired in, the
    // request is only written to the log.
    void LoadRewardAds(RewardAdType _adType, RewardVideoAdHandle _rewardAd, const std::string& _rewardAdID,
                       const std::string& _rewardName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline eng::Ref<AdsManager> instance_;
};
