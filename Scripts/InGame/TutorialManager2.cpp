#include "Scripts/InGame/TutorialManager2.h"
#include "Scripts/DevelopmentKeys.h"

#include "Engine/Input.h"

namespace {
void Show(eng::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

void TutorialManager2::SetupLevelInfo() { SetupFixedLevelInfo(); }

void TutorialManager2::Update() {
    using eng::Input;
    if (levelCannotStart_) return;
    PauseKeys();
    SetupCountdown();
    if (VictoryTest()) return;
    PassKey();
    if (FailureTest()) return;
    // Taps on open background are free while the instruction is up.
    if (GetCurrentTutorialStep() >= 1) WrongClickJudge();
    if (isUsingMagnifier_) MagnifierTravel();
    // A, the development key for 60 more seconds; a won level stays won.
    if (DevelopmentKeyDown(eng::Key::A) && !hasWon_) CountDownPlus60Seconds();
}

void TutorialManager2::UpdateTutorial() {
    switch (GetCurrentTutorialStep()) {
        case 0:
            if (tutorialText_UI) Show(&tutorialText_UI->gameObject(), true);
            Show(clickGestureUI, true);
            Show(blackBackground, true);
            canCatchCat_ = false;
            break;
        case 1:
            if (tutorialText_UI) Show(&tutorialText_UI->gameObject(), false);
            Show(blackBackground, false);
            Show(clickGestureUI, false);
            // Finds start a moment after the dismissing touch began, so a quick tap finds nothing.
            Invoke("EnbaleCatCatch", 0.1f, [this] { EnbaleCatCatch(); });
            break;
        default:
            break;
    }
}
