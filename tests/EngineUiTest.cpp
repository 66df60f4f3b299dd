// Canvas scaling, rectangles with anchors, raycasts and button clicks.
#include "tests/UiFixture.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/App.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UI.h"

using namespace eng;

namespace {

// Compares each component to within a hundredth of a unit, enough to absorb float rounding in the
// scaled cases. Failures are reported from inside this helper, so callers that loop add a
// SCOPED_TRACE to tell the cases apart.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-2);
    EXPECT_NEAR(got.y, want.y, 1e-2);
    EXPECT_NEAR(got.width, want.width, 1e-2);
    EXPECT_NEAR(got.height, want.height, 1e-2);
}

class EngineUiTest : public UiTest {};

// The scale is the smaller of width / 1080 and height / 2400, and the canvas size is the screen
// size divided by it. For 1600 x 900 the ratios are about 1.48 and 0.375, so 0.375 wins and the
// canvas becomes about 4267 x 2400 units.
TEST_F(EngineUiTest, CanvasScalesToFitTheScreen) {
    struct Case {
        int w, h;
        float scale;
        Vec2 size;
    };
    const Case cases[] = {
        {1080, 2400, 1.0f, {1080, 2400}},
        {540, 1200, 0.5f, {1080, 2400}},
        {1600, 900, 0.375f, {1600 / 0.375f, 2400}},  // landscape: the height decides
    };
    // One canvas serves all the cases, so its scale and size must follow a screen change made
    // after it was created.
    auto* canvas = MakeCanvas()->GetComponent<Canvas>();
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::Set(c.w, c.h, 480);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_NEAR(canvas->size().x, c.size.x, 1e-2);
        EXPECT_NEAR(canvas->size().y, c.size.y, 1e-2);
    }
}

// The size is the span between the anchors plus sizeDelta, and the pivot is the point of the
// rectangle that anchoredPosition places. Top-right case: x = 1080 - 20 - 200 = 860 and y = 2400 -
// 30 - 100 = 2270. Full-width case: width = 1080 - 40 = 1040, centred on 540, so x = 20.
TEST_F(EngineUiTest, RectTransformAnchorsPivotAndStretch) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect want;  // canvas units
    };
    // Canvas 1080 x 2400.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 1150, 200, 100}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, {860, 2270, 200, 100}},
        {"bottom-left, offset", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {10, 20, 50, 60}},
        {"stretched full width, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 300},
         {20, 2100, 1040, 300}},
        {"stretched both ways with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200},
         {50, 100, 980, 2200}},
    };
    GameObject* canvas = MakeCanvas();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new object, so no field carries over from the case before; the earlier
        // siblings have no effect on the rectangle.
        auto* rt = GameObject::Create("R", canvas)->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->canvasRect(), c.want);
    }

    // Stretch(left, bottom, right, top) leaves those margins.
    auto* st = GameObject::Create("S", canvas)->AddComponent<RectTransform>();
    // On the 1080 x 2400 canvas this leaves 1080 - 10 - 30 = 1040 across and 2400 - 20 - 40 = 2340
    // up.
    st->Stretch(10, 20, 30, 40);
    ExpectRect(st->canvasRect(), {10, 20, 1040, 2340});
    // A child anchors inside its parent's rectangle.
    auto* inner = GameObject::Create("I", &st->gameObject())->AddComponent<RectTransform>();
    // The anchor is the parent's bottom-right corner, at x = 10 + 1040 = 1050 and y = 20. The
    // pivot is in the middle by default, so the 100-unit square starts 50 before that point on
    // both axes. The result is in canvas units, not relative to the parent.
    inner->At({1, 0}, {0, 0}, {100, 100});
    ExpectRect(inner->canvasRect(), {1050 - 50, 20 - 50, 100, 100});
}

