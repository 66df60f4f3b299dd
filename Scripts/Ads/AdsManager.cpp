#include "Scripts/Ads/AdsManager.h"

#include <cmath>

#include "Engine/Log.h"
#include "Engine/Platform/Services.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Scripts/Ads/BannerAdListeners.h"
#include "Scripts/Ads/MyAppDownloadListener.h"
#include "Scripts/Ads/RewardAdListeners.h"
#include "Scripts/DeploymentSettings.h"
#include "Scripts/MainMenuManager.h"
#include "Scripts/SingleInstance.h"

using eng::Log;
using eng::ads::CallbackThread;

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

const char* BannerAdTypeName(BannerAdType type) {
    switch (type) {
        case BannerAdType::bannerAd_MainMenuSettingsPanel: return "bannerAd_MainMenuSettingsPanel";
        case BannerAdType::bannerAd_MainMenuStaminaPanel: return "bannerAd_MainMenuStaminaPanel";
        case BannerAdType::bannerAd_InGamePausePanel: return "bannerAd_InGamePausePanel";
    }
    return "unknown";
}

void AdsManager::Awake() {
    if (!ClaimInstance(instance_, this, SceneChanges::Survive)) return;
    ReadDeploymentSettings();
}

void AdsManager::OnDestroy() { ReleaseInstance(instance_, this); }

void AdsManager::ReadDeploymentSettings() {
    // Development values: accepted by the desktop simulation, unknown to the real service.
    DeploymentSettings::AdsSection s = DeploymentSettings::Ads();
    APP_ID = s.Digits("appId", "1000000");
    REWARD_AD_MainMenuStamina_ID = s.Digits("rewardMainMenuStamina", "100000001");
    REWARD_AD_MainMenuToolsPackage_ID = s.Digits("rewardMainMenuToolsPackage", "100000002");
    REWARD_AD_MainMenuMagnifier_ID = s.Digits("rewardMainMenuMagnifier", "100000003");
    REWARD_AD_MainMenuHourglass_ID = s.Digits("rewardMainMenuHourglass", "100000004");
    REWARD_AD_CountdownPlus60s_ID = s.Digits("rewardCountdownPlus60s", "100000005");
    BANNER_AD_MainMenuSettingsPanel_ID = s.Digits("bannerMainMenuSettingsPanel", "100000006");
    BANNER_AD_MainMenuStaminaPanel_ID = s.Digits("bannerMainMenuStaminaPanel", "100000007");
    BANNER_AD_InGamePausePanel_ID = s.Digits("bannerInGamePausePanel", "100000008");
    MediationLocalConfig::CONFIG_JSON_STR = s.Text("mediationConfig", "");
}

// ---- start-up ----

void AdsManager::Start() {
    eng::ads::SdkConfig config = eng::ads::SdkConfigBuilder()
                                     .AppId(APP_ID)
                                     .UseMediation(true)
                                     .Debug(true)
                                     .ThemeStatus(0)
                                     .AllowShowNotify(true)
                                     .SupportMultiProcess(false)
                                     .DirectDownloadNetworkTypes({4, 5})
                                     .Mediation(GetMediationConfig())
                                     .Privacy(GetPrivacyConfiguration())
                                     .Build();
    eng::ads::AdService& service = eng::Services::Get<eng::ads::AdService>();
    service.Init(config);
    service.Start([](bool success, const std::string& message) {
        if (AdsManager* ads = AdsManager::instance()) ads->SdkInitCallback(success, message);
    });
}

eng::ads::MediationConfig AdsManager::GetMediationConfig() const {
    eng::ads::MediationConfig c;
    c.customLocalConfig = MediationLocalConfig::CONFIG_JSON_STR;
    // Audience segments get fixed placeholders: no real player data leaves the game.
    c.userInfo.age = 18;
    c.userInfo.gender = "male";
    c.userInfo.channel = "mediation-channel-sdl";
    c.userInfo.subChannel = "mediation-sub-channel-sdl";
    c.userInfo.userId = "mediation-user-id-sdl";
    c.userInfo.userValueGroup = "mediation-user-value-group-sdl";
    c.userInfo.customInfos = {{"customKey", "customValue"}};
    return c;
}

eng::ads::PrivacyConfig AdsManager::GetPrivacyConfiguration() const {
    eng::ads::PrivacyConfig p;
    p.canUsePhoneState = false;
    p.canUseLocation = false;
    p.latitude = 39.4;
    p.longitude = 115.7;
    p.mediation.canUseOaid = false;
    p.mediation.limitPersonalAds = false;
    p.mediation.programmaticRecommend = false;
    p.mediation.forbiddenCaid = false;
    return p;
}

void AdsManager::SdkInitCallback(bool success, const std::string& message) {
    Log::Info(std::string(LOG_TAG) + " sdk初始化结束：success: " + (success ? "True" : "False") + ", message: " + message);
    bool ready = eng::Services::Get<eng::ads::AdService>().IsSdkReady();
    Log::Info(std::string(LOG_TAG) + " sdk是否初始化成功, IsSdkReady: " + (ready ? "True" : "False"));
}

