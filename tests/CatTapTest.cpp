// What a tap means: finds, wrong taps, combos, taps on buttons, and taps after drags and pinches.
#include "tests/GameFixture.h"
#include "Scripts/Ads/AdsManager.h"
#include "tests/TempContent.h"

#include "Engine/Physics2D.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Widgets.h"
#include "Scripts/InGame/Cat.h"
#include "Scripts/InGame/Effects.h"
#include "Scripts/InGame/LevelBackground.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/InGame/OpeningZoom.h"

namespace {

// The camera half-height a level settles on after its opening zoom-in.
constexpr float kOpeningZoom = 10;

class Taps : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content.Use();
    }
    LevelManager& Level(const std::vector<TestCat>& cats, float countDown = 100) {
        content.Level(1, 4, countDown, cats);
        StartLevel(1, 4);
        // Wrong taps count only once 0.3 s of game time have passed since the last one (or the start),
        // and the gestures below start from the view the opening zoom-in settles on.
        Frames(20);
        while (OpeningZoom::instance() && OpeningZoom::instance()->isPlaying()) Frames(1);
        return *LevelManager::instance();
    }
    Cat* CatAt(int i) { return Find("catList")->GetChild(i)->GetComponent<Cat>(); }
    eng::Vec2 ScreenOfCat(int i) { return ScreenOfWorld(Find("catList")->GetChild(i)->position()); }
    eng::Camera& Cam() { return *eng::Camera::main(); }
    int Count(const char* kind) {
        std::vector<SelfRemovingEffect*> all;
        eng::World::FindAll(all);
        int n = 0;
        for (auto* e : all)
            if (e->gameObject().name == kind) ++n;
        return n;
    }
    // One finger: down, a list of moves (one per frame), up.
    void Gesture(eng::Vec2 start, const std::vector<eng::Vec2>& moves) {
        eng::Input::PointerDown(0, start);
        Frames(1);
        eng::Vec2 p = start;
        for (auto m : moves) {
            p = m;
            eng::Input::PointerMove(0, p);
            Frames(1);
        }
        eng::Input::PointerUp(0, p);
        Frames(1);
    }
    TempContent content;
};

const eng::Vec2 kCentre{540, 1200};

}  // namespace

TEST(CatTapArea, RadiusIsHalfTheDiagonalEnlargedForSmallCats) {
    struct Case {
        float w, h, radius;
    };
    // Most sizes are 3:4, which keeps the diagonal round: 0.42 x 0.56 has diagonal 0.7 and r 0.35,
    // and 0.35 x 1.3 = 0.455. The "exactly" rows pin the edges: a radius on an edge takes the
    // larger factor, so 0.35 gets 1.3 and not 1.2.
    const Case cases[] = {
        {0.12f, 0.16f, 0.15f},   // r 0.1  -> x1.5
        {0.48f, 0.64f, 0.48f},   // r 0.4  -> x1.2
        {1.2f, 0.5f, 0.65f},     // r 0.65 stays
        {0.24f, 0.32f, 0.3f},    // r 0.2 exactly -> x1.5
        {0.42f, 0.56f, 0.455f},  // r 0.35 exactly -> x1.3
        {0.6f, 0.8f, 0.6f},      // r 0.5 exactly -> x1.2
        {0, 0, 0},               // a zero-size picture has no area
    };
    for (auto& c : cases) EXPECT_NEAR(Cat::TapRadiusFor(c.w, c.h), c.radius, 1e-5) << c.w << "x" << c.h;
}

