/*
 * Copies the selected chapter's title into the heading each frame; a number outside the list
 * leaves the last text standing.
 */
#include "Scripts/UI/ChapterTitleUI.h"

#include "Scripts/GameManager.h"

void ChapterTitleUI::Update() {
    GameManager* gm = GameManager::instance();
    if (!gm || !titleText) return;
    int index = gm->currentlySelectedChapterNumber - 1;
    if (index >= 0 && index < static_cast<int>(titles.size())) titleText->text = titles[index];
}
