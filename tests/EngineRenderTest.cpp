// The camera, colliders, sprite bounds, and headless drawing into a picture.
#include "tests/EngineFixture.h"
#include "tests/ScratchDirTest.h"
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Log.h"
#include "Engine/Physics2D.h"
#include "Engine/PictureHalving.h"
#include "Engine/Renderer.h"
#include "Engine/Resources.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Texture.h"
#include "Engine/UI.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Checks the engine's geometry against hand-worked numbers, then checks real frames by saving them
// as PNGs and reading the pixels back. The geometry tests make objects in the world, ask one
// question of them and destroy them, so that cases in a table cannot affect each other. The
// drawing tests write their own small textures into a scratch directory that serves as the content
// root, start a headless App, build a scene, step it and save a screenshot. Where exact colours
// are hard to predict, two frames that ought to match are compared byte by byte instead.
class EngineRenderTest : public EngineTest {
protected:
};

// The largest difference of any byte between two screenshots of the same size (255 when either
// cannot be read or their sizes differ, with a failure).
int WorstByteDifference(const fs::path& a, const fs::path& b) {
    SDL_Surface* x = IMG_Load(a.string().c_str());
    SDL_Surface* y = IMG_Load(b.string().c_str());
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return an int. The code below therefore still runs with a null surface and checks for it.
    EXPECT_TRUE(x && y);
    // Starts at the worst result, so a caller's small limit also fails when nothing could be
    // compared.
    int worst = 255;
    // Equal byte counts are what keep the single loop below inside both buffers.
    if (x && y && x->h * x->pitch == y->h * y->pitch) {
        worst = 0;
        // Walks whole rows, padding included. The bytes are promoted to int before the
        // subtraction, so 3 against 10 gives -7 and then 7, with no wrap round.
        for (int i = 0; i < x->h * x->pitch; ++i)
            worst = std::max(worst, std::abs(static_cast<Uint8*>(x->pixels)[i] - static_cast<Uint8*>(y->pixels)[i]));
    } else if (x && y) {
        ADD_FAILURE() << "screenshots of different sizes: " << a << ", " << b;
    }
    if (x) SDL_FreeSurface(x);
    if (y) SDL_FreeSurface(y);
    return worst;
}

// The fixture's screen is 1080 by 2400 pixels, which is where the expected numbers come from.
TEST_F(EngineRenderTest, CameraMapsScreenAndWorldBothWays) {
    GameObject* o = GameObject::Create("Camera");
    o->transform.localPosition = {2, 3, -10};
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 240);  // 2400 pixels over 10 units
    // Half the height times the aspect ratio: 5 * 1080 / 2400, or 540 pixels at 240 per unit.
    EXPECT_FLOAT_EQ(cam->halfWidth(), 2.25f);

    // The middle of the screen maps to the camera's own x and y, but z comes back as 0, the plane
    // of the sprites, and not the camera's -10.
    Vec3 centre = cam->ScreenToWorldPoint({540, 1200});
    EXPECT_FLOAT_EQ(centre.x, 2);
    EXPECT_FLOAT_EQ(centre.y, 3);
    EXPECT_FLOAT_EQ(centre.z, 0);
    // One unit right of the camera is 240 pixels right of the middle: 540 + 240 = 780.
    Vec2 right = cam->WorldToScreenPoint({3, 3, 0});
    EXPECT_FLOAT_EQ(right.x, 780);
    EXPECT_FLOAT_EQ(right.y, 1200);
    // Two opposite corners and one fractional point go to the world and back. The tolerance is a
    // thousandth of a pixel, since both directions round in float.
    for (Vec2 s : {Vec2{0, 0}, Vec2{1080, 2400}, Vec2{17.5f, 2000}}) {
        Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
        EXPECT_NEAR(back.x, s.x, 1e-3);
        EXPECT_NEAR(back.y, s.y, 1e-3);
    }
    cam->orthographicSize = 2.5f;  // closer: twice the pixels per unit
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 480);

    // A second camera does not take over; destroying the main one clears it.
    GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    // "Other" is still alive at this point, so the null expected below also shows that a remaining
    // camera is not promoted to main.
    GameObject::Destroy(o);
    World::FlushDestroyed();
    EXPECT_EQ(Camera::main(), nullptr);
}

