// The main menu's controller: its pages and pop-ups, the start, challenge and reward-video
// buttons, the stamina and tool counts, the daily gift, the marks and the tools-package
// pop-up. It lives only in the "MainMenu" scene; other screens reach it through `instance`.
#pragma once
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/Object.h"
#include "Engine/UI.h"

class MainMenuManager : public eng::Component {
public:
    static MainMenuManager* instance() { return instance_.get(); }

    // Start Game
    eng::GameObject* mainMenu = nullptr;
    eng::GameObject* chapterSelection = nullptr;
    eng::GameObject* collection = nullptr;
    eng::GameObject* settings = nullptr;
    eng::GameObject* staminaDetailPanel = nullptr;
    eng::GameObject* toolsDetailPanel = nullptr;
    eng::GameObject* adsResultPanel = nullptr;
    eng::Button* startGameButton = nullptr;
    eng::Button* challengeButton = nullptr;

    // Chapter selection page info
    eng::GameObject* chapterSelectionList = nullptr;

    // Ads related buttons
    eng::Button* replenishStaminaButton = nullptr;
    eng::Button* magnifierButton = nullptr;
    eng::Button* hourglassButton = nullptr;
    eng::Button* getMagnifierButton = nullptr;
    eng::Button* getHourglassButton = nullptr;
    eng::Button* toolsPackagePopupButton = nullptr;
    float toolsPackagePopupButtonShowDelay = 30;  // seconds
    float toolsPackagePopupButtonShowTimer = 0;   // seconds left; the tools-package reward restarts it

    // Stamina related text
    eng::Text* staminaOnTopButton = nullptr;
    eng::Text* staminaOnDetailPanel = nullptr;

    // Tools related text
    eng::Text* magnifierAmountOnMainMenu = nullptr;
    eng::Text* hourglassAmountOnMainMenu = nullptr;

    // Daily gift
    eng::Button* dailyGiftButton = nullptr;
    eng::GameObject* dailyGiftExclamationMark = nullptr;
    eng::GameObject* dailyGiftClaimedImage = nullptr;
    eng::GameObject* dailyGiftUnclaimedImage = nullptr;

    // Exclamation mark
    eng::GameObject* catCollectionButtonExclamationMark = nullptr;
    eng::GameObject* challengeLevelExclamationMark = nullptr;

    // Tutorial info: the dimming layer, its text and the areas it lifts one by one.
    eng::GameObject* blackBackground = nullptr;
    eng::Text* tutorialText = nullptr;
    eng::GameObject* staminaButton = nullptr;
    eng::GameObject* previousLevelButton = nullptr;
    eng::GameObject* nextLevelButton = nullptr;
    eng::GameObject* tools = nullptr;
    eng::GameObject* challenge = nullptr;
    eng::GameObject* collectionRect = nullptr;
    eng::GameObject* startGameRect = nullptr;

    // UI FX
    eng::Animator* chapterSelectionButtonAnim = nullptr;
    eng::Animator* chapterSelectionpageAnim = nullptr;

    int tutorialStep() const { return tutorialStep_; }
    bool isInTutorialMode() const { return isInTutorialMode_; }

    // Pages and pop-ups.
    void OpenMainMenu();
    void CloseAllMenus();
    void OpenChapterSelection();
    void OpenCollection();
    void OpenSettings();
    void OpenStaminaDetailPanel();
    void OpenToolsDetailPanel();
    void CloseMainMenuPopupPanels();
    void OpenAdsResultPanel(const std::string& _resultText);
    void ShowToolsPackagePopupButton(bool _show);

    void ClaimDailyGift();
    void SetupExclamationMark();
    void SetupChallengeButtonInteractableState();

    // The first-visit walkthrough (its cards are in MainMenuTutorial.cpp).
    void GoToNextTutorialStep();
    void ReplayTutorial();
    eng::GameObject* originalParent = nullptr;  // where the lifted area came from

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetupRewardAdButtons();
    void SetupStartAndChallengeButtons();
    void SubscribeToCounts();
    void WriteCountLabels();
    void LoadBannerAds();
    void SetupDailyGiftButton(bool _isAvailable);
    void OpenChapterSelection_ForInvoke();
    void UpdateTutorial();
    void EnbaleTutorialMode();
    void StartTutorialOnFirstVisit();
    void LiftArea(eng::GameObject* area);
    void PutBackLiftedAreas();

    // An area lifted above the dimming, with the layout it had under its own parent.
    struct LiftedArea {
        eng::Ref<eng::GameObject> area;
        eng::Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
    };
    std::vector<LiftedArea> liftedAreas_;

    static inline eng::Ref<MainMenuManager> instance_;
    int tutorialStep_ = 0;
    bool isInTutorialMode_ = false;
};
