// Chapter 1, level 1: an ordinary timed level whose start teaches the three gestures. Three
// instructions over the dimmed level, one per touch: tap to find, pinch to zoom, drag to
// move. Until all three are dismissed no cat can be found and the view stays put.
#pragma once
#include "Scripts/InGame/TutorialLevelManager.h"

class TutorialManager1 : public TutorialLevelManager {
public:
    TutorialManager1() : TutorialLevelManager(1) {}

    // Scene values, the Tutorial group.
    eng::GameObject* blackBackground = nullptr;  // dims the level behind an instruction
    eng::Prefab clickGesture;  // a tap, shown on the first hidden cat
    eng::Prefab zoomGesture;   // two fingers spreading
    eng::Prefab dragGesture;   // one finger sliding
    eng::GameObject* gestureLayer = nullptr;  // where the gesture copies are drawn
    // A smaller line under the instruction that says what the mouse does (desktop only).
    eng::Text* mouseHintText = nullptr;

    eng::GameObject* loopMagnifierHint() const { return loopMagnifierHint_.get(); }
    eng::GameObject* currentGesture() const { return currentGesture_.get(); }
    eng::Vec3 hintPosition() const { return hintPosition_; }

    void SetupLevelInfo() override;
    void SetupMagnifierEffect() override;
    void GenerateMagniferTargetHintEffect(eng::Vec3 _targetPosition) override;
    void DestroyLoopMagnifierHint() override;

    // The instructions, word for word, and the mouse's part in each.
    static constexpr const char* kTapText = "点击屏幕寻找藏起来的猫猫\n点击空白区域继续";
    static constexpr const char* kZoomText = "双指滑动屏幕以放大缩小\n点击空白区域继续";
    static constexpr const char* kDragText = "单指滑动屏幕移动视角\n点击空白区域继续";
    static constexpr const char* kTapMouseText = "电脑上：单击鼠标左键即可点击";
    static constexpr const char* kZoomMouseText = "电脑上：滚动鼠标滚轮即可缩放";
    static constexpr const char* kDragMouseText = "电脑上：按住鼠标左键拖动即可移动";

protected:
    void Update() override;
    void UpdateTutorial() override;

private:
    void ShowInstruction(const char* text, const char* mouseText, eng::Vec3 at);
    void ShowGesture(const eng::Prefab& gesture, eng::Vec3 at);
    void RemoveCurrentGesture();

    eng::Ref<eng::GameObject> loopMagnifierHint_;
    eng::Ref<eng::GameObject> currentGesture_;
    eng::Vec3 hintPosition_;
};
