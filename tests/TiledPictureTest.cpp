// A picture stored finer in tiles: which tiles a view asks for, how they arrive and are let go,
// broken descriptions and tiles, the drawn frame, and the level's closest zoom.
#include <gtest/gtest.h>

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "App/StateDump.h"
#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/TiledPicture.h"
#include "Scripts/InGame/LevelBackground.h"
#include "tests/EngineFixture.h"
#include "tests/GameFixture.h"
#include "tests/TempContent.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr SDL_Color kCoarse{100, 100, 100, 255};
// Whether the log holds an error line with this text in it.
bool HasError(const ScopedLogCapture& log, const std::string& text) {
    for (const LogLine& l : const_cast<ScopedLogCapture&>(log).sink().lines)
        if (l.kind == LogKind::Error && l.text.find(text) != std::string::npos) return true;
    return false;
}
std::string FirstLine(ScopedLogCapture& log) { return log.sink().lines.empty() ? "" : log.sink().lines.front().text; }

SDL_Color TileColour(int c, int r) { return {static_cast<Uint8>(40 + 150 * c), static_cast<Uint8>(30 + 90 * r), 220, 255}; }

void WriteSolid(const fs::path& file, int w, int h, SDL_Color c) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    if (file.extension() == ".jpg")
        IMG_SaveJPG(s, file.string().c_str(), 95);
    else
        IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// A 64x80 picture "Pic" with fine tiles at twice its resolution, 64 pixels a side: 2 columns and
// 3 rows (the last one 32 high), each tile a colour of its own.
class FineTiles : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = fs::temp_directory_path() / ("hiddencats-tiles-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Resources::SetContentRoot(root.string());
        WriteFixture();
    }
    void WriteFixture() {
        fs::remove_all(root);
        WriteSolid(root / "Pic.png", 64, 80, kCoarse);
        Describe(R"({"scale": 2, "width": 128, "height": 160, "tileSize": 64})");
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) WriteSolid(TileFile(c, r), 64, r == 2 ? 32 : 64, TileColour(c, r));
    }
    void TearDown() override {
        TiledPicture::WaitForRequested();
        EngineTest::TearDown();
        fs::remove_all(root);
    }
    void Describe(const std::string& text) {
        fs::create_directories(root / "PicTiles");
        std::ofstream(root / "PicTiles" / "Tiles.json") << text;
        Resources::Reset();  // the description is read afresh
    }
    fs::path TileFile(int c, int r) const { return root / "PicTiles" / ("c" + std::to_string(c) + "r" + std::to_string(r) + ".jpg"); }
    std::shared_ptr<TiledPicture> Load() { return TiledPicture::Load("Pic", 64, 80); }

    // The whole picture drawn `k` screen pixels per coarse pixel with its top-left at (x, y), on a
    // frame of frameW x frameH; asked twice around the decoding, as two frames would.
    bool Settled(TiledPicture& p, float k, float x, float y, float frameW, float frameH) {
        bool fine = p.Prepare({0, 0, 64, 80}, {x, y, 64 * k, 80 * k}, frameW, frameH, pieces, covered);
        TiledPicture::WaitForRequested();
        return p.Prepare({0, 0, 64, 80}, {x, y, 64 * k, 80 * k}, frameW, frameH, pieces, covered) && fine;
    }
    fs::path root;
    std::vector<TiledPicture::Piece> pieces;
    bool covered = false;
};

TEST_F(FineTiles, TheCoarsePictureAloneUntilTheViewUpscalesItMoreThanOneAndAHalf) {
    auto p = Load();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->columns(), 2);
    EXPECT_EQ(p->rows(), 3);
    for (float k : {0.5f, 1.0f, 1.5f}) {
        EXPECT_FALSE(Settled(*p, k, 0, 0, 400, 400)) << k;
        EXPECT_TRUE(pieces.empty()) << k;
    }
    EXPECT_EQ(p->decodedTiles(), 0);  // nothing was asked for
    EXPECT_TRUE(Settled(*p, 1.6f, 0, 0, 400, 400));
    EXPECT_EQ(pieces.size(), 6u);
    EXPECT_TRUE(covered);
}

