#include "Scripts/UI/ChallengeButtonUI.h"

#include "Scripts/GameManager.h"

void ChallengeButtonUI::Update() {
    GameManager* gm = GameManager::instance();
    if (!gm || !challengeImage) return;
    int index = gm->currentlySelectedChapterNumber - 1;
    // A chapter number outside the list keeps the picture it has.
    if (index >= 0 && index < static_cast<int>(imageList.size())) challengeImage->sprite = imageList[index];
}
