/*
 * Follows a reward video from its load to its close. A loaded ad is stored in its placement's
 * handle and shown through the manager; a valid reward event then grants the reward, and the close
 * tells the player the outcome and settles the game clock. The flags `shown_`, `hasGotReward` and
 * `closed_` keep repeated events from acting twice. The countdown reward is the exception in
 * timing: it is given on the close.
 */
#include "Scripts/Ads/RewardAdListeners.h"

#include "Engine/Log.h"
#include "Engine/Time.h"
#include "Scripts/Ads/MyAppDownloadListener.h"
#include "Scripts/GameManager.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/MainMenuAudioController.h"

using eng::Log;

namespace {
const char* TrueFalse(bool v) { return v ? "True" : "False"; }

void FloatingText(const std::string& text) {
    // Without a game manager the text is dropped.
    if (auto* gm = GameManager::instance()) gm->GenerateFloatingText(text);
}

// Also false when there is no level or no panel, so a close outside a level does not count as
// paused.
bool PausePanelShown() {
    LevelManager* lm = LevelManager::instance();
    return lm && lm->pausePanel && lm->pausePanel->activeSelf();
}
}  // namespace

// ---- the log of a shown video ----

void RewardVideoEventLog::OnShown() { Log::Info("Showing ad"); }
void RewardVideoEventLog::OnVideoBarClicked() { Log::Info("Clicked video bar!"); }
void RewardVideoEventLog::OnClosed() { Log::Info("Ad closed"); }
void RewardVideoEventLog::OnVideoCompleted() { Log::Info("Ad video play completed!"); }
void RewardVideoEventLog::OnVideoSkipped() { Log::Info("Skipped ad video!"); }
void RewardVideoEventLog::OnVideoError() { Log::Error("Ad video play errored!"); }
void RewardVideoEventLog::OnRewardArrived(bool valid, const eng::ads::RewardInfo& info) {
    Log::Info(std::string("Reward arrived!\nverify: ") + TrueFalse(valid) + "\nreward type: " +
              std::to_string(info.rewardType) + "\nextra info: " + info.ExtraText());
}

// ---- load outcome ----

void RewardVideoAdListener::OnLoadError(int code, const std::string& message) {
    Log::Info("Failed to load reward ad!\n" + std::to_string(code) + "\n" + message);
    AdsManager* ads = AdsManager::instance();
    if (ads) ads->EndLoad(loadId_);
    // The magnifier stopped the clock for a video that will not come: give the level its clock back.
    if (adType == RewardAdType::rewardAd_InGameMagnifier)
        if (LevelManager* lm = LevelManager::instance()) lm->ResumeAfterMagnifierAd();
}

void RewardVideoAdListener::OnRewardVideoLoaded(std::shared_ptr<eng::ads::RewardVideo> ad) {
    Log::Info("Ad loaded!");
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    // Ended before the handle is looked up, so a load with an unknown type does not stay pending.
    ads->EndLoad(loadId_);
    RewardVideoAdHandle* handle = ads->RewardHandleFor(adType);
    if (!handle) return;  // a type outside the enumeration: nothing stored or shown
    *handle = std::move(ad);
    ads->ShowReward(adType, *handle);
}

// Both cached events only log; storing and showing belong to OnRewardVideoLoaded.
void RewardVideoAdListener::OnRewardVideoCached() { Log::Info("Ad cached!"); }

void RewardVideoAdListener::OnRewardVideoCached(std::shared_ptr<eng::ads::RewardVideo> ad) {
    Log::Info("Ad cached! " + (ad ? ad->Describe() : std::string("null")));
}

// ---- the shown video ----

void RewardAdInteractionListener::OnShown() {
    RewardVideoEventLog::OnShown();
    // A repeated event is logged again but reported once, to match the single VideoClosed sent by
    // OnClosed.
    if (shown_) return;
    shown_ = true;
    if (auto* ads = AdsManager::instance()) ads->VideoShown(adType);
}

void RewardAdInteractionListener::OnRewardArrived(bool valid, const eng::ads::RewardInfo& info) {
    RewardVideoEventLog::OnRewardArrived(valid, info);
    // An invalid event leaves `hasGotReward` unset, so a later valid one can still grant before
    // the close.
    if (!valid) return;
    // One video grants once: a second reward event, or one after the close, changes nothing.
    if (hasGotReward || closed_) return;
    hasGotReward = true;
    Grant();
}

