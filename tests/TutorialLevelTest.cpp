// The two tutorial levels on made-up content: the guided starts, what a touch may do while an
// instruction is up, and the level that plays on afterwards.
#include "tests/GameFixture.h"
#include "tests/TempContent.h"

#include "Engine/App.h"
#include "Scripts/InGame/Cat.h"
#include "Scripts/InGame/Effects.h"
#include "Scripts/InGame/TutorialManager1.h"
#include "Scripts/InGame/TutorialManager2.h"

namespace {

// Three cats on a 20 x 20 picture, one at the centre of the first view.
const std::vector<TestCat> kCats = {{{0, 0, 0}}, {{2, 3, 0}}, {{-2, -4, 0}}};
const eng::Vec3 kBlank{2.2f, -2, 0};  // open background, away from every cat

class TutorialLevel : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content.Use();
        content.Level(1, 1, 100, kCats);
        content.Level(1, 2, 100, kCats);
    }
    template <class T>
    T& Enter(const std::string& scene) {
        Boot();
        Load(scene);
        Frames(1);
        return *dynamic_cast<T*>(LevelManager::instance());
    }
    eng::GameObject* CatObject(int i) { return Find("catList")->GetChild(i); }
    Cat* CatAt(int i) { return CatObject(i)->GetComponent<Cat>(); }
    eng::Vec2 OnCat(int i) { return ScreenOfWorld(CatObject(i)->position()); }
    eng::Vec2 OnBlank() { return ScreenOfWorld(kBlank); }
    eng::Vec3 CameraPosition() { return eng::Camera::main()->gameObject().position(); }
    void Drag(eng::Vec2 from, eng::Vec2 by, int frames = 6) {
        eng::Input::PointerDown(0, from);
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            eng::Input::PointerMove(0, from + by * (static_cast<float>(i) / frames));
            Frames(1);
        }
        eng::Input::PointerUp(0, from + by);
        Frames(1);
    }
    void Pinch(eng::Vec2 centre, float spread) {
        eng::Input::PointerDown(0, centre + eng::Vec2{-50, 0});
        eng::Input::PointerDown(1, centre + eng::Vec2{50, 0});
        Frames(1);
        for (int i = 1; i <= 5; ++i) {
            float d = 50 + spread * i / 5;
            eng::Input::PointerMove(0, centre + eng::Vec2{-d, 0});
            eng::Input::PointerMove(1, centre + eng::Vec2{d, 0});
            Frames(1);
        }
        eng::Input::PointerUp(0, centre + eng::Vec2{-50 - spread, 0});
        eng::Input::PointerUp(1, centre + eng::Vec2{50 + spread, 0});
        Frames(1);
    }
    void Key(eng::Key k) {
        eng::Input::KeyDown(k);
        Frames(1);
    }
    int WrongClicks() {
        std::vector<WrongClick*> all;
        eng::World::FindAll(all);
        return static_cast<int>(all.size());
    }
    static bool Shown(const eng::GameObject* obj) { return obj && obj->activeInHierarchy(); }
    static void ExpectAt(const eng::GameObject* obj, eng::Vec3 at) {
        ASSERT_NE(obj, nullptr);
        eng::Vec3 p = obj->position();
        EXPECT_NEAR(p.x, at.x, 1e-4) << obj->name;
        EXPECT_NEAR(p.y, at.y, 1e-4) << obj->name;
    }
    TempContent content;
};

}  // namespace

// ---- Level1-1 ----

TEST_F(TutorialLevel, FirstLevelShowsTheThreeInstructionsInTurn) {
    auto& tm = Enter<TutorialManager1>("Level1-1");
    EXPECT_TRUE(Logged("current level number: 1\ncurrent chapter number: 1"));
    struct Step {
        const char* text;
        const char* mouse;
        eng::Vec3 textAt;
        const char* gesture;
        eng::Vec3 gestureAt;
    };
    const Step steps[] = {
        {TutorialManager1::kTapText, TutorialManager1::kTapMouseText, {-0.5f, -1.5f, 0}, "clickGesture", {1, -1, 0}},
        {TutorialManager1::kZoomText, TutorialManager1::kZoomMouseText, {-0.5f, -2.75f, 0}, "zoomGesture", {-0.5f, -1.5f, 0}},
        {TutorialManager1::kDragText, TutorialManager1::kDragMouseText, {-0.5f, -2.75f, 0}, "dragGesture", {-0.5f, -1.5f, 0}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tm.tutorialStep(), i);
        EXPECT_EQ(tm.tutorialText->text, steps[i].text);
        EXPECT_EQ(tm.mouseHintText->text, steps[i].mouse);
        EXPECT_TRUE(Shown(&tm.tutorialText->gameObject()));
        EXPECT_TRUE(Shown(tm.blackBackground));
        ExpectAt(&tm.tutorialText->gameObject(), steps[i].textAt);
        ASSERT_NE(tm.currentGesture(), nullptr);
        EXPECT_EQ(tm.currentGesture()->name, steps[i].gesture);
        ExpectAt(tm.currentGesture(), steps[i].gestureAt);
        Tap(OnBlank());
        // The hint just replaced is gone; only the current one is left.
        int hints = 0;
        for (const char* name : {"clickGesture", "zoomGesture", "dragGesture"}) hints += Find(name) != nullptr;
        EXPECT_EQ(hints, i < 2 ? 1 : 0);
    }
    EXPECT_EQ(tm.tutorialStep(), 3);
    EXPECT_EQ(tm.currentGesture(), nullptr);
    EXPECT_FALSE(Shown(&tm.tutorialText->gameObject()));
    EXPECT_FALSE(Shown(tm.blackBackground));
    // The magnifier target was chosen, but nothing travels to it.
    EXPECT_FALSE(tm.isUsingMagnifier());
    EXPECT_EQ(tm.magnifierTargetCatPosition().z, -10);
}

