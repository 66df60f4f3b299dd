// The player's state for the whole run: stamina, tools, the selection, chapter progress,
// the album lists, the daily times. Every screen reaches it through `instance`.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Scripts/GameInfo/ChapterInfo.h"
#include "Scripts/Notification.h"
#include "Scripts/SaveAndLoad/IGameProgressionSaveManager.h"
#include "Scripts/Timestamp.h"

class GameManager : public eng::Component, public IGameProgressionSaveManager {
public:
    static constexpr int TOTAL_CHAPTERS_AMOUNT = 4;
    static constexpr int TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER = 12;
    static constexpr int TOTAL_LEVELS_AMOUNT_IN_ONE_MINICHAPTER = 3;
    static constexpr int MAX_STAMINA = 5;

    static GameManager* instance() { return instance_.get(); }

    int staminaAmount() const { return staminaAmount_; }
    // With no stamina left, entering a level plays the stamina video instead.
    bool enteringPlaysVideo() const { return staminaAmount_ <= 0; }
    // The same for the game now (false before there is a game manager): the buttons' video signs.
    static bool EnteringPlaysVideoNow() { return instance() && instance()->enteringPlaysVideo(); }
    int magnifierAmount() const { return magnifierAmount_; }
    int hourglassAmount() const { return hourglassAmount_; }
    const Timestamp& currentBejingTime() const { return currentBejingTime_; }

    int highestPassedChapterNumber = 0;
    int currentlySelectedChapterNumber = 0;
    int highestPassedLevelNumber = 0;
    int currentlySelectedLevelNumber = 0;
    Notification OnStaminaAmountChanged;
    Notification OnMagnifierAmountChanged;
    Notification OnHourglassAmountChanged;
    std::vector<int> UnlockedCatCollectionIDList;
    std::vector<int> UnvisitedCatCollectionIDList;
    std::vector<std::shared_ptr<ChapterInfo>> chapterProgression;
    std::string baiduUrl;
    Timestamp lastCheckInTime;
    Timestamp currentCheckInTime;
    Timestamp lastClaimDailyGiftTime;
    bool dailyGiftFlag = false;
    bool hasEnteredMainMenuBefore = false;
    eng::Prefab floatingText;  // the floating message template

    void IncreaseStaminaAmountBy(int _increaseAmount);
    void IncreaseMagnifierAmountBy(int _increaseAmount);
    void IncreaseHourglassAmountBy(int _increaseAmount);

    void EnterLevel();
    void EnterChallengeLevel();

    // Starts the network-time routine: one GET of baiduUrl, whose Date header sets the clock.
    void FetchBaiduTime();
    bool IsANewDay();
    bool CanClaimDailyGiftToday();
    void Vibration(long long _durationInms);
    void GenerateFloatingText(const std::string& _description);

    // Save participation: copy from and into the progression record.
    void loadData(GameProgressionData& _data) override;
    void saveData(GameProgressionData& _data) override;

    // The driver sets fields by name (--set, the script's set): the value as JSON, or as plain
    // text for a time; false when the field or value is not accepted.
    bool SetFieldFromText(const std::string& field, const std::string& value, std::string& error);
    // The chapter record for a chapter number, or none when the list has no such record.
    ChapterInfo* ChapterRecord(int chapterNumber) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    friend struct ProgressionFieldTable;  // the one list of the progression fields

    // Steps shared by both entry operations; false when the stamina ad was requested instead.
    bool SpendStaminaToEnter();
    void StepNetworkClock();
    eng::Routine FectchBaiduTime_Coroutine();

    static inline eng::Ref<GameManager> instance_;
    int staminaAmount_ = 0;
    int magnifierAmount_ = 0;
    int hourglassAmount_ = 0;
    Timestamp currentBejingTime_;
    float timer = 1;
};
