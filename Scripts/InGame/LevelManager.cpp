#include "Scripts/InGame/LevelManager.h"
#include "Scripts/DevelopmentKeys.h"
#include "Scripts/GameIds.h"

#include "Scripts/SingleInstance.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "Engine/Animator.h"
#include "Engine/Camera.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/UI.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/AudioManager.h"
#include "Scripts/Effects/TextValueChangeFX.h"
#include "Scripts/GameManager.h"
#include "Scripts/InGame/Cat.h"
#include "Scripts/InGame/LevelBackground.h"
#include "Scripts/Random.h"
#include "Scripts/SceneSwitcher.h"

using eng::Log;
using eng::Time;

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();
void SetText(eng::Text* label, const std::string& text) {
    if (label) label->text = text;
}
void Show(eng::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
bool Shown(const eng::GameObject* obj) { return obj && obj->activeSelf(); }
// Counters stop at the int limits instead of wrapping.
int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
// Whole seconds for a label: floor, kept within the int range.
int WholeSeconds(float v) {
    double f = std::floor(static_cast<double>(v));
    if (std::isnan(f)) return 0;
    return static_cast<int>(std::clamp(f, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
}  // namespace

void LevelManager::Awake() { ClaimInstance(instance_, this, SceneChanges::End); }

void LevelManager::OnDestroy() { ReleaseInstance(instance_, this); }

// ---- start ----

void LevelManager::Start() {
    BindCollectionPageButton();
    LoadBannerAd();
    CopySelection();
    SetupLevelInfo();
    if (currentLevelNumber_ == 12) {
        Show(goToNextLevelButton, false);
        Show(goToChallengeLevelButton, true);
        if (auto* b = goToChallengeLevelButton ? goToChallengeLevelButton->GetComponent<eng::Button>() : nullptr) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([] {
                if (auto* g = GameManager::instance()) g->EnterChallengeLevel();
            });
        }
    }
    LogLevelNumbers();
    SubscribeToToolCounts();
    ResetCountersForStart(true);
    SetupCurrentLevelTitleText();
    PlayLevelMusic();
    RefuseUnplayableLevel();
}

void LevelManager::RefuseUnplayableLevel() {
    std::string why;
    if (!levelInfo_)
        why = "no usable level definition";
    else if (totalCatAmount_ <= 0)
        why = "no cat to find";
    if (why.empty()) return;
    Log::Error("LEVEL: chapter " + std::to_string(currentChapterNumber_) + ", level " + std::to_string(currentLevelNumber_) +
               " cannot be played: " + why);
    levelCannotStart_ = true;
    gameIsEnded_ = true;  // nothing is judged, so nothing is won or recorded
    SetText(countDownUI, "--");
    SetText(countdownTextInPausePanel, "--");
    Show(pausePanel, false);
    if (Time::timeScale() == 0) Time::setTimeScale(1);
    Show(levelErrorPanel, true);
}

void LevelManager::BindCollectionPageButton() {
    if (!openCollectionPageButton) return;
    openCollectionPageButton->onClick.RemoveAllListeners();
    openCollectionPageButton->onClick.AddListener([] {
        if (auto* s = SceneSwitcher::instance()) s->OpenCollectionPage();
    });
}

// Keeps its own copy because UnlockNextNevel later moves GameManager's selection on to the next
// level, while this scene must still know which level was played. Without a GameManager both
// numbers are 0.
void LevelManager::CopySelection() {
    GameManager* gm = GameManager::instance();
    currentChapterNumber_ = gm ? gm->currentlySelectedChapterNumber : 0;
    currentLevelNumber_ = gm ? gm->currentlySelectedLevelNumber : 0;
}

void LevelManager::LogLevelNumbers() const {
    Log::Info("current level number: " + std::to_string(currentLevelNumber_) + "\ncurrent chapter number: " +
              std::to_string(currentChapterNumber_));
}

void LevelManager::LoadBannerAd() {
    // Showing the pause panel once sets up its banner before the player first pauses. A pause
    // that came before the start (the app went to the background at once) keeps its panel.
    bool paused = Shown(pausePanel);
    Show(pausePanel, true);
    Show(pausePanel, paused);
}

// The handlers capture this object, so they are registered with it as subscriber: a Notification
// skips and then drops handlers whose subscriber is gone. Each one copies GameManager's amount
// over the local count, which makes GameManager's value win when the event fires.
void LevelManager::SubscribeToToolCounts() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    gm->OnMagnifierAmountChanged.AddListener(this, [this] {
        if (auto* g = GameManager::instance()) magnifierAmount_ = g->magnifierAmount();
        SetText(magnifierAmountText, std::to_string(magnifierAmount_));
    });
    gm->OnHourglassAmountChanged.AddListener(this, [this] {
        if (auto* g = GameManager::instance()) hourglassAmount_ = g->hourglassAmount();
        SetText(hourglassAmountText, std::to_string(hourglassAmount_));
    });
}

// Needs the time limit and the spawned cats in place. Passing false leaves the combo timer as it
// is, for level kinds that handle it themselves.
void LevelManager::ResetCountersForStart(bool setComboTimer) {
    countDownTimer_ = countDown_;
    SetText(foundCatText, std::to_string(foundCatAmount_));
    // Each direct child of the list counts as one cat. With no list or no children the total is 0,
    // which equals a found count of 0, so the level passes on its first frame if the timer is
    // above zero.
    totalCatAmount_ = catList ? catList->childCount() : 0;
    SetText(totalCatText, std::to_string(totalCatAmount_));
    Plus60UsedTime_ = 0;
    lastWrongClickTime = 0;
    correctClickCombo_ = 0;
    magnifierTargetCatPosition_ = eng::Vec3::NegativeInfinity();
    if (GameManager* gm = GameManager::instance()) {
        magnifierAmount_ = gm->magnifierAmount();
        hourglassAmount_ = gm->hourglassAmount();
    }
    SetText(magnifierAmountText, std::to_string(magnifierAmount_));
    SetText(hourglassAmountText, std::to_string(hourglassAmount_));
    hourglassUsedTime_ = 0;
    gameIsEnded_ = false;
    if (setComboTimer) comboTimer = 10;
}

void LevelManager::PlayLevelMusic() {
    if (auto* audio = AudioManager::instance()) audio->PlayBGM(Random::Range(Bgm::LEVEL_FIRST, Bgm::LEVEL_END));
}

void LevelManager::SetupLevelInfo() {
    if (currentChapterNumber_ < 1 || currentChapterNumber_ > GameManager::TOTAL_CHAPTERS_AMOUNT ||
        currentLevelNumber_ < 1 || currentLevelNumber_ > GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER) {
        Log::Error("LEVEL: chapter " + std::to_string(currentChapterNumber_) + ", level " +
                   std::to_string(currentLevelNumber_) + " is not a level of the game");
        return;
    }
    levelInfo_ = LevelInfo::Load(LevelInfo::ResourcePath(currentChapterNumber_, currentLevelNumber_));
    if (!levelInfo_) {
        Log::Error("Didn't find level configuration file!");
        return;
    }
    ApplyLevelInfo();
}

void LevelManager::ApplyLevelInfo() {
    countDown_ = levelInfo_->countDown == -1 ? kInfinity : levelInfo_->countDown;
    if (backgroundImage) backgroundImage->sprite = levelInfo_->levelBackgroundImage;
    if (!catList || !catPrefab) return;
    for (const CatInfo& info : levelInfo_->requiredCatInfos) {
        eng::GameObject* copy = eng::Instantiate(catPrefab, catList);
        if (!copy) continue;
        if (auto* cat = copy->GetComponent<Cat>()) {
            cat->catInfo = info;
            cat->SetupCat();
        }
    }
}

// Level 0 is the challenge level and gets a word instead of a number. Chapter 2, level 5 gives
// "第2章—第5关" and "关卡:2-5"; chapter 2, level 0 gives "第2章—挑战关" and "关卡:2-挑战".
void LevelManager::SetupCurrentLevelTitleText() {
    GameManager* gm = GameManager::instance();
    int c = gm ? gm->currentlySelectedChapterNumber : currentChapterNumber_;
    int l = gm ? gm->currentlySelectedLevelNumber : currentLevelNumber_;
    std::string level = l == 0 ? "挑战" : std::to_string(l);
    SetText(currentLevelTextOnTop, "第" + std::to_string(c) + "章—" + (l == 0 ? "挑战" : "第" + level) + "关");
    SetText(currentLevelTextOnSuccessPanel, "关卡:" + std::to_string(c) + "-" + level);
    SetText(currentLevelTextOnFailurePanel, "关卡:" + std::to_string(c) + "-" + level);
}

// ---- frame loop ----

void LevelManager::Update() {
    if (levelCannotStart_) return;
    PrefetchOnceTheViewRests();
    PauseKeys();
    SetupCountdown();
    comboTimer -= Time::deltaTime();
    if (comboTimer < 0) correctClickCombo_ = 0;
    if (VictoryTest()) return;
    if (FailureTest()) return;
    WrongClickJudge();
    if (isUsingMagnifier_) MagnifierTravel();
    KeyboardShortcuts();
}

bool LevelManager::VictoryTest() {
    // Every cat found before the failure was judged wins, even when the same frame took the
    // timer to 0 or below: otherwise such a level would end with no outcome at all.
    if (foundCatAmount_ == totalCatAmount_ && totalCatAmount_ > 0 && !gameIsEnded_) {
        GamePass();
        return true;
    }
    return false;
}

bool LevelManager::FailureTest() {
    if (countDownTimer_ < 0 && foundCatAmount_ < totalCatAmount_ && !gameIsEnded_) {
        if (auto* audio = AudioManager::instance()) {
            audio->StopSFX(Sfx::EMERGENT_TICKING);
            audio->StopAllBGMs();
            audio->PlaySFX_WithoutRandomPitch(Sfx::FAILURE);
        }
        Show(failurePanel, true);
        gameIsEnded_ = true;
        return true;
    }
    return false;
}

void LevelManager::KeyboardShortcuts() {
    using eng::Input;
    using eng::Key;
    // A won level stays won: passing it again or reviving it would unlock levels unplayed.
    if (DevelopmentKeyDown(Key::P) && !hasWon_) GamePass();
    if (DevelopmentKeyDown(Key::C) && !hasWon_) CountDownPlus60Seconds();
    if (DevelopmentKeyDown(Key::M)) {
        magnifierAmount_ = SaturatingAdd(magnifierAmount_, 5);
        if (auto* gm = GameManager::instance()) gm->IncreaseMagnifierAmountBy(5);
        SetText(magnifierAmountText, std::to_string(magnifierAmount_));
    }
    if (DevelopmentKeyDown(Key::H)) {
        hourglassAmount_ = SaturatingAdd(hourglassAmount_, 5);
        if (auto* gm = GameManager::instance()) gm->IncreaseHourglassAmountBy(5);
        SetText(hourglassAmountText, std::to_string(hourglassAmount_));
    }
}

void LevelManager::PauseKeys() {
    using eng::Input;
    using eng::Key;
    // Esc (the back key on a phone) pauses and, on the pause panel, resumes; so do P and Space
    // where P is no development key.
    bool pressed = Input::GetKeyDown(Key::Escape) ||
                   (!eng::Application::developmentKeys() && (Input::GetKeyDown(Key::P) || Input::GetKeyDown(Key::Space)));
    if (!pressed || gameIsEnded_) return;
    if (Shown(pausePanel))
        ReturnToGame();
    else if (!IsPanelShown() && Time::timeScale() != 0)  // not over a video that holds the clock
        OpenPausePanel();
}

void LevelManager::SetupCountdown() {
    if (std::isinf(countDown_) && countDown_ > 0) {
        SetText(countDownUI, "∞");
        SetText(countdownTextInPausePanel, "∞");
        return;
    }
    countDownTimer_ -= Time::deltaTime();
    if (countDownTimer_ < 0) return;
    seconds = WholeSeconds(countDownTimer_);
    if (isPlayingCountdownIncreaseFX_) {
        float t = std::min(1.0f, std::max(0.0f, 5 * Time::deltaTime()));
        originalCountdownValue += (countDownTimer_ - originalCountdownValue) * t;
        seconds = WholeSeconds(originalCountdownValue);
    }
    SetText(countDownUI, std::to_string(seconds) + "s");
    SetText(countdownTextInPausePanel, std::to_string(seconds) + "s");
    if (countDownTimer_ <= emergentCountdownTimeThreshold) {
        SetEmergentCountdownEffect();
        if (!gameIsEnded_)
            if (auto* audio = AudioManager::instance()) audio->PlayEmergentCountdownSFX();
    } else {
        // A wrong tap's red pulse fades back to white.
        wrongClickPulse_ = std::max(0.0f, wrongClickPulse_ - Time::deltaTime());
        if (countDownUI) countDownUI->color = wrongClickPulse_ > 0 ? eng::Color::Red() : eng::Color::White();
        hasEnteredEmergentState = false;
    }
}

// Called on every low-time frame. The flag limits the swell to the first one, while the red colour
// is set again each time.
void LevelManager::SetEmergentCountdownEffect() {
    if (!hasEnteredEmergentState) {
        if (countDownUI)
            if (auto* fx = countDownUI->GetComponent<TextValueChangeFX>()) fx->GoBigForDuration(3);
        hasEnteredEmergentState = true;
    }
    if (countDownUI) countDownUI->color = eng::Color::Red();
}

// ---- pause ----

void LevelManager::OpenPausePanel() {
    if (auto* audio = AudioManager::instance()) audio->PlaySFX(Sfx::POPUP_OPEN);
    PauseGame();
}

void LevelManager::PauseGame() {
    Time::setTimeScale(0);
    Show(pausePanel, true);
}

void LevelManager::ReturnToGame() {
    if (auto* audio = AudioManager::instance()) audio->PlaySFX(Sfx::BUTTON);
    StartCoroutine(CatchLock_Coroutine());
    Time::setTimeScale(1);
    Show(pausePanel, false);
}

void LevelManager::OnApplicationPause(bool paused) {
    if (paused && !levelCannotStart_ && !Shown(successPanel) && !Shown(failurePanel)) OpenPausePanel();
}

eng::Routine LevelManager::CatchLock_Coroutine() {
    canCatchCat_ = false;
    co_await eng::WaitForSeconds{0.05f};
    canCatchCat_ = true;
}

// Entering a level may instead ask for the stamina video, and a scene may be missing: the pause
// stays until a scene change is really on its way.
void LevelManager::ResumeClockIfLeaving() {
    if (eng::SceneManager::hasPendingLoad()) Time::setTimeScale(1);
}

void LevelManager::GoToNextLevel() {
    if (auto* gm = GameManager::instance()) gm->EnterLevel();
    ResumeClockIfLeaving();
}

void LevelManager::RetryLevel() {
    if (auto* gm = GameManager::instance()) gm->EnterLevel();
    if (eng::SceneManager::hasPendingLoad()) HoldPicturesForRetry();
    ResumeClockIfLeaving();
}

void LevelManager::HoldPicturesForRetry() {
    // The same level comes again: its pictures stay decoded and uploaded through the switch.
    std::vector<std::shared_ptr<eng::Texture>> pictures;
    auto add = [&](const std::shared_ptr<eng::Sprite>& s) {
        if (s) pictures.push_back(s->texture);
    };
    if (levelInfo_) {
        add(levelInfo_->levelBackgroundImage);
        for (const CatInfo& cat : levelInfo_->requiredCatInfos) {
            add(cat.uncaughtSprite);
            add(cat.caughtSprite);
        }
    }
    if (successImage) add(successImage->sprite);
    eng::Resources::HoldForNextScene(std::move(pictures));
}

void LevelManager::ReturnToMainMenu() {
    if (auto* audio = AudioManager::instance()) audio->PlaySFX(Sfx::BUTTON);
    eng::SceneManager::LoadScene(SceneNames::MAIN_MENU);
    ResumeClockIfLeaving();
}

bool LevelManager::IsPanelShown() const {
    return Shown(pausePanel) || Shown(successPanel) || Shown(failurePanel) || Shown(levelErrorPanel);
}

// ---- taps ----

void LevelManager::IncreaseFoundCatAmount(int _increaseAmount) {
    foundCatAmount_ = std::clamp(foundCatAmount_ + _increaseAmount, 0, totalCatAmount_);
    SetText(foundCatText, std::to_string(foundCatAmount_));
}

std::optional<eng::Vec2> LevelManager::JudgeTap() const {
    using eng::Input;
    // While a panel is open nothing is judged: a tap beside the pause panel's buttons must not cost time.
    if (IsPanelShown() || !canCatchCat_ || Input::touchCount() != 1) return std::nullopt;
    const eng::Touch& touch = Input::GetTouch(0);
    if (touch.phase != eng::TouchPhase::Ended || eng::EventSystem::IsPointerTaken(touch.fingerId)) return std::nullopt;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return std::nullopt;
    return cam->ScreenToWorldPoint(touch.position).xy();
}

bool LevelManager::CanPerformWrongClick() const { return Time::time() - lastWrongClickTime > 0.3; }

void LevelManager::WrongClickJudge() {
    std::optional<eng::Vec2> tap = JudgeTap();
    if (!tap || eng::Physics2D::OverlapPoint(*tap, whatIsCat)) return;
    // A release outside the screen (a mouse let go beyond the window) missed nothing the player saw.
    eng::Vec2 at = eng::Input::GetTouch(0).position;
    if (at.x < 0 || at.y < 0 || at.x > eng::Screen::width() || at.y > eng::Screen::height()) return;
    // A tap on any part of the interface (the top bar beside its buttons, a counter) belongs to it.
    if (eng::EventSystem::IsOverInterface(at)) return;
    if (!CanPerformWrongClick()) return;
    GenerateWrongClickEffect({tap->x, tap->y, 0});
    countDownTimer_ -= 5;
    if (auto* audio = AudioManager::instance()) audio->RandomlyPlayCatMeow_WrongClick();
}

void LevelManager::GenerateCorrectClickEffect(eng::Vec3 _targetPosition) {
    if (correctClickPrefab) eng::Instantiate(correctClickPrefab, _targetPosition);
}

void LevelManager::GenerateWrongClickEffect(eng::Vec3 _targetPosition) {
    lastWrongClickTime = static_cast<float>(Time::time());
    correctClickCombo_ = 0;
    lastClickIsCorrect_ = false;
    eng::GameObject* cross = wrongClickPrefab ? eng::Instantiate(wrongClickPrefab, _targetPosition) : nullptr;
    eng::Camera* cam = eng::Camera::main();
    if (cross && cam)
        if (auto* sr = cross->GetComponent<eng::SpriteRenderer>(); sr && sr->sprite) {
            // The same size on screen at every zoom: a cross seen at a glance, never a speck.
            float worldHeight = sr->sprite->size().y;
            if (worldHeight > 0) {
                float s = wrongClickCrossScreenShare * 2 * cam->orthographicSize / worldHeight;
                cross->transform.localScale = {s, s, 1};
                if (auto* anim = cross->GetComponent<eng::Animator>()) anim->TakeRestPose();
            }
        }
    ShowWrongClickPenalty(_targetPosition);
}

void LevelManager::ShowWrongClickPenalty(eng::Vec3 _targetPosition) {
    wrongClickPulse_ = 0.45f;
    if (countDownUI) {
        countDownUI->color = eng::Color::Red();
        if (auto* fx = countDownUI->GetComponent<TextValueChangeFX>()) fx->GoBigForDuration(0.25f);
    }
    eng::Camera* cam = eng::Camera::main();
    if (!wrongClickTextPrefab || !cam || !countDownUI) return;
    eng::Canvas* canvas = nullptr;
    for (eng::GameObject* o = &countDownUI->gameObject(); o && !canvas; o = o->parent()) canvas = o->GetComponent<eng::Canvas>();
    if (!canvas) return;
    eng::GameObject* text = eng::Instantiate(wrongClickTextPrefab, &canvas->gameObject());
    if (!text) return;
    if (auto* rt = text->GetComponent<eng::RectTransform>()) {
        // Just above the tap, kept on the screen for a tap at its edge.
        eng::Vec2 at = cam->WorldToScreenPoint(_targetPosition) * (1.0f / canvas->scaleFactor());
        eng::Vec2 size = canvas->size();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {eng::Clamp(at.x, rt->sizeDelta.x * 0.5f, size.x - rt->sizeDelta.x * 0.5f),
                                eng::Clamp(at.y + 90, rt->sizeDelta.y, size.y - 420)};
        if (auto* anim = text->GetComponent<eng::Animator>()) anim->TakeRestPose();
    }
}

void LevelManager::GenerateComboHintEffect(eng::Vec3 _targetPosition) {
    if (!comboHintPrefab) return;
    eng::GameObject* copy = eng::Instantiate(comboHintPrefab, _targetPosition);
    if (!copy) return;
    if (auto* sr = copy->GetComponent<eng::SpriteRenderer>(); sr && !comboImages.empty()) {
        int i = std::clamp(correctClickCombo_ - 3, 0, 3);
        if (i < static_cast<int>(comboImages.size())) sr->sprite = comboImages[i];
        KeepComboHintInView(*copy, *sr);
    }
}

void LevelManager::KeepComboHintInView(eng::GameObject& hint, const eng::SpriteRenderer& sr) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !sr.sprite) return;
    // The whole word in view for a cat at the screen's edge, with room for its swell and rise.
    constexpr float kSwell = 1.15f, kRise = 0.6f;
    eng::Vec2 half = sr.sprite->size() * (0.5f * kSwell);
    float h = cam->orthographicSize, w = h * eng::Screen::width() / static_cast<float>(eng::Screen::height());
    eng::Vec3 c = cam->gameObject().position(), p = hint.position();
    if (2 * half.x < 2 * w) p.x = eng::Clamp(p.x, c.x - w + half.x, c.x + w - half.x);
    if (2 * half.y + kRise < 2 * h) p.y = eng::Clamp(p.y, c.y - h + half.y, c.y + h - half.y - kRise);
    hint.SetPosition(p);
    if (auto* anim = hint.GetComponent<eng::Animator>()) anim->TakeRestPose();
}

