// Drives one level scene from its start to its outcome: loads the definition, creates the
// cats, runs the countdown, pauses and resumes, judges taps, passes or fails the level.
#pragma once
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Physics2D.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/UI.h"
#include "Scripts/GameInfo/LevelInfo.h"

class LevelManager : public eng::Component {
public:
    static LevelManager* instance() { return instance_.get(); }

    int totalCatAmount() const { return totalCatAmount_; }
    // Changes only the number, not the text on screen. The same goes for setFoundCatAmount, which
    // also skips the clamp in IncreaseFoundCatAmount.
    void setTotalCatAmount(int v) { totalCatAmount_ = v; }
    int foundCatAmount() const { return foundCatAmount_; }
    void setFoundCatAmount(int v) { foundCatAmount_ = v; }
    float countDownTimer() const { return countDownTimer_; }
    void setCountDownTimer(float v) { countDownTimer_ = v; }
    bool canCatchCat() const { return canCatchCat_; }
    void setCanCatchCat(bool v) { canCatchCat_ = v; }
    bool lastClickIsCorrect() const { return lastClickIsCorrect_; }
    void setLastClickIsCorrect(bool v) { lastClickIsCorrect_ = v; }
    int correctClickCombo() const { return correctClickCombo_; }
    void setCorrectClickCombo(int v) { correctClickCombo_ = v; }

    // Scene values and scene objects.
    // The time limit used until a level definition replaces it (and when none is found).
    void ConfigureCountDown(float _seconds) { countDown_ = _seconds; }
    float emergentCountdownTimeThreshold = 30;
    float magnifierCameraSnapSpeed = 4;
    int hourglassUsageTimeLimit = 3;
    eng::GameObject* catList = nullptr;
    eng::GameObject* successPanel = nullptr;
    eng::Image* successImage = nullptr;
    eng::GameObject* goToNextLevelButton = nullptr;
    eng::GameObject* goToChallengeLevelButton = nullptr;
    eng::GameObject* failurePanel = nullptr;
    eng::GameObject* countDownPlus60Button = nullptr;
    eng::GameObject* pausePanel = nullptr;
    // Shown instead of play when the level cannot be played (no definition, no cat to find).
    eng::GameObject* levelErrorPanel = nullptr;
    // The "-5秒" that floats up from a wrong tap, made on the interface's canvas.
    eng::Prefab wrongClickTextPrefab;
    // A wrong tap's cross as a share of the screen height, whatever the zoom.
    float wrongClickCrossScreenShare = 0.06f;
    eng::Prefab correctClickPrefab, wrongClickPrefab, comboHintPrefab, magnifierTargetHintPrefab, catPrefab;
    eng::LayerMask whatIsCat = 0;
    eng::Text* foundCatText = nullptr;
    eng::Text* totalCatText = nullptr;
    eng::Text* countDownUI = nullptr;
    eng::Text* magnifierAmountText = nullptr;
    eng::Text* hourglassAmountText = nullptr;
    eng::Button* hourglassButton = nullptr;
    eng::Text* currentLevelTextOnTop = nullptr;
    eng::Text* currentLevelTextOnSuccessPanel = nullptr;
    eng::Text* currentLevelTextOnFailurePanel = nullptr;
    eng::Text* countdownTextInPausePanel = nullptr;
    eng::Text* passStatsTMP = nullptr;
    eng::Button* openCollectionPageButton = nullptr;
    eng::Text* catCollectionTMP = nullptr;
    eng::SpriteRenderer* backgroundImage = nullptr;
    // The interface along the top of the screen, over the picture.
    eng::GameObject* topBar = nullptr;
    std::vector<std::shared_ptr<eng::Sprite>> comboImages;

    // Bound to the scene's buttons.
    void OpenPausePanel();
    void ReturnToGame();
    void GoToNextLevel();
    void RetryLevel();
    void ReturnToMainMenu();
    void UseMagnifier();
    void UseHourglass();
    void ShowCountdownPlus60sAds();
    // The magnifier's video closed or failed to load: the clock runs again as it did before
    // the magnifier was pressed, unless the player has paused meanwhile.
    void ResumeAfterMagnifierAd();

    // Cats and taps.
    void IncreaseFoundCatAmount(int _increaseAmount);
    // The world point of this frame's tap on the picture, if there is one: a single touch
    // that ends now, that the interface did not take, while cats can be caught and no panel
    // is open. Every cat and the wrong-tap judge ask this.
    std::optional<eng::Vec2> JudgeTap() const;
    void GenerateCorrectClickEffect(eng::Vec3 _targetPosition);
    void GenerateWrongClickEffect(eng::Vec3 _targetPosition);
    // What tells the player a wrong tap cost time: the floating "-5秒" and the red countdown.
    void ShowWrongClickPenalty(eng::Vec3 _targetPosition);
    void KeepComboHintInView(eng::GameObject& hint, const eng::SpriteRenderer& sr);
    void GenerateComboHintEffect(eng::Vec3 _targetPosition);
    void RefreshComboTimer() { comboTimer = 10; }
    void ComboAfterFind(eng::Vec3 catPosition);  // the combo step of a find

    // Tools and time gains.
    virtual void GenerateMagniferTargetHintEffect(eng::Vec3 _targetPosition);
    // An override that aims the camera itself must set both the target and isUsingMagnifier_,
    // because Update calls MagnifierTravel only while that flag is up.
    virtual void SetupMagnifierEffect();
    void SetupHourglassEffect();
    void CountDownPlus60Seconds();
    void ActivatetCountdownIncreaseFX(float _duration);