TEST_F(EngineUiTest, ScreenRectFollowsCanvasScaleAndObjectScaleAboutThePivot) {
    Screen::Set(540, 1200, 320);  // canvas scale 0.5
    GameObject* canvas = MakeCanvas();
    auto* panel = GameObject::Create("Panel", canvas)->AddComponent<RectTransform>();
    panel->At({0, 0}, {100, 200}, {400, 400});
    // The pivot has to be the corner for the last check: it is the point that stays still when the
    // panel is scaled.
    panel->pivot = {0, 0};
    panel->anchoredPosition = {100, 200};  // panel covers (100,200)-(500,600)
    auto* button = GameObject::Create("Button", &panel->gameObject())->AddComponent<RectTransform>();
    button->At({0.5f, 0.5f}, {0, 0}, {100, 100});  // centred: (250,350)-(350,450)

    // Canvas units times 0.5: (250, 350) becomes (125, 175), and the side of 100 becomes 50.
    ExpectRect(button->screenRect(), {125, 175, 50, 50});
    // Shrinking the button shrinks it in place.
    button->gameObject().transform.localScale = {0.5f, 0.5f, 1};
    ExpectRect(button->screenRect(), {137.5f, 187.5f, 25, 25});
    // Scaling the panel about its bottom-left pivot moves the button towards that corner.
    button->gameObject().transform.localScale = {1, 1, 1};
    panel->gameObject().transform.localScale = {0.5f, 0.5f, 1};
    ExpectRect(button->screenRect(), {(100 + 150 * 0.5f) * 0.5f, (200 + 150 * 0.5f) * 0.5f, 25, 25});
}

TEST_F(EngineUiTest, RaycastListsActiveTargetsTopmostFirst) {
    GameObject* back = MakeCanvas(0);
    GameObject* front = MakeCanvas(5);
    // Made before the back canvas' widgets, but its canvas sorts above.
    auto* overlay = Widget(front, "Overlay", {0, 0, 200, 200});
    auto* bottom = Widget(back, "Bottom", {0, 0, 500, 500});
    auto* top = Widget(back, "Top", {0, 0, 300, 300});
    auto* hidden = Widget(back, "Hidden", {0, 0, 300, 300});
    // The next widgets each drop out of the raycast for a different reason: an inactive object, a
    // cleared raycastTarget, a disabled component, and text. All of them cover (100, 100) and come
    // after Top, so any that was wrongly kept would show up above it.
    hidden->gameObject().SetActive(false);
    auto* passThrough = Widget(back, "PassThrough", {0, 0, 300, 300});
    passThrough->raycastTarget = false;
    auto* disabled = Widget(back, "Disabled", {0, 0, 300, 300});
    disabled->SetEnabled(false);
    auto* label = Widget<Text>(back, "Label", {0, 0, 300, 300});  // text is not a target by default
    (void)label;

    auto hits = EventSystem::RaycastAll({100, 100});
    EXPECT_EQ(hits, (std::vector<Graphic*>{overlay, top, bottom}));
    // Past the overlay's 200 units but still inside Top and Bottom, so the overlay's higher canvas
    // no longer counts.
    hits = EventSystem::RaycastAll({250, 250});
    EXPECT_EQ(hits, (std::vector<Graphic*>{top, bottom}));
    hits = EventSystem::RaycastAll({600, 600});
    EXPECT_TRUE(hits.empty());
    // Switching off the canvas object removes all its widgets together, leaving the other canvas
    // untouched.
    back->SetActive(false);
    EXPECT_EQ(EventSystem::RaycastAll({100, 100}), std::vector<Graphic*>{overlay});
}