// The first find after a miss starts a new streak at 1, and later finds add to it. Every find
// restores the full ten seconds.
void LevelManager::ComboAfterFind(eng::Vec3 catPosition) {
    if (lastClickIsCorrect_) {
        correctClickCombo_ += 1;
        if (correctClickCombo_ >= 3) GenerateComboHintEffect({catPosition.x, catPosition.y + 0.8f, 0});
    } else {
        correctClickCombo_ = 1;
    }
    lastClickIsCorrect_ = true;
    comboTimer = 10;
}

// ---- tools ----

void LevelManager::UseMagnifier() {
    if (auto* audio = AudioManager::instance()) audio->PlaySFX(Sfx::BUTTON);
    if (magnifierAmount_ <= 0) {
        // The clock stands while the video is asked for and shown; the ad side gives it back.
        if (!waitingForMagnifierAd_) {
            timeScaleBeforeMagnifierAd_ = Time::timeScale();
            waitingForMagnifierAd_ = true;
            StartCoroutine(MagnifierAdWatch_Coroutine());
        }
        Time::setTimeScale(0);
        if (auto* ads = AdsManager::instance())
            ads->LoadRewardAds(RewardAdType::rewardAd_InGameMagnifier, ads->rewardAd_MainMenuMagnifier,
                               ads->REWARD_AD_MainMenuMagnifier_ID, AdsManager::REWARD_AD_MainMenuMagnifier_NAME);
        else
            ResumeAfterMagnifierAd();
        return;
    }
    magnifierAmount_ -= 1;
    SetText(magnifierAmountText, std::to_string(magnifierAmount_));
    if (auto* gm = GameManager::instance()) gm->IncreaseMagnifierAmountBy(-1);
    SetupMagnifierEffect();
}