TEST_F(TutorialLevel, FirstLevelsTapHintPointsAtTheCatInTheMiddleOfTheView) {
    // The first cat of the list lies at the picture's corner, under the top bar; the hint
    // points at the one the player sees.
    content.Level(1, 1, 100, {{{8, 8, 0}}, {{0.5f, -0.5f, 0}}, {{-6, -7, 0}}});
    auto& tm = Enter<TutorialManager1>("Level1-1");
    ASSERT_NE(tm.currentGesture(), nullptr);
    ExpectAt(tm.currentGesture(), {1.5f, -1.5f, 0});
}

TEST_F(TutorialLevel, FirstLevelHoldsFindsAndTheViewUntilTheThirdInstructionIsDismissed) {
    auto& tm = Enter<TutorialManager1>("Level1-1");
    eng::Vec3 camera = CameraPosition();
    float zoom = eng::Camera::main()->orthographicSize;

    Tap(OnCat(0));  // step 0 -> 1: the cat stays hidden, nothing is charged
    EXPECT_EQ(tm.tutorialStep(), 1);
    Drag(OnCat(1), {300, 250});  // step 1 -> 2: the view stays
    EXPECT_EQ(tm.tutorialStep(), 2);
    Pinch(OnBlank(), 150);  // two fingers at once: no step, no zoom
    EXPECT_EQ(tm.tutorialStep(), 2);
    EXPECT_EQ(tm.foundCatAmount(), 0);
    EXPECT_FALSE(CatAt(0)->isCaught());
    EXPECT_TRUE(tm.canCatchCat());
    EXPECT_EQ(CameraPosition().x, camera.x);
    EXPECT_EQ(CameraPosition().y, camera.y);
    EXPECT_EQ(eng::Camera::main()->orthographicSize, zoom);
    EXPECT_NEAR(tm.countDownTimer(), 100 - eng::Time::time(), 1e-3);  // only the clock ran
    EXPECT_EQ(WrongClicks(), 0);

    // The tap whose start dismisses the last instruction finds the cat it ends on.
    Tap(OnCat(0));
    EXPECT_EQ(tm.tutorialStep(), 4);  // the dismissal, then the find
    EXPECT_TRUE(CatAt(0)->isCaught());
    Drag(OnBlank(), {-300, 0});
    EXPECT_NE(CameraPosition().x, camera.x);
}

TEST_F(TutorialLevel, FirstLevelPlaysOnAsAnOrdinaryLevelAndLeadsToTheSecond) {
    auto& tm = Enter<TutorialManager1>("Level1-1");
    for (int i = 0; i < 3; ++i) Tap(OnBlank());
    float before = tm.countDownTimer();
    Tap(OnBlank());  // a wrong tap costs nothing in this level
    EXPECT_NEAR(tm.countDownTimer(), before - 2 * eng::Time::deltaTime(), 1e-3);
    EXPECT_EQ(WrongClicks(), 0);
    for (int i = 0; i < 3; ++i) {
        // Each cat into the middle of the view first: the picture is larger than the screen.
        eng::Camera::main()->gameObject().SetPosition({CatObject(i)->position().x, CatObject(i)->position().y, -10});
        Tap(OnCat(i));
        EXPECT_TRUE(CatAt(i)->isCaught()) << i;
    }
    EXPECT_EQ(tm.foundCatAmount(), 3);
    Frames(1);  // the victory test sees the last find on the next frame
    EXPECT_TRUE(tm.gameIsEnded());
    Frames(35);
    ASSERT_TRUE(Shown(tm.successPanel));
    GameManager& gm = *GameManager::instance();
    EXPECT_EQ(gm.highestPassedLevelNumber, 1);
    EXPECT_EQ(gm.ChapterRecord(1)->highestPassedLevelNumber, 1);
    EXPECT_EQ(gm.currentlySelectedLevelNumber, 2);
    int stamina = gm.staminaAmount();
    Tap(CentreOf("goToNextLevelButton"));
    EXPECT_EQ(eng::SceneManager::activeScene()->name, "Level1-2");
    EXPECT_EQ(gm.staminaAmount(), stamina - 1);
    EXPECT_NE(dynamic_cast<TutorialManager2*>(LevelManager::instance()), nullptr);
}

