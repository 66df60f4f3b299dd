/*
 * Copies the player's progress out of the save record, lets play change it, and copies it back on
 * save. The increase methods limit each count and then notify listeners, while loading and setting
 * by text write the fields directly. Entering a level spends one stamina before a scene is loaded.
 * Dates rest on one clock, set in Awake and stepped in Update. loadData compares that clock with
 * the last check-in to grant the daily stamina, so Awake must run before it.
 */
#include "Scripts/GameManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UI.h"
#include "Scripts/Ads/AdsManager.h"
#include "Scripts/AudioManager.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"
#include "Scripts/MainMenuAudioController.h"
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

void GameManager::Update() { StepNetworkClock(); }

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

// Takes negative amounts as well. The result stays within 0 and MAX_STAMINA, so 4 + 5 gives 5 and
// 2 - 3 gives 0. Listeners are told even when the limit leaves the count as it was.
void GameManager::IncreaseStaminaAmountBy(int _increaseAmount) {
    staminaAmount_ = std::clamp(staminaAmount_ + _increaseAmount, 0, MAX_STAMINA);
    OnStaminaAmountChanged.Invoke();
}

// Unlike stamina this count has no upper limit; it just cannot go below 0, so 1 - 3 gives 0.
void GameManager::IncreaseMagnifierAmountBy(int _increaseAmount) {
    magnifierAmount_ = std::max(0, magnifierAmount_ + _increaseAmount);
    OnMagnifierAmountChanged.Invoke();
}

void GameManager::IncreaseHourglassAmountBy(int _increaseAmount) {
    hourglassAmount_ = std::max(0, hourglassAmount_ + _increaseAmount);
    OnHourglassAmountChanged.Invoke();
}

