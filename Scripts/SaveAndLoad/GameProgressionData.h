// The saved progression record. A new record holds a new game.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Scripts/GameInfo/ChapterInfo.h"

struct GameProgressionData {
    static constexpr int TOTAL_CHAPTERS_AMOUNT = 4;

    int highestPassedChapterNumber = 0;
    // Chapters and levels count from 1, so 0 in the highest passed fields means nothing has been
    // passed yet.
    int currentlySelectedChapterNumber = 1;
    int highestPassedLevelNumber = 0;
    int currentlySelectedLevelNumber = 1;
    int staminaAmount = 5;
    int magnifierAmount = 2;
    int hourglassAmount = 2;
    std::vector<int> UnlockedCatCollectionIDList;
    std::vector<int> UnvisitedCatCollectionIDList;
    std::vector<std::shared_ptr<ChapterInfo>> chapterProgression;
    std::string lastCheckInTime = "0001-01-01T00:00:00.0000000";
    std::string lastClaimDailyGiftTime = "0001-01-01T00:00:00.0000000";
    bool dailyGiftFlag = false;
    bool hasEnteredMainMenuBefore = false;

    // Adds one record for each chapter from 1 to 4, so chapter c sits at index c - 1. Code that
    // fills this from a save must replace the list, not append to it.
    GameProgressionData() {
        for (int c = 1; c <= TOTAL_CHAPTERS_AMOUNT; ++c)
            chapterProgression.push_back(std::make_shared<ChapterInfo>(ChapterInfo{c, 0, false}));
    }
};
