#include "Scenes/TutorialOverlays.h"

#include "Engine/Animator.h"
#include "Engine/Screen.h"
#include "Scenes/UiKit.h"
#include "Scripts/InGame/TutorialManager1.h"
#include "Scripts/InGame/TutorialManager2.h"
#include "Scripts/InGame/WorldAnchor.h"

namespace scenes {

namespace {

// The level camera starts at a half-height of 7 on a 2400-unit-high canvas: one world unit
// spans 2400 / 14 canvas units, the size the world labels and hints are drawn at.
constexpr float kCanvasUnitsPerWorldUnit = 2400.0f / 14.0f;

const eng::Color kInstructionInk = eng::Color::White();
const eng::Color kMouseInk = eng::Color::Rgb255(255, 221, 140);
const eng::Color kOutline = eng::Color::Rgb255(70, 42, 22);

// Where the index fingertip lies in TutorialHand.png (256 x 256), from its centre, y up.
constexpr eng::Vec2 kFingertip{-27, 87};
constexpr eng::Vec2 kFingertipLeft{15, 81};   // TutorialHandLeft.png
constexpr eng::Vec2 kFingertipRight{-44, 81}; // TutorialHandRight.png
constexpr float kHandSize = 230;              // canvas units; the pictures are 256 pixels
constexpr float kHandScale = kHandSize / 256;
// The pinch and drag hints sit at the instruction's anchor, 1.25 units above its text: their
// fingertips move along this line (canvas units above the anchor), so the hands clear the text.
constexpr float kFingerLine = 90;

eng::Animator* Animate(eng::GameObject* obj, eng::AnimationState state) {
    auto* anim = obj->AddComponent<eng::Animator>();
    state.loop = true;
    anim->states.push_back(std::move(state));
    return anim;
}

eng::Image* Picture(eng::GameObject* parent, const std::string& name, const std::string& art, eng::Vec2 at,
                    eng::Vec2 size) {
    auto* img = ui::Image(parent, name, ui::Art(art));
    img->raycastTarget = false;  // hints never take a touch from the level
    img->preserveAspect = true;
    ui::Rect(&img->gameObject()).At({0.5f, 0.5f}, at, size);
    return img;
}

// A finger on the glass: the ring it leaves, with the hand over it, the fingertip at the
// node's centre. Returns the node, which the caller animates; `ring` gets its own track.
eng::GameObject* Finger(eng::GameObject* parent, const std::string& name, const std::string& handArt, eng::Vec2 fingertip,
                        eng::AnimationState ring) {
    auto* node = ui::Node(parent, name);
    ui::Rect(node).At({0.5f, 0.5f}, {0, 0}, {0, 0});
    Animate(&Picture(node, "touchRing", "UI/TutorialTouchRing", {0, 0}, {120, 120})->gameObject(), std::move(ring));
    Picture(node, "hand", handArt, {-fingertip.x * kHandScale, -fingertip.y * kHandScale}, {kHandSize, kHandSize});
    return node;
}

// A hint's root: an empty rectangle over a world point.
eng::GameObject* HintRoot(eng::GameObject& root) {
    root.AddComponent<eng::RectTransform>()->At({0, 0}, {0, 0}, {0, 0});
    root.AddComponent<WorldAnchor>()->canvasUnitsPerWorldUnit = kCanvasUnitsPerWorldUnit;
    return &root;
}

// A tap: the finger comes down, the ring spreads from under it, the finger lifts.
eng::AnimationState TapRing(float duration) {
    eng::AnimationState s;
    s.name = "Ring";
    s.duration = duration;
    s.scale = {{0, 0.3f}, {0.3f, 0.3f}, {0.75f, 1.3f}, {1, 1.3f}};
    s.opacity = {{0, 0}, {0.29f, 0}, {0.32f, 1}, {0.75f, 0}, {1, 0}};
    return s;
}
eng::AnimationState TapHand(float duration) {
    eng::AnimationState s;
    s.name = "Tap";
    s.duration = duration;
    // Straight down and up: a cat near the screen's edge keeps the whole hand on screen.
    s.offset = {{0, {0, -60}}, {0.3f, {0, 0}}, {0.45f, {0, 0}}, {0.75f, {0, -60}}, {1, {0, -60}}};
    s.scale = {{0, 1}, {0.3f, 1}, {0.36f, 0.9f}, {0.45f, 1}, {1, 1}};
    return s;
}

// A finger pressed and held while it moves: the ring appears as it lands and stays under it.
eng::AnimationState HoldRing(float duration) {
    eng::AnimationState s;
    s.name = "Ring";
    s.duration = duration;
    s.scale = {{0, 0.4f}, {0.15f, 0.4f}, {0.25f, 0.8f}, {1, 0.8f}};
    s.opacity = {{0, 0}, {0.14f, 0}, {0.2f, 1}, {0.72f, 1}, {0.85f, 0}, {1, 0}};
    return s;
}

// The tap template: its copy sits one unit right of and one below the cat it shows, and
// its finger touches the cat.
void BuildTapHint(eng::GameObject& root, eng::Vec2 fingertipAt) {
    auto* finger = Finger(&root, "finger", "UI/TutorialHand", kFingertip, TapRing(1.4f));
    ui::Rect(finger).anchoredPosition = fingertipAt;
    // The ring stays where the finger touched; only the hand comes and goes.
    Animate(finger->Find("hand"), TapHand(1.4f));
}

eng::Prefab ClickGesture() {
    return {"clickGesture", [](eng::GameObject& root) {
                HintRoot(root);
                BuildTapHint(root, {-kCanvasUnitsPerWorldUnit, kCanvasUnitsPerWorldUnit});
            }};
}

// Two fingers land side by side and spread apart, under two arrows pointing away.
eng::Prefab ZoomGesture() {
    return {"zoomGesture", [](eng::GameObject& root) {
                HintRoot(root);
                Picture(&root, "spreadArrows", "UI/TutorialSpreadArrows", {0, kFingerLine + 120}, {400, 105});
                const float d = 1.8f;
                for (int side : {-1, 1}) {
                    bool left = side < 0;
                    auto* finger = Finger(&root, left ? "leftFinger" : "rightFinger",
                                          left ? "UI/TutorialHandLeft" : "UI/TutorialHandRight",
                                          left ? kFingertipLeft : kFingertipRight, HoldRing(d));
                    eng::AnimationState move;
                    move.name = "Spread";
                    move.duration = d;
                    float in = 45 * side, out = 190 * side;
                    move.offset = {{0, {in, kFingerLine}}, {0.2f, {in, kFingerLine}}, {0.7f, {out, kFingerLine}}, {1, {out, kFingerLine}}};
                    move.opacity = {{0, 0}, {0.1f, 1}, {0.75f, 1}, {0.9f, 0}, {1, 0}};
                    Animate(finger, move);
                }
            }};
}

// One finger presses at the left and slides right along a dotted trail.
eng::Prefab DragGesture() {
    return {"dragGesture", [](eng::GameObject& root) {
                HintRoot(root);
                Picture(&root, "swipeTrail", "UI/TutorialSwipeTrail", {0, kFingerLine}, {460, 110});
                const float d = 2.0f;
                auto* finger = Finger(&root, "finger", "UI/TutorialHand", kFingertip, HoldRing(d));
                eng::AnimationState move;
                move.name = "Drag";
                move.duration = d;
                move.offset = {{0, {-200, kFingerLine}}, {0.2f, {-200, kFingerLine}}, {0.75f, {200, kFingerLine}}, {1, {200, kFingerLine}}};
                move.opacity = {{0, 0}, {0.1f, 1}, {0.8f, 1}, {0.92f, 0}, {1, 0}};
                move.scale = {{0, 1}, {0.15f, 1}, {0.2f, 0.92f}, {0.75f, 0.92f}, {0.82f, 1}, {1, 1}};
                Animate(finger, move);
            }};
}

// The full-screen dimming layer; it takes no touch, so the top bar's buttons stay live.
eng::GameObject* DimmingLayer(eng::GameObject* parent) {
    auto* dim = ui::Image(parent, "blackBackground", nullptr, eng::Color{0, 0, 0, 0.68f});
    dim->raycastTarget = false;
    ui::Rect(&dim->gameObject()).Stretch();
    dim->gameObject().SetActive(false);  // the level's start shows it with the first instruction
    return &dim->gameObject();
}

eng::Text* InstructionLabel(eng::GameObject* parent, const std::string& name, float width) {
    auto* t = ui::Label(parent, name, "", 62, kInstructionInk, eng::TextAnchor::MiddleCenter, true);
    t->outlineColor = kOutline;
    t->outlineWidth = 5;
    ui::Rect(&t->gameObject()).At({0.5f, 0.5f}, {0, 0}, {width, 180});
    return t;
}

// The mouse's part, in a smaller line under an instruction; only where there is a mouse.
eng::Text* MouseHintLabel(eng::Text* instruction, const std::string& text) {
    auto* t = ui::Label(&instruction->gameObject(), "mouseHintText", text, 42, kMouseInk, eng::TextAnchor::UpperCenter, true);
    t->outlineColor = kOutline;
    t->outlineWidth = 4;
    auto& r = ui::Rect(&t->gameObject());
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 1};
    r.anchoredPosition = {0, -14};
    r.sizeDelta = {0, 70};
    t->gameObject().SetActive(eng::Application::hasMouse());
    return t;
}

eng::Text* WorldLabel(eng::GameObject* parent, eng::Vec3 at) {
    eng::Text* t = InstructionLabel(parent, "tutorialText", 980);
    t->gameObject().AddComponent<WorldAnchor>()->canvasUnitsPerWorldUnit = kCanvasUnitsPerWorldUnit;
    t->gameObject().SetPosition(at);
    return t;
}

// The magnifier hint of this level can also loop until told to disappear.
eng::Prefab LoopingMagnifierHint(eng::Prefab hint) {
    return {hint.name, [hint](eng::GameObject& root) {
                hint.build(root);
                auto* anim = root.GetComponent<eng::Animator>();
                if (!anim || anim->states.empty()) return;
                eng::AnimationState loop = anim->states.front();
                loop.name = "Loop";
                loop.loop = true;
                loop.opacity = {{0, 1}, {1, 1}};
                eng::AnimationState gone;
                gone.name = "Disappear";
                gone.duration = 0.4f;
                gone.opacity = {{0, 1}, {1, 0}};
                anim->states.push_back(loop);
                anim->states.push_back(gone);
                anim->triggers = {{"Loop", "Loop"}, {"Disappear", "Disappear"}};
            }};
}

}  // namespace

