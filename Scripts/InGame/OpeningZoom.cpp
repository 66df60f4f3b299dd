/*
 * Start sets the main camera to fromSize, then Update writes an eased size each frame, first
 * comparing the camera with lastSize_ so that a zoom set elsewhere ends the animation.
 */
#include "Scripts/InGame/OpeningZoom.h"

#include <algorithm>

#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Time.h"
#include "Scripts/InGame/LevelManager.h"

void OpeningZoom::Awake() { instance_.Reset(this); }

void OpeningZoom::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

void OpeningZoom::Start() {
    eng::Camera* cam = eng::Camera::main();
    // With a duration of zero or less the camera keeps its zoom and playing_ stays false, so
    // Update never reaches the division.
    if (!cam || duration <= 0) return;
    cam->orthographicSize = fromSize;
    lastSize_ = fromSize;
    elapsed_ = 0;
    playing_ = true;
}

bool OpeningZoom::PlayerTookOver() const {
    if (eng::Input::touchCount() > 0 || eng::Input::wheelNotches() != 0) return true;
    LevelManager* level = LevelManager::instance();
    return level && level->isUsingMagnifier();
}

void OpeningZoom::Update() {
    if (!playing_) return;
    eng::Camera* cam = eng::Camera::main();
    // Whatever else set the zoom meanwhile (a pinch, the wheel, a tutorial) keeps it.
    if (!cam || PlayerTookOver() || cam->orthographicSize != lastSize_) {
        playing_ = false;
        return;
    }
    elapsed_ += std::min(eng::Time::deltaTime(), longestStep);
    float t = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    // Halfway, t = 0.5 gives 1 - 0.125 = 0.875, so a zoom from 12.8 to 10 already stands at 10.35.
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // fast at first, settling gently
    cam->orthographicSize = fromSize + (toSize - fromSize) * eased;
    lastSize_ = cam->orthographicSize;
    if (t >= 1) playing_ = false;
}