// ---- reward videos ----

void AdsManager::LoadRewardAds(RewardAdType _adType, RewardVideoAdHandle _rewardAd, const std::string& _rewardAdID,
                               const std::string& _rewardName) {
    // The handle keeps the disposed ad until the next load for it arrives.
    if (_rewardAd) _rewardAd->Dispose();
    eng::ads::AdSlot slot;
    slot.codeId = _rewardAdID;
    slot.supportDeepLink = true;
    slot.userId = "peepeepoopoo";
    slot.orientation = eng::ads::Orientation::Vertical;
    slot.rewardName = _rewardName;
    slot.rewardAmount = 1;
    slot.mediaExtra = "media_extra";
    slot.extraObjects = {{KEY_GROMORE_EXTRA, "server-side-reward-extra-sdl"}, {"pangle", "pangleCustomData"}};
    slot.bidNotify = true;
    int id = BeginLoad(false, static_cast<int>(_adType));
    eng::Services::Get<eng::ads::AdService>().CreateAdLoader()->LoadRewardVideo(slot, std::make_shared<RewardVideoAdListener>(_adType, id),
                                                          CallbackThread::Frame);
}

void AdsManager::ShowReward(RewardAdType _adType, RewardVideoAdHandle _rewardAd) {
    if (!_rewardAd) {
        Log::Error("Load Ad first!");
        return;
    }
    _rewardAd->SetInteractionListener(std::make_shared<RewardAdInteractionListener>(_adType), CallbackThread::Frame);
    _rewardAd->SetRepeatInteractionListener(std::make_shared<RewardAgainAdInteractionListener>(), CallbackThread::Frame);
    _rewardAd->SetDownloadListener(std::make_shared<MyAppDownloadListener>(), CallbackThread::Frame);
    _rewardAd->SetPlayAgainController(std::make_shared<RewardAdPlayAgainController>(), CallbackThread::Frame);
    _rewardAd->Show();
}

void AdsManager::ShowRewardAd(RewardAdType _adType, RewardVideoAdHandle _rewardAd, const std::string& /*_rewardAdID*/,
                              const std::string& /*_rewardName*/) {
    StartCoroutine(ShowReward_Coroutine(_adType, std::move(_rewardAd)));
}

eng::Routine AdsManager::ShowReward_Coroutine(RewardAdType _adType, RewardVideoAdHandle _rewardAd) {
    ShowReward(_adType, _rewardAd);
    co_await eng::WaitForNextFrame{};
}

void AdsManager::VideoClosed(RewardAdType type) {
    for (auto it = shownVideos_.rbegin(); it != shownVideos_.rend(); ++it)
        if (*it == type) {
            shownVideos_.erase(std::next(it).base());
            return;
        }
}

// ---- banners ----

void AdsManager::LoadBannerAd(BannerAdType _bannerAdType, BannerAdHandle _bannerAd, const std::string& _bannerAdID) {
    const int W = eng::Screen::width(), H = eng::Screen::height();
    const int bannerHeight = H / 8;
    // The handle keeps the disposed banner until the next load for it arrives.
    if (_bannerAd) _bannerAd->Dispose();
    const float dpi = eng::Screen::dpi();
    eng::ads::AdSlot slot;
    slot.codeId = _bannerAdID;
    // Density-independent units, rounded to the nearest whole number (halves to even).
    slot.expressViewAcceptedSize = eng::ads::ViewSize{std::nearbyint(static_cast<float>(W) * 160.0f / dpi),
                                                      std::nearbyint(static_cast<float>(bannerHeight) * 160.0f / dpi)};
    slot.supportDeepLink = true;
    slot.orientation = eng::ads::Orientation::Horizontal;
    slot.bidNotify = true;
    slot.allowShowCloseButton = true;
    slot.muted = true;
    slot.volume = 0.7f;
    int id = BeginLoad(true, static_cast<int>(_bannerAdType));
    eng::Services::Get<eng::ads::AdService>().CreateAdLoader()->LoadExpressBanner(
        slot, std::make_shared<ExpressBannerAdListener>(_bannerAdType, id), CallbackThread::Frame);
}

void AdsManager::ShowBannerAd(BannerAdHandle _bannerAd) {
    const int H = eng::Screen::height();
    const int Y = H - H / 8;
    if (!_bannerAd) {
        Log::Error("Load banner ad first！");
        return;
    }
    _bannerAd->SetSlideIntervalTime(30000);
    _bannerAd->SetInteractionListener(std::make_shared<ExpressBannerInteractionListener>());
    _bannerAd->SetDislikeListener(std::make_shared<ExpressAdDislikeCallback>());
    _bannerAd->SetDownloadListener(std::make_shared<MyAppDownloadListener>(), CallbackThread::Frame);
    _bannerAd->Show(0, Y);
}

void AdsManager::DisposeBannerAd(BannerAdType type) {
    BannerAdHandle* handle = BannerHandleFor(type);
    if (!handle || !*handle) return;
    // Cleared before disposing: the service may call back while it takes the banner down.
    BannerAdHandle banner = std::move(*handle);
    *handle = nullptr;
    banner->Dispose();
}