void BuildTutorial1Overlay(eng::GameObject* canvas, LevelManager& level) {
    auto& tm = static_cast<TutorialManager1&>(level);
    auto* layer = ui::Node(canvas, "Tutorial");
    ui::Rect(layer).Stretch();
    tm.blackBackground = DimmingLayer(layer);
    tm.tutorialText = WorldLabel(layer, {-0.5f, -1.5f, 0});
    tm.mouseHintText = MouseHintLabel(tm.tutorialText, "");
    tm.tutorialText->gameObject().SetActive(false);
    tm.gestureLayer = layer;
    tm.clickGesture = ClickGesture();
    tm.zoomGesture = ZoomGesture();
    tm.dragGesture = DragGesture();
    tm.magnifierTargetHintPrefab = LoopingMagnifierHint(tm.magnifierTargetHintPrefab);
}

void BuildTutorial2Overlay(eng::GameObject* canvas, LevelManager& level) {
    auto& tm = static_cast<TutorialManager2&>(level);
    auto* layer = ui::Node(canvas, "Tutorial");
    ui::Rect(layer).Stretch();
    tm.blackBackground = DimmingLayer(layer);
    tm.tutorialText_UI = InstructionLabel(layer, "tutorialText_UI", 1000);
    tm.tutorialText_UI->text = "在倒计时结束前找出所有猫猫\n点错地方会扣除5秒哦\n点击屏幕开始";
    auto& r = ui::Rect(&tm.tutorialText_UI->gameObject());
    r.anchoredPosition = {0, -120};
    r.sizeDelta = {1000, 260};
    MouseHintLabel(tm.tutorialText_UI, "电脑上：单击左键找猫，滚轮缩放，按住左键拖动");
    auto* gesture = ui::Node(layer, "clickGestureUI");
    // Above the text, with room for the hand's downward stroke.
    ui::Rect(gesture).At({0.5f, 0.5f}, {0, 320}, {0, 0});
    BuildTapHint(*gesture, {0, 0});
    tm.clickGestureUI = gesture;
    gesture->SetActive(false);
    tm.tutorialText_UI->gameObject().SetActive(false);
    // The world label the level can add a line to; nothing is written there at the start.
    tm.tutorialText = WorldLabel(layer, {-0.5f, -1.5f, 0});
}

}  // namespace scenes
