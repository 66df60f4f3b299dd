// Touches from raw pointer events, keys, and the desktop mouse turned into touches.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Engine/App.h"
#include "Engine/Input.h"
#include "Engine/Screen.h"
#include "Engine/Log.h"
#include "Engine/PointerEmulation.h"

using namespace eng;

namespace {

// Checks how raw input becomes the touches, keys and wheel steps that a game reads once per frame.
// Events are queued first, either straight into Input or as SDL events through the pointer
// emulation, and Input::BeginFrame then turns them into that frame's state. Tables of raw events
// and expected touches drive the phase tests through Feed and ExpectTouches. The emulation tests
// add a hidden SDL window and renderer and use the same comparison. State lives on between frames,
// so loops over cases reset it first.
struct Raw {
    char kind;  // d(own) m(ove) u(p) c(ancel)
    int id;
    Vec2 at;
};
// One expected touch. The delta is the movement since the previous frame, not since the press.
struct Seen {
    int id;
    TouchPhase phase;
    Vec2 at;
    Vec2 delta;
};
// Both lists are indexed by frame and must have the same length; an empty inner list means no
// events, or no touches, in that frame.
struct PhaseCase {
    const char* name;
    std::vector<std::vector<Raw>> frames;      // raw events before each frame
    std::vector<std::vector<Seen>> expected;  // touches of each frame
};

// Hands the events over in order without starting a frame, so several can fall into one. A cancel
// carries no position, so the one in its row is ignored.
void Feed(const std::vector<Raw>& evs) {
    for (auto& e : evs) {
        switch (e.kind) {
            case 'd': Input::PointerDown(e.id, e.at); break;
            case 'm': Input::PointerMove(e.id, e.at); break;
            case 'u': Input::PointerUp(e.id, e.at); break;
            case 'c': Input::PointerCancel(e.id); break;
        }
    }
}

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached for a value outside the named phases, so that a failure message can still be
    // printed.
    return "?";
}

// Puts all touches of a frame on one line for failure messages, so a mismatch in one field shows
// the whole picture.
std::string Describe(const std::vector<Touch>& ts) {
    std::string s;
    for (auto& t : ts)
        s += std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + "(" + std::to_string(t.position.x) + "," +
             std::to_string(t.position.y) + " d " + std::to_string(t.deltaPosition.x) + "," +
             std::to_string(t.deltaPosition.y) + ") ";
    return s;
}

// Compares in order, so the expected touches must be listed in the order Input reports them.
void ExpectTouches(const std::vector<Seen>& want) {
    const auto& got = Input::touches();
    // The count is asserted because the loop below indexes both lists. A failure leaves this
    // helper but not the test that called it.
    ASSERT_EQ(got.size(), want.size()) << Describe(got);
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].fingerId, want[i].id) << Describe(got);
        EXPECT_EQ(got[i].phase, want[i].phase) << Describe(got);
        EXPECT_NEAR(got[i].position.x, want[i].at.x, 1e-3) << Describe(got);
        EXPECT_NEAR(got[i].position.y, want[i].at.y, 1e-3) << Describe(got);
        EXPECT_NEAR(got[i].deltaPosition.x, want[i].delta.x, 1e-3) << Describe(got);
        EXPECT_NEAR(got[i].deltaPosition.y, want[i].delta.y, 1e-3) << Describe(got);
    }
}

// Needs no scene: Input is fed and stepped by hand, and the engine is reset before and after so
// that no finger or key leaks into another test.
class EngineInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetEngine();
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override { ResetEngine(); }
};

using P = TouchPhase;