// The hit area is a circle around position + offset * scale, with the radius multiplied by the
// larger absolute scale of x and y.
TEST_F(EngineRenderTest, CircleColliderPointTest) {
    struct Case {
        const char* name;
        Vec3 scale;
        Vec2 offset;
        Vec2 point;
        bool hit;
    };
    // Collider radius 0.5 on an object at (10, 0).
    const Case cases[] = {
        {"inside", {1, 1, 1}, {0, 0}, {10.4f, 0}, true},
        {"on the edge", {1, 1, 1}, {0, 0}, {10.5f, 0}, true},
        {"outside", {1, 1, 1}, {0, 0}, {10.6f, 0}, false},
        {"larger of the two scales", {1, 3, 1}, {0, 0}, {11.4f, 0}, true},
        {"negative scale counts by size", {-4, 1, 1}, {0, 0}, {8.1f, 0}, true},
        {"offset is scaled", {2, 2, 1}, {1, 0}, {12, 0.9f}, true},
        {"offset flipped by a negative scale", {-2, 2, 1}, {1, 0}, {8, 0}, true},
        {"zero scale hits nothing", {0, 0, 1}, {0, 0}, {10, 0}, false},
    };
    // Each case gets a new object and flushes it away at the end, so the next one starts without
    // it.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create("Cat");
        o->transform.localPosition = {10, 0, 0};
        o->transform.localScale = c.scale;
        auto* col = o->AddComponent<CircleCollider2D>();
        col->offset = c.offset;
        EXPECT_EQ(col->OverlapPoint(c.point), c.hit);
        GameObject::Destroy(o);
        World::FlushDestroyed();
    }
}

// Both colliders sit at the origin and overlap completely, so the mask, the active flag and the
// enabled flag alone decide which one is found.
TEST_F(EngineRenderTest, PointQueryHonoursLayersAndActivity) {
    GameObject* a = GameObject::Create("A");
    a->layer = 3;
    auto* ca = a->AddComponent<CircleCollider2D>();
    GameObject* b = GameObject::Create("B");
    b->layer = 5;
    auto* cb = b->AddComponent<CircleCollider2D>();

    // The mask is a set of bits, one per layer. B is found although A was made earlier, so the
    // mask has to be applied before the first match is taken.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerBit(5)), cb);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerBit(3)), ca);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerBit(4)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerBit(3) | LayerBit(5)), ca);  // first made
    // All layers are allowed here, so the miss comes from distance alone: 3 units against a radius
    // of 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}, ~0u), nullptr);
    // Deactivating the whole object and disabling only the component both have to hide a collider.
    // They are switched off one after the other, so that each step changes the answer.
    a->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~0u), cb);
    cb->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~0u), nullptr);
    // Enabled again first; otherwise the miss after Destroy would prove nothing.
    cb->SetEnabled(true);
    GameObject::Destroy(b);  // gone at once, not at the end of the frame
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~0u), nullptr);
}

// Bounds are the axis-aligned box around the sprite after the pivot shift, the scale and the
// rotation, in that order. Extents are half sizes and stay positive when a scale is negative.
TEST_F(EngineRenderTest, SpriteBoundsFollowPivotRotationAndScale) {
    struct Case {
        const char* name;
        Vec2 pivot;
        Vec3 position, scale;
        float rotation;
        Vec2 centre, extents;
    };
    // The sprite is 200 x 100 pixels at 100 per unit: 2 x 1 units.
    const Case cases[] = {
        {"centre pivot", {0.5f, 0.5f}, {1, 1, 0}, {1, 1, 1}, 0, {1, 1}, {1, 0.5f}},
        {"bottom-left pivot", {0, 0}, {1, 1, 0}, {1, 1, 1}, 0, {2, 1.5f}, {1, 0.5f}},
        {"rotated a quarter turn", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 90, {0, 0}, {0.5f, 1}},
        {"rotated about a corner pivot", {0, 0}, {0, 0, 0}, {1, 1, 1}, 90, {-0.5f, 1}, {0.5f, 1}},
        {"mirrored", {0, 0}, {0, 0, 0}, {-1, 1, 1}, 0, {-1, 0.5f}, {1, 0.5f}},
        {"scaled and flipped upside down", {0, 1}, {0, 0, 0}, {2, -2, 1}, 0, {2, 1}, {2, 1}},
        {"rotated 45 degrees", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, 45, {0, 0}, {1.06066f, 1.06066f}},
    };
    // One sprite serves all the cases, and only its pivot is rewritten for each.
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 200, 100};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->pivot = c.pivot;
        GameObject* o = GameObject::Create("S");
        o->transform.localPosition = c.position;
        o->transform.localScale = c.scale;
        o->transform.localEulerAngles = {0, 0, c.rotation};
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        Bounds b = sr->bounds();
        EXPECT_NEAR(b.center.x, c.centre.x, 1e-4);
        EXPECT_NEAR(b.center.y, c.centre.y, 1e-4);
        EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4);
        EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4);
        GameObject::Destroy(o);
        World::FlushDestroyed();
    }
}