void LevelManager::ResumeAfterMagnifierAd() {
    if (!waitingForMagnifierAd_) return;
    waitingForMagnifierAd_ = false;
    if (Shown(pausePanel)) return;  // the player resumes from the pause panel
    Time::setTimeScale(timeScaleBeforeMagnifierAd_);
}

eng::Routine LevelManager::MagnifierAdWatch_Coroutine() {
    co_await eng::WaitForSecondsRealtime{kMagnifierAdPatience};
    if (!waitingForMagnifierAd_) co_return;
    if (AdsManager* ads = AdsManager::instance(); ads && ads->shownVideo()) co_return;  // its close resumes
    // No video came: the game waits behind the pause panel, from which the player resumes
    // whether or not the video ever answers.
    waitingForMagnifierAd_ = false;
    PauseGame();
}

void LevelManager::SetupMagnifierEffect() {
    if (!catList) return;
    for (auto& child : catList->children()) {
        auto* cat = child->GetComponent<Cat>();
        if (!cat || cat->isCaught()) continue;
        eng::Vec3 p = child->position();
        magnifierTargetCatPosition_ = {p.x, p.y, -10};
        magnifierTargetCameraSize_ = MagnifierCameraSize(*child);
        GenerateMagniferTargetHintEffect({p.x, p.y, 0});
        isUsingMagnifier_ = true;
        return;
    }
}

