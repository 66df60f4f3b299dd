/*
 * Counts come from the GameManager's unlocked ids and the list's children, and go to both the
 * labels and the slider. They are written on enabling and again in Start, while the label colours
 * are chosen only on enabling.
 */
#include "Scripts/UI/CatCollectionCountUI.h"

#include <string>

#include "Scripts/GameManager.h"

void CatCollectionCountUI::WriteCounts() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    int unlocked = static_cast<int>(gm->UnlockedCatCollectionIDList.size());
    int total = collectionList ? collectionList->childCount() : 0;
    if (unlockedText) unlockedText->text = std::to_string(unlocked);
    if (totalText) totalText->text = std::to_string(total);
    if (unlockProgressionSlider) {
        unlockProgressionSlider->maxValue = static_cast<float>(total);
        unlockProgressionSlider->SetValueWithoutNotify(static_cast<float>(unlocked));
    }
}

void CatCollectionCountUI::OnEnable() {
    WriteCounts();
    // Read after WriteCounts, so the colours match the new counts. A fill of 0.5 whitens the first
    // two labels and leaves the total in its original colour.
    float fill = unlockProgressionSlider ? unlockProgressionSlider->normalizedValue() : 0;
    auto colour = [&](eng::Text* label, float position) {
        if (label) label->color = fill >= position ? eng::Color::White() : originalTextColor;
    };
    colour(unlockedText, UNLOCKED_TEXT_POSITION);
    colour(slashText, SLASH_TEXT_POSITION);
    colour(totalText, TOTAL_TEXT_POSITION);
}

void CatCollectionCountUI::Start() { WriteCounts(); }
