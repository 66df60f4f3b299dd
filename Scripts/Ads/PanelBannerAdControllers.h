// The banner of a pop-up panel: requested each time the panel is shown (after the first
// showing, which only arms the controller) and taken down when it is hidden.
#pragma once
#include "Scripts/Ads/AdsManager.h"

class PanelBannerAdController : public eng::Component {
public:
    explicit PanelBannerAdController(BannerAdType placement) : placement_(placement) {}
    bool canShowAd = false;
    BannerAdType placement() const { return placement_; }

protected:
    void Awake() override { canShowAd = false; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;  // the panel's scene ends: its banner goes with it

private:
    void TakeBannerDown();
    BannerAdType placement_;
};

// The main menu's settings panel.
class SettingsPanelBannerAdController : public PanelBannerAdController {
public:
    SettingsPanelBannerAdController() : PanelBannerAdController(BannerAdType::bannerAd_MainMenuSettingsPanel) {}
};

// The main menu's stamina panel.
class StaminaPanelAdController : public PanelBannerAdController {
public:
    StaminaPanelAdController() : PanelBannerAdController(BannerAdType::bannerAd_MainMenuStaminaPanel) {}
};

// A level's pause panel.
class PausePanelAdController : public PanelBannerAdController {
public:
    PausePanelAdController() : PanelBannerAdController(BannerAdType::bannerAd_InGamePausePanel) {}
};
