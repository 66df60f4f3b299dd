/*
 * Repairs a progression record whose fields have the right types but perhaps not usable values.
 * Single numbers are clamped first, then repeated ids are dropped, and last the chapter list is
 * rebuilt with one slot per chapter. Each repair logs what it changed, and a sound record passes
 * through without a log line.
 */
#include "Scripts/SaveAndLoad/GameProgressionData.h"

#include <algorithm>

#include "Engine/Log.h"

namespace {
void Clamp(int& value, int low, int high, const char* name) {
    const int fixed = std::clamp(value, low, high);
    if (fixed == value) return;
    // Logged before the assignment, while the old value is still there: 13 with limits 0..12
    // reports 13 and then becomes 12.
    eng::Log::Error("Game progression data: " + std::string(name) + " " + std::to_string(value) + " is outside " +
                    std::to_string(low) + ".." + std::to_string(high) + "; using " + std::to_string(fixed));
    value = fixed;
}

void RemoveRepeats(std::vector<int>& ids, const char* name) {
    std::vector<int> kept;
    // The first of equal ids stays and the order is kept: 3, 5, 3 becomes 3, 5.
    for (int id : ids)
        if (std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
    // Ids are only ever left out, so equal sizes mean nothing was repeated.
    if (kept.size() == ids.size()) return;
    eng::Log::Error("Game progression data: repeated ids in " + std::string(name) + " dropped");
    ids = std::move(kept);
}
}  // namespace

void GameProgressionData::BringIntoRange() {
    constexpr int kMaxInt = 2147483647;
    Clamp(highestPassedChapterNumber, 0, TOTAL_CHAPTERS_AMOUNT, "highestPassedChapterNumber");
    Clamp(currentlySelectedChapterNumber, 1, TOTAL_CHAPTERS_AMOUNT, "currentlySelectedChapterNumber");
    Clamp(highestPassedLevelNumber, 0, TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER, "highestPassedLevelNumber");
    Clamp(currentlySelectedLevelNumber, 1, TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER, "currentlySelectedLevelNumber");
    // The upper limit is the largest int, so for the three amounts only negative values change.
    Clamp(staminaAmount, 0, kMaxInt, "staminaAmount");
    Clamp(magnifierAmount, 0, kMaxInt, "magnifierAmount");
    Clamp(hourglassAmount, 0, kMaxInt, "hourglassAmount");
    RemoveRepeats(UnlockedCatCollectionIDList, "UnlockedCatCollectionIDList");
    RemoveRepeats(UnvisitedCatCollectionIDList, "UnvisitedCatCollectionIDList");

    // One record per chapter, chapter 1 first. A record is found by its chapter number, the
    // first one of a number wins, and a chapter without one starts fresh.
    std::vector<std::shared_ptr<ChapterInfo>> chapters(TOTAL_CHAPTERS_AMOUNT);
    bool reordered = chapterProgression.size() != static_cast<size_t>(TOTAL_CHAPTERS_AMOUNT);
    for (size_t i = 0; i < chapterProgression.size(); ++i) {
        auto& record = chapterProgression[i];
        // An empty pointer counts as chapter 0 and is thrown out by the range test below.
        const int n = record ? record->chapterNumber : 0;
        if (n < 1 || n > TOTAL_CHAPTERS_AMOUNT || chapters[n - 1]) {
            reordered = true;
            continue;
        }
        // For chapters 2, 1, 3, 4 the record at index 0 belongs in slot 1, so the list counts as
        // reordered although nothing is lost.
        if (static_cast<size_t>(n - 1) != i) reordered = true;
        chapters[n - 1] = record;
    }
    for (int c = 1; c <= TOTAL_CHAPTERS_AMOUNT; ++c) {
        auto& record = chapters[c - 1];
        if (!record) record = std::make_shared<ChapterInfo>(ChapterInfo{c, 0, false});
        const std::string name = "chapter " + std::to_string(c) + " highestPassedLevelNumber";
        // This edits the ChapterInfo itself, so anyone else holding the same pointer sees the
        // clamped level.
        Clamp(record->highestPassedLevelNumber, 0, TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER, name.c_str());
    }
    if (reordered)
        eng::Log::Error("Game progression data: chapterProgression is not one record per chapter in order; rebuilt "
                        "from the records it holds");
    chapterProgression = std::move(chapters);
}
