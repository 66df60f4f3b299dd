// Progress of one chapter; GameManager keeps one per chapter and shares them with the save record.
#pragma once

struct ChapterInfo {
    int chapterNumber = 0;
    int highestPassedLevelNumber = 0;  // 12 opens the chapter's challenge level
    bool hasCompletedChallenge = false;
};