// The view cannot centre on a cat near the picture's top: it stops at the top edge, and the cat
// may lie under the top bar. Then the magnifier zooms in until the cat stands clear of the bar
// (0: the zoom stays as it is).
float LevelManager::MagnifierCameraSize(eng::GameObject& cat) const {
    eng::Camera* cam = eng::Camera::main();
    auto* bar = topBar ? topBar->GetComponent<eng::RectTransform>() : nullptr;
    if (!cam || !bar || !backgroundImage || !backgroundImage->sprite || eng::Screen::height() <= 0) return 0;
    // The share of the screen's height, from its top, that the bar covers, and a little more.
    float covered = 1 - bar->screenRect().y / static_cast<float>(eng::Screen::height()) + 0.02f;
    auto* look = cat.GetComponentInChildren<eng::SpriteRenderer>();
    float catTop = cat.position().y + (look ? look->bounds().extents.y : 0);
    // With the view at the picture's top edge, the cat's top lies this far below the screen's.
    float below = backgroundImage->bounds().max().y - catTop;
    float size = cam->orthographicSize;
    if (below <= 0 || below >= 2 * size * covered) return 0;
    LevelBackground* bg = LevelBackground::instance();
    return std::max(bg ? bg->ClosestCameraSize() : size, below / (2 * covered));
}

