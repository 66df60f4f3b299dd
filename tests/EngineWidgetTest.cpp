// Scroll views, sliders, toggles and the fingers the interface takes, driven by scripted touches.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Object.h"
#include "Engine/Time.h"
#include "Engine/Widgets.h"
#include "tests/UiFixture.h"

using namespace eng;

namespace {

// A 600 x 300 viewport at (100, 1000) over content three pages wide, a button on each page.
class ScrollTest : public UiTest {
protected:
    // Content 1800 wide in a 600 viewport leaves 1200 units of travel, so the offset runs from 0
    // at the first page to -1200 at the last. The pages are children of the content and move with
    // it.
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        Image* view = Widget(canvas, "Viewport", {100, 1000, 600, 300});
        view->gameObject().AddComponent<RectMask>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        content = Widget(&view->gameObject(), "Content", {0, 0, 1800, 300})->rectTransform();
        // The content's picture spans all the pages; as a non-target it stays out of raycasts,
        // which then report the pages and the viewport.
        content->GetComponent<Image>()->raycastTarget = false;
        scroll->content = content;
        for (int i = 0; i < 3; ++i) {
            auto* b = Widget(&content->gameObject(), "Page" + std::to_string(i), {600.0f * i, 0, 600, 300})
                          ->gameObject()
                          .AddComponent<Button>();
            // Appends the page's number, so the string records both which pages were clicked and
            // in what order.
            b->onClick.AddListener([this, i] { clicked += std::to_string(i); });
        }
        scroll->onBeginDrag.AddListener([this] { ++begins; });
        scroll->onEndDrag.AddListener([this] { ++ends; });
        scroll->onValueChanged.AddListener([this](Vec2) { ++changes; });
    }
    // Goes negative as the view scrolls towards later pages, since the content moves left.
    float offset() const { return content->anchoredPosition.x; }
    GameObject* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::string clicked;
    int begins = 0, ends = 0, changes = 0;
};

TEST_F(ScrollTest, DragMovesTheContentWithinItsRangeAndClicksNothing) {
    // The finger goes 300 to the left and the content goes with it; 300 of the 1200 units of
    // travel is 0.25.
    Drag({600, 1150}, {300, 1150});
    EXPECT_NEAR(offset(), -300, 1e-3);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(clicked, "");  // the page pressed first let go when the drag began

    // Continues from -300, so without the limit the offset would be -3900.
    Drag({600, 1150}, {-3000, 1150});  // past the end: held at the last page
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4);
    EXPECT_NEAR(offset(), -1200, 1e-3);
    Drag({200, 1150}, {200, 1250});  // vertical movement on a horizontal view
    EXPECT_NEAR(offset(), -1200, 1e-3);

    // Half of the travel puts page 1 exactly over the viewport, so both touches below land on it
    // and record "11". The offset must stay put, as the 10-unit wander isn't a drag.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(offset(), -600, 1e-3);
    // A tap, and a press that wanders less than the drag threshold, still click the page.
    Drag({400, 1150}, {400, 1150}, 1);
    Drag({400, 1150}, {410, 1150}, 2);
    EXPECT_EQ(clicked, "11");
    EXPECT_NEAR(offset(), -600, 1e-3);
}

TEST_F(ScrollTest, InertiaGlidesOnUnscaledTimeAndOnlyWhenAsked) {
    // Both passes use the same view, so the position is put back to the start each time. The same
    // drag is made with and without inertia, and only what happens after the release differs.
    for (bool inertia : {false, true}) {
        SCOPED_TRACE(inertia ? "inertia" : "no inertia");
        scroll->inertia = inertia;
        scroll->SetHorizontalNormalizedPosition(0);
        Time::setTimeScale(0);  // a paused game: the view still glides
        Drag({600, 1150}, {400, 1150}, 4);
        // Read after the finger has lifted, so any movement beyond this value comes from the glide
        // and not from the drag.
        float released = offset();
        for (int i = 0; i < 10; ++i) Frame();
        if (inertia) {
            // Leftward is negative: the glide has to carry on more than 50 units in the drag's
            // direction without passing the last page at -1200.
            EXPECT_LT(offset(), released - 50);
            EXPECT_GE(offset(), -1200);
        } else {
            EXPECT_FLOAT_EQ(offset(), released);
            EXPECT_EQ(scroll->velocity().x, 0);
        }
        // The time scale is global, so it is restored before the next pass and before other tests
        // run.
        Time::setTimeScale(1);
    }
}

TEST_F(ScrollTest, ContentOutsideTheViewportIsClippedFromRaycasts) {
    // The content is now at -600, so page 0 spans x from -500 to 100 on screen, ending where the
    // viewport begins.
    scroll->SetHorizontalNormalizedPosition(0.5f);  // page 0 now lies left of the viewport, partly on screen
    Vec2 besideView{50, 1150};
    // Proves that page 0's unclipped rectangle does hold the point. Without this the empty raycast
    // below could pass just because nothing was there.
    ASSERT_TRUE(content->gameObject().GetChild(0)->GetComponent<RectTransform>()->screenRect().Contains(besideView));
    EXPECT_TRUE(EventSystem::RaycastAll(besideView).empty());
    Rect clip;
    // Page 1 fills the viewport, so its clip is the viewport's own span, 100 to 700. The ASSERT
    // guards the reads of clip, which is filled only through this call.
    ASSERT_TRUE(EventSystem::ClipRect(*content->gameObject().GetChild(1)->GetComponent<Image>(), clip));
    EXPECT_FLOAT_EQ(clip.x, 100);
    EXPECT_FLOAT_EQ(clip.width, 600);
    // Only the topmost hit is checked, since the viewport's own picture lies beneath the page.
    auto hits = EventSystem::RaycastAll({400, 1150});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front()->gameObject().name, "Page1");
}