// ---- drawing ----

struct Rgba {
    Uint8 r, g, b, a;
};
// Expects a surface with 4 bytes per pixel and a point inside it. Rows are found through the
// pitch, which may be larger than width * 4, and SDL_GetRGBA sorts out the channel order from the
// surface's format.
Rgba PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Rgba c{};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}
// Pixels in the (SDL, top-left origin) box that are far from the background colour.
int BrightPixels(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    // The right and bottom edges are exclusive. All three colours must be above 128, so white text
    // counts and the pure red square does not.
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba c = PixelAt(s, x, y);
            if (c.r > 128 && c.g > 128 && c.b > 128) ++n;
        }
    return n;
}

// Adds a scratch directory with a red test picture to the engine fixture, and makes that directory
// the content root, so that a sprite is loaded by its bare file name.
class EngineDrawTest : public WithScratchDir<EngineRenderTest> {
protected:
    EngineDrawTest() : WithScratchDir("engine-draw") {}
    void SetUp() override {
        // The base goes first, because the content root and the PNG below both need its directory.
        WithScratchDir::SetUp();
        Resources::SetContentRoot(dir.string());
        // 100 by 100 opaque red pixels: 2 units wide when loaded at 50 pixels per unit.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        ASSERT_EQ(IMG_SavePNG(s, (dir / "Red.png").string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    void TearDown() override {
        WithScratchDir::TearDown();
        // The content root is static state that outlasts the test, so it is put back for whatever
        // runs next.
        Resources::SetContentRoot("Content");
    }
    // A black world with a red square (2 x 2 units) in the middle and a white label near the top.
    void BuildScene() {
        GameObject* cam = GameObject::Create("Camera");
        auto* c = cam->AddComponent<Camera>();
        c->orthographicSize = 5;
        c->backgroundColor = Color::Black();
        auto* sr = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
        sr->sprite = Resources::LoadSprite("Red", 50);
        // A failed ASSERT leaves only this helper, and the calling test carries on with a
        // half-built scene and a recorded failure.
        ASSERT_TRUE(sr->sprite);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* label = GameObject::Create("Label", canvas);
        // Anchored to the middle of the canvas's top edge and moved 200 down from there, so the
        // label stays clear of the square in the middle.
        label->AddComponent<RectTransform>()->At({0.5f, 1}, {0, -200}, {800, 200});
        auto* t = label->AddComponent<Text>();
        t->text = "找到了一只猫";
        t->fontSize = 120;
        t->color = Color::White();
    }
};

TEST_F(EngineDrawTest, HeadlessFrameWithASpriteAndAChineseLabelSavesAsPng) {
    App app(Headless(540, 1200));
    ASSERT_TRUE(app.Init());
    BuildScene();
    // The capture begins after Init and the building of the scene, so only what the frame and the
    // screenshot log can fail the test.
    ScopedLogCapture log;
    // Says yes to drawing on each step, so that Step is not held back from drawing by this hook.
    app.wantsDraw = [](long) { return true; };
    app.Step();
    std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(app.SaveScreenshot(path));
    // The message after << is evaluated only when the check fails, and then there is at least one
    // line for front() to return.
    EXPECT_TRUE(log.sink().lines.empty()) << log.sink().Texts().front();

    SDL_Surface* rgba = LoadRgba(path);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 1200);
    // The square: 2 units at 120 pixels per unit, centred.
    Rgba mid = PixelAt(rgba, 270, 600);
    EXPECT_GT(mid.r, 200);
    EXPECT_LT(mid.g, 50);
    // Near the bottom left of the picture, far from both the square and the label, so only the
    // black background can be there.
    Rgba corner = PixelAt(rgba, 5, 1195);
    EXPECT_LT(corner.r, 30);
    EXPECT_LT(corner.g, 30);
    // The label: canvas (140..940, 2100..2300) at scale 0.5 -> SDL rows 50..150, columns 70..470.
    EXPECT_GT(BrightPixels(rgba, 70, 50, 470, 150), 200);
    EXPECT_EQ(BrightPixels(rgba, 0, 200, 540, 400), 0);  // nothing drawn between them
    SDL_FreeSurface(rgba);
}

