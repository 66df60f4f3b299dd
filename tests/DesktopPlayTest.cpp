// The level as a desktop player meets it: gains that follow the screen's height, a drag
// threshold that is a distance, the fling, the wheel about the pointer, the pause keys and the
// development keys, and wrong taps that say what they cost and never come from the interface.
#include <cmath>

#include "tests/GameFixture.h"
#include "tests/TempContent.h"

#include "Engine/App.h"
#include "Scripts/InGame/LevelBackground.h"
#include "Scripts/InGame/LevelManager.h"

namespace {

const std::vector<TestCat> kOffscreenCat = {{{8, 8, 0}}};

class DesktopPlay : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content.Use();
    }
    LevelManager& Level(int width = 1080, int height = 2400, float dpi = 480) {
        eng::Screen::Set(width, height, dpi);
        content.Level(1, 3, 100, kOffscreenCat);
        StartLevel(1, 3);
        Frames(1);
        return *LevelManager::instance();
    }
    static eng::Camera& Cam() { return *eng::Camera::main(); }
    static bool Shown(eng::GameObject* panel) { return panel && panel->activeSelf(); }
    // One finger pressed at `from`, then moved by each step, a frame apiece.
    void Drag(eng::Vec2 from, const std::vector<eng::Vec2>& steps) {
        eng::Input::PointerDown(0, from);
        Frames(1);
        for (eng::Vec2 s : steps) {
            from = from + s;
            eng::Input::PointerMove(0, from);
            Frames(1);
        }
        last = from;
    }
    void Release() {
        eng::Input::PointerUp(0, last);
        Frames(1);
    }
    eng::Vec2 last;
    TempContent content;
};

TEST_F(DesktopPlay, DragGainFollowsTheScreenHeight) {
    struct Case {
        int width, height;
    };
    // On the reference phone the gain is exactly dragSpeed x half-height x 0.1 per pixel.
    for (Case c : {Case{1080, 2400}, Case{540, 1200}, Case{310, 691}}) {
        SCOPED_TRACE(c.height);
        LevelManager& lm = Level(c.width, c.height);
        (void)lm;
        float h = Cam().orthographicSize;
        Drag({c.width * 0.5f, c.height * 0.5f}, {{-25, 0}});  // past the threshold
        float x0 = Cam().gameObject().position().x;
        Drag(last, {{-40, 0}});
        float moved = Cam().gameObject().position().x - x0;
        EXPECT_NEAR(moved, 40 * 0.01f * h * 0.1f * 2400.0f / c.height, 1e-4f);
        // The same share of the screen moves the picture by the same share of the view.
        EXPECT_NEAR(moved / (2 * h) * c.height / 40, 1.2f, 1e-3f);
        Release();
        TearDown();
        SetUp();
    }
}

TEST_F(DesktopPlay, DragThresholdIsADistanceUnderTheFinger) {
    struct Case {
        float dpi, step;
        bool drags;
    };
    // 20 px at 480 dpi is about 1 mm: 7 px at 160 dpi.
    const Case cases[] = {{480, 18, false}, {480, 22, true}, {160, 6, false}, {160, 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.step) + " px");
        Level(1080, 2400, c.dpi);
        Drag({540, 1200}, {{c.step, 0}});
        EXPECT_EQ(Cam().gameObject().position().x != 0, c.drags);
        Release();
        TearDown();
        SetUp();
    }
}

TEST_F(DesktopPlay, AFastDragGlidesOnSlowsAndStopsAtTheBounds) {
    Level();
    Drag({540, 1200}, {{-30, 0}, {-60, 0}, {-60, 0}});
    Release();
    float atRelease = Cam().gameObject().position().x;
    Frames(5);
    float gliding = Cam().gameObject().position().x;
    EXPECT_GT(gliding, atRelease);
    Frames(5);
    float step2 = Cam().gameObject().position().x - gliding;
    EXPECT_LT(step2, gliding - atRelease);  // slowing down
    Frames(600);
    float stopped = Cam().gameObject().position().x;
    Frames(10);
    EXPECT_EQ(Cam().gameObject().position().x, stopped);
    EXPECT_LE(stopped, LevelBackground::instance()->maxX());

    // Held still before the release, the drag does not glide.
    Drag({540, 1200}, {{30, 0}, {60, 0}});
    for (int i = 0; i < 30; ++i) Frames(1);
    Release();
    float held = Cam().gameObject().position().x;
    Frames(30);
    EXPECT_NEAR(Cam().gameObject().position().x, held, 1e-4f);
}