TEST_F(Taps, TapOnAHiddenCatFindsIt) {
    LevelManager& lm = Level({{{0, 0, 0}}, {{2, 2, 0}}});
    float before = lm.countDownTimer();
    Tap(kCentre);
    Cat* cat = CatAt(0);
    EXPECT_TRUE(cat->isCaught());
    EXPECT_EQ(lm.foundCatAmount(), 1);
    EXPECT_EQ(lm.foundCatText->text, "1");
    EXPECT_FALSE(cat->uncaughtSprite->activeSelf());
    EXPECT_TRUE(cat->caughtSprite->activeSelf());
    EXPECT_TRUE(cat->caughtFX->activeSelf());
    EXPECT_FALSE(CatAt(1)->isCaught());
    EXPECT_GT(lm.countDownTimer(), before - 0.1f);  // a find costs no time
    EXPECT_EQ(lm.correctClickCombo(), 1);
}

TEST_F(Taps, TapOnAFoundCatCostsNothing) {
    LevelManager& lm = Level({{{0, 0, 0}}, {{3, 3, 0}}});
    Tap(kCentre);
    float before = lm.countDownTimer();
    // Half a second gets past the 0.3 s wait, so a second tap judged wrong would really cost time.
    // The 30 frames and the tap's 2 take 0.53 s, which the 0.6 s limit below allows, but a 5 s
    // penalty would not fit.
    Frames(30);
    Tap(kCentre);
    EXPECT_EQ(lm.foundCatAmount(), 1);
    EXPECT_GT(lm.countDownTimer(), before - 0.6f);
    EXPECT_TRUE(lm.lastClickIsCorrect());
    EXPECT_EQ(Count("WrongClick"), 0);
}

TEST_F(Taps, WrongTapCostsFiveSecondsAtMostOncePerThirdOfASecond) {
    LevelManager& lm = Level({{{8, 8, 0}}});
    float start = lm.countDownTimer();
    Tap(kCentre);
    // A tap itself runs 2 frames, and the clock loses those as well as the 5 s penalty.
    EXPECT_NEAR(lm.countDownTimer(), start - 5 - 2.0f / 60, 1e-3);
    EXPECT_FALSE(lm.lastClickIsCorrect());
    EXPECT_EQ(Count("WrongClick"), 1);
    Frames(10);  // 0.2 s after the first: ignored
    Tap(kCentre);
    // Only time has passed since the first tap: 2 + 10 + 2 = 14 frames, with no second penalty.
    EXPECT_NEAR(lm.countDownTimer(), start - 5 - 14.0f / 60, 1e-3);
    EXPECT_EQ(Count("WrongClick"), 1);
    Frames(20);  // now well past 0.3 s
    Tap(kCentre);
    // Another 20 + 2 frames make 36, and the second penalty brings the total to 10 s.
    EXPECT_NEAR(lm.countDownTimer(), start - 10 - 36.0f / 60, 1e-3);
    Frames(60);  // the effects remove themselves once their animation ends
    EXPECT_EQ(Count("WrongClick"), 0);
}

TEST_F(Taps, WrongTapWithLittleTimeLeftFailsTheLevel) {
    LevelManager& lm = Level({{{8, 8, 0}}}, 3);
    Tap(kCentre);
    // About 2.6 s are left when the 5 s come off, so the clock goes below zero; the test gives the
    // level one more frame to show the failure panel.
    EXPECT_LT(lm.countDownTimer(), 0);
    Frames(1);
    EXPECT_TRUE(lm.failurePanel->activeSelf());
}

TEST_F(Taps, TapOnAButtonFindsNothingAndCostsNothing) {
    std::string err;
    LevelManager& lm = Level({{{8, 8, 0}}});
    ASSERT_TRUE(GameManager::instance()->SetFieldFromText("hourglassAmount", "0", err));
    GameManager::instance()->IncreaseHourglassAmountBy(0);
    // Put a cat right under the hourglass button.
    eng::Vec2 button = CentreOf("hourglassButton");
    Find("catList")->GetChild(0)->SetPosition(Cam().ScreenToWorldPoint(button));
    float before = lm.countDownTimer();
    Tap(button);
    EXPECT_FALSE(CatAt(0)->isCaught());
    EXPECT_GT(lm.countDownTimer(), before - 0.1f);
    EXPECT_TRUE(AskedForVideo("沙漏", AdsManager::instance()->REWARD_AD_MainMenuHourglass_ID));
}

