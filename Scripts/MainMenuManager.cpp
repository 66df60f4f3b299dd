/*
 * Start wires the buttons, subscribes the labels to GameManager's count events, writes their first
 * values and may begin the walkthrough. After that, presses either switch panels on and off or
 * pass on to GameManager and AdsManager. The tutorial flag is the state they share: while it is
 * set, the guarded handlers return at once and Update turns finger lifts into tutorial steps.
 * GameManager holds the counts, the gift state and the chapter records; the menu reads them again
 * whenever it needs them.
 */
#include "Scripts/MainMenuManager.h"
#include "Scripts/DevelopmentKeys.h"

#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Time.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/AudioManager.h"
#include "Scripts/GameManager.h"
#include "Scripts/MainMenuAudioController.h"
#include "Scripts/SingleInstance.h"

namespace {
void Show(eng::GameObject* obj, bool shown) {
    // A null object is skipped, so a scene field left unassigned does not stop the calls that
    // follow.
    if (obj) obj->SetActive(shown);
}
void SetText(eng::Text* label, int value) {
    if (label) label->text = std::to_string(value);
}

// The two kinds of button sound: with a random pitch, or at the sound's own.
enum class Pitch { Random, Natural };
void PlaySound(int index, Pitch pitch) {
    AudioManager* audio = AudioManager::instance();
    if (!audio) return;
    if (pitch == Pitch::Random)
        audio->PlaySFX(index);
    else
        audio->PlaySFX_WithoutRandomPitch(index);
}

constexpr int kSoundButton = 16;
constexpr int kSoundPopup = 10;
constexpr int kSoundAlbum = 0;

// Which reward video each of the menu's six ad buttons asks for.
struct RewardButton {
    // Pointers to members name a field without needing an object, so one constant table serves
    // whichever menu is running. The ad handle and slot are read from the live AdsManager at the
    // press, not when the buttons are wired.
    eng::Button* MainMenuManager::*button;
    RewardAdType type;
    RewardVideoAdHandle AdsManager::*ad;
    std::string AdsManager::*slot;
    const char* rewardName;
};
// Six buttons share four reward types: the magnifier and the hourglass each have two buttons that
// ask for the same video.
const RewardButton kRewardButtons[] = {
    {&MainMenuManager::replenishStaminaButton, RewardAdType::rewardAd_MainMenuStamina, &AdsManager::rewardAd_MainMenuStamina,
     &AdsManager::REWARD_AD_MainMenuStamina_ID, AdsManager::REWARD_AD_MainMenuStamina_NAME},
    {&MainMenuManager::toolsPackagePopupButton, RewardAdType::rewardAd_MainMenu_ToolsPackage,
     &AdsManager::rewardAd_MainMenu_ToolsPackage, &AdsManager::REWARD_AD_MainMenuToolsPackage_ID,
     AdsManager::REWARD_AD_MainMenuToolsPackage_NAME},
    {&MainMenuManager::magnifierButton, RewardAdType::rewardAd_MainMenuMagnifier, &AdsManager::rewardAd_MainMenuMagnifier,
     &AdsManager::REWARD_AD_MainMenuMagnifier_ID, AdsManager::REWARD_AD_MainMenuMagnifier_NAME},
    {&MainMenuManager::getMagnifierButton, RewardAdType::rewardAd_MainMenuMagnifier, &AdsManager::rewardAd_MainMenuMagnifier,
     &AdsManager::REWARD_AD_MainMenuMagnifier_ID, AdsManager::REWARD_AD_MainMenuMagnifier_NAME},
    {&MainMenuManager::hourglassButton, RewardAdType::rewardAd_MainMenuHourglass, &AdsManager::rewardAd_MainMenuHourglass,
     &AdsManager::REWARD_AD_MainMenuHourglass_ID, AdsManager::REWARD_AD_MainMenuHourglass_NAME},
    {&MainMenuManager::getHourglassButton, RewardAdType::rewardAd_MainMenuHourglass, &AdsManager::rewardAd_MainMenuHourglass,
     &AdsManager::REWARD_AD_MainMenuHourglass_ID, AdsManager::REWARD_AD_MainMenuHourglass_NAME},
};

// Replaces the code-added click handlers of `button` by `handler`.
void Wire(eng::Button* button, std::function<void()> handler) {
    if (!button) return;
    // Cleared first, so wiring a button twice still leaves one handler and one press never acts
    // twice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(handler));
}
}  // namespace