// Runs at most once per listener, on the reward event and so before the close is handled. Item
// counts need a game manager and the hourglass effect needs a level; where the one needed is
// absent, that step is skipped.
void RewardAdInteractionListener::Grant() {
    GameManager* gm = GameManager::instance();
    switch (adType) {
        case RewardAdType::rewardAd_MainMenuStamina:
            if (gm) gm->IncreaseStaminaAmountBy(5);
            break;
        case RewardAdType::rewardAd_MainMenu_ToolsPackage:
            if (gm) {
                gm->IncreaseMagnifierAmountBy(2);
                gm->IncreaseHourglassAmountBy(2);
            }
            AdsManager::GrantToolsPackageToMainMenu();
            break;
        case RewardAdType::rewardAd_MainMenuMagnifier:
        case RewardAdType::rewardAd_InGameMagnifier:
            if (gm) gm->IncreaseMagnifierAmountBy(1);
            break;
        case RewardAdType::rewardAd_MainMenuHourglass:
            if (gm) gm->IncreaseHourglassAmountBy(1);
            break;
        case RewardAdType::rewardAd_CountdownPlus60s:
            break;  // granted on the close
        case RewardAdType::rewardAd_InGameHourglass:
            if (LevelManager* lm = LevelManager::instance()) lm->SetupHourglassEffect();
            break;
    }
}

void RewardAdInteractionListener::OnClosed() {
    RewardVideoEventLog::OnClosed();
    // A second close only logs; otherwise it could add the 60 seconds again or restart a clock
    // stopped since.
    if (closed_) return;
    closed_ = true;
    AdsManager* ads = AdsManager::instance();
    if (ads) ads->VideoClosed(adType);
    if (auto* music = MainMenuAudioController::instance()) music->gameObject().SetActive(true);
    bool inMainMenu = AdsManager::IsMainMenuAlive();
    if (hasGotReward) {
        // In the main menu one message serves every reward; elsewhere the step depends on the
        // placement. A close without a reward shows text only in the main menu.
        if (inMainMenu)
            FloatingText("广告播放完成，奖励已发放！");
        else
            ClosingStepAfterReward();
    } else if (inMainMenu) {
        FloatingText("广告被关闭，没有发放奖励！");
    }
    if (adType == RewardAdType::rewardAd_InGameMagnifier)
        // The magnifier stopped the clock for the video; with the video gone the level gets it back.
        if (LevelManager* lm = LevelManager::instance()) lm->ResumeAfterMagnifierAd();
    // Checked after ResumeAfterMagnifierAd, so an open pause panel has the last word and time
    // stays at 0 whatever that call did.
    if (PausePanelShown()) {
        // Paused before or during the video: the player resumes from the pause panel.
        eng::Time::setTimeScale(0);
        return;
    }
    // These two leave the time scale as it stands; the magnifier's clock was handed back to the
    // level above. Other placements, the countdown among them, go on at normal speed.
    if (adType == RewardAdType::rewardAd_InGameMagnifier || adType == RewardAdType::rewardAd_InGameHourglass) return;
    eng::Time::setTimeScale(1);
}

// Reached only when a reward was granted and the main menu is not current. For the countdown,
// Grant did nothing and the 60 seconds are added here; the hourglass took effect in Grant and
// needs no step.
void RewardAdInteractionListener::ClosingStepAfterReward() {
    switch (adType) {
        case RewardAdType::rewardAd_InGameMagnifier:
            FloatingText("广告播放完成，获得放大镜x1！");
            break;
        case RewardAdType::rewardAd_CountdownPlus60s:
            if (LevelManager* lm = LevelManager::instance()) lm->CountDownPlus60Seconds();
            break;
        default:
            break;
    }
}

// ---- repeat videos ----

void RewardAdPlayAgainController::GetPlayAgainCondition(
    int nextPlayAgainCount, const std::function<void(const eng::ads::PlayAgainAnswer&)>& answer) {
    Log::Info("ad will get played again for " + std::to_string(nextPlayAgainCount) + " times");
    // Calling an empty std::function would throw.
    if (!answer) return;
    // The amount text follows the count: 2 gives "2点".
    answer({true, "体力", std::to_string(nextPlayAgainCount) + "点"});
}