TEST_F(Taps, CombosShowTheirPictures) {
    std::vector<TestCat> cats;
    for (int i = 0; i < 7; ++i) cats.push_back({{-2.5f + i * 0.8f, 0, 0}, 50});
    LevelManager& lm = Level(cats);
    // Indexed by find, with -1 for no picture: the first two finds show none, the third shows
    // picture 0, and the seventh stays on picture 3 like the sixth.
    const int expectedPicture[] = {-1, -1, 0, 1, 2, 3, 3};
    for (int i = 0; i < 7; ++i) {
        Tap(ScreenOfCat(i));
        EXPECT_EQ(lm.correctClickCombo(), i + 1);
        std::vector<ComboHint*> hints;
        eng::World::FindAll(hints);
        if (expectedPicture[i] < 0) {
            EXPECT_TRUE(hints.empty()) << "find " << i + 1;
            continue;
        }
        ASSERT_FALSE(hints.empty()) << "find " << i + 1;
        // Hints from earlier finds may still be alive, so the last one listed is taken as the
        // newest.
        auto* sr = hints.back()->GetComponent<eng::SpriteRenderer>();
        EXPECT_EQ(sr->sprite, lm.comboImages[expectedPicture[i]]) << "find " << i + 1;
        eng::Vec3 at = hints.back()->gameObject().position();
        EXPECT_NEAR(at.y, 0.8f, 1e-4);  // raised above the cat
    }
}

TEST_F(Taps, WrongTapBreaksTheCombo) {
    LevelManager& lm = Level({{{-1, 0, 0}, 50}, {{1, 0, 0}, 50}, {{0, 1.5f, 0}, 50}, {{8, 8, 0}}});
    Tap(ScreenOfCat(0));
    Tap(ScreenOfCat(1));
    EXPECT_EQ(lm.correctClickCombo(), 2);
    // This point is clear of all four cats. The next find must then count as 1; a combo that had
    // survived would reach 3.
    Tap(ScreenOfWorld({0, -3, 0}));
    EXPECT_EQ(lm.correctClickCombo(), 0);
    Tap(ScreenOfCat(2));
    EXPECT_EQ(lm.correctClickCombo(), 1);
}

TEST_F(Taps, ComboEndsTenSecondsAfterTheLastFind) {
    LevelManager& lm = Level({{{-1, 0, 0}, 50}, {{1, 0, 0}, 50}});
    Tap(ScreenOfCat(0));
    Frames(9 * 60);
    EXPECT_EQ(lm.correctClickCombo(), 1);
    // 540 + 70 frames make 10.2 s since the find, just past the limit, while the check before it
    // stood at about 9 s.
    Frames(70);
    EXPECT_EQ(lm.correctClickCombo(), 0);
}

TEST_F(Taps, TwentyPixelsIsATapTwentyOneADrag) {
    Level({{{0, 0, 0}}, {{8, 8, 0}}});
    Gesture(kCentre, {{560, 1200}});  // 20 px
    EXPECT_TRUE(CatAt(0)->isCaught());
    EXPECT_EQ(Cam().gameObject().position().x, 0.0f);

    LevelManager& again = Level({{{0, 0, 0}}, {{8, 8, 0}}});
    eng::Input::PointerDown(0, kCentre);
    Frames(1);
    eng::Input::PointerMove(0, {561, 1200});  // 21 px: a drag from here on
    Frames(1);
    EXPECT_FALSE(again.canCatchCat());
    float x = Cam().gameObject().position().x;
    EXPECT_NEAR(x, -21 * 0.01f * kOpeningZoom * 0.1f, 1e-5);
    eng::Input::PointerMove(0, {545, 1200});  // back towards the start: still a drag
    Frames(1);
    EXPECT_LT(Cam().gameObject().position().x, x + 1e-6f + 16 * 0.01f * kOpeningZoom * 0.1f);
    EXPECT_GT(Cam().gameObject().position().x, x);
    eng::Input::PointerUp(0, {545, 1200});
    Frames(1);
    EXPECT_FALSE(CatAt(0)->isCaught());  // the release of a drag is no tap
    EXPECT_FALSE(again.canCatchCat());
    Frames(1);  // 1/60 s > 0.01 s
    EXPECT_TRUE(again.canCatchCat());
    Tap(ScreenOfCat(0));
    EXPECT_TRUE(CatAt(0)->isCaught());
}