TEST_F(TutorialLevel, FirstLevelKeysAndButtons) {
    auto& tm = Enter<TutorialManager1>("Level1-1");
    GameManager& gm = *GameManager::instance();
    Key(eng::Key::Digit1);
    EXPECT_EQ(tm.tutorialStep(), 1);
    // A touch on a tool button moves the tutorial on as well; the magnifier is spent, the view stays.
    int magnifiers = gm.magnifierAmount();
    eng::Vec3 camera = CameraPosition();
    Tap(CentreOf("UseMagnifier"));
    EXPECT_EQ(tm.tutorialStep(), 2);
    EXPECT_EQ(gm.magnifierAmount(), magnifiers - 1);
    Frames(30);
    EXPECT_EQ(CameraPosition().x, camera.x);
    // The ordinary level's keys do nothing here.
    Key(eng::Key::P);
    Key(eng::Key::M);
    EXPECT_FALSE(tm.gameIsEnded());
    EXPECT_EQ(gm.magnifierAmount(), magnifiers - 1);
    Key(eng::Key::Digit0);
    EXPECT_TRUE(tm.gameIsEnded());
    Frames(35);
    Key(eng::Key::Digit0);  // once won, the pass key does nothing more
    Frames(35);
    EXPECT_TRUE(Shown(tm.successPanel));
    EXPECT_EQ(gm.currentlySelectedLevelNumber, 2);
}

TEST_F(TutorialLevel, FirstLevelResumeTouchDoesNotSkipAnInstruction) {
    auto& tm = Enter<TutorialManager1>("Level1-1");
    eng::App::SendBackground(true);
    ASSERT_TRUE(Shown(tm.pausePanel));
    Tap(CentreOf("ReturnToGame"));
    EXPECT_FALSE(Shown(tm.pausePanel));
    EXPECT_EQ(tm.tutorialStep(), 0);
    EXPECT_EQ(tm.tutorialText->text, TutorialManager1::kTapText);
}

// ---- Level1-2 ----

TEST_F(TutorialLevel, SecondLevelInstructionIsUpUntilTheFirstTouch) {
    auto& tm = Enter<TutorialManager2>("Level1-2");
    EXPECT_TRUE(Logged("current level number: 2\ncurrent chapter number: 1"));
    EXPECT_EQ(tm.tutorialStep(), 0);
    EXPECT_TRUE(Shown(&tm.tutorialText_UI->gameObject()));
    EXPECT_FALSE(tm.tutorialText_UI->text.empty());
    EXPECT_TRUE(Shown(tm.clickGestureUI));
    EXPECT_TRUE(Shown(tm.blackBackground));
    EXPECT_FALSE(tm.canCatchCat());
    Frames(60);  // the countdown runs meanwhile
    EXPECT_LT(tm.countDownTimer(), 99);

    // A quick dismissing tap, lifted within 0.1 s, on a cat: neither a find nor a wrong tap.
    float before = tm.countDownTimer();
    Tap(OnCat(0));
    EXPECT_EQ(tm.tutorialStep(), 1);
    EXPECT_FALSE(Shown(&tm.tutorialText_UI->gameObject()));
    EXPECT_FALSE(Shown(tm.clickGestureUI));
    EXPECT_FALSE(Shown(tm.blackBackground));
    EXPECT_FALSE(CatAt(0)->isCaught());
    EXPECT_GT(tm.countDownTimer(), before - 1);
    Frames(6);
    EXPECT_TRUE(tm.canCatchCat());
    Tap(OnCat(0));
    EXPECT_TRUE(CatAt(0)->isCaught());
    Tap(OnBlank());  // later touches leave the step
    EXPECT_EQ(tm.tutorialStep(), 1);
}

TEST_F(TutorialLevel, SecondLevelDismissingTouchHeldLongerIsJudgedAtItsRelease) {
    struct Case {
        const char* name;
        bool onCat;
        int found;
        float cost;
    };
    for (const Case& c : {Case{"on a cat", true, 1, 0}, Case{"on open background", false, 0, 5}}) {
        SCOPED_TRACE(c.name);
        auto& tm = Enter<TutorialManager2>("Level1-2");
        Frames(30);  // past the first 0.3 s, in which wrong taps are not counted
        eng::Vec2 at = c.onCat ? OnCat(0) : OnBlank();
        eng::Input::PointerDown(0, at);
        Frames(1);
        EXPECT_EQ(tm.tutorialStep(), 1);
        Frames(10);  // held for about 0.18 s
        float before = tm.countDownTimer();
        eng::Input::PointerUp(0, at);
        Frames(1);
        EXPECT_EQ(tm.foundCatAmount(), c.found);
        EXPECT_NEAR(tm.countDownTimer(), before - c.cost - eng::Time::deltaTime(), 1e-3);
    }
}