void LevelManager::GenerateMagniferTargetHintEffect(eng::Vec3 _targetPosition) {
    if (magnifierTargetHintPrefab) eng::Instantiate(magnifierTargetHintPrefab, _targetPosition);
}

void LevelManager::MagnifierTravel() {
    eng::Camera* cam = eng::Camera::main();
    LevelBackground* bg = LevelBackground::instance();
    if (!cam) return;
    eng::Vec3 target = magnifierTargetCatPosition_;
    float t = eng::Clamp01(magnifierCameraSnapSpeed * Time::deltaTime());
    bool zoomed = true;
    // Only ever closer: a player who zoomed in further meanwhile keeps that view (zooming out
    // would shrink the bounds under a camera still on its way).
    if (magnifierTargetCameraSize_ > 0 && magnifierTargetCameraSize_ < cam->orthographicSize) {
        float size = cam->orthographicSize + (magnifierTargetCameraSize_ - cam->orthographicSize) * t;
        zoomed = std::fabs(size - magnifierTargetCameraSize_) < 0.001f * magnifierTargetCameraSize_;
        cam->orthographicSize = zoomed ? magnifierTargetCameraSize_ : size;
        if (bg) bg->ComputeBounds();  // a closer view reaches further up
    }
    if (bg) {
        target.x = eng::Clamp(target.x, bg->minX(), bg->maxX());
        target.y = eng::Clamp(target.y, bg->minY(), bg->maxY());
    }
    target.z = -10;
    eng::GameObject& camObj = cam->gameObject();
    eng::Vec3 c = camObj.position();
    eng::Vec3 moved = c + (target - c) * t;
    if (bg) {  // the view stays inside the picture whatever changed the zoom this frame
        moved.x = eng::Clamp(moved.x, bg->minX(), bg->maxX());
        moved.y = eng::Clamp(moved.y, bg->minY(), bg->maxY());
    }
    // Within about a screen pixel the travel is over: a finer test can stall for good in single
    // precision at high frame rates, pulling the camera back for the rest of the level.
    float pixel = cam->pixelsPerUnit() > 0 ? 1.0f / cam->pixelsPerUnit() : 0.001f;
    float dx = target.x - moved.x, dy = target.y - moved.y, dz = target.z - moved.z;
    bool arrived = dx * dx + dy * dy + dz * dz < pixel * pixel;
    camObj.SetPosition(arrived ? target : moved);
    if (arrived && zoomed) {
        isUsingMagnifier_ = false;
        magnifierTargetCatPosition_ = eng::Vec3::NegativeInfinity();
        magnifierTargetCameraSize_ = 0;
    }
}