TEST_F(Taps, PinchReleasedTogetherReenablesTapsAfterATenthOfASecond) {
    LevelManager& lm = Level({{{0, 0, 0}}, {{8, 8, 0}}});
    eng::Input::PointerDown(0, {440, 1200});
    eng::Input::PointerDown(1, {640, 1200});
    Frames(1);
    eng::Input::PointerMove(0, {430, 1200});
    eng::Input::PointerMove(1, {650, 1200});  // 20 px further apart
    Frames(1);
    EXPECT_NEAR(Cam().orthographicSize, kOpeningZoom - 3, 1e-5);
    EXPECT_FALSE(lm.canCatchCat());
    eng::Input::PointerUp(0, {430, 1200});
    eng::Input::PointerUp(1, {650, 1200});
    Frames(1);
    EXPECT_FALSE(CatAt(0)->isCaught());  // two fingers lifting are never a tap
    Frames(4);                           // 0.067 s
    EXPECT_FALSE(lm.canCatchCat());
    Frames(3);  // 0.117 s
    EXPECT_TRUE(lm.canCatchCat());
}

TEST_F(Taps, PinchReleasedOneAfterTheOtherEndsAsASingleRelease) {
    LevelManager& lm = Level({{{0, 0, 0}}, {{8, 8, 0}}});
    eng::Input::PointerDown(0, {440, 1200});
    eng::Input::PointerDown(1, {640, 1200});
    Frames(1);
    eng::Input::PointerMove(1, {700, 1200});
    Frames(1);
    eng::Input::PointerUp(1, {700, 1200});
    Frames(1);
    // By now one finger is left, so this counts as the end of a drag: the lock is gone one frame
    // later instead of after the tenth of a second that a joint release takes.
    eng::Input::PointerUp(0, {440, 1200});
    Frames(1);
    EXPECT_FALSE(lm.canCatchCat());
    Frames(1);
    EXPECT_TRUE(lm.canCatchCat());
}

TEST_F(Taps, CameraBoundsFollowZoomAndPicture) {
    content.BackgroundSize(20, 10);
    Level({{{8, 8, 0}}});
    eng::Screen::Set(1000, 2000, 480);
    // Half the view is 4 high and, on this 1:2 screen, 2 wide. The picture's halves are 10 and 5,
    // so the camera may move 10 - 2 = 8 on x and 5 - 4 = 1 on y.
    Cam().orthographicSize = 4;
    Frames(1);
    LevelBackground* bg = LevelBackground::instance();
    EXPECT_NEAR(bg->minX(), -8, 1e-5);
    EXPECT_NEAR(bg->maxX(), 8, 1e-5);
    EXPECT_NEAR(bg->minY(), -1, 1e-5);
    EXPECT_NEAR(bg->maxY(), 1, 1e-5);
    // Half the view is now 10 against the picture's 5; the plain difference of -5 would put the
    // minimum above the maximum.
    Cam().orthographicSize = 10;  // taller than the picture: held at 0 on y
    Frames(1);
    EXPECT_EQ(bg->minY(), 0);
    EXPECT_EQ(bg->maxY(), 0);
}

