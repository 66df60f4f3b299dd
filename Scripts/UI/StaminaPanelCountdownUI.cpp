/*
 * Rewrites the count from the game manager each frame, so a change in stamina shows while the
 * pop-up is open.
 */
#include "Scripts/UI/StaminaPanelCountdownUI.h"

#include "Scripts/GameManager.h"

void StaminaPanelCountdownUI::Update() {
    GameManager* gm = GameManager::instance();
    if (!gm || !currentStaminaText) return;
    currentStaminaText->text = std::to_string(gm->staminaAmount()) + " / " + std::to_string(GameManager::MAX_STAMINA);
}
