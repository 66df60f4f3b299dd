#include "Scripts/GameManager.h"
#include "Scripts/GameIds.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <nlohmann/json.hpp>

#include "Engine/JsonNumbers.h"
#include "Engine/Log.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/Vibrator.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UI.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/AudioManager.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"
#include "Scripts/MainMenuAudioController.h"
#include "Scripts/SaveAndLoad/ProgressionFields.h"
#include "Scripts/SettingsManager.h"
#include "Scripts/SingleInstance.h"

using eng::Log;

void GameManager::Awake() {
    // Either way the clock and the frame rate are set, as a duplicate does too.
    ClaimInstance(instance_, this, SceneChanges::Survive);
    // The device time is read just here; from then on Update moves the clock forward by itself.
    currentBejingTime_ = Timestamp::DeviceNow();
    int den = eng::Application::refreshRateDenominator();
    // Whole-number division drops the fraction, so 60000 / 1001 gives 59. A denominator of 0 would
    // make the division fail, so 60 is used instead.
    eng::Application::setTargetFrameRate(den > 0 ? eng::Application::refreshRateNumerator() / den : 60);
}

void GameManager::OnDestroy() { ReleaseInstance(instance_, this); }

void GameManager::Start() {
    if (instance() != this) return;
    FetchBaiduTime();
}

void GameManager::OnApplicationPause(bool paused) {
    // Back in the foreground the clock may be far off: ask the server again.
    if (!paused && instance() == this) FetchBaiduTime();
}

void GameManager::Update() { StepNetworkClock(); }

void GameManager::FetchBaiduTime() {
    timer = 1;
    if (baiduUrl.empty()) return;  // no time source: the clock stays on device time
    StartCoroutine(FectchBaiduTime_Coroutine());
}

eng::Routine GameManager::FectchBaiduTime_Coroutine() {
    std::shared_ptr<eng::HttpRequest> request = eng::Services::Get<eng::HttpClient>().Get(baiduUrl);
    // Asked once per frame; the exchange itself never holds the frame up. The routine's own
    // local keeps the request alive; the condition only borrows it.
    eng::HttpRequest* pending = request.get();
    co_await eng::WaitUntil{[pending] { return pending->IsDone(); }};
    const eng::HttpResponse& response = request->Response();
    const std::string date = response.Header("Date");
    if (!response.succeeded || date.empty()) co_return;  // the clock keeps its value, silently
    std::string error;
    auto serverTime = Timestamp::Parse(date, &error);
    if (!serverTime) {
        Log::Error("Network time: the Date header \"" + date + "\" is no date (" + error + ")");
        co_return;
    }
    const Timestamp utc = serverTime->ToUniversalTime();
    Log::Info("Server time is: " + utc.ToDefaultString());
    const Timestamp beijing = utc.AddHours(8);
    Log::Info("Beijing time is: " + beijing.ToDefaultString());
    currentBejingTime_ = beijing;
}

// timer counts down from 1 by the frame time, and the clock moves a whole second when it falls
// below 0. Exactly 0 is not enough: with frames of 0.25 s the fifth frame makes the step.
void GameManager::StepNetworkClock() {
    timer -= eng::Time::deltaTime();
    if (timer < 0) {
        // The part of the frame below 0 is dropped: at most one step per frame.
        currentBejingTime_ = currentBejingTime_.AddSeconds(1);
        timer = 1;
    }
}