// A nine-slice panel's middle stretched over most of the screen: one of a single colour is drawn as
// a fill (no screen-sized scaled copy kept), tinted and faded as the copy would be; one with detail
// is still stretched from its pixels.
TEST_F(EngineDrawTest, ASlicedPanelsMiddleOfOneColourLooksAsItsStretchedCopyWould) {
    // Writes a 32 by 32 panel with an 8-pixel dark frame. The detailed one gets a second colour in
    // the lower half of its middle, so it cannot be replaced by a single fill.
    auto panel = [&](const std::string& name, bool detailedMiddle) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 40, 40, 255));  // the frame
        SDL_Rect middle{8, 8, 16, 16};
        SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 200, 160, 120, 255));
        if (detailedMiddle) {
            SDL_Rect half{8, 16, 16, 8};
            SDL_FillRect(s, &half, SDL_MapRGBA(s->format, 0, 160, 240, 255));
        }
        ASSERT_EQ(IMG_SavePNG(s, (dir / (name + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
    };
    panel("Flat", false);
    panel("Detailed", true);
    App app(Headless(540, 1200));
    ASSERT_TRUE(app.Init());
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // The name is used both for the object and for the texture file written above.
    auto add = [&](const std::string& name, float x) {
        GameObject* card = GameObject::Create(name, canvas);
        // At half scale each card is 250 by 800 pixels: rows 200 to 1000, centred on column 135 or
        // 405.
        card->AddComponent<RectTransform>()->At({0.5f, 0.5f}, {x, 0}, {500, 1600});
        auto* img = card->AddComponent<Image>();
        // The border of 8 matches the painted frame, so the middle slice holds nothing but the
        // middle's colours.
        img->sprite = Resources::LoadSpriteRef(nlohmann::json{{"texture", name}, {"border", {8, 8, 8, 8}}}, name);
        ASSERT_TRUE(img->sprite);
        img->type = Image::Type::Sliced;
        // Halves green and makes the panel half see-through, so a fill that dropped either the
        // tint or the fade would give a different colour.
        img->color = {1, 0.5f, 1, 0.5f};
    };
    add("Flat", -270);
    add("Detailed", 270);
    app.wantsDraw = [](long) { return true; };
    app.Step();
    std::string path = (dir / "panels.png").string();
    ASSERT_TRUE(app.SaveScreenshot(path));
    SDL_Surface* rgba = LoadRgba(path);
    ASSERT_NE(rgba, nullptr);
    // A difference of 3 per channel is allowed for rounding in the tint and in the blend.
    auto near = [](Rgba c, int r, int g, int b) { return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3; };
    // Half of (200, 80, 120) over the dark clear colour (20, 20, 24).
    for (int y : {300, 600, 900}) {
        Rgba c = PixelAt(rgba, 135, y);
        EXPECT_TRUE(near(c, 110, 50, 72)) << "row " << y << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    EXPECT_TRUE(near(PixelAt(rgba, 405, 300), 110, 50, 72));   // the detailed middle's top half
    // (0, 160, 240) is tinted to (0, 80, 240), and half of it over the clear colour gives (10, 50,
    // 132). Rows 300 and 900 keep well away from the seam at 600, where the two colours blend.
    EXPECT_TRUE(near(PixelAt(rgba, 405, 900), 10, 50, 132));  // and its bottom half
    SDL_FreeSurface(rgba);
}

// The first step draws at the old size, so anything kept from it has to be replaced or still be
// valid when the second step draws at the new one.
TEST_F(EngineDrawTest, SpritesStillDrawAfterTheScreenChangesSize) {
    App app(Headless(540, 1200));
    ASSERT_TRUE(app.Init());
    BuildScene();
    app.wantsDraw = [](long) { return true; };
    app.Step();
    Screen::Set(600, 1000, 480);  // the headless surface follows the screen
    app.Step();
    std::string path = (dir / "resized.png").string();
    ASSERT_TRUE(app.SaveScreenshot(path));
    SDL_Surface* rgba = LoadRgba(path);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 600);
    EXPECT_EQ(rgba->h, 1000);
    // The middle of the new size. 1000 pixels over 10 units make the square 200 pixels wide, so
    // this point is well inside it.
    Rgba mid = PixelAt(rgba, 300, 500);
    EXPECT_GT(mid.r, 200);
    EXPECT_LT(mid.g, 50);
    SDL_FreeSurface(rgba);
}

TEST_F(EngineDrawTest, ATextureOutlivesTheRendererItWasFirstDrawnWith) {
    // Held outside the loop, so the same sprite and its texture are drawn by two Apps in turn,
    // each with its own renderer.
    auto sprite = Resources::LoadSprite("Red", 50);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        App app(Headless(200, 400));
        ASSERT_TRUE(app.Init());
        GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
        GameObject::Create("Square")->AddComponent<SpriteRenderer>()->sprite = sprite;
        std::string path = (dir / ("run" + std::to_string(run) + ".png")).string();
        // Saved without a Step before it, so the screenshot itself has to bring about the drawing
        // of the scene.
        ASSERT_TRUE(app.SaveScreenshot(path));
        SDL_Surface* rgba = LoadRgba(path);
        ASSERT_NE(rgba, nullptr);
        EXPECT_GT(PixelAt(rgba, 100, 200).r, 200);
        SDL_FreeSurface(rgba);
        // Puts an empty scene in place before the next pass makes its own camera and square.
        ResetEngine();
        ASSERT_TRUE(SceneManager::LoadSceneImmediately("Empty"));
    }
}

TEST_F(EngineDrawTest, SpritesWithNonFiniteOrHugeGeometryAreNotDrawn) {
    App app(Headless(200, 400));
    ASSERT_TRUE(app.Init());
    GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
    // A pivot of infinity or NaN makes the position non-finite. In the case with scale 0, infinity
    // * 0 gives NaN. The scales of 1e30 and 1e6 are finite but far beyond what pixel coordinates
    // can sensibly hold.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vec2 pivot;
        Vec3 scale;
        float degrees;
    };
    // Each would have SDL's software renderer write outside the frame or allocate without bound.
    for (Case c : {Case{{inf, 0.5f}, {1, 1, 1}, 0}, Case{{std::nanf(""), 0.5f}, {1, 1, 1}, 0},
                   Case{{0.5f, std::nanf("")}, {1, 1, 1}, 30}, Case{{inf, -inf}, {0, 1, 1}, 0},
                   Case{{0.5f, 0.5f}, {1e30f, 1e30f, 1}, 0}, Case{{0.5f, 0.5f}, {1e6f, 1e6f, 1}, 45},
                   Case{{0.5f, 0.5f}, {-1e30f, 1, 1}, 0}}) {
        // The objects are not destroyed between cases, so the one screenshot below has to cope
        // with all of them together.
        GameObject* o = GameObject::Create("Odd");
        o->transform.localScale = c.scale;
        o->transform.localEulerAngles = {0, 0, c.degrees};
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Resources::LoadSprite("Red", 50);
        ASSERT_TRUE(sr->sprite);
        sr->sprite->pivot = c.pivot;
    }
    std::string path = (dir / "odd.png").string();
    // Success means that the frame was finished and saved; the pixels are not looked at.
    EXPECT_TRUE(app.SaveScreenshot(path));
}

}  // namespace