// ---- the placement table ----

RewardVideoAdHandle* AdsManager::RewardHandleFor(RewardAdType type) {
    switch (type) {
        case RewardAdType::rewardAd_MainMenuStamina: return &rewardAd_MainMenuStamina;
        case RewardAdType::rewardAd_MainMenu_ToolsPackage: return &rewardAd_MainMenu_ToolsPackage;
        case RewardAdType::rewardAd_MainMenuMagnifier:
        case RewardAdType::rewardAd_InGameMagnifier: return &rewardAd_MainMenuMagnifier;
        case RewardAdType::rewardAd_MainMenuHourglass:
        case RewardAdType::rewardAd_InGameHourglass: return &rewardAd_MainMenuHourglass;
        case RewardAdType::rewardAd_CountdownPlus60s: return &rewardAd_CountdownPlus60s;
    }
    return nullptr;
}

BannerAdHandle* AdsManager::BannerHandleFor(BannerAdType type) {
    switch (type) {
        case BannerAdType::bannerAd_MainMenuSettingsPanel: return &bannerAd_MainMenuSettingsPanel;
        case BannerAdType::bannerAd_MainMenuStaminaPanel: return &bannerAd_MainMenuStaminaPanel;
        case BannerAdType::bannerAd_InGamePausePanel: return &bannerAd_InGamePausePanel;
    }
    return nullptr;
}

const std::string& AdsManager::RewardSlotFor(RewardAdType type) const {
    static const std::string none;
    switch (type) {
        case RewardAdType::rewardAd_MainMenuStamina: return REWARD_AD_MainMenuStamina_ID;
        case RewardAdType::rewardAd_MainMenu_ToolsPackage: return REWARD_AD_MainMenuToolsPackage_ID;
        case RewardAdType::rewardAd_MainMenuMagnifier:
        case RewardAdType::rewardAd_InGameMagnifier: return REWARD_AD_MainMenuMagnifier_ID;
        case RewardAdType::rewardAd_MainMenuHourglass:
        case RewardAdType::rewardAd_InGameHourglass: return REWARD_AD_MainMenuHourglass_ID;
        case RewardAdType::rewardAd_CountdownPlus60s: return REWARD_AD_CountdownPlus60s_ID;
    }
    return none;
}

const std::string& AdsManager::BannerSlotFor(BannerAdType type) const {
    static const std::string none;
    switch (type) {
        case BannerAdType::bannerAd_MainMenuSettingsPanel: return BANNER_AD_MainMenuSettingsPanel_ID;
        case BannerAdType::bannerAd_MainMenuStaminaPanel: return BANNER_AD_MainMenuStaminaPanel_ID;
        case BannerAdType::bannerAd_InGamePausePanel: return BANNER_AD_InGamePausePanel_ID;
    }
    return none;
}

const char* AdsManager::RewardNameFor(RewardAdType type) {
    switch (type) {
        case RewardAdType::rewardAd_MainMenuStamina: return REWARD_AD_MainMenuStamina_NAME;
        case RewardAdType::rewardAd_MainMenu_ToolsPackage: return REWARD_AD_MainMenuToolsPackage_NAME;
        case RewardAdType::rewardAd_MainMenuMagnifier:
        case RewardAdType::rewardAd_InGameMagnifier: return REWARD_AD_MainMenuMagnifier_NAME;
        case RewardAdType::rewardAd_MainMenuHourglass:
        case RewardAdType::rewardAd_InGameHourglass: return REWARD_AD_MainMenuHourglass_NAME;
        case RewardAdType::rewardAd_CountdownPlus60s: return REWARD_AD_CountdownPlus60s_NAME;
    }
    return "";
}

void AdsManager::RequestRewardAd(RewardAdType type) {
    RewardVideoAdHandle* handle = RewardHandleFor(type);
    LoadRewardAds(type, handle ? *handle : nullptr, RewardSlotFor(type), RewardNameFor(type));
}

void AdsManager::RequestBannerAd(BannerAdType type) {
    BannerAdHandle* handle = BannerHandleFor(type);
    LoadBannerAd(type, handle ? *handle : nullptr, BannerSlotFor(type));
}

// ---- the main menu's side ----

bool AdsManager::IsMainMenuAlive() { return MainMenuManager::instance() != nullptr; }

void AdsManager::GrantToolsPackageToMainMenu() {
    MainMenuManager* menu = MainMenuManager::instance();
    if (!menu) return;
    // The pop-up button goes away and comes back after its delay.
    menu->toolsPackagePopupButtonShowTimer = menu->toolsPackagePopupButtonShowDelay;
    if (menu->toolsPackagePopupButton) menu->toolsPackagePopupButton->gameObject().SetActive(false);
}

// ---- loads under way ----

int AdsManager::BeginLoad(bool banner, int placement) {
    int id = nextLoadId_++;
    pendingLoads_.push_back({id, banner, placement});
    return id;
}

void AdsManager::EndLoad(int id) {
    std::erase_if(pendingLoads_, [id](const PendingLoad& p) { return p.id == id; });
}