void LevelManager::UseHourglass() {
    if (auto* audio = AudioManager::instance()) audio->PlaySFX(Sfx::BUTTON);
    if (hourglassAmount_ <= 0) {
        if (auto* ads = AdsManager::instance())
            ads->LoadRewardAds(RewardAdType::rewardAd_InGameHourglass, ads->rewardAd_MainMenuHourglass,
                               ads->REWARD_AD_MainMenuHourglass_ID, AdsManager::REWARD_AD_MainMenuHourglass_NAME);
        return;
    }
    hourglassAmount_ -= 1;
    SetText(hourglassAmountText, std::to_string(hourglassAmount_));
    if (auto* gm = GameManager::instance()) gm->IncreaseHourglassAmountBy(-1);
    SetupHourglassEffect();
}

void LevelManager::SetupHourglassEffect() {
    hourglassUsedTime_ += 1;
    // Counting happens first, so with the default limit of 3 the button goes dead on the third
    // use.
    if (hourglassUsedTime_ >= hourglassUsageTimeLimit && hourglassButton) hourglassButton->interactable = false;
    // Started before the 60 seconds are added, because the effect takes the timer's value as the
    // number to climb from.
    ActivatetCountdownIncreaseFX(3);
    countDownTimer_ += 60;
}

// Only requests the ad; the time itself is given by CountDownPlus60Seconds.
void LevelManager::ShowCountdownPlus60sAds() {
    if (auto* ads = AdsManager::instance())
        ads->LoadRewardAds(RewardAdType::rewardAd_CountdownPlus60s, ads->rewardAd_CountdownPlus60s,
                           ads->REWARD_AD_CountdownPlus60s_ID, AdsManager::REWARD_AD_CountdownPlus60s_NAME);
}