void MainMenuManager::Awake() { ClaimInstance(instance_, this, SceneChanges::End); }

void MainMenuManager::OnDestroy() { ReleaseInstance(instance_, this); }

// ---- start ----

void MainMenuManager::Start() {
    SetupRewardAdButtons();
    SetupStartAndChallengeButtons();
    SubscribeToCounts();
    // Without this the timer would start at 0 and the first Update would show the pop-up at once
    // instead of after the delay.
    toolsPackagePopupButtonShowTimer = toolsPackagePopupButtonShowDelay;
    // The subscriptions report later changes only, so the present counts have to be written once
    // by hand.
    WriteCountLabels();
    LoadBannerAds();
    if (GameManager* gm = GameManager::instance()) SetupDailyGiftButton(gm->CanClaimDailyGiftToday());
    SetupExclamationMark();
    StartTutorialOnFirstVisit();
}

void MainMenuManager::SetupRewardAdButtons() {
    for (const RewardButton& rb : kRewardButtons)
        Wire(this->*rb.button, [this, rb] {
            if (isInTutorialMode_) return;
            // Deactivating the music object runs its OnDisable, which stops the menu music before
            // the video is requested.
            if (auto* music = MainMenuAudioController::instance()) music->gameObject().SetActive(false);
            AdsManager* ads = AdsManager::instance();
            if (!ads) {
                eng::Log::Error("ADS: no ad service to ask for " + std::string(rb.rewardName));
                return;
            }
            ads->LoadRewardAds(rb.type, ads->*rb.ad, ads->*rb.slot, rb.rewardName);
        });
}

void MainMenuManager::SetupStartAndChallengeButtons() {
    Wire(startGameButton, [this] {
        // Tested at each press rather than while wiring, because the walkthrough can start, end
        // and be replayed during one visit.
        if (isInTutorialMode_) return;
        if (auto* gm = GameManager::instance()) gm->EnterLevel();
    });
    Wire(challengeButton, [this] {
        if (isInTutorialMode_) return;
        if (auto* gm = GameManager::instance()) gm->EnterChallengeLevel();
    });
}

void MainMenuManager::SubscribeToCounts() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    // Bound to this menu: a count that changes while a level is played touches no menu, and
    // the next visit's menu adds its own handlers instead of piling up stale ones.
    gm->OnStaminaAmountChanged.AddListener(this, [] {
        // The handler captures nothing and looks up both objects again, so a change that arrives
        // when either is gone writes nothing.
        MainMenuManager* menu = instance();
        GameManager* g = GameManager::instance();
        if (!menu || !g) return;
        SetText(menu->staminaOnTopButton, g->staminaAmount());
        SetText(menu->staminaOnDetailPanel, g->staminaAmount());
    });
    gm->OnMagnifierAmountChanged.AddListener(this, [] {
        MainMenuManager* menu = instance();
        GameManager* g = GameManager::instance();
        if (menu && g) SetText(menu->magnifierAmountOnMainMenu, g->magnifierAmount());
    });
    gm->OnHourglassAmountChanged.AddListener(this, [] {
        MainMenuManager* menu = instance();
        GameManager* g = GameManager::instance();
        if (menu && g) SetText(menu->hourglassAmountOnMainMenu, g->hourglassAmount());
    });
}