TEST_F(EngineInputTest, TouchPhasesFrameByFrame) {
    // A finger shows one phase per frame. When press and release arrive together, the frame
    // reports Began and the release waits for the next one, so a quick tap is still seen in full.
    // Moves within a frame add up: from 0 to 4 and a release at 6 gives a single Ended with a
    // delta of 6.
    const PhaseCase cases[] = {
        {"press, hold, move, release",
         {{{'d', 0, {10, 20}}}, {}, {{'m', 0, {15, 28}}}, {{'u', 0, {15, 28}}}, {}},
         {{{0, P::Began, {10, 20}, {0, 0}}},
          {{0, P::Stationary, {10, 20}, {0, 0}}},
          {{0, P::Moved, {15, 28}, {5, 8}}},
          {{0, P::Ended, {15, 28}, {0, 0}}},
          {}}},
        {"press and release within one frame",
         {{{'d', 0, {5, 5}}, {'u', 0, {5, 5}}}, {}, {}},
         {{{0, P::Began, {5, 5}, {0, 0}}}, {{0, P::Ended, {5, 5}, {0, 0}}}, {}}},
        {"moved and lifted in one frame",
         {{{'d', 0, {0, 0}}}, {{'m', 0, {4, 0}}, {'u', 0, {6, 0}}}, {}},
         {{{0, P::Began, {0, 0}, {0, 0}}}, {{0, P::Ended, {6, 0}, {6, 0}}}, {}}},
        {"cancelled",
         {{{'d', 3, {1, 1}}}, {{'c', 3, {}}}, {}},
         {{{3, P::Began, {1, 1}, {0, 0}}}, {{3, P::Canceled, {1, 1}, {0, 0}}}, {}}},
        {"a repeated press of a finger that is down is ignored",
         {{{'d', 0, {1, 1}}}, {{'d', 0, {9, 9}}}},
         {{{0, P::Began, {1, 1}, {0, 0}}}, {{0, P::Stationary, {1, 1}, {0, 0}}}}},
        {"two fingers",
         {{{'d', 0, {0, 0}}, {'d', 1, {100, 0}}}, {{'m', 1, {90, 0}}}, {{'u', 0, {0, 0}}}, {}},
         {{{0, P::Began, {0, 0}, {0, 0}}, {1, P::Began, {100, 0}, {0, 0}}},
          {{0, P::Stationary, {0, 0}, {0, 0}}, {1, P::Moved, {90, 0}, {-10, 0}}},
          {{0, P::Ended, {0, 0}, {0, 0}}, {1, P::Stationary, {90, 0}, {0, 0}}},
          {{1, P::Stationary, {90, 0}, {0, 0}}}}},
        // A quick second tap of the same finger lands in the frame of the first release:
        // the first ends, the second begins, and the second must still end next frame.
        {"release and a new tap of the same finger in one frame",
         {{{'d', 0, {1, 1}}}, {{'u', 0, {1, 1}}, {'d', 0, {7, 7}}, {'u', 0, {7, 7}}}, {}, {}},
         {{{0, P::Began, {1, 1}, {0, 0}}},
          {{0, P::Ended, {1, 1}, {0, 0}}, {0, P::Began, {7, 7}, {0, 0}}},
          {{0, P::Ended, {7, 7}, {0, 0}}},
          {}}},
        {"events for a finger that is not down are ignored",
         {{{'m', 4, {1, 1}}, {'u', 4, {1, 1}}, {'c', 4, {}}}},
         {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end with a finger still down, such as the repeated press, and it would show
        // up in the next case.
        Input::Reset();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            Feed(c.frames[f]);
            // Events fed before this call belong to the frame it starts.
            Input::BeginFrame();
            ExpectTouches(c.expected[f]);
        }
    }
}

TEST_F(EngineInputTest, KeyIsDownForOneFrame) {
    Input::KeyDown(Key::P);
    Input::KeyDown(Key::None);  // unknown keys are dropped
    EXPECT_FALSE(Input::GetKeyDown(Key::P));  // not before the frame starts
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    // No key-up is sent; the press expires with the next frame by itself.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::P));
}

TEST_F(EngineInputTest, KeyNames) {
    // Letters match in either case and some keys have a second name, such as esc. Unknown and
    // empty names give None.
    const std::pair<const char*, Key> cases[] = {
        {"P", Key::P}, {"p", Key::P}, {"0", Key::Digit0}, {"9", Key::Digit9}, {"Escape", Key::Escape},
        {"esc", Key::Escape}, {"Return", Key::Return}, {"Space", Key::Space}, {"Backspace", Key::Backspace},
        {"F1", Key::None}, {"", Key::None}, {"?", Key::None},
    };
    for (auto& [name, key] : cases) {
        EXPECT_EQ(KeyFromName(name), key) << name;
        if (key != Key::None) {
            // The name written for a key may differ from the one read, but it must lead back to
            // the same key.
            EXPECT_EQ(KeyFromName(KeyName(key)), key) << name;  // a recording reads back
        }
    }
}

// ---- the desktop mouse ----

// A real window on the dummy video driver, so the emulation maps coordinates as it does on the desktop.
class EnginePointerEmulationTest : public EngineInputTest {
protected:
    static constexpr int kW = 540, kH = 1200;
    void SetUp() override {
        EngineInputTest::SetUp();
        // SDL reads the hint when video starts, so it has to be set before the next line.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer goes before its window. Both are checked for null because TearDown also
        // runs after an assertion has stopped SetUp half way.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        EngineInputTest::TearDown();
    }
    // One frame: the events, the end of events, then the touches.
    void Frame(const std::vector<SDL_Event>& events) {
        // All events go through the emulation before the frame begins; otherwise their touches
        // would appear one frame late.
        for (auto& e : events) pe.Handle(e, window, renderer);
        Input::BeginFrame();
    }
    static SDL_Event Button(bool down, Uint8 button, int x, int y) {
        // Zeroed first, so the fields not set below hold no stray values.
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event Wheel(int y, bool flipped = false) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        return e;
    }
    // Window pixels (top-left origin) to screen pixels (bottom-left origin).
    static Vec2 S(float x, float y) { return {x, kH - y}; }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Remembers the pointer and the buttons between frames, so tests that loop over cases replace
    // it with a new one.
    PointerEmulation pe;
};

TEST_F(EnginePointerEmulationTest, LeftButtonIsOneFinger) {
    Frame({Button(true, SDL_BUTTON_LEFT, 100, 200)});
    ExpectTouches({{0, P::Began, S(100, 200), {0, 0}}});
    Frame({Motion(110, 190), Motion(120, 180)});
    // Two motions in one frame make one touch with the summed delta. Window y falls from 200 to
    // 180, which is 20 up on the screen, hence +20.
    ExpectTouches({{0, P::Moved, S(120, 180), {20, 20}}});
    Frame({});
    ExpectTouches({{0, P::Stationary, S(120, 180), {0, 0}}});
    Frame({Button(false, SDL_BUTTON_LEFT, 120, 180)});
    ExpectTouches({{0, P::Ended, S(120, 180), {0, 0}}});
    Frame({Motion(300, 300)});  // hovering makes no touch
    ExpectTouches({});
}

TEST_F(EnginePointerEmulationTest, DragWithRightButtonOrCtrlSpreadsTwoFingersByTheMove) {
    struct Case {
        const char* name;
        Uint8 button;
        bool ctrl;
    };
    const Case cases[] = {{"right button", SDL_BUTTON_RIGHT, false}, {"ctrl + left", SDL_BUTTON_LEFT, true}};
    // The two fingers start on either side of the pointer, half the gap each.
    const float g = PointerEmulation::kPinchStartGap / 2;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        pe = PointerEmulation{};
        // After the emulation is replaced, as the new one would not know that the key is held.
        pe.SetCtrl(c.ctrl);
        Frame({Button(true, c.button, 200, 600)});
        ExpectTouches({{0, P::Began, S(200, 600) - Vec2{g, 0}, {0, 0}}, {1, P::Began, S(200, 600) + Vec2{g, 0}, {0, 0}}});
        // 100 px to the right: the fingers are 100 px further apart, as in a 100 px pinch.
        Frame({Motion(300, 600)});
        ExpectTouches({{0, P::Moved, S(200, 600) - Vec2{g + 50, 0}, {-50, 0}},
                       {1, P::Moved, S(200, 600) + Vec2{g + 50, 0}, {50, 0}}});
        // Down (screen y falls) closes them again.
        Frame({Motion(300, 700)});
        // Moving right widens the gap and moving down narrows it by the same amount, counted from
        // the press: 100 right less 100 down is 0, so the fingers are back at the starting gap.
        // They stay centred on the point of the press and do not follow the pointer.
        ExpectTouches({{0, P::Moved, S(200, 600) - Vec2{g, 0}, {50, 0}}, {1, P::Moved, S(200, 600) + Vec2{g, 0}, {-50, 0}}});
        Frame({Button(false, c.button, 300, 700)});
        ExpectTouches({{0, P::Ended, S(200, 600) - Vec2{g, 0}, {0, 0}}, {1, P::Ended, S(200, 600) + Vec2{g, 0}, {0, 0}}});
        Frame({});
        ExpectTouches({});
    }
}