TEST_F(Taps, DragMovesTheViewAgainstTheFinger) {
    Level({{{8, 8, 0}}});
    Cam().orthographicSize = 5;
    eng::Input::PointerDown(0, kCentre);
    Frames(1);
    eng::Input::PointerMove(0, {570, 1200});  // start the drag
    Frames(1);
    // Read after the drag has begun, so that only the next 100 px are measured: 100 x 0.01 x 5 x
    // 0.1 = 0.5.
    float x = Cam().gameObject().position().x;
    eng::Input::PointerMove(0, {670, 1200});  // 100 px to the right in one frame
    Frames(1);
    EXPECT_NEAR(Cam().gameObject().position().x, x - 0.5f, 1e-5);
    EXPECT_EQ(Cam().gameObject().position().z, -10);
}

TEST_F(Taps, ZoomedOutWiderThanThePictureHoldsTheCentre) {
    content.BackgroundSize(6, 30);
    Level({{{2, 8, 0}}});
    Cam().orthographicSize = 10;  // 9 units wide, the picture 6
    // The moves go far beyond the 20 px tap limit, so this is a real drag, and only the bounds
    // keep x at exactly 0.
    Gesture(kCentre, {{400, 1200}, {200, 1200}, {0, 1200}});
    EXPECT_EQ(Cam().gameObject().position().x, 0.0f);
}

TEST_F(Taps, NothingMovesWhilePaused) {
    LevelManager& lm = Level({{{0, 0, 0}}, {{8, 8, 0}}});
    lm.OpenPausePanel();
    Gesture({100, 600}, {{200, 600}, {400, 600}});
    eng::Input::PointerDown(0, {440, 1200});
    eng::Input::PointerDown(1, {640, 1200});
    Frames(1);
    eng::Input::PointerMove(1, {900, 1200});
    Frames(1);
    EXPECT_EQ(Cam().gameObject().position().x, 0.0f);
    EXPECT_EQ(Cam().orthographicSize, kOpeningZoom);
}

TEST_F(Taps, TheResumeTapFindsNothing) {
    LevelManager& lm = Level({{{0, 0, 0}}, {{8, 8, 0}}});
    lm.OpenPausePanel();
    eng::Vec2 resume = CentreOf("ReturnToGame");
    Find("catList")->GetChild(0)->SetPosition(Cam().ScreenToWorldPoint(resume));
    Tap(resume);
    EXPECT_FALSE(lm.pausePanel->activeSelf());
    EXPECT_FALSE(CatAt(0)->isCaught());
    Frames(4);  // the catch lock is over after 0.05 s
    // The same point now finds the cat, which shows that it was within reach and that the first
    // tap missed it only because it went to resuming the game.
    Tap(resume);
    EXPECT_TRUE(CatAt(0)->isCaught());
}

TEST_F(Taps, TapBehindAPanelFindsNothing) {
    LevelManager& lm = Level({{{0, -6, 0}}, {{8, 8, 0}}});
    ASSERT_TRUE(lm.canCatchCat());
    lm.OpenPausePanel();
    lm.ReturnToGame();
    Frames(5);
    lm.OpenPausePanel();
    // Opens the catch lock by hand, so that the panel's layer is the only thing left to stop the
    // tap.
    lm.setCanCatchCat(true);
    // The dim layer covers the screen; the cat below it is out of reach.
    Tap(ScreenOfCat(0));
    EXPECT_FALSE(CatAt(0)->isCaught());
}

TEST_F(Taps, TapsWhilePausedCostNothing) {
    LevelManager& lm = Level({{{8, 8, 0}}});
    lm.OpenPausePanel();
    float before = lm.countDownTimer();
    Tap({100, 300});  // on the dimmed layer, away from the panel's buttons
    // Exact equality, because the clock must stand still during the tap's own frames too.
    EXPECT_EQ(lm.countDownTimer(), before);
    EXPECT_EQ(Count("WrongClick"), 0);
    EXPECT_TRUE(lm.pausePanel->activeSelf());
}