void LevelManager::CountDownPlus60Seconds() {
    if (hasWon_ || levelCannotStart_) return;  // only a level still being played can be revived
    Plus60UsedTime_ += 1;
    if (Plus60UsedTime_ >= 3) Show(countDownPlus60Button, false);
    Show(failurePanel, false);
    ActivatetCountdownIncreaseFX(3);
    originalCountdownValue = 0;
    if (countDownUI) countDownUI->color = eng::Color::White();
    countDownTimer_ = 60;
    gameIsEnded_ = false;
    if (auto* audio = AudioManager::instance()) audio->StopSFX(Sfx::EMERGENT_TICKING);
}

void LevelManager::ActivatetCountdownIncreaseFX(float _duration) { StartCoroutine(CountdownIncrease_Coroutine(_duration)); }

eng::Routine LevelManager::CountdownIncrease_Coroutine(float duration) {
    isPlayingCountdownIncreaseFX_ = true;
    originalCountdownValue = countDownTimer_;
    if (countDownUI)
        if (auto* fx = countDownUI->GetComponent<TextValueChangeFX>()) fx->GoBigForDuration(duration);
    if (auto* gm = GameManager::instance()) gm->GenerateFloatingText("倒计时+60s");
    if (auto* audio = AudioManager::instance()) audio->StopSFX(Sfx::EMERGENT_TICKING);
    co_await eng::WaitForSeconds{duration};
    isPlayingCountdownIncreaseFX_ = false;
}

// ---- outcome ----

namespace {
// Nearest whole number, halves to the even neighbour.
float RoundHalfEven(float v) { return std::nearbyint(v); }
}  // namespace