TEST_F(EnginePointerEmulationTest, WheelIsNotchesAtThePointer) {
    struct Case {
        const char* name;
        int notches;
        bool flipped;
        // Notches keep their sign, up being positive; a flipped wheel reports the opposite sign
        // and is turned back.
        float expected;
    };
    const Case cases[] = {{"wheel up zooms in", 1, false, 1}, {"wheel down zooms out", -2, false, -2},
                          {"flipped wheel", 1, true, -1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        pe = PointerEmulation{};
        // The motion comes first because the wheel event built here has no position of its own;
        // the emulation has to remember where the pointer was.
        Frame({Motion(270, 600), Wheel(c.notches, c.flipped)});
        ExpectTouches({});
        EXPECT_FLOAT_EQ(Input::wheelNotches(), c.expected);
        EXPECT_FLOAT_EQ(Input::wheelPosition().x, S(270, 600).x);
        EXPECT_FLOAT_EQ(Input::wheelPosition().y, S(270, 600).y);
        Frame({});
        // Notches last for one frame. Left standing, a single turn of the wheel would go on
        // zooming.
        EXPECT_EQ(Input::wheelNotches(), 0);
    }
}

TEST_F(EnginePointerEmulationTest, WheelWhileTheButtonIsDownIsIgnored) {
    // The press is handled before the wheel in the same frame, so the button already counts as
    // down.
    Frame({Button(true, SDL_BUTTON_LEFT, 10, 10), Wheel(1)});
    ExpectTouches({{0, P::Began, S(10, 10), {0, 0}}});
    EXPECT_EQ(Input::wheelNotches(), 0);
}

}  // namespace

