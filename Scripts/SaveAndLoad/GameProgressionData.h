// The saved progression record. A new record holds a new game.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Scripts/GameInfo/ChapterInfo.h"

struct GameProgressionData {
    static constexpr int TOTAL_CHAPTERS_AMOUNT = 4;
    static constexpr int TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER = 12;
    static constexpr const char* ZERO_TIME_TEXT = "0001-01-01T00:00:00.0000000";

    // The fields in the order the file lists them; ProgressionFields holds the one table of them.
    int highestPassedChapterNumber = 0;
    int currentlySelectedChapterNumber = 1;
    int highestPassedLevelNumber = 0;
    int currentlySelectedLevelNumber = 1;
    int staminaAmount = 5;
    int magnifierAmount = 2;
    int hourglassAmount = 2;
    std::vector<int> UnlockedCatCollectionIDList;
    std::vector<int> UnvisitedCatCollectionIDList;
    std::vector<std::shared_ptr<ChapterInfo>> chapterProgression;
    std::string lastCheckInTime = ZERO_TIME_TEXT;
    std::string lastClaimDailyGiftTime = ZERO_TIME_TEXT;
    bool dailyGiftFlag = false;
    bool hasEnteredMainMenuBefore = false;

    // Adds one record for each chapter from 1 to 4, so chapter c sits at index c - 1. Code that
    // fills this from a save must replace the list, not append to it.
    GameProgressionData() {
        for (int c = 1; c <= TOTAL_CHAPTERS_AMOUNT; ++c)
            chapterProgression.push_back(std::make_shared<ChapterInfo>(ChapterInfo{c, 0, false}));
    }

    // A record read from outside may hold values the game cannot play with (chapter 7,
    // level 13, negative counts, a chapter list out of order). Keeps what is sound, brings the
    // rest into range with an error line each, and never lowers progress that could be real.
    // Stamina above the maximum is kept: the new-day refill deals with it.
    void BringIntoRange();
};