namespace {

// A frame is drawn (and presented) only when something on screen changed, whatever changed it,
// and the picture of a frame that was not drawn is the picture it would have drawn.
TEST_F(EngineDrawTest, OnlyFramesThatChangeThePictureAreDrawn) {
    App app(Headless(540, 1200));
    ASSERT_TRUE(app.Init());
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::Black();
    auto* square = GameObject::Create("Square")->AddComponent<SpriteRenderer>();
    square->sprite = Resources::LoadSprite("Red", 50);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* labelObject = GameObject::Create("Label", canvas);
    labelObject->AddComponent<RectTransform>()->At({0.5f, 1}, {0, -200}, {800, 200});
    auto* label = labelObject->AddComponent<Text>();
    label->text = "找到了一只猫";
    GameObject* box = GameObject::Create("Box", canvas);
    box->AddComponent<RectTransform>()->At({0.5f, 0}, {0, 300}, {400, 200});
    auto* boxImage = box->AddComponent<Image>();
    boxImage->color = {0, 0, 1, 1};
    // The hook agrees on each step, so a frame that is left out below was left out because the
    // picture had not changed.
    app.wantsDraw = [](long) { return true; };
    app.Step();
    EXPECT_EQ(app.framesDrawn(), 1);
    app.Step();
    app.Step();
    EXPECT_EQ(app.framesDrawn(), 1) << "nothing changed";

    // The same file at 60 pixels per unit, which makes the square 100 / 60 = 1.67 units wide
    // instead of 2. Loaded up front, so that the case itself does nothing but swap the sprite.
    auto other = Resources::LoadSprite("Red", 60);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The changes pile up on one scene, so their order matters. The sprite is hidden only after
    // its other cases, since a change to a hidden sprite would not show, and the box is hidden
    // before it is shown again.
    const Case cases[] = {
        {"the camera pans", [&] { cam->gameObject().SetPosition({0.25f, 0, -10}); }},
        {"the camera zooms", [&] { cam->orthographicSize = 4.5f; }},
        {"the clear colour", [&] { cam->backgroundColor = {0.2f, 0, 0, 1}; }},
        {"a sprite moves", [&] { square->gameObject().SetPosition({1, 1, 0}); }},
        {"a sprite fades", [&] { square->color.a = 0.5f; }},
        {"a sprite turns", [&] { square->gameObject().transform.localEulerAngles = {0, 0, 10}; }},
        {"a sprite shows another picture", [&] { square->sprite = other; }},
        {"a sprite is hidden", [&] { square->gameObject().SetActive(false); }},
        {"a label's text", [&] { label->text = "还有两只"; }},
        {"a label's colour", [&] { label->color = {1, 1, 0, 1}; }},
        {"a label's size", [&] { label->fontSize = 100; }},
        {"a widget's colour", [&] { boxImage->color.a = 0.5f; }},
        {"a widget moves", [&] { box->GetComponent<RectTransform>()->anchoredPosition.y = 320; }},
        {"a widget scales", [&] { box->transform.localScale = {1.1f, 1.1f, 1}; }},
        {"a widget is hidden", [&] { box->SetActive(false); }},
        {"a widget is shown again", [&] { box->SetActive(true); }},
        {"the screen changes size", [&] { Screen::Set(600, 1200, 480); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted from here, so one failing case does not upset the counts of those after it.
        const long before = app.framesDrawn();
        c.change();
        app.Step();
        EXPECT_EQ(app.framesDrawn(), before + 1);
        // The second step catches a change that is noticed but not remembered, which would have
        // the same picture drawn on every frame.
        app.Step();
        EXPECT_EQ(app.framesDrawn(), before + 1) << "drawn again without a change";
    }

    // The shot of a frame that was not drawn shows the scene as it is.
    std::string kept = (dir / "kept.png").string(), fresh = (dir / "fresh.png").string();
    ASSERT_TRUE(app.SaveScreenshot(kept));
    // Draws the unchanged scene again, so the second shot comes from a new drawing. The two must
    // agree exactly, with no allowance for rounding.
    ASSERT_TRUE(app.renderer()->DrawFrame(true));
    ASSERT_TRUE(app.SaveScreenshot(fresh));
    EXPECT_EQ(WorstByteDifference(kept, fresh), 0);
}

}  // namespace

namespace {

// Software drawing keeps the picture and the scaled sprites between frames; once a zoom holds,
// what it shows is what a first frame at that view shows.
TEST_F(EngineDrawTest, AfterAZoomAndAPanTheFrameIsTheOneAFreshStartDraws) {
    // Writes a test picture with ramps in red and blue and noise in green, so that a shift or a
    // wrong scale shows up as a large byte difference. With alpha, the opacity rises along the
    // diagonal.
    auto save = [&](const std::string& name, int w, int h, bool alpha) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, alpha ? 32 : 24,
                                                        alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
        // The seed depends on the size alone, so the noise is the same on each run. The unsigned
        // arithmetic wraps by definition, and the top byte is used because the low bits of such a
        // generator repeat quickly.
        unsigned seed = static_cast<unsigned>(w * 31 + h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1103515245u + 12345u;
                Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * (alpha ? 4 : 3);
                p[0] = static_cast<Uint8>(x * 255 / w);
                p[1] = static_cast<Uint8>(seed >> 24);
                p[2] = static_cast<Uint8>(y * 255 / h);
                if (alpha) p[3] = static_cast<Uint8>((x + y) % 256);
            }
        ASSERT_EQ(IMG_SavePNG(s, (dir / (name + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
    };
    // 4 by 6 units at 100 pixels per unit, more than the widest view of 2.25 by 5, so the picture
    // covers the frame in every view used below.
    save("Picture", 400, 600, false);
    save("Cat", 40, 30, true);
    struct View {
        float x, y, size;
    };
    // Steps through the views, one frame each, and saves the last. Every call resets the engine
    // and makes its own App, so nothing kept by an earlier renderer can help or spoil the result.
    auto frameAt = [&](const std::vector<View>& views, const std::string& shot) {
        ResetEngine();
        ASSERT_TRUE(SceneManager::LoadSceneImmediately("Empty"));
        App app(Headless(270, 600));
        ASSERT_TRUE(app.Init());
        app.wantsDraw = [](long) { return true; };
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        auto* picture = GameObject::Create("Picture")->AddComponent<SpriteRenderer>();
        picture->sprite = Resources::LoadSprite("Picture", 100);
        GameObject* cat = GameObject::Create("Cat");
        cat->SetPosition({0.3f, -0.2f, 0});
        // A negative scale makes the kept scaled copy a flipped one, so mirroring is covered as
        // well.
        cat->transform.localScale = {-1, 1, 1};  // mirrored
        auto* catRenderer = cat->AddComponent<SpriteRenderer>();
        catRenderer->sprite = Resources::LoadSprite("Cat", 100);
        // Puts the translucent cat above the picture, so its blending is part of what is compared.
        catRenderer->sortingOrder = 1;
        for (const View& v : views) {
            cam->gameObject().SetPosition({v.x, v.y, -10});
            cam->orthographicSize = v.size;
            app.Step();
        }
        ASSERT_TRUE(app.SaveScreenshot((dir / shot).string()));
    };
    // Zooming in over three frames, holding (200 pixels a unit), then panning by whole pixels.
    frameAt({{0, 0, 2.5f}, {0, 0, 2.2f}, {0.05f, 0, 1.9f}, {0.05f, 0, 1.5f}, {0.05f, 0, 1.5f}, {0.3f, 0.175f, 1.5f},
             {0.175f, 0.05f, 1.5f}},
            "moved.png");
    // Shows only the last view, with no earlier frame to reuse.
    frameAt({{0.175f, 0.05f, 1.5f}}, "fresh.png");
    // At most a rounding step of the filter apart.
    EXPECT_LE(WorstByteDifference(dir / "moved.png", dir / "fresh.png"), 2);
}

// A part of the interface kept as one picture (premultiplied) looks as its parts drawn one by one
// onto the frame: soft edges, a see-through fill and an outlined label over a picture keep their
// brightness, also once the label changed and the picture was drawn again.
TEST_F(EngineDrawTest, ACachedPartOfTheInterfaceLooksAsItsPartsDrawnOneByOne) {
    // A round badge whose edge fades out over 12 pixels.
    SDL_Surface* badge = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The middle of a 64-pixel row lies between pixels 31 and 32, hence 31.5.
            const float d = std::sqrt((x - 31.5f) * (x - 31.5f) + (y - 31.5f) * (y - 31.5f));
            // Opaque up to 20 pixels from the middle and gone at 32. At 26 it is (32 - 26) / 12 =
            // 0.5, stored as 127.
            const Uint8 a = static_cast<Uint8>(std::clamp((32 - d) / 12, 0.0f, 1.0f) * 255);
            Uint8* p = static_cast<Uint8*>(badge->pixels) + y * badge->pitch + x * 4;
            // The colour is not multiplied by the alpha: it stays the same out to the edge, and
            // only the opacity falls.
            p[0] = 250, p[1] = 220, p[2] = 90, p[3] = a;
        }
    ASSERT_EQ(IMG_SavePNG(badge, (dir / "Badge.png").string().c_str()), 0);
    SDL_FreeSurface(badge);
    // Builds the same scene each time, with the cached layer as the only difference, and draws one
    // frame for each text. The screenshot shows the last of them.
    auto shot = [&](bool cached, const std::vector<std::string>& texts, const std::string& file) {
        ResetEngine();
        ASSERT_TRUE(SceneManager::LoadSceneImmediately("Empty"));
        App app(Headless(540, 1200));
        ASSERT_TRUE(app.Init());
        app.wantsDraw = [](long) { return true; };
        BuildScene();
        GameObject* canvas = GameObject::Create("BarCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* bar = GameObject::Create("Bar", canvas);
        bar->AddComponent<RectTransform>()->At({0.5f, 0.5f}, {0, 0}, {900, 400});
        // Sits on the parent of the veil, the badge and the count, so these are the parts gathered
        // into one picture.
        if (cached) bar->AddComponent<CachedLayer>();
        GameObject* veil = GameObject::Create("Veil", bar);
        veil->AddComponent<RectTransform>()->At({0.5f, 0.5f}, {0, 0}, {900, 300});
        // A see-through fill over the scene below: if its alpha were applied twice on the way
        // through the cached picture, the brightness would change visibly.
        veil->AddComponent<Image>()->color = {0.1f, 0.3f, 0.9f, 0.45f};
        GameObject* icon = GameObject::Create("Badge", bar);
        icon->AddComponent<RectTransform>()->At({0, 0.5f}, {150, 0}, {230, 230});
        icon->AddComponent<Image>()->sprite = Resources::LoadSprite("Badge", 100);
        GameObject* label = GameObject::Create("Count", bar);
        label->AddComponent<RectTransform>()->At({0.5f, 0.5f}, {120, 0}, {500, 200});
        auto* t = label->AddComponent<Text>();
        t->fontSize = 110;
        t->outlineColor = {0.2f, 0.1f, 0.05f, 1};
        t->outlineWidth = 6;
        for (const std::string& text : texts) {
            t->text = text;
            app.Step();
        }
        ASSERT_TRUE(app.SaveScreenshot((dir / file).string()));
    };
    auto worstDifference = [&](const std::string& a, const std::string& b) { return WorstByteDifference(dir / a, dir / b); };
    shot(false, {"12/15"}, "parts.png");
    // The same text twice, so the shot is taken after a step in which the cached part had no
    // change.
    shot(true, {"12/15", "12/15"}, "cached.png");
    EXPECT_LE(worstDifference("parts.png", "cached.png"), 3);  // a rounding step or so, not a darker edge
    shot(false, {"13/15"}, "parts-changed.png");
    // The text changes after the layer was first drawn. A picture that was not refreshed would
    // still read 12/15 and differ by far more than 3.
    shot(true, {"12/15", "13/15"}, "cached-changed.png");
    EXPECT_LE(worstDifference("parts-changed.png", "cached-changed.png"), 3);
}

// A picture drawn at well under its size is reduced first: at a quarter, 3-pixel stripes average
// out to grey instead of linear filtering picking whole black and white stripes. Upright it goes
// through the software renderer's kept copy, turned through SDL's own scaling (as on a GPU).
TEST_F(EngineDrawTest, APictureDrawnAtAQuarterOfItsSizeIsAveragedNotAliased) {
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, 480, 48, 32, SDL_PIXELFORMAT_RGBA32);
    for (int x = 0; x < 480; ++x) {
        // Three black columns, then three white ones. Drawn at a quarter, a pair of stripes is
        // only 1.5 pixels wide, too fine to be shown as stripes.
        const Uint8 v = (x / 3) % 2 ? 255 : 0;
        SDL_Rect column{x, 0, 1, 48};
        SDL_FillRect(stripes, &column, SDL_MapRGBA(stripes->format, v, v, v, 255));
    }
    ASSERT_EQ(IMG_SavePNG(stripes, (dir / "Stripes.png").string().c_str()), 0);
    SDL_FreeSurface(stripes);
    App app(Headless(540, 1200));
    ASSERT_TRUE(app.Init());
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 5;  // 120 pixels per unit
    cam->backgroundColor = Color::Black();
    auto* sr = GameObject::Create("Stripes")->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::LoadSprite("Stripes", 480);  // one unit wide: drawn 120 pixels wide
    ASSERT_TRUE(sr->sprite);
    app.wantsDraw = [](long) { return true; };
    // A half turn keeps the sprite on the same columns and rows, so one set of sample points
    // serves both ways of drawing.
    for (float turn : {0.0f, 180.0f}) {
        sr->gameObject().transform.localEulerAngles = {0, 0, turn};
        app.Step();
        const std::string path = (dir / "stripes.png").string();
        ASSERT_TRUE(app.SaveScreenshot(path));
        SDL_Surface* rgba = LoadRgba(path);
        ASSERT_NE(rgba, nullptr);
        int darkest = 255, lightest = 0;
        // The sprite covers columns 210 to 330 and rows 594 to 606. Sampling stays 4 pixels inside
        // its ends, because a blend with the black background there would look like a dark stripe.
        for (int x = 214; x < 326; ++x) {
            const Rgba c = PixelAt(rgba, x, 600);
            // The stripes are grey, so one channel speaks for all three.
            darkest = std::min<int>(darkest, c.g);
            lightest = std::max<int>(lightest, c.g);
        }
        SDL_FreeSurface(rgba);
        // Four neighbouring source pixels hold one, two or three white ones, which average to
        // about 64, 128 or 191. The limits leave some room around that range but shut out the 0
        // and 255 of stripes picked whole.
        EXPECT_GT(darkest, 40) << "turned " << turn;
        EXPECT_LT(lightest, 215) << "turned " << turn;
    }
}

// Needs no engine fixture, since it only checks a count worked out from a source rectangle and a
// drawn size.
TEST(PictureHalving, HalvesOnlyWhatIsDrawnWellUnderItsSizeEachWay) {
    struct Case {
        const char* what;
        float w, h;
        // How many times the 100 by 100 source is halved before drawing. Both directions must be
        // well under size: 33 by 80 stays whole, since halving would lose detail in its height.
        // Zero and NaN give no halving. The speck is 10000 times smaller, about 13 halvings by
        // ratio, but the count stops at 8.
        int halvings;
    } cases[] = {
        {"at its size", 100, 100, 0},
        {"a little smaller", 60, 60, 0},
        {"at half", 50, 50, 0},
        {"at a third", 33, 33, 1},
        {"at a quarter", 25, 25, 2},
        {"at a fifth", 20, 20, 2},
        {"a third one way only", 33, 80, 0},
        {"not drawn", 0, 0, 0},
        {"no size at all", std::numeric_limits<float>::quiet_NaN(), 10, 0},
        {"a speck", 0.01f, 0.01f, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(halving::Halvings(Rect{0, 0, 100, 100}, c.w, c.h), c.halvings) << c.what;
}

}  // namespace