void MainMenuManager::WriteCountLabels() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    SetText(staminaOnTopButton, gm->staminaAmount());
    SetText(staminaOnDetailPanel, gm->staminaAmount());
    SetText(magnifierAmountOnMainMenu, gm->magnifierAmount());
    SetText(hourglassAmountOnMainMenu, gm->hourglassAmount());
}

void MainMenuManager::LoadBannerAds() {
    // Each panel's banner controller takes its first showing as arming only, so the player's
    // first real opening already asks for a banner. Showing the settings also applies the
    // stored switches to the mixer.
    Show(settings, true);
    // Hidden again within the same call, so no frame is drawn with the panel open.
    Show(settings, false);
    Show(staminaDetailPanel, true);
    Show(staminaDetailPanel, false);
}

// ---- every frame ----

void MainMenuManager::Update() {
    toolsPackagePopupButtonShowTimer -= eng::Time::deltaTime();
    // With the default delay of 30 this fires about every 30 seconds. Showing a pop-up that is
    // already up changes nothing, while one hidden in between comes back at the next firing.
    if (toolsPackagePopupButtonShowTimer < 0) {
        ShowToolsPackagePopupButton(true);
        toolsPackagePopupButtonShowTimer = toolsPackagePopupButtonShowDelay;
    }
    // Any single finger lifted anywhere moves the walkthrough on.
    if (isInTutorialMode_ && eng::Input::touchCount() == 1 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Ended) {
        // Steps 0 to 5 draw a card. The lift that raises the step to 6 makes UpdateTutorial close
        // the walkthrough and clear the flag, which also ends this branch. Two fingers on the
        // screen give a count of 2 and move nothing on.
        ++tutorialStep_;
        UpdateTutorial();
    }
    // Development keys: 4 fills the stamina, 5 spends an hourglass.
    if (DevelopmentKeyDown(eng::Key::Digit4))
        if (auto* gm = GameManager::instance()) gm->IncreaseStaminaAmountBy(5);
    if (DevelopmentKeyDown(eng::Key::Digit5))
        if (auto* gm = GameManager::instance()) gm->IncreaseHourglassAmountBy(-1);
}

// ---- pages and pop-ups ----

void MainMenuManager::OpenMainMenu() {
    PlaySound(kSoundButton, Pitch::Random);
    // This hides the main menu as well, so it must come before the line that shows it.
    CloseAllMenus();
    Show(mainMenu, true);
}

void MainMenuManager::CloseAllMenus() {
    // Callers show their own page after this call, since the list covers every full page. The
    // tools-package button is not in it and keeps its state.
    for (eng::GameObject* panel :
         {mainMenu, chapterSelection, collection, settings, staminaDetailPanel, toolsDetailPanel, adsResultPanel})
        Show(panel, false);
}

void MainMenuManager::OpenChapterSelection() {
    if (isInTutorialMode_) return;
    PlaySound(kSoundPopup, Pitch::Natural);
    // Only the collection closes now. The main menu stays up for the half second until the delayed
    // call hides it, which gives the button's animation time to be seen.
    Show(collection, false);
    if (chapterSelectionButtonAnim) chapterSelectionButtonAnim->SetTrigger("RiseUp");
    // A second press within the delay schedules a second call; both end the same way.
    Invoke("OpenChapterSelection_ForInvoke", 0.5f, [this] { OpenChapterSelection_ForInvoke(); });
}

void MainMenuManager::OpenChapterSelection_ForInvoke() {
    Show(mainMenu, false);
    Show(chapterSelection, true);
}

void MainMenuManager::OpenCollection() {
    if (isInTutorialMode_) return;
    PlaySound(kSoundAlbum, Pitch::Random);
    // Clears the other pages and any open pop-up, so the collection does not end up beneath one of
    // them.
    CloseAllMenus();
    Show(collection, true);
}

void MainMenuManager::OpenSettings() {
    if (isInTutorialMode_) return;
    PlaySound(kSoundPopup, Pitch::Natural);
    // Pop-ups open over the current page without closing it, unlike the collection, which replaces
    // the page.
    Show(settings, true);
}