    virtual void SetupLevelInfo();
    // This and the next three are empty tutorial hooks, so callers can use them on any level
    // without asking for its kind.
    virtual int GetCurrentTutorialStep() { return 0; }
    virtual void DestroyLoopMagnifierHint() {}
    virtual void GoToNextTutorialStep() {}
    virtual void AddExtraTutorialText(const std::string& /*_text*/) {}
    void SetupCatCollectionText();

    // Read-only views for the dump and tests.
    float countDown() const { return countDown_; }
    bool gameIsEnded() const { return gameIsEnded_; }
    int magnifierAmount() const { return magnifierAmount_; }
    int hourglassAmount() const { return hourglassAmount_; }
    int hourglassUsedTime() const { return hourglassUsedTime_; }
    int Plus60UsedTime() const { return Plus60UsedTime_; }
    bool isUsingMagnifier() const { return isUsingMagnifier_; }
    eng::Vec3 magnifierTargetCatPosition() const { return magnifierTargetCatPosition_; }
    int currentLevelNumber() const { return currentLevelNumber_; }
    int currentChapterNumber() const { return currentChapterNumber_; }
    const LevelInfo* levelInfo() const { return levelInfo_.get(); }
    float comboTimerValue() const { return comboTimer; }
    bool isPlayingCountdownIncreaseFX() const { return isPlayingCountdownIncreaseFX_; }
    int secondsShown() const { return seconds; }
    bool hasEnteredEmergentStateValue() const { return hasEnteredEmergentState; }
    float originalCountdownValueShown() const { return originalCountdownValue; }
    float lastWrongClickTimeValue() const { return lastWrongClickTime; }
    float timeLeftValue() const { return timeLeft; }
    virtual bool hasTutorial() const { return false; }
    bool levelCannotStart() const { return levelCannotStart_; }
    bool hasWon() const { return hasWon_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // An override takes over lowering the timer as well as showing it, as no other step in Update
    // does so.
    virtual void SetupCountdown();
    // An override must see that gameIsEnded_ is set, or VictoryTest calls it again every frame.
    virtual void GamePass();
    virtual void SetEmergentCountdownEffect();
    virtual void WrongClickJudge();
    virtual void UnlockNextNevel();
    virtual void IncreaseTutorialStepBy(int /*_amount*/) {}
    virtual void UpdateTutorial() {}
    virtual void SetupCurrentLevelTitleText();

    // Pieces of the start sequence and frame loop that the level kinds share.
    void BindCollectionPageButton();
    void LoadBannerAd();
    void CopySelection();  // the chapter and level to play, from GameManager
    void LogLevelNumbers() const;
    void SubscribeToToolCounts();
    void ResetCountersForStart(bool setComboTimer);
    void PlayLevelMusic();
    void ApplyLevelInfo();  // time limit, pictures and cats from the loaded definition
    bool VictoryTest();
    bool FailureTest();
    void MagnifierTravel();
    void KeyboardShortcuts();
    void PauseKeys();
    bool IsPanelShown() const;
    // The last start step of every level kind: a level without a usable definition or without a
    // cat to find does not start; the player is told and offered the way back.
    void RefuseUnplayableLevel();
    // Stops the game clock behind the pause panel.
    void PauseGame();
    // A way out of the level: the game clock runs again once a scene change is really coming.
    void ResumeClockIfLeaving();

    static inline eng::Ref<LevelManager> instance_;

    int totalCatAmount_ = 0;
    int foundCatAmount_ = 0;
    float countDown_ = 0;
    float countDownTimer_ = 0;
    int seconds = 0;
    int Plus60UsedTime_ = 0;
    float comboTimer = 0;
    bool canCatchCat_ = true;
    float lastWrongClickTime = 0;
    float wrongClickPulse_ = 0;  // seconds the countdown still shows red after a wrong tap
    bool lastClickIsCorrect_ = true;
    int correctClickCombo_ = 0;
    int magnifierAmount_ = 0;
    int hourglassAmount_ = 0;
    bool isUsingMagnifier_ = false;
    eng::Vec3 magnifierTargetCatPosition_ = eng::Vec3::NegativeInfinity();
    float magnifierTargetCameraSize_ = 0;  // 0: the magnifier keeps the zoom
    int hourglassUsedTime_ = 0;
    int currentLevelNumber_ = 0;
    int currentChapterNumber_ = 0;
    std::shared_ptr<const LevelInfo> levelInfo_;
    bool gameIsEnded_ = false;
    bool isPlayingCountdownIncreaseFX_ = false;
    float originalCountdownValue = 0;
    bool hasEnteredEmergentState = false;
    bool levelCannotStart_ = false;
    bool hasWon_ = false;  // GamePass has run: the outcome is victory, whatever follows

private:
    bool CanPerformWrongClick() const;
    void Victory();
    void PrefetchNextLevel();
    void PrefetchOnceTheViewRests();
    // Frames the next level's prefetch still waits for the ended level's view to be drawn at rest.
    static constexpr int kPrefetchWaitFrames = 4;
    int prefetchWaitFrames_ = 0;
    void HoldPicturesForRetry();
    eng::Routine CatchLock_Coroutine();
    eng::Routine CountdownIncrease_Coroutine(float duration);
    float timeLeft = 0;
    eng::Routine MagnifierAdWatch_Coroutine();
    static constexpr float kMagnifierAdPatience = 5;  // real seconds before the pause panel stands in
    bool waitingForMagnifierAd_ = false;
    float timeScaleBeforeMagnifierAd_ = 1;
    float MagnifierCameraSize(eng::GameObject& cat) const;
};
