// The interface's motion: buttons that give under the finger, the countdown's swelling, and
// floating messages that rise, fade and remove themselves.
#include "tests/GameFixture.h"

#include "App/Driver.h"
#include "Scenes/UiKit.h"
#include "Scripts/Effects/ButtonFX.h"
#include "Scripts/Effects/PopupFloatingTextFX.h"
#include "Scripts/Effects/TextValueChangeFX.h"

namespace {
// Builds real widgets on a booted game, runs whole frames and checks what a player would see:
// scale, font size and the messages on screen. SetUp boots first and then makes the canvas that
// the widget tests hang their controls on. Those tests let one frame pass before they send a press
// or start an effect, then count frames of a sixtieth of a second to reach a known moment. Time
// scale is set to zero in places to tell effects on real time from those on game time.
class Effects : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        canvas = ui::Canvas("TestCanvas");
    }
    eng::GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(Effects, AHeldButtonShrinksAndComesBack) {
    eng::Button* b = ui::TextButton(canvas, "Play", "开始", ui::ButtonStyle::Orange, [] {});
    auto* fx = b->GetComponent<ButtonFX>();
    ASSERT_NE(fx, nullptr);
    Frames(1);
    EXPECT_EQ(fx->button, b);
    eng::Vec2 centre = CentreOf("Play");
    eng::Input::PointerDown(0, centre);
    Frames(1);
    EXPECT_TRUE(fx->isPointerDown);
    // One frame gives t = 10 / 60, a sixth of the way from 1 to 0.9, so the scale is about 0.983
    // here: moving, but not there yet.
    float first = b->gameObject().transform.localScale.x;
    EXPECT_LT(first, 1.0f);
    EXPECT_GT(first, 0.9f);
    Frames(60);  // held: it settles at 0.9 and stays
    eng::Vec3 held = b->gameObject().transform.localScale;
    // The easing closes a share of the remaining gap per frame, so it is compared with a tolerance
    // and not for equality.
    EXPECT_NEAR(held.x, 0.9f, 0.001f);
    EXPECT_NEAR(held.y, 0.9f, 0.001f);
    EXPECT_NEAR(held.z, 0.9f, 0.001f);
    eng::Input::PointerUp(0, centre);
    Frames(60);
    EXPECT_FALSE(fx->isPointerDown);
    EXPECT_NEAR(b->gameObject().transform.localScale.x, 1.0f, 0.001f);
}

TEST_F(Effects, ALongFrameReachesTheGoalAtOnceAndAPausedGameStillGives) {
    eng::Button* b = ui::IconButton(canvas, "Pause", "UI/IconPause", [] {});
    Frames(1);
    eng::Time::setTimeScale(0);  // the buttons of a paused level's panel move too
    eng::Input::PointerDown(0, CentreOf("Pause"));
    eng::RunFrame(0.2f);  // t = 10 x 0.2 is clamped to 1
    // Exact, because a clamped t lands on the goal itself. With t = 2 the scale would overshoot to
    // 0.8.
    EXPECT_EQ(b->gameObject().transform.localScale.x, 0.9f);
    eng::Input::PointerUp(0, CentreOf("Pause"));
    eng::RunFrame(0.2f);
    EXPECT_EQ(b->gameObject().transform.localScale.x, 1.0f);
}

TEST_F(Effects, AButtonHiddenWhileHeldComesBackAtRest) {
    eng::Button* b = ui::TextButton(canvas, "Next", "下一关", ui::ButtonStyle::Teal, [] {});
    Frames(1);
    eng::Input::PointerDown(0, CentreOf("Next"));
    Frames(30);
    // No release is sent, so hiding the button has to end the press by itself.
    b->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(b->GetComponent<ButtonFX>()->isPointerDown);
    // One frame of easing from 0.9 would reach only about 0.917, so an exact 1 means the scale was
    // put back outright.
    EXPECT_EQ(b->gameObject().transform.localScale.x, 1.0f);
}

TEST_F(Effects, TheCounterSwellsForGameSecondsOnly) {
    eng::Text* label = ui::Label(canvas, "countDownUI", "30s", 50);
    auto* fx = label->gameObject().AddComponent<TextValueChangeFX>();
    Frames(1);
    EXPECT_EQ(label->fontSize, 32.0f);
    fx->GoBigForDuration(3);
    Frames(60);
    EXPECT_TRUE(fx->isGoingBig());
    EXPECT_NEAR(label->fontSize, 38.0f, 0.01f);
    eng::Time::setTimeScale(0);  // a stopped clock holds the swelling where it is
    // Five seconds of real time, longer than the whole swelling: an effect on the unscaled clock
    // would have ended here.
    Frames(300);
    EXPECT_TRUE(fx->isGoingBig());
    EXPECT_NEAR(label->fontSize, 38.0f, 0.01f);
    eng::Time::setTimeScale(1);
    // 60 + 119 = 179 frames of game time, one short of the 180 that make 3 s. The 300 stopped
    // frames do not count.
    Frames(119);
    EXPECT_TRUE(fx->isGoingBig());
    Frames(3);  // 3 s of game time have passed
    EXPECT_FALSE(fx->isGoingBig());
    Frames(60);
    EXPECT_NEAR(label->fontSize, 32.0f, 0.01f);
}

TEST_F(Effects, OverlappingSwellsEndWithTheEarliest) {
    eng::Text* label = ui::Label(canvas, "countDownUI", "30s", 50);
    auto* fx = label->gameObject().AddComponent<TextValueChangeFX>();
    Frames(1);
    fx->GoBigForDuration(3);
    Frames(60);
    fx->GoBigForDuration(3);  // ends a second after the first
    // 185 frames after the first call but 125 after the second: the first call's end stops the
    // swelling for both.
    Frames(125);
    EXPECT_FALSE(fx->isGoingBig());
}

TEST_F(Effects, TwoMessagesInOneFrameBothShowAndBothGo) {
    GameManager& gm = *GameManager::instance();
    gm.GenerateFloatingText("倒计时+60s");
    gm.GenerateFloatingText("图鉴未解锁！");
    Frames(10);
    EXPECT_EQ(BuildStateDump()["floatingTexts"], nlohmann::ordered_json::parse(R"(["倒计时+60s","图鉴未解锁！"])"));
    std::vector<PopupFloatingTextFX*> live;
    eng::World::FindAll(live);
    ASSERT_EQ(live.size(), 2u);
    eng::Rect a = live[0]->GetComponent<eng::RectTransform>()->screenRect();
    eng::Rect b = live[1]->GetComponent<eng::RectTransform>()->screenRect();
    // One box has to lie wholly above the other. Both orders are accepted, so the order in which
    // FindAll lists them does not matter.
    EXPECT_TRUE(a.y >= b.y + b.height || b.y >= a.y + a.height) << "the second hides the first";
    EXPECT_NE(live[0]->gameObject().parent()->GetComponent<eng::Canvas>(), nullptr);
    // With the ten frames before, 130 have run, about 2.17 s.
    Frames(120);  // 1.8 s of animation
    EXPECT_TRUE(BuildStateDump()["floatingTexts"].empty());
    // The old pointers are dropped, as their objects should be gone by now.
    live.clear();
    eng::World::FindAll(live);
    // An empty list shows that the messages were removed and not merely faded out.
    EXPECT_TRUE(live.empty());
}