// A touch counts as taken if it was pressed or released over something that handles pointers;
// being drawn isn't enough, as the plain picture shows. A drag is taken only in the scroll view's
// case, so a press on a button still leaves the drag to the game.
TEST_F(ScrollTest, FingersTakenByTheInterface) {
    Image* plain = Widget(canvas, "Plain", {800, 0, 200, 200});  // drawn, but handles no pointer
    auto* button = Widget(canvas, "Button", {0, 0, 200, 200})->gameObject().AddComponent<Button>();
    (void)plain;
    (void)button;
    struct Case {
        const char* name;
        Vec2 press, release;
        bool taken, dragTaken;
    };
    const Case cases[] = {
        {"press and release on a button", {100, 100}, {100, 100}, true, false},
        {"on nothing", {500, 500}, {500, 500}, false, false},
        {"on a picture that handles nothing", {900, 100}, {900, 100}, false, false},
        {"released over a button", {500, 100}, {100, 100}, true, false},
        {"pressed on a button, released beside it", {100, 100}, {500, 100}, true, false},
        {"on the scroll view", {400, 1150}, {400, 1150}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of these steps matters: the drag is asked about while the finger is still
        // down, the pointer in the one frame where the touch ends, and a frame later both answers
        // must be back to false so that the next case starts clean.
        Input::PointerDown(0, c.press);
        Frame();
        EXPECT_EQ(EventSystem::IsDragTaken(0), c.dragTaken);
        Input::PointerUp(0, c.release);
        Frame();  // the frame the game sees the touch end in
        EXPECT_EQ(EventSystem::IsPointerTaken(0), c.taken);
        Frame();
        EXPECT_FALSE(EventSystem::IsPointerTaken(0));
        EXPECT_FALSE(EventSystem::IsDragTaken(0));
    }
}

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, SliderFollowsThePressAndTheDrag) {
    GameObject* canvas = MakeCanvas();
    auto* slider = Widget(canvas, "Slider", {100, 500, 800, 40})->gameObject().AddComponent<Slider>();
    auto* fill = Widget(&slider->gameObject(), "Fill", {0, 0, 0, 40})->rectTransform();
    // Anchored to the left edge with no width and the full height. The slider then shows its value
    // by moving anchorMax.x, from 0 when empty to 1 when full.
    fill->Anchor({0, 0}, {0, 1});
    slider->fillRect = fill;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    // The bar runs from x = 100 to 900, so 500 is (500 - 100) / 800 = 0.5 of the range, or 5 of
    // 10.
    Input::PointerDown(0, {500, 520});  // the middle: at once, before any movement
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 5);
    // 403 / 800 * 10 is about 5.04, which rounds to the value already held, so changes gets no
    // second 5.
    Input::PointerMove(0, {503, 520});  // still 5 once rounded: no event
    Frame();
    // The slider keeps following a finger that has left it, and the value is held at the maximum.
    Input::PointerMove(0, {2000, 600});  // far past the end, and off the bar
    Frame();
    Input::PointerUp(0, {2000, 600});
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(changes, (std::vector<float>{5, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);

    // Held at the minimum of 0, and with no event. The next call rounds 2.4 to 2 and does notify,
    // which makes the third entry in changes after 5 and 10.
    slider->SetValueWithoutNotify(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetValue(2.4f);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.2f);
    EXPECT_EQ(changes.size(), 3u);
    // The drag would set 9 or 10 if it were followed, so an unchanged 2 shows that the flag stops
    // touches.
    slider->interactable = false;
    Drag({800, 520}, {900, 520});
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

TEST_F(WidgetTest, ToggleFlipsOnAClickAndShowsItsMark) {
    GameObject* canvas = MakeCanvas();
    auto* toggle = Widget(canvas, "Toggle", {0, 0, 200, 100})->gameObject().AddComponent<Toggle>();
    // The mark covers the left half of the toggle and has no handler of its own. It is shown and
    // hidden with the state, so it can lie under the finger at one tap and be absent at another.
    toggle->graphic = &Widget(&toggle->gameObject(), "Check", {0, 0, 100, 100})->gameObject();
    // Sets a known starting state with the mark hidden, so the first tap must turn the toggle on.
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    Drag({50, 50}, {50, 50}, 1);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic->activeSelf());
    Drag({50, 50}, {500, 500}, 1);  // released elsewhere: no click
    EXPECT_TRUE(toggle->isOn());
    // Taps the right half, beside the mark, to show that the whole toggle responds.
    Drag({150, 50}, {150, 50}, 1);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic->activeSelf());
    toggle->interactable = false;
    Drag({50, 50}, {50, 50}, 1);
    EXPECT_FALSE(toggle->isOn());
    // The toggle is already off. Across the whole test only the two completed taps made while it
    // was interactable may have recorded a change.
    toggle->SetIsOn(false);  // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