TEST_F(EngineUiTest, ButtonClicksOnlyWhenReleasedOverTheSameButton) {
    struct Case {
        const char* name;
        Vec2 press, release;
        bool cancel;
        bool interactable;
        int wantA, wantB;
    };
    // Button A covers (0,0)-(200,200), B covers (300,0)-(500,200); (100,100) is on A's icon.
    const Case cases[] = {
        {"press and release on A", {50, 50}, {60, 60}, false, true, 1, 0},
        {"press on A's child icon", {100, 100}, {100, 100}, false, true, 1, 0},
        {"press on A, release on B", {50, 50}, {350, 50}, false, true, 0, 0},
        {"press on A, release outside", {50, 50}, {800, 800}, false, true, 0, 0},
        {"press outside, release on A", {800, 800}, {50, 50}, false, true, 0, 0},
        {"press on A, touch cancelled", {50, 50}, {50, 50}, true, true, 0, 0},
        {"A not interactable", {50, 50}, {50, 50}, false, false, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh engine, so that buttons and touches of the previous case
        // can't affect this one. The scene and canvas have to be made again after it.
        ResetEngine();
        ASSERT_TRUE(SceneManager::LoadSceneImmediately("Empty"));
        GameObject* canvas = MakeCanvas();
        int clicksA = 0, clicksB = 0;
        auto* imgA = Widget(canvas, "A", {0, 0, 200, 200});
        // The icon added below has no Button of its own, so a press that lands on it has to find
        // its way up to this one.
        auto* a = imgA->gameObject().AddComponent<Button>();
        Widget(&imgA->gameObject(), "Icon", {90, 90, 20, 20});  // relative to A's bottom-left
        a->onClick.AddListener([&] { ++clicksA; });
        a->interactable = c.interactable;
        auto* imgB = Widget(canvas, "B", {300, 0, 200, 200});
        imgB->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicksB; });

        Input::PointerDown(0, c.press);
        Frame();
        // The non-interactable case presses A too and still expects pressed() to be true:
        // interactable holds back the click, not the pressed state. The frame before this is
        // needed for the press to be handled.
        EXPECT_EQ(a->pressed(), c.press.x < 200 && c.press.y < 200);
        if (c.cancel)
            Input::PointerCancel(0);
        else
            Input::PointerUp(0, c.release);
        // Gives the release two frames to be handled before the counts are read.
        Frame();
        Frame();
        EXPECT_FALSE(a->pressed());
        EXPECT_EQ(clicksA, c.wantA);
        EXPECT_EQ(clicksB, c.wantB);
    }
}

// Both events are queued before any frame runs. The press is handled in the first frame and the
// release in the next, so the click comes one frame late but a very short tap isn't lost.
TEST_F(EngineUiTest, TapWithinOneFrameStillClicks) {
    GameObject* canvas = MakeCanvas();
    auto* b = Widget(canvas, "A", {0, 0, 200, 200})->gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Input::PointerDown(0, {10, 10});
    Input::PointerUp(0, {10, 10});
    Frame();
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineUiTest, ClickHandlersClearedAndAdded) {
    GameObject* canvas = MakeCanvas();
    auto* b = Widget(canvas, "A", {0, 0, 200, 200})->gameObject().AddComponent<Button>();
    std::vector<std::string> calls;
    // Kept apart from onClick: RemoveAllListeners doesn't clear it, and it runs before the
    // listeners.
    b->sceneHandler = [&] { calls.push_back("scene"); };
    b->onClick.AddListener([&] { calls.push_back("old"); });
    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.listenerCount(), 0);
    // A handler that adds another while running: the new one waits for the next click.
    b->onClick.AddListener([&] {
        calls.push_back("new");
        b->onClick.AddListener([&] { calls.push_back("added"); });
    });
    // Press runs the listeners that were there when it began. The first call yields "scene" and
    // "new"; the second also runs the listener added by the first. Each press adds one more, so a
    // third would record "added" twice.
    b->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "new"}));
    calls.clear();
    b->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "new", "added"}));

    calls.clear();
    // Press does nothing while the button isn't interactable or its object is inactive. The flag
    // is set back before the object is hidden, so each call tests one reason alone.
    b->interactable = false;
    b->Press();
    b->interactable = true;
    b->gameObject().SetActive(false);
    b->Press();
    EXPECT_TRUE(calls.empty());
}

TEST_F(EngineUiTest, ButtonDestroyedWhilePressedGetsNoClick) {
    GameObject* canvas = MakeCanvas();
    auto* b = Widget(canvas, "A", {0, 0, 200, 200})->gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Input::PointerDown(0, {10, 10});
    Frame();
    // The press has been handled, so the button is the one awaiting a release when it goes. The
    // frame after lets the destruction finish before the finger lifts, and b must not be used
    // after that.
    GameObject::Destroy(&b->gameObject());
    Frame();
    Input::PointerUp(0, {10, 10});
    Frame();
    EXPECT_EQ(clicks, 0);
}

}  // namespace