TEST_F(FineTiles, OnlyTilesInViewAreAskedForAndDrawnOnceTheyArrive) {
    auto p = Load();
    ASSERT_NE(p, nullptr);
    // 4 screen pixels per coarse pixel on a 100x100 frame: coarse 0..25 in view, fine 0..50: tile c0r0.
    ASSERT_TRUE(p->Prepare({0, 0, 64, 80}, {0, 0, 256, 320}, 100, 100, pieces, covered));
    EXPECT_TRUE(pieces.empty());  // nothing waits for the decoding: the coarse picture stands in
    EXPECT_FALSE(covered);
    EXPECT_TRUE(TiledPicture::WaitForRequested());
    ASSERT_TRUE(p->Prepare({0, 0, 64, 80}, {0, 0, 256, 320}, 100, 100, pieces, covered));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(covered);
    EXPECT_EQ(p->decodedTiles(), 1);
    const TiledPicture::Piece& first = pieces[0];
    EXPECT_EQ(first.texture->width(), 64);
    EXPECT_FLOAT_EQ(first.target.width, 128);  // 64 fine pixels = 32 coarse pixels = 128 screen pixels
    EXPECT_FLOAT_EQ(first.target.height, 128);

    // Panned right by 150 pixels: column 1 comes into view, column 0 leaves it.
    ASSERT_TRUE(p->Prepare({0, 0, 64, 80}, {-150, 0, 256, 320}, 100, 100, pieces, covered));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(covered);
    ASSERT_TRUE(Settled(*p, 4, -150, 0, 100, 100));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FLOAT_EQ(pieces[0].target.x, -150 + 128);
    EXPECT_FLOAT_EQ(pieces[0].source.width, 64);

    // Two tiles side by side meet on the same screen pixel, and the short last row keeps its share.
    ASSERT_TRUE(Settled(*p, 3.3f, -7.3f, -170.6f, 300, 300));
    ASSERT_EQ(pieces.size(), 4u);
    for (const auto& a : pieces)
        for (const auto& b : pieces) {
            if (a.target.y == b.target.y && a.target.x < b.target.x) {
                EXPECT_FLOAT_EQ(a.target.xMax(), b.target.x);
            }
            if (a.target.x == b.target.x && a.target.y < b.target.y) {
                EXPECT_FLOAT_EQ(a.target.yMax(), b.target.y);
            }
        }
    float bottom = 0;
    for (const auto& piece : pieces) bottom = std::max(bottom, piece.target.yMax());
    EXPECT_NEAR(bottom, -170.6f + 80 * 3.3f, 0.5f);
}

TEST_F(FineTiles, TilesOutOfViewAreLetGoBeyondTheBudget) {
    auto p = Load();
    ASSERT_NE(p, nullptr);
    const size_t tile = 64 * 64 * 4;
    p->setBudgetBytes(2 * tile);
    // Down the left column one row at a time: never more than two tiles decoded.
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(Settled(*p, 4, 0, -128.0f * row, 100, 100)) << row;  // a row is 128 screen pixels
        EXPECT_EQ(pieces.size(), 1u) << row;
        EXPECT_LE(p->decodedBytes(), 2 * tile) << row;
        EXPECT_LE(p->decodedTiles(), 2) << row;
    }
    // Of those left behind, a quarter of the budget stays beyond what the view needs: with room
    // for four tiles, one in view and one more.
    p->setBudgetBytes(4 * tile);
    for (int row = 0; row < 3; ++row) ASSERT_TRUE(Settled(*p, 4, 0, -128.0f * row, 100, 100)) << row;
    EXPECT_EQ(p->decodedTiles(), 2);
    p->setBudgetBytes(2 * tile);
    // A view that needs more tiles than the budget holds is drawn coarse.
    EXPECT_FALSE(Settled(*p, 4, 0, 0, 300, 300));
    EXPECT_TRUE(pieces.empty());
    // A frame larger than a phone's gets a budget as much larger: three times, 6 tiles' worth, enough
    // for the whole picture (2 x 3 tiles, the last row half high).
    EXPECT_FALSE(Settled(*p, 4, 0, 0, 1080 * 2, 2400));
    EXPECT_TRUE(Settled(*p, 4, 0, 0, 1080 * 3, 2400));
    EXPECT_EQ(pieces.size(), 6u);
    EXPECT_LE(p->decodedBytes(), 6 * tile);
}