namespace {
// A count never below 0 and never wrapped past the int limit.
int AddToCount(int count, int amount) {
    long long sum = static_cast<long long>(count) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void GameManager::IncreaseStaminaAmountBy(int _increaseAmount) {
    staminaAmount_ = std::clamp(AddToCount(staminaAmount_, _increaseAmount), 0, MAX_STAMINA);
    OnStaminaAmountChanged.Invoke();
}

void GameManager::IncreaseMagnifierAmountBy(int _increaseAmount) {
    magnifierAmount_ = AddToCount(magnifierAmount_, _increaseAmount);
    OnMagnifierAmountChanged.Invoke();
}

void GameManager::IncreaseHourglassAmountBy(int _increaseAmount) {
    hourglassAmount_ = AddToCount(hourglassAmount_, _increaseAmount);
    OnHourglassAmountChanged.Invoke();
}

bool GameManager::SpendStaminaToEnter() {
    if (auto* music = MainMenuAudioController::instance()) music->gameObject().SetActive(false);
    if (auto* audio = AudioManager::instance()) audio->PlaySFX_WithoutRandomPitch(Sfx::BUTTON);
    if (enteringPlaysVideo()) {
        if (auto* ads = AdsManager::instance())
            ads->LoadRewardAds(RewardAdType::rewardAd_MainMenuStamina, ads->rewardAd_MainMenuStamina,
                               ads->REWARD_AD_MainMenuStamina_ID, AdsManager::REWARD_AD_MainMenuStamina_NAME);
        else
            Log::Error("ADS: no ad service to ask for stamina");
        return false;
    }
    staminaAmount_ = std::clamp(staminaAmount_ - 1, 0, MAX_STAMINA);
    OnStaminaAmountChanged.Invoke();
    return true;
}

void GameManager::EnterLevel() {
    if (!SpendStaminaToEnter()) return;
    if (currentlySelectedChapterNumber == 1 && currentlySelectedLevelNumber == 1)
        eng::SceneManager::LoadScene(SceneNames::TUTORIAL_LEVEL_1);
    else if (currentlySelectedChapterNumber == 1 && currentlySelectedLevelNumber == 2)
        eng::SceneManager::LoadScene(SceneNames::TUTORIAL_LEVEL_2);
    else
        eng::SceneManager::LoadScene(SceneNames::LEVEL);
}

void GameManager::EnterChallengeLevel() {
    ChapterInfo* record = ChapterRecord(currentlySelectedChapterNumber);
    if (!record || record->highestPassedLevelNumber != TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER) {
        GenerateFloatingText("需要先通关本章节所有关卡！");
        return;
    }
    if (!SpendStaminaToEnter()) return;
    eng::SceneManager::LoadScene(SceneNames::CHALLENGE_LEVEL);
}

// Chapter numbers start at 1 and list positions at 0, so chapter 3 is read from position 2.
// Numbers outside the list, 0 included, give null, which callers must check. The pointer refers to
// the shared record, so writing through it changes the progress itself.
ChapterInfo* GameManager::ChapterRecord(int chapterNumber) const {
    if (chapterNumber < 1 || chapterNumber > static_cast<int>(chapterProgression.size())) return nullptr;
    return chapterProgression[chapterNumber - 1].get();
}

// Converts currentCheckInTime to universal time in place, so asking also changes the field that
// saveData later writes. Only the dates are compared: two minutes across midnight make a new day,
// while 23 hours within one date do not. An earlier date than the last check-in is not new either.
bool GameManager::IsANewDay() {
    currentCheckInTime = currentCheckInTime.ToUniversalTime();
    return currentCheckInTime.Date().LaterThan(lastCheckInTime.Date());
}

// Compares dates, not elapsed hours, and changes nothing: the gift stays available until
// lastClaimDailyGiftTime is moved to the current date.
bool GameManager::CanClaimDailyGiftToday() {
    bool available = currentBejingTime_.Date().LaterThan(lastClaimDailyGiftTime.Date());
    if (available) {
        Log::Info("Current Date: " + currentBejingTime_.Date().ToDefaultString());
        Log::Info("LastClaimDate: " + lastClaimDailyGiftTime.Date().ToDefaultString());
    }
    return available;
}

void GameManager::Vibration(long long _durationInms) {
    auto* settings = SettingsManager::instance();
    if (settings && !settings->GetSetting(SettingKeys::VIBRATION)) return;
    std::string error;
    if (!eng::Services::Get<eng::Vibrator>().Vibrate(_durationInms, error)) Log::Info("Vibration Error: " + error);
}

void GameManager::GenerateFloatingText(const std::string& _description) {
    if (!floatingText) {
        Log::Error("UI: no floating text template");
        return;
    }
    // The first canvas of the current screen holds the message (the scene that survives scene
    // changes comes last: its canvases belong to overlays such as the ad service's).
    auto scenes = eng::SceneManager::loadedScenes();
    std::reverse(scenes.begin(), scenes.end());
    for (eng::Scene* s : scenes) {
        for (auto& root : s->roots()) {
            if (root->isDestroyed() || !root->GetComponent<eng::Canvas>()) continue;
            eng::GameObject* copy = eng::Instantiate(floatingText, root.get());
            if (copy)
                if (auto* label = copy->GetComponentInChildren<eng::Text>(true)) label->text = _description;
            return;
        }
    }
    Log::Error("UI: no canvas to show \"" + _description + "\"");
}

namespace {
// A time text of the record; an unreadable one is an error line and the zero timestamp.
Timestamp ReadRecordTime(const std::string& text, const char* field) {
    std::string error;
    auto t = Timestamp::Parse(text, &error);
    if (t) return *t;
    Log::Error("Game progression data: " + std::string(field) + " \"" + text + "\" is not a time (" + error +
               "); using " + GameProgressionData::ZERO_TIME_TEXT);
    return Timestamp();
}

// The claim time as its wall clock was written, whatever the device's zone: a claim stores
// the Beijing wall clock tagged utc, and the gift day must turn at Beijing midnight.
Timestamp ReadWrittenWallClock(const std::string& text, const char* field) {
    auto t = Timestamp::ParseAsWritten(text);
    return t ? *t : ReadRecordTime(text, field);
}
}  // namespace

void GameManager::loadData(GameProgressionData& _data) {
    // Every field the record and the manager hold alike, without clamping; the chapter
    // records are shared, not copied.
    ProgressionFields::CopyToManager(_data, *this);
    OnStaminaAmountChanged.Invoke();
    OnMagnifierAmountChanged.Invoke();
    OnHourglassAmountChanged.Invoke();

    lastCheckInTime = ReadRecordTime(_data.lastCheckInTime, "lastCheckInTime").ToUniversalTime();
    currentCheckInTime = currentBejingTime_;
    if (IsANewDay()) {
        Log::Info("Is a new day!");
        staminaAmount_ = std::clamp(AddToCount(staminaAmount_, 5), 0, MAX_STAMINA);
        OnStaminaAmountChanged.Invoke();
    } else {
        Log::Info("not a new day!");
    }
    lastClaimDailyGiftTime = ReadWrittenWallClock(_data.lastClaimDailyGiftTime, "lastClaimDailyGiftTime");
}

void GameManager::saveData(GameProgressionData& _data) {
    ProgressionFields::CopyToRecord(*this, _data);
    // The check-in of this run, so the next start compares against it.
    _data.lastCheckInTime = currentCheckInTime.ToIsoString();
    _data.lastClaimDailyGiftTime = lastClaimDailyGiftTime.ToIsoString();
}

bool GameManager::SetFieldFromText(const std::string& field, const std::string& value, std::string& error) {
    nlohmann::json v = nlohmann::json::parse(value, nullptr, false);
    if (v.is_discarded()) v = value;  // plain text, e.g. an ISO time
    return ProgressionFields::SetManagerField(*this, field, v, error);
}
