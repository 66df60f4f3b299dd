#include "Scripts/InGame/TutorialManager1.h"
#include "Scripts/DevelopmentKeys.h"

#include <cmath>
#include <limits>

#include "Engine/Animator.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Time.h"
#include "Scripts/InGame/TutorialCat.h"

namespace {
constexpr eng::Vec3 kTextPosition{-0.5f, -1.5f, 0};
constexpr eng::Vec3 kTextBelowHint{0, -1.25f, 0};
}  // namespace

void TutorialManager1::SetupLevelInfo() { SetupFixedLevelInfo(); }

// ---- frame loop ----

void TutorialManager1::Update() {
    using eng::Input;
    if (levelCannotStart_) return;
    PauseKeys();
    SetupCountdown();
    // Every touch start moves the tutorial on, wherever it lands; not the one that resumes
    // from the pause panel, which would skip an instruction the player never saw.
    if (Input::touchCount() == 1 && Input::GetTouch(0).phase == eng::TouchPhase::Began && eng::Time::timeScale() != 0)
        GoToNextTutorialStep();
    if (DevelopmentKeyDown(eng::Key::Digit1)) GoToNextTutorialStep();
    if (VictoryTest()) return;
    PassKey();
    FailureTest();
}

// ---- the steps ----

void TutorialManager1::UpdateTutorial() {
    switch (GetCurrentTutorialStep()) {
        case 0: {
            SetupMagnifierEffect();
            eng::Vec3 cat = magnifierTargetCatPosition_;
            // Without a cat to point at, the tap is shown above the instruction instead.
            bool hasCat = std::isfinite(cat.x) && std::isfinite(cat.y);
            ShowGesture(clickGesture, hasCat ? eng::Vec3{cat.x + 1, cat.y - 1, 0} : kTextPosition + eng::Vec3{1, 0.5f, 0});
            ShowInstruction(kTapText, kTapMouseText, kTextPosition);
            break;
        }
        case 1:
            RemoveCurrentGesture();
            hintPosition_ = kTextPosition;
            ShowGesture(zoomGesture, hintPosition_);
            ShowInstruction(kZoomText, kZoomMouseText, hintPosition_ + kTextBelowHint);
            break;
        case 2:
            RemoveCurrentGesture();
            ShowGesture(dragGesture, hintPosition_);
            ShowInstruction(kDragText, kDragMouseText, hintPosition_ + kTextBelowHint);
            break;
        case 3:
            RemoveCurrentGesture();
            if (tutorialText) tutorialText->gameObject().SetActive(false);
            if (blackBackground) blackBackground->SetActive(false);
            break;
        default:
            break;
    }
}

void TutorialManager1::ShowInstruction(const char* text, const char* mouseText, eng::Vec3 at) {
    if (tutorialText) {
        tutorialText->text = text;
        tutorialText->gameObject().SetPosition(at);
        tutorialText->gameObject().SetActive(true);
    }
    if (mouseHintText) mouseHintText->text = mouseText;
    if (blackBackground) blackBackground->SetActive(true);
}

void TutorialManager1::ShowGesture(const eng::Prefab& gesture, eng::Vec3 at) {
    if (!gesture) return;
    currentGesture_.Reset(eng::Instantiate(gesture, at, gestureLayer));
}

void TutorialManager1::RemoveCurrentGesture() {
    if (eng::GameObject* g = currentGesture_.get()) eng::GameObject::Destroy(g);
    currentGesture_.Reset();
}

// ---- magnifier ----

void TutorialManager1::SetupMagnifierEffect() {
    // Only the target is chosen: the tutorial points at it, nothing travels. Nothing moves the
    // view either, so it is the cat nearest the middle of the view: one the player can see, not
    // one at the picture's edge under the top bar.
    if (!catList) return;
    eng::Camera* cam = eng::Camera::main();
    eng::Vec3 middle = cam ? cam->gameObject().position() : eng::Vec3{};
    float nearest = std::numeric_limits<float>::infinity();
    for (auto& child : catList->children()) {
        auto* cat = child->GetComponent<TutorialCat>();
        if (!cat || cat->isCaught()) continue;
        eng::Vec3 p = child->position();
        float d = (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
        if (d >= nearest) continue;
        nearest = d;
        magnifierTargetCatPosition_ = {p.x, p.y, -10};
    }
}

void TutorialManager1::GenerateMagniferTargetHintEffect(eng::Vec3 _targetPosition) {
    if (!magnifierTargetHintPrefab) return;
    eng::GameObject* hint = eng::Instantiate(magnifierTargetHintPrefab, _targetPosition);
    if (!hint) return;
    if (auto* anim = hint->GetComponent<eng::Animator>()) anim->SetTrigger("Loop");
    loopMagnifierHint_.Reset(hint);
}

void TutorialManager1::DestroyLoopMagnifierHint() {
    eng::GameObject* hint = loopMagnifierHint_.get();
    if (!hint) return;
    if (auto* anim = hint->GetComponent<eng::Animator>()) anim->SetTrigger("Disappear");
    eng::Ref<eng::GameObject> doomed(hint);
    Invoke("DestroyLoopMagnifierHint", 1, [doomed] {
        if (eng::GameObject* g = doomed.get()) eng::GameObject::Destroy(g);
    });
}