TEST_F(FineTiles, BrokenDescriptionsAreRefusedWithAnErrorLine) {
    struct Case {
        const char* name;
        const char* text;
        int coarseW, coarseH;
        const char* error;
    };
    const Case cases[] = {
        {"not JSON", "{\"scale\": ", 64, 80, "is not valid JSON"},
        {"not an object", "[2, 128, 160, 64]", 64, 80, "must be a JSON object"},
        {"no scale", R"({"width": 128, "height": 160, "tileSize": 64})", 64, 80, "\"scale\""},
        {"scale as text", R"({"scale": "2", "width": 128, "height": 160, "tileSize": 64})", 64, 80, "\"scale\""},
        {"scale too large", R"({"scale": 1e300, "width": 128, "height": 160, "tileSize": 64})", 64, 80, "\"scale\""},
        {"width a fraction", R"({"scale": 2, "width": 127.5, "height": 160, "tileSize": 64})", 64, 80, "\"width\""},
        {"negative height", R"({"scale": 2, "width": 128, "height": -160, "tileSize": 64})", 64, 80, "\"height\""},
        {"tiny tiles", R"({"scale": 2, "width": 128, "height": 160, "tileSize": 8})", 64, 80, "\"tileSize\""},
        {"another picture's size", R"({"scale": 2, "width": 200, "height": 160, "tileSize": 64})", 64, 80, "a 200x160 picture is not the 64x80 picture at scale 2"},
        {"too many tiles", R"({"scale": 8, "width": 65536, "height": 65536, "tileSize": 64})", 8192, 8192, "more than 4096 tiles"},
    };
    for (const Case& c : cases) {
        Describe(c.text);
        ScopedLogCapture log;
        EXPECT_EQ(TiledPicture::Load("Pic", c.coarseW, c.coarseH), nullptr) << c.name;
        EXPECT_TRUE(HasError(log, c.error)) << c.name << ": " << FirstLine(log);
    }
    // No description at all is an ordinary picture: nothing to say.
    fs::remove(root / "PicTiles" / "Tiles.json");
    Resources::Reset();
    ScopedLogCapture log;
    EXPECT_EQ(TiledPicture::Load("Pic", 64, 80), nullptr);
    EXPECT_TRUE(log.sink().lines.empty());
}

TEST_F(FineTiles, ABrokenTileLeavesTheCoarsePictureThereWithOneErrorLine) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* error;
    };
    auto bytes = [](const fs::path& f, const std::string& b) { std::ofstream(f, std::ios::binary) << b; };
    const Case cases[] = {
        {"missing", [](const fs::path& f) { fs::remove(f); }, "cannot be decoded"},
        {"not a picture", [&](const fs::path& f) { bytes(f, "\xFF\xD8\xFF garbage"); }, "cannot be decoded"},
        {"truncated", [&](const fs::path& f) { fs::resize_file(f, 40); }, "cannot be decoded"},
        {"another size", [](const fs::path& f) { WriteSolid(f, 60, 64, kCoarse); }, "claims 60x64 pixels, its part of the picture is 64x64"},
        // A header that claims 100000 x 100000 pixels is refused before anything is allocated.
        {"huge header", [&](const fs::path& f) {
             bytes(f, std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29));
         }, "claims 100000x100000 pixels"},
    };
    for (const Case& c : cases) {
        WriteFixture();
        c.spoil(TileFile(0, 0));
        auto p = Load();
        ASSERT_NE(p, nullptr) << c.name;
        ScopedLogCapture log;
        // The top row in view: c1r0 arrives, c0r0 cannot.
        ASSERT_TRUE(Settled(*p, 4, 0, 0, 300, 100)) << c.name;
        ASSERT_EQ(pieces.size(), 1u) << c.name;
        EXPECT_FALSE(covered) << c.name;  // the coarse picture is drawn under, where c0r0 would be
        EXPECT_FLOAT_EQ(pieces[0].target.x, 128) << c.name;
        EXPECT_TRUE(HasError(log, "fine tile \"PicTiles/c0r0\" ")) << c.name;
        EXPECT_TRUE(HasError(log, c.error)) << c.name << ": " << FirstLine(log);
        // Not tried again.
        ASSERT_TRUE(Settled(*p, 4, 0, 0, 300, 100)) << c.name;
        EXPECT_EQ(log.sink().lines.size(), 1u) << c.name;
    }
}