TEST_F(EnginePointerEmulationTest, TouchscreenFingersPassThroughAsTheirOwnTouches) {
    // Finger positions arrive as fractions from 0 to 1 and are scaled by the screen size, so it
    // has to be known first: 0.25 of 540 is 135.
    Screen::Set(kW, kH, 480);
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    Frame({finger(SDL_FINGERDOWN, 777, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 4242, 0.75f, 0.5f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // SDL's ids can be any number, so the test asks only that the two differ and does not expect
    // 777 or 4242 back.
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
    EXPECT_NE(Input::GetTouch(0).fingerId, PointerEmulation::kMouseFinger);  // never mistaken for the mouse
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{kW * 0.25f, kH * 0.5f}));  // y up from the bottom
    Frame({finger(SDL_FINGERMOTION, 4242, 0.8f, 0.25f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // SDL's y falls from 0.5 to 0.25, towards the top, which is a quarter of the height upwards.
    // The press at 0.5 could not show this, being the same from either end.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{kW * 0.05f, kH * 0.25f}));
    Frame({finger(SDL_FINGERUP, 777, 0.25f, 0.5f), finger(SDL_FINGERUP, 999, 0.1f, 0.1f)});  // 999 never went down
    // The lifted finger is still listed in the frame in which it ends, and the unknown one adds
    // nothing.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    // The second finger was not lifted, so it outlives the first.
    EXPECT_EQ(Input::touchCount(), 1);
}