TEST_F(Taps, OddTouchesJudgeNothing) {
    LevelManager& lm = Level({{{0, 0, 0}}, {{8, 8, 0}}});
    float before = lm.countDownTimer();
    // Two fingers lifting together on the cat.
    eng::Input::PointerDown(0, kCentre);
    eng::Input::PointerDown(1, {900, 300});
    Frames(1);
    eng::Input::PointerUp(0, kCentre);
    eng::Input::PointerUp(1, {900, 300});
    Frames(1);
    // Three fingers.
    for (int id = 0; id < 3; ++id) eng::Input::PointerDown(id, {100.0f + id * 300, 700});
    Frames(1);
    for (int id = 0; id < 3; ++id) eng::Input::PointerUp(id, {100.0f + id * 300, 700});
    Frames(1);
    // A touch the system cancels, and one that ends outside the screen.
    eng::Input::PointerDown(0, kCentre);
    Frames(1);
    // A cancel ends the touch without a release, so it must not count as a tap although the finger
    // was on the cat.
    eng::Input::PointerCancel(0);
    Frames(1);
    Tap({-300, 5000});
    EXPECT_FALSE(CatAt(0)->isCaught());
    // The frames run here add up to far less than 0.5 s, so a single 5 s penalty from one of these
    // touches would fail this check.
    EXPECT_GT(lm.countDownTimer(), before - 0.5f);
}

TEST_F(Taps, DegenerateCatScalesDoNotBreakTheLevel) {
    // The last triple is the cat's scale: 0 for the one at the centre, 1000 for the one beside it.
    LevelManager& lm = Level({{{0, 0, 0}, 100, {0, 0, 0}}, {{2, -3, 0}, 100, {1000, 1000, 1}}});
    Tap(kCentre);  // the huge cat covers the centre; the scale-0 one has no area
    EXPECT_FALSE(CatAt(0)->isCaught());
    EXPECT_TRUE(CatAt(1)->isCaught());
    EXPECT_EQ(lm.foundCatAmount(), 1);
}

TEST_F(Taps, ScrollViewInAPanelDragsWithoutMovingTheView) {
    LevelManager& lm = Level({{{8, 8, 0}}});
    Cam().orthographicSize = 5;
    // A panel with a scroll view three pages wide over the middle of the screen.
    eng::GameObject* panel = eng::GameObject::Create("Panel");
    panel->AddComponent<eng::Canvas>()->sortingOrder = 10;
    eng::GameObject* view = eng::GameObject::Create("Viewport", panel);
    view->AddComponent<eng::RectTransform>()->At({0.5f, 0.5f}, {0, 0}, {800, 600});
    view->AddComponent<eng::Image>();
    view->AddComponent<eng::RectMask>();
    auto* scroll = view->AddComponent<eng::ScrollRect>();
    eng::GameObject* pages = eng::GameObject::Create("Content", view);
    scroll->content = pages->AddComponent<eng::RectTransform>();
    scroll->content->Anchor({0, 0}, {0, 1});
    scroll->content->pivot = {0, 0.5f};
    scroll->content->sizeDelta = {2400, 0};
    const float timer = lm.countDownTimer();

    Gesture(kCentre, {{500, 1200}, {400, 1200}, {300, 1200}});
    EXPECT_EQ(Cam().gameObject().position().x, 0.0f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 240.0f / 1600.0f, 1e-4);
    Frames(20);
    EXPECT_GT(lm.countDownTimer(), timer - 1);  // and no wrong tap was judged
    EXPECT_EQ(lm.foundCatAmount(), 0);

    // The same gesture without the panel moves the view.
    panel->SetActive(false);
    Gesture(kCentre, {{500, 1200}, {400, 1200}, {300, 1200}});
    EXPECT_GT(Cam().gameObject().position().x, 0.5f);
}