void LevelManager::GamePass() {
    if (auto* audio = AudioManager::instance()) audio->StopSFX(Sfx::EMERGENT_TICKING);
    hasWon_ = true;
    // A last find on the frame the timer reached 0 leaves nothing, not less than nothing.
    timeLeft = std::max(0.0f, RoundHalfEven(countDownTimer_));
    int r = Random::Range(0, 26);
    if (passStatsTMP) {
        std::string beaten;
        if (std::isinf(countDown_)) {
            // Without a time limit there is nothing to compare against: say only the time taken.
            passStatsTMP->text = "不限时关卡，顺利通关！";
        } else {
            float half = countDown_ * 0.5f;
            float p = (timeLeft - half) / half * 100.0f + static_cast<float>(r);
            // A limit of 0 s gives 0/0: with the whole limit left the share is 100.
            if (std::isnan(p)) p = 100;
            int P = static_cast<int>(std::clamp(RoundHalfEven(p), 17.0f, 100.0f));
            passStatsTMP->text = "剩余" + std::to_string(WholeSeconds(timeLeft)) + "秒，超过了全国" +
                                 std::to_string(P) + "%的玩家";
        }
    }
    // The success picture decodes on a worker thread while the victory waits its half second.
    if (levelInfo_ && !levelInfo_->levelSuccessImagePath.empty())
        eng::Resources::Prefetch({levelInfo_->levelSuccessImagePath});
    Invoke("Victory", 0.5f, [this] { Victory(); });
    gameIsEnded_ = true;
}

void LevelManager::Victory() {
    if (auto* audio = AudioManager::instance()) {
        audio->StopSFX(Sfx::EMERGENT_TICKING);
        audio->StopAllBGMs();
        audio->PlaySFX_WithoutRandomPitch(Sfx::VICTORY);
    }
    if (auto* gm = GameManager::instance()) gm->IncreaseStaminaAmountBy(0);
    Show(failurePanel, false);  // one outcome is shown: a pass after a failure replaces it
    if (successImage && !successImage->sprite && levelInfo_) successImage->sprite = levelInfo_->LoadSuccessImage();
    Show(successPanel, true);
    UnlockNextNevel();
    // The level's view stays as it is under the panel: its fine tiles go before the next level
    // decodes beside it (software drawing keeps the picture they made).
    if (eng::Camera* cam = eng::Camera::main()) cam->resting = true;
    prefetchWaitFrames_ = kPrefetchWaitFrames;
}

void LevelManager::PrefetchOnceTheViewRests() {
    // The next level decodes once software drawing has let go of the ended level's picture and
    // fine tiles (its first frame at rest), not beside them; a few frames at most, for a renderer
    // that holds nothing at rest.
    if (prefetchWaitFrames_ <= 0) return;
    eng::Camera* cam = eng::Camera::main();
    if (cam && cam->resting && !cam->restShown && --prefetchWaitFrames_ > 0) return;
    prefetchWaitFrames_ = 0;
    PrefetchNextLevel();
}

void LevelManager::PrefetchNextLevel() {
    // While the player looks at the success panel, the level 下一关 enters decodes on worker
    // threads, so the switch finds its pictures ready.
    GameManager* gm = GameManager::instance();
    if (!gm || levelCannotStart_ || !Shown(goToNextLevelButton)) return;
    int c = gm->currentlySelectedChapterNumber, l = gm->currentlySelectedLevelNumber;
    if (c == currentChapterNumber_ && l == currentLevelNumber_) return;  // the last level: no next one
    eng::Resources::Prefetch(LevelInfo::PictureResourcePaths(LevelInfo::ResourcePath(c, l)));
}

void LevelManager::UnlockNextNevel() {
    GameManager* gm = GameManager::instance();
    if (!gm || levelCannotStart_) return;
    gm->highestPassedLevelNumber = std::max(gm->highestPassedLevelNumber, gm->currentlySelectedLevelNumber);
    if (ChapterInfo* record = gm->ChapterRecord(currentChapterNumber_))
        record->highestPassedLevelNumber = std::max(record->highestPassedLevelNumber, currentLevelNumber_);
    if (levelInfo_ && currentLevelNumber_ % 3 == 0 && levelInfo_->catCollectionID > 0) {
        int id = levelInfo_->catCollectionID;
        auto& unlocked = gm->UnlockedCatCollectionIDList;
        if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) {
            unlocked.push_back(id);
            gm->UnvisitedCatCollectionIDList.push_back(id);
        }
    }
    if (catCollectionTMP) SetupCatCollectionText();
    gm->currentlySelectedLevelNumber =
        std::min(SaturatingAdd(gm->currentlySelectedLevelNumber, 1), GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER);
}

void LevelManager::SetupCatCollectionText() {
    GameManager* gm = GameManager::instance();
    if (!gm || !catCollectionTMP) return;
    int L = std::clamp(gm->currentlySelectedLevelNumber, 1, GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER);
    int E = ((L - 1) / 3) * 3 + 3;
    int H = gm->highestPassedLevelNumber;
    int pieces = H < E ? H % 3 : 3;
    std::string name = levelInfo_ ? levelInfo_->catCollectionName : "";
    catCollectionTMP->text = name + "图鉴碎片：" + std::to_string(pieces) + "/3";
}