TEST_F(TutorialLevel, SecondLevelLetsTheViewMoveAndAPinchKeepsTheInstruction) {
    auto& tm = Enter<TutorialManager2>("Level1-2");
    float zoom = eng::Camera::main()->orthographicSize;
    Pinch(OnBlank(), 150);  // two fingers landing together dismiss nothing, but zoom in
    EXPECT_EQ(tm.tutorialStep(), 0);
    EXPECT_LT(eng::Camera::main()->orthographicSize, zoom);
    eng::Vec3 camera = CameraPosition();
    Drag(OnBlank(), {-300, 0});  // the dismissing touch drags the view in the same gesture
    EXPECT_EQ(tm.tutorialStep(), 1);
    EXPECT_NE(CameraPosition().x, camera.x);
}

TEST_F(TutorialLevel, SecondLevelPauseWhileTheInstructionIsUp) {
    auto& tm = Enter<TutorialManager2>("Level1-2");
    Frames(30);
    eng::App::SendBackground(true);
    ASSERT_TRUE(Shown(tm.pausePanel));
    Tap(CentreOf("ReturnToGame"));
    EXPECT_EQ(tm.tutorialStep(), 0);  // the resume touch began while paused
    Frames(5);
    // The resume's catch lock lets finds through again; wrong taps stay free until dismissed.
    EXPECT_TRUE(tm.canCatchCat());
    eng::App::SendBackground(false);
    EXPECT_EQ(tm.tutorialStep(), 0);
}

TEST_F(TutorialLevel, SecondLevelKeysAndItsWinRecordsLevelTwo) {
    auto& tm = Enter<TutorialManager2>("Level1-2");
    GameManager& gm = *GameManager::instance();
    gm.currentlySelectedLevelNumber = 2;
    Tap(OnBlank());
    Frames(10);
    Key(eng::Key::A);
    EXPECT_NEAR(tm.countDownTimer(), 60, 0.1);
    EXPECT_EQ(tm.Plus60UsedTime(), 1);
    Key(eng::Key::Digit0);
    EXPECT_TRUE(tm.gameIsEnded());
    Frames(35);
    EXPECT_TRUE(Shown(tm.successPanel));
    Key(eng::Key::A);  // no revival of a won level
    EXPECT_EQ(tm.Plus60UsedTime(), 1);
    EXPECT_EQ(gm.ChapterRecord(1)->highestPassedLevelNumber, 2);
    EXPECT_EQ(gm.currentlySelectedLevelNumber, 3);
}

TEST_F(TutorialLevel, BrokenTutorialContentShowsWhyInsteadOfTheInstructions) {
    for (const char* scene : {"Level1-1", "Level1-2"}) {
        SCOPED_TRACE(scene);
        content.WriteText(TempContent::PathOf(1, scene[7] - '0'), "{ not json");
        LevelManager& lm = Enter<LevelManager>(scene);
        EXPECT_TRUE(lm.levelCannotStart());
        EXPECT_TRUE(Shown(lm.levelErrorPanel));
        EXPECT_FALSE(Shown(Find("blackBackground")));
        Tap({60, 120});  // the screen's corner, away from the panel's buttons whatever the zoom
        Frames(40);
        EXPECT_EQ(lm.GetCurrentTutorialStep(), 0);
        EXPECT_FALSE(Shown(lm.successPanel));
        EXPECT_EQ(GameManager::instance()->highestPassedLevelNumber, 0);
    }
}

TEST_F(TutorialLevel, FirstLevelMagnifierHintLoopsUntilItIsToldToDisappear) {
    auto& tm = Enter<TutorialManager1>("Level1-1");
    tm.GenerateMagniferTargetHintEffect({1, 2, 0});
    eng::GameObject* hint = tm.loopMagnifierHint();
    ASSERT_NE(hint, nullptr);
    ExpectAt(hint, {1, 2, 0});
    auto* anim = hint->GetComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->currentStateName(), "Loop");
    Frames(300);  // far longer than the ordinary hint lives
    ASSERT_NE(tm.loopMagnifierHint(), nullptr);
    tm.DestroyLoopMagnifierHint();
    EXPECT_EQ(anim->currentStateName(), "Disappear");
    Frames(65);
    EXPECT_EQ(tm.loopMagnifierHint(), nullptr);
    tm.DestroyLoopMagnifierHint();  // with none left, nothing happens
}