TEST_F(DesktopPlay, WheelNotchZoomsByARatioAboutThePointer) {
    struct Case {
        float notches;
        eng::Vec2 at;
    };
    for (Case c : {Case{1, {300, 1500}}, Case{-1, {540, 1200}}, Case{2, {800, 900}}}) {
        SCOPED_TRACE(c.notches);
        Level();
        Cam().orthographicSize = 6;
        Frames(1);
        eng::Vec3 before = Cam().ScreenToWorldPoint(c.at);
        eng::Input::Wheel(c.at, c.notches);
        Frames(1);
        EXPECT_NE(Cam().orthographicSize, 6.0f);                     // eased: started at once
        EXPECT_NE(Cam().orthographicSize, 6 / std::pow(1.15f, c.notches));  // but not there yet
        Frames(30);
        EXPECT_NEAR(Cam().orthographicSize, 6 / std::pow(1.15f, c.notches), 1e-4f);
        eng::Vec3 after = Cam().ScreenToWorldPoint(c.at);
        EXPECT_NEAR(after.x, before.x, 1e-3f);
        EXPECT_NEAR(after.y, before.y, 1e-3f);
        TearDown();
        SetUp();
    }
}

TEST_F(DesktopPlay, EscapePausesAndResumesAndPIsADevelopmentKey) {
    LevelManager& lm = Level();
    eng::Input::KeyDown(eng::Key::Escape);
    Frames(1);
    EXPECT_TRUE(Shown(lm.pausePanel));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    eng::Input::KeyDown(eng::Key::Escape);
    Frames(1);
    EXPECT_FALSE(Shown(lm.pausePanel));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    // Without development keys P pauses, and passes nothing.
    eng::Application::SetDevelopmentKeys(false);
    eng::Input::KeyDown(eng::Key::P);
    Frames(1);
    EXPECT_TRUE(Shown(lm.pausePanel));
    EXPECT_FALSE(lm.gameIsEnded());
    eng::Input::KeyDown(eng::Key::P);
    Frames(1);
    EXPECT_FALSE(Shown(lm.pausePanel));
    eng::Input::KeyDown(eng::Key::C);
    eng::Input::KeyDown(eng::Key::M);
    int magnifiers = lm.magnifierAmount();
    Frames(1);
    EXPECT_EQ(lm.magnifierAmount(), magnifiers);

    // With them P passes the level, as in a development run.
    eng::Application::SetDevelopmentKeys(true);
    eng::Input::KeyDown(eng::Key::P);
    Frames(1);
    EXPECT_TRUE(lm.gameIsEnded());
}

TEST_F(DesktopPlay, WrongTapShowsItsCostAndTheInterfaceNeverCosts) {
    LevelManager& lm = Level();
    Frames(30);
    // The top bar beside its buttons: the timer, the counter, the bar's own background.
    for (const char* name : {"countDownUI", "foundCatText", "topBar"}) {
        SCOPED_TRACE(name);
        float before = lm.countDownTimer();
        Tap(CentreOf(name));
        Frames(30);
        EXPECT_NEAR(lm.countDownTimer(), before - 32 * eng::Time::deltaTime(), 1e-3f);
        EXPECT_EQ(lm.lastWrongClickTimeValue(), 0.0f);
    }
    float before = lm.countDownTimer();
    Tap({540, 1000});  // open picture
    EXPECT_NEAR(lm.countDownTimer(), before - 5 - 2 * eng::Time::deltaTime(), 1e-3f);
    EXPECT_NE(Find("WrongClickText"), nullptr);
    EXPECT_EQ(Find("WrongClickText")->GetComponentInChildren<eng::Text>()->text, "-5秒");
    eng::GameObject* cross = Find("WrongClick");
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(lm.countDownUI->color, eng::Color::Red());  // the countdown's red pulse
    Frames(60);
    EXPECT_EQ(lm.countDownUI->color, eng::Color::White());
}

}  // namespace
