// What a level's view shows: the opening zoom-in, and the blurred scene beside the picture in a
// window wider than it.
#include "tests/GameFixture.h"
#include "tests/TempContent.h"

#include "Engine/Camera.h"
#include "Scripts/InGame/BlurredBackdrop.h"
#include "Scripts/InGame/Cat.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/InGame/OpeningZoom.h"

namespace {

class LevelView : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content.Use();
    }
    static eng::Camera& Cam() { return *eng::Camera::main(); }
    static BlurredBackdrop* Backdrop() { return Find("blurredBackdrop")->GetComponent<BlurredBackdrop>(); }
    TempContent content;
};

// The level scene's widest view and the view it settles on.
constexpr float kWidest = 12.8f, kOpening = 10;

}  // namespace

TEST_F(LevelView, ALevelOpensWideAndEasesIn) {
    content.Level(1, 4, 100, {{{8, 8, 0}}});
    StartLevel(1, 4);
    Frames(1);
    float first = Cam().orthographicSize;
    EXPECT_GT(first, kOpening + 2);  // about the whole height
    EXPECT_LE(first, kWidest);
    float last = first;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_LT(Cam().orthographicSize, last);  // always closing in, never back
        last = Cam().orthographicSize;
    }
    Frames(30);  // 0.7 s in all
    EXPECT_FALSE(OpeningZoom::instance()->isPlaying());
    EXPECT_FLOAT_EQ(Cam().orthographicSize, kOpening);
    // It costs no time beyond the frames it took: the clock ran from the first frame.
    EXPECT_NEAR(LevelManager::instance()->countDownTimer(), 100 - 51.0f / 60, 1e-3);
}

TEST_F(LevelView, ATapDuringTheZoomInFindsItsCatAndTheZoomStopsThere) {
    content.Level(1, 4, 100, {{{0, 0, 0}}, {{8, 8, 0}}});
    StartLevel(1, 4);
    Frames(3);
    ASSERT_TRUE(OpeningZoom::instance()->isPlaying());
    eng::GameObject* cat = Find("catList")->GetChild(0);
    Tap(ScreenOfWorld(cat->position()));
    EXPECT_TRUE(cat->GetComponent<Cat>()->isCaught());
    EXPECT_FALSE(OpeningZoom::instance()->isPlaying());
    float held = Cam().orthographicSize;
    EXPECT_GT(held, kOpening);
    Frames(60);
    EXPECT_EQ(Cam().orthographicSize, held);  // the player has the view now
}

TEST_F(LevelView, TheTutorialsStartOnTheirInstructions) {
    content.Level(1, 1, 180, {{{8, 8, 0}}});
    Boot();
    Load("Level1-1");
    Frames(1);
    EXPECT_EQ(OpeningZoom::instance(), nullptr);
}

TEST_F(LevelView, AWideWindowShowsTheSceneBlurredBesideThePicture) {
    content.BackgroundSize(20, 26);
    content.Level(1, 4, 100, {{{8, 8, 0}}});
    struct Case {
        int width, height;
        bool shown;
    };
    for (const Case& c : {Case{1920, 1080, true}, Case{1080, 2400, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        eng::Screen::Set(c.width, c.height, 96);
        StartLevel(1, 4);
        Frames(60);  // the opening zoom-in has settled
        BlurredBackdrop* backdrop = Backdrop();
        EXPECT_EQ(backdrop->isShown(), c.shown);
        // Made only where needed: a phone's view never reaches past the picture.
        if (!c.shown) {
            EXPECT_EQ(backdrop->GetComponent<eng::SpriteRenderer>()->sprite, nullptr);
        }
        if (c.shown) {
            // It covers the whole view, centred on it, behind the picture.
            auto* sr = backdrop->GetComponent<eng::SpriteRenderer>();
            eng::Bounds b = sr->bounds();
            float h = Cam().orthographicSize, w = h * c.width / static_cast<float>(c.height);
            EXPECT_GE(b.extents.x, w - 1e-3f);
            EXPECT_GE(b.extents.y, h - 1e-3f);
            EXPECT_NEAR(b.center.x, Cam().gameObject().position().x, 1e-4f);
            EXPECT_LT(sr->sortingOrder, LevelManager::instance()->backgroundImage->sortingOrder);
            // A copy of a few kilobytes, not of the picture's size.
            EXPECT_LE(sr->sprite->texture->width() * sr->sprite->texture->height(), 64 * 64);
        }
        // Zoomed in until the picture fills the view, nothing is drawn beside it.
        Cam().orthographicSize = 3;
        Frames(1);
        EXPECT_FALSE(backdrop->isShown());
    }
}
