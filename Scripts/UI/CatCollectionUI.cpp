/*
 * Runs one album entry. OnEnable looks its id up in the unlocked list and shows either the real
 * name and picture or the locked ones. OpenCatDetailPanel relies on that stored answer, fills the
 * detail panel and takes the id off the unvisited list.
 */
#include "Scripts/UI/CatCollectionUI.h"

#include <algorithm>

#include "Scripts/GameManager.h"
#include "Scripts/MainMenuManager.h"

namespace {
bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
}  // namespace

// Recomputed on every showing: a picture unlocked while the album was away shows at once.
void CatCollectionUI::OnEnable() {
    GameManager* gm = GameManager::instance();
    // With no GameManager the entry counts as locked.
    isUnlocked_ = gm && Contains(gm->UnlockedCatCollectionIDList, catCollectionID);
    if (isUnlocked_) {
        if (catCollectionNameText) catCollectionNameText->text = catCollectionName;
        if (catCollectionImageComponent) catCollectionImageComponent->sprite = catCollectionSprite;
        // Only opening the entry puts the mark out.
        if (exclamationMarkImage && Contains(gm->UnvisitedCatCollectionIDList, catCollectionID))
            exclamationMarkImage->SetActive(true);
    } else {
        if (catCollectionNameText) catCollectionNameText->text = catCollectionLockedName;
        if (catCollectionImageComponent) catCollectionImageComponent->sprite = catCollectionLockedSprite;
    }
}

void CatCollectionUI::OpenCatDetailPanel() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    // This is the answer from the last OnEnable, so a picture unlocked while the entry stays
    // enabled still opens as locked until it is shown again.
    if (!isUnlocked_) {
        gm->GenerateFloatingText("图鉴未解锁！");
        return;
    }
    if (catDetailPanelImage) catDetailPanelImage->sprite = catCollectionSprite;
    if (catDetailPanelText) catDetailPanelText->text = catCollectionName;
    if (catDetailPanel) catDetailPanel->SetActive(true);

    auto& unvisited = gm->UnvisitedCatCollectionIDList;
    auto it = std::find(unvisited.begin(), unvisited.end(), catCollectionID);
    // An entry visited before stops here with its panel already open; the marks need no change.
    if (it == unvisited.end()) return;
    unvisited.erase(it);  // its first occurrence only
    if (exclamationMarkImage) exclamationMarkImage->SetActive(false);
    // Called after the erase, so the menu works from a list this visit has already been taken off.
    if (MainMenuManager* menu = MainMenuManager::instance()) menu->SetupExclamationMark();
}

void CatCollectionUI::CloseCatDetailPanel() {
    if (catDetailPanel) catDetailPanel->SetActive(false);
}