void MainMenuManager::OpenStaminaDetailPanel() {
    if (isInTutorialMode_) return;
    PlaySound(kSoundPopup, Pitch::Natural);
    Show(staminaDetailPanel, true);
}

void MainMenuManager::OpenToolsDetailPanel() {
    if (isInTutorialMode_) return;
    PlaySound(kSoundPopup, Pitch::Natural);
    Show(toolsDetailPanel, true);
}

void MainMenuManager::CloseMainMenuPopupPanels() {
    Show(settings, false);
    Show(staminaDetailPanel, false);
}

void MainMenuManager::OpenAdsResultPanel(const std::string& _resultText) {
    if (!adsResultPanel) return;
    // The text is set while the panel may still be hidden; passing true includes inactive children
    // in the search. Writing it first means the panel never appears with the previous result.
    if (auto* label = adsResultPanel->GetComponentInChildren<eng::Text>(true)) label->text = _resultText;
    Show(adsResultPanel, true);
}

void MainMenuManager::ShowToolsPackagePopupButton(bool _show) {
    if (toolsPackagePopupButton) Show(&toolsPackagePopupButton->gameObject(), _show);
}

// ---- daily gift ----

void MainMenuManager::SetupDailyGiftButton(bool _isAvailable) {
    if (dailyGiftButton) dailyGiftButton->interactable = _isAvailable;
    Show(dailyGiftExclamationMark, _isAvailable);
    // The claimed picture is the inverse of the other three settings, so exactly one of the two
    // gift pictures is asked to show.
    Show(dailyGiftClaimedImage, !_isAvailable);
    Show(dailyGiftUnclaimedImage, _isAvailable);
}

void MainMenuManager::ClaimDailyGift() {
    if (isInTutorialMode_) return;
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    PlaySound(kSoundPopup, Pitch::Random);
    // The gift alternates: a magnifier, then an hourglass, then a magnifier...
    if (gm->dailyGiftFlag) {
        // A false flag gives the magnifier and is then flipped to true, so the next claim lands
        // here and flips it back.
        gm->IncreaseHourglassAmountBy(1);
        gm->GenerateFloatingText("成功领取每日礼包！秒表+1");
    } else {
        gm->IncreaseMagnifierAmountBy(1);
        gm->GenerateFloatingText("成功领取每日礼包！放大镜+1");
    }
    gm->dailyGiftFlag = !gm->dailyGiftFlag;
    gm->lastClaimDailyGiftTime = gm->currentBejingTime();
    // Locks the button at once. This class otherwise looks up availability only in Start, so
    // without this call it would stay pressable for the rest of the visit.
    SetupDailyGiftButton(false);
}

// ---- marks and the challenge button ----

void MainMenuManager::SetupExclamationMark() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    // The mark stays for as long as at least one collection entry is waiting in the unvisited
    // list.
    Show(catCollectionButtonExclamationMark, !gm->UnvisitedCatCollectionIDList.empty());
    const ChapterInfo* record = gm->ChapterRecord(gm->currentlySelectedChapterNumber);
    // The record is tested first because it can be null. With the chapter's last level passed, the
    // mark shows until the challenge is completed; one level short, it stays hidden.
    Show(challengeLevelExclamationMark, record && !record->hasCompletedChallenge &&
                                            record->highestPassedLevelNumber == GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER);
}

void MainMenuManager::SetupChallengeButtonInteractableState() {
    GameManager* gm = GameManager::instance();
    if (!gm || !challengeButton) return;
    const ChapterInfo* record = gm->ChapterRecord(gm->currentlySelectedChapterNumber);
    // Completion is deliberately not part of this test: a finished challenge loses its mark above
    // but its button can still be pressed.
    challengeButton->interactable =
        record && record->highestPassedLevelNumber == GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER;
}
