/*
 * Each frame refreshes the bounds, even while paused, then reads touches for the tutorial and for
 * the view.
 */
#include "Scripts/InGame/TutorialLevelBackground2.h"

#include "Engine/Input.h"
#include "Engine/Time.h"
#include "Scripts/InGame/LevelManager.h"

void TutorialLevelBackground2::Update() {
    using eng::Input;
    ComputeBounds();
    // While paused (the pause panel in front) a touch dismisses nothing.
    if (eng::Time::timeScale() == 0) return;
    // Past step 0 the inner test fails, so later touches only reach FollowTouches.
    if (Input::touchCount() == 1 && Input::GetTouch(0).phase == eng::TouchPhase::Began)
        if (LevelManager* level = LevelManager::instance();
            level && !level->levelCannotStart() && level->GetCurrentTutorialStep() == 0)
            level->GoToNextTutorialStep();
    FollowTouches();
}