// The caller may load a scene only on true, when one stamina has been taken and announced. At 0
// stamina nothing is deducted, a reward ad is requested, and the caller has to stay where it is.
bool GameManager::SpendStaminaToEnter() {
    if (auto* music = MainMenuAudioController::instance()) music->gameObject().SetActive(false);
    if (auto* audio = AudioManager::instance()) audio->PlaySFX_WithoutRandomPitch(16);
    if (staminaAmount_ <= 0) {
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

// Levels 1 and 2 of chapter 1 have scenes of their own. Any other selection shares the scene
// "Level", so the selected numbers must be set before this call.
void GameManager::EnterLevel() {
    if (!SpendStaminaToEnter()) return;
    if (currentlySelectedChapterNumber == 1 && currentlySelectedLevelNumber == 1)
        eng::SceneManager::LoadScene("Level1-1");
    else if (currentlySelectedChapterNumber == 1 && currentlySelectedLevelNumber == 2)
        eng::SceneManager::LoadScene("Level1-2");
    else
        eng::SceneManager::LoadScene("Level");
}

void GameManager::EnterChallengeLevel() {
    ChapterInfo* record = ChapterRecord(currentlySelectedChapterNumber);
    // The recorded level must be exactly 12: at 11, or with no record for the chapter, the player
    // just gets the message. This test stands before the stamina step so that a locked challenge
    // costs nothing.
    if (!record || record->highestPassedLevelNumber != TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER) {
        GenerateFloatingText("需要先通关本章节所有关卡！");
        return;
    }
    if (!SpendStaminaToEnter()) return;
    eng::SceneManager::LoadScene("ChallengeLevel");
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
    if (settings && !settings->GetSetting("Vibration")) return;
    (void)_durationInms;  // the device bridge arrives with the haptics work
}

void GameManager::GenerateFloatingText(const std::string& _description) {
    if (!floatingText) {
        Log::Error("UI: no floating text template");
        return;
    }
    // The first canvas of the loaded scenes holds the message.
    for (eng::Scene* s : eng::SceneManager::loadedScenes()) {
        for (auto& root : s->roots()) {
            // Only root objects are tested, so a canvas deeper in a scene is not found. Destroyed
            // roots can still be in the list and have to be passed over.
            if (root->isDestroyed() || !root->GetComponent<eng::Canvas>()) continue;
            eng::GameObject* copy = eng::Instantiate(floatingText, root.get());
            if (copy)
                if (auto* label = copy->GetComponentInChildren<eng::Text>(true)) label->text = _description;
            return;
        }
    }
    Log::Error("UI: no canvas to show \"" + _description + "\"");
}

// Replaces the whole state, so it has to come before play changes anything worth keeping. The last
// check-in must be read and the current one set before IsANewDay, which compares the two.
void GameManager::loadData(GameProgressionData& _data) {
    highestPassedChapterNumber = _data.highestPassedChapterNumber;
    currentlySelectedChapterNumber = _data.currentlySelectedChapterNumber;
    highestPassedLevelNumber = _data.highestPassedLevelNumber;
    currentlySelectedLevelNumber = _data.currentlySelectedLevelNumber;
    staminaAmount_ = _data.staminaAmount;
    magnifierAmount_ = _data.magnifierAmount;
    hourglassAmount_ = _data.hourglassAmount;
    OnStaminaAmountChanged.Invoke();
    OnMagnifierAmountChanged.Invoke();
    OnHourglassAmountChanged.Invoke();
    UnlockedCatCollectionIDList = _data.UnlockedCatCollectionIDList;
    UnvisitedCatCollectionIDList = _data.UnvisitedCatCollectionIDList;
    chapterProgression = _data.chapterProgression;  // the same records, not copies

    std::string error;
    auto last = Timestamp::Parse(_data.lastCheckInTime, &error);
    if (!last) {
        // An unreadable time counts as never checked in: the day is new.
        Log::Error("Failed to read lastCheckInTime \"" + _data.lastCheckInTime + "\": " + error);
        last = Timestamp();
    }
    // IsANewDay converts the current time to universal time, so the last one has to be in the same
    // form for their dates to be comparable.
    lastCheckInTime = last->ToUniversalTime();
    currentCheckInTime = currentBejingTime_;
    if (IsANewDay()) {
        Log::Info("Is a new day!");
        // The daily grant is 5 and the limit is also 5, so a saved stamina of 2 becomes 7 and is
        // cut to 5. Listeners heard the saved count above and now hear the new one.
        staminaAmount_ = std::clamp(staminaAmount_ + 5, 0, MAX_STAMINA);
        OnStaminaAmountChanged.Invoke();
    } else {
        Log::Info("not a new day!");
    }
    auto claim = Timestamp::Parse(_data.lastClaimDailyGiftTime, &error);
    if (!claim) {
        Log::Error("Failed to read lastClaimDailyGiftTime \"" + _data.lastClaimDailyGiftTime + "\": " + error);
        // An unreadable time is replaced by a default Timestamp, so loading goes on with the
        // remaining fields.
        claim = Timestamp();
    }
    lastClaimDailyGiftTime = *claim;
    dailyGiftFlag = _data.dailyGiftFlag;
    hasEnteredMainMenuBefore = _data.hasEnteredMainMenuBefore;
}

void GameManager::saveData(GameProgressionData& _data) {
    _data.highestPassedChapterNumber = highestPassedChapterNumber;
    _data.currentlySelectedChapterNumber = currentlySelectedChapterNumber;
    _data.highestPassedLevelNumber = highestPassedLevelNumber;
    _data.currentlySelectedLevelNumber = currentlySelectedLevelNumber;
    _data.staminaAmount = staminaAmount_;
    _data.magnifierAmount = magnifierAmount_;
    _data.hourglassAmount = hourglassAmount_;
    _data.UnlockedCatCollectionIDList = UnlockedCatCollectionIDList;
    _data.UnvisitedCatCollectionIDList = UnvisitedCatCollectionIDList;
    _data.chapterProgression = chapterProgression;
    // The time of this session's check-in becomes the last check-in of the next load, which is
    // what stops a second grant on the same date. It is the clock as loadData took it, not the
    // moment of saving.
    _data.lastCheckInTime = currentCheckInTime.ToIsoString();
    _data.lastClaimDailyGiftTime = lastClaimDailyGiftTime.ToIsoString();
    _data.dailyGiftFlag = dailyGiftFlag;
    _data.hasEnteredMainMenuBefore = hasEnteredMainMenuBefore;
}

namespace {
// Accepts whole JSON numbers only: 3 passes, while 3.0 and "3" are refused. On refusal out keeps
// its value.
bool ReadInt(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    out = v.get<int>();
    return true;
}
bool ReadIntList(const nlohmann::json& v, std::vector<int>& out) {
    if (!v.is_array()) return false;
    // Collected aside first, so a list such as [1, 2, "x"] is refused without leaving 1 and 2 in
    // out. An empty list is accepted and clears out.
    std::vector<int> r;
    for (auto& x : v) {
        if (!x.is_number_integer()) return false;
        r.push_back(x.get<int>());
    }
    out = std::move(r);
    return true;
}
}  // namespace

// Reads the value as JSON, then matches the field name to a reader for its type. On failure error
// says why and the field is unchanged. Numbers go straight into the field, without the limits or
// notifications of the increase methods.
bool GameManager::SetFieldFromText(const std::string& field, const std::string& value, std::string& error) {
    // The last argument turns exceptions off; text that is not JSON comes back as a discarded
    // value instead.
    nlohmann::json v = nlohmann::json::parse(value, nullptr, false);
    if (v.is_discarded()) v = value;  // plain text, e.g. an ISO time
    auto bad = [&](const char* what) {
        error = "\"" + value + "\" is not " + what;
        return false;
    };
    auto intField = [&](int& f) { return ReadInt(v, f) ? true : bad("a whole number"); };
    // Takes the words true and false alone; 1 and 0 are numbers in JSON and are refused.
    auto boolField = [&](bool& f) {
        if (!v.is_boolean()) return bad("true or false");
        f = v.get<bool>();
        return true;
    };
    auto timeField = [&](Timestamp& f) {
        if (!v.is_string()) return bad("a time text");
        std::string e;
        auto t = Timestamp::Parse(v.get<std::string>(), &e);
        if (!t) return bad("a time text");
        f = *t;
        return true;
    };
    if (field == "highestPassedChapterNumber") return intField(highestPassedChapterNumber);
    if (field == "currentlySelectedChapterNumber") return intField(currentlySelectedChapterNumber);
    if (field == "highestPassedLevelNumber") return intField(highestPassedLevelNumber);
    if (field == "currentlySelectedLevelNumber") return intField(currentlySelectedLevelNumber);
    if (field == "staminaAmount") return intField(staminaAmount_);
    if (field == "magnifierAmount") return intField(magnifierAmount_);
    if (field == "hourglassAmount") return intField(hourglassAmount_);
    if (field == "UnlockedCatCollectionIDList")
        return ReadIntList(v, UnlockedCatCollectionIDList) ? true : bad("a list of whole numbers");
    if (field == "UnvisitedCatCollectionIDList")
        return ReadIntList(v, UnvisitedCatCollectionIDList) ? true : bad("a list of whole numbers");
    if (field == "chapterProgression") {
        if (!v.is_array()) return bad("a list of chapter records");
        // The records are all read and checked before the live list is touched, so one bad entry
        // leaves the progress whole.
        std::vector<ChapterInfo> records;
        for (auto& r : v) {
            if (!r.is_object()) return bad("a list of chapter records");
            ChapterInfo c;
            // A missing key yields a JSON null, which ReadInt refuses, so absent and wrongly typed
            // numbers fail the same way.
            if (!ReadInt(r.value("chapterNumber", nlohmann::json()), c.chapterNumber) ||
                !ReadInt(r.value("highestPassedLevelNumber", nlohmann::json()), c.highestPassedLevelNumber) ||
                !r.contains("hasCompletedChallenge") || !r["hasCompletedChallenge"].is_boolean())
                return bad("a list of chapter records");
            c.hasCompletedChallenge = r["hasCompletedChallenge"].get<bool>();
            records.push_back(c);
        }
        // Change the shared records in place where they exist, so the save record sees it too.
        for (size_t i = 0; i < records.size(); ++i) {
            if (i < chapterProgression.size())
                *chapterProgression[i] = records[i];
            else
                chapterProgression.push_back(std::make_shared<ChapterInfo>(records[i]));
        }
        // Drops held records beyond the new list: with 4 held and 2 given, the first two are
        // overwritten and the last two leave this list.
        chapterProgression.resize(records.size());
        return true;
    }
    if (field == "lastCheckInTime") return timeField(lastCheckInTime);
    if (field == "currentCheckInTime") return timeField(currentCheckInTime);
    if (field == "currentBejingTime") return timeField(currentBejingTime_);
    if (field == "lastClaimDailyGiftTime") return timeField(lastClaimDailyGiftTime);
    if (field == "dailyGiftFlag") return boolField(dailyGiftFlag);
    if (field == "hasEnteredMainMenuBefore") return boolField(hasEnteredMainMenuBefore);
    error = "no such field";
    return false;
}