TEST_F(FineTiles, AFrameZoomedInShowsTheFineTilesAndZoomedOutTheCoarsePicture) {
    App app(Headless(100, 200));
    ASSERT_TRUE(app.Init());
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->gameObject().transform.localPosition = {0, 0, -10};
    auto sprite = Resources::LoadSprite("Pic", 10);  // 6.4 x 8 units
    ASSERT_NE(sprite, nullptr);
    sprite->fine = Load();
    ASSERT_NE(sprite->fine, nullptr);
    GameObject::Create("Background")->AddComponent<SpriteRenderer>()->sprite = sprite;
    app.wantsDraw = [](long) { return true; };
    auto centre = [&](const char* name) {
        std::string path = (root / name).string();
        EXPECT_TRUE(app.SaveScreenshot(path));
        SDL_Surface* rgba = LoadRgba(path);
        SDL_Color c{};
        if (rgba) SDL_GetRGB(static_cast<Uint32*>(rgba->pixels)[100 * rgba->w + 50], rgba->format, &c.r, &c.g, &c.b);
        SDL_FreeSurface(rgba);
        return c;
    };
    // Half-height 2: 50 pixels per unit, 5 screen pixels per coarse pixel; the centre is in c1r1.
    cam->orthographicSize = 2;
    app.Step();
    SDL_Color near = centre("near.png");  // the screenshot waits for the tiles in view
    EXPECT_NEAR(near.r, TileColour(1, 1).r, 6);
    EXPECT_NEAR(near.g, TileColour(1, 1).g, 6);
    EXPECT_NEAR(near.b, TileColour(1, 1).b, 6);
    // Half-height 8: 1.25 screen pixels per coarse pixel.
    cam->orthographicSize = 8;
    app.Step();
    SDL_Color far = centre("far.png");
    EXPECT_EQ(far.r, kCoarse.r);
    EXPECT_EQ(far.g, kCoarse.g);
}

// A resting view (a panel over an ended level) lets its tiles go and keeps showing what they drew;
// the view moving ends the rest, and the tiles come back.
TEST_F(FineTiles, ARestingViewLetsItsTilesGoAndStillShowsThem) {
    fs::remove(root / "Pic.png");
    WriteSolid(root / "Pic.jpg", 64, 80, kCoarse);  // opaque, as a level's picture
    App app(Headless(100, 200));
    ASSERT_TRUE(app.Init());
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->gameObject().transform.localPosition = {0, 0, -10};
    cam->orthographicSize = 2;  // 5 screen pixels per coarse pixel: the fine tiles show
    auto sprite = Resources::LoadSprite("Pic", 10);
    ASSERT_NE(sprite, nullptr);
    sprite->fine = Load();
    ASSERT_NE(sprite->fine, nullptr);
    GameObject::Create("Background")->AddComponent<SpriteRenderer>()->sprite = sprite;
    app.wantsDraw = [](long) { return true; };
    auto shot = [&](const char* name) {
        std::string path = (root / name).string();
        EXPECT_TRUE(app.SaveScreenshot(path));
        return LoadRgba(path);
    };
    app.Step();
    SDL_Surface* moving = shot("moving.png");  // waits for the tiles in view
    ASSERT_NE(moving, nullptr);
    ASSERT_GT(sprite->fine->decodedTiles(), 0);
    // Software drawing holds the picture at 3 bytes a pixel.
    ASSERT_NE(sprite->texture->decodedPixels(), nullptr);
    EXPECT_EQ(sprite->texture->decodedPixels()->format->format, Texture::PackedFormat());
    cam->resting = true;
    app.Step();
    app.Step();
    SDL_Surface* resting = shot("resting.png");
    ASSERT_NE(resting, nullptr);
    EXPECT_EQ(sprite->fine->decodedTiles(), 0);
    EXPECT_EQ(sprite->fine->decodedBytes(), 0u);
    EXPECT_EQ(sprite->texture->decodedPixels(), nullptr);  // the coarse picture's pixels go too
    EXPECT_EQ(std::memcmp(moving->pixels, resting->pixels, static_cast<size_t>(moving->pitch) * moving->h), 0);
    SDL_FreeSurface(moving);
    SDL_FreeSurface(resting);
    cam->gameObject().transform.localPosition = {0.5f, 0, -10};
    app.Step();
    EXPECT_FALSE(cam->resting);
    SDL_Surface* moved = shot("moved.png");
    SDL_FreeSurface(moved);
    EXPECT_GT(sprite->fine->decodedTiles(), 0);
    EXPECT_NE(sprite->texture->decodedPixels(), nullptr);
}

// A level whose 1200x2600 background at 100 pixels per unit may have fine tiles at 200.
class TiledLevel : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content.Use();
        WriteSolid(fs::path(content.root()) / "Pictures/Big.png", 1200, 2600, kCoarse);
        content.WriteText(TempContent::PathOf(1, 3), R"({"chapterNumber": 1, "levelNumber": 3, "countDown": 60,
            "levelBackgroundImage": {"texture": "Pictures/Big", "pixelsPerUnit": 100},
            "levelSuccessImage": "Pictures/Success",
            "requiredCatInfos": [{"uncaughtSprite": "Pictures/Success", "caughtSprite": "Pictures/Success", "position": [5, 12, 0]}]})");
    }
    TempContent content;
};

TEST_F(TiledLevel, TheClosestZoomShowsTheFinestPixelsAtOneAndAHalfScreenPixels) {
    struct Case {
        bool tiles;
        int screenW, screenH;
        float closest, finest;
    };
    const Case cases[] = {
        {true, 1080, 2400, 4, 200},      // 300 screen pixels per unit
        {true, 1440, 3200, 3200.0f / 600, 200},
        {false, 1080, 2400, 3, 100},     // as far as the camera goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenH) + (c.tiles ? " with tiles" : " without"));
        fs::remove_all(fs::path(content.root()) / "Pictures/BigTiles");
        if (c.tiles)
            content.WriteText("Pictures/BigTiles/Tiles.json", R"({"scale": 2, "width": 2400, "height": 5200, "tileSize": 512})");
        eng::Screen::Set(c.screenW, c.screenH, 480);
        eng::Resources::Reset();
        StartLevel(1, 3);
        Frames(2);
        ASSERT_NE(LevelBackground::instance(), nullptr);
        EXPECT_NEAR(LevelBackground::instance()->ClosestCameraSize(), c.closest, 1e-3);
        eng::Input::Wheel({c.screenW / 2.0f, c.screenH / 2.0f}, 60);  // far past the closest zoom
        Frames(60);
        EXPECT_NEAR(eng::Camera::main()->orthographicSize, c.closest, 1e-3);
        EXPECT_EQ(DumpLevel()["pictureFinestPixelsPerUnit"].get<double>(), c.finest);
    }
    eng::Screen::Set(1080, 2400, 480);
}

}  // namespace
