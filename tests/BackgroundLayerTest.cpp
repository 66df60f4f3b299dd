// The software renderer's kept background layer: what a pan, a zoom and a new piece do to it, and
// that a layer moved by pans shows the same pixels as one stretched afresh at the same place.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Engine/BackgroundLayer.h"
#include "Engine/Texture.h"

using namespace eng;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr MakeSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Texture::PixelFormat()), &SDL_FreeSurface);
}

// A picture with detail at every pixel, so a misplaced strip shows.
SurfacePtr Picture(int w, int h, unsigned seed) {
    SurfacePtr s = MakeSurface(w, h);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const Uint8 noise = static_cast<Uint8>(seed >> 24);
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 255 / w),
                                                     static_cast<Uint8>(y * 255 / h), noise, 255);
        }
    return s;
}

// The largest difference of any channel between two frames.
int Difference(const SDL_Surface* a, const SDL_Surface* b) {
    int worst = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
            const Uint32 q = static_cast<const Uint32*>(b->pixels)[y * (b->pitch / 4) + x];
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)));
        }
    return worst;
}

class BackgroundLayerTest : public ::testing::Test {
protected:
    static constexpr int W = 180, H = 320;
    SurfacePtr picture = Picture(300, 400, 7);
    SurfacePtr frame = MakeSurface(W, H);
    SurfacePtr fresh = MakeSurface(W, H);
    const Uint32 clear = 0xff102030;

    BackgroundLayer::Piece At(float x, float y, float scale) const {
        return {picture.get(), 1, {0, 0, 300, 400}, {x, y, 300 * scale, 400 * scale}};
    }
    // What a layer that has never drawn shows for the pieces.
    void DrawFresh(const std::vector<BackgroundLayer::Piece>& pieces) {
        BackgroundLayer once;
        once.Draw(pieces, clear, fresh.get());
    }
    // Draws the pieces, then again while the layer still sharpens them (at most the sixteen frames
    // it takes); the pixels stretched in all.
    long DrawSettled(BackgroundLayer& layer, const std::vector<BackgroundLayer::Piece>& pieces) {
        layer.Draw(pieces, clear, frame.get());
        long pixels = layer.lastStretchedPixels();
        for (int i = 0; i < 16 && layer.refining(); ++i) {
            layer.Draw(pieces, clear, frame.get());
            pixels += layer.lastStretchedPixels();
        }
        EXPECT_FALSE(layer.refining());
        return pixels;
    }
};

TEST_F(BackgroundLayerTest, PansStretchOnlyTheStripsThatComeIntoViewAndMatchAFreshStretch) {
    BackgroundLayer layer;
    layer.Draw({At(-100, -150, 2.5f)}, clear, frame.get());
    EXPECT_EQ(layer.lastWork(), BackgroundLayer::Work::Stretched);
    // Whole-pixel moves in every direction, some larger than a strip, one across half the screen.
    const float moves[][2] = {{-7, 0}, {0, -13}, {5, 9}, {-40, -3}, {90, 0}, {0, -170}, {-3, 60}, {0, 0}};
    float x = -100, y = -150;
    for (const auto& m : moves) {
        x += m[0];
        y += m[1];
        SCOPED_TRACE(::testing::Message() << "at " << x << ", " << y);
        layer.Draw({At(x, y, 2.5f)}, clear, frame.get());
        EXPECT_EQ(layer.lastWork(), m[0] == 0 && m[1] == 0 ? BackgroundLayer::Work::Moved : BackgroundLayer::Work::Strips);
        DrawFresh({At(x, y, 2.5f)});
        EXPECT_LE(Difference(frame.get(), fresh.get()), 1);
    }
}

TEST_F(BackgroundLayerTest, AZoomStretchesNearestWhileItChangesAndLinearOnceItHolds) {
    BackgroundLayer layer;
    layer.Draw({At(-100, -150, 2.5f)}, clear, frame.get());
    layer.Draw({At(-110, -160, 2.6f)}, clear, frame.get());
    EXPECT_EQ(layer.lastWork(), BackgroundLayer::Work::StretchedNearest);
    layer.Draw({At(-120, -170, 2.7f)}, clear, frame.get());
    EXPECT_EQ(layer.lastWork(), BackgroundLayer::Work::StretchedNearest);
    // It holds: stretched nearest into the layer at once, then linear a sixteenth a frame, while
    // the view may pan on.
    layer.Draw({At(-120, -170, 2.7f)}, clear, frame.get());
    EXPECT_EQ(layer.lastWork(), BackgroundLayer::Work::Stretched);
    EXPECT_EQ(layer.lastStretchedPixels(), W * H);
    EXPECT_TRUE(layer.refining());
    DrawFresh({At(-120, -170, 2.7f)});
    EXPECT_GT(Difference(frame.get(), fresh.get()), 1);
    int frames = 0;
    float x = -120;
    for (; layer.refining() && frames < 20; ++frames) {
        x -= frames % 2;
        layer.Draw({At(x, -170, 2.7f)}, clear, frame.get());
        EXPECT_LE(layer.lastStretchedPixels(), W * H / 16 + W + 2 * H);
    }
    EXPECT_LE(frames, 16);
    DrawFresh({At(x, -170, 2.7f)});
    EXPECT_LE(Difference(frame.get(), fresh.get()), 1);
    layer.Draw({At(x - 4, -170, 2.7f)}, clear, frame.get());
    EXPECT_EQ(layer.lastWork(), BackgroundLayer::Work::Strips);
    // A screenshot finishes at once.
    layer.Draw({At(x - 4, -170, 2.8f)}, clear, frame.get());
    layer.Draw({At(x - 4, -170, 2.8f)}, clear, frame.get(), true);
    EXPECT_FALSE(layer.refining());
    DrawFresh({At(x - 4, -170, 2.8f)});
    EXPECT_EQ(Difference(frame.get(), fresh.get()), 0);
}

TEST_F(BackgroundLayerTest, BareScreenShowsTheClearColourAndAPieceThatArrivesIsDrawnWhereItLies) {
    BackgroundLayer layer;
    // The picture covers the left part only.
    layer.Draw({At(-500, 0, 2)}, clear, frame.get());
    const auto* px = static_cast<const Uint32*>(frame->pixels);
    EXPECT_EQ(px[10 * (frame->pitch / 4) + W - 1], clear);
    EXPECT_NE(px[10 * (frame->pitch / 4) + 0], clear);
    // A finer piece arrives over part of the view, then the view pans a little.
    SurfacePtr tile = Picture(50, 50, 99);
    BackgroundLayer::Piece fine{tile.get(), 2, {0, 0, 50, 50}, {20, 30, 100, 100}};
    DrawSettled(layer, {At(-500, 0, 2), fine});
    EXPECT_EQ(layer.lastWork(), BackgroundLayer::Work::Strips);
    DrawFresh({At(-500, 0, 2), fine});
    EXPECT_LE(Difference(frame.get(), fresh.get()), 1);
    fine.target.x -= 6;
    DrawSettled(layer, {At(-506, 0, 2), fine});
    DrawFresh({At(-506, 0, 2), fine});
    EXPECT_LE(Difference(frame.get(), fresh.get()), 1);
    // And goes again.
    DrawSettled(layer, {At(-506, 0, 2)});
    DrawFresh({At(-506, 0, 2)});
    EXPECT_LE(Difference(frame.get(), fresh.get()), 1);
}

// Fine tiles over the picture, as the renderer hands them over: the picture is left out once the
// tiles cover the view and comes back where one has not arrived.
TEST_F(BackgroundLayerTest, TilesThatComeToCoverTheViewOrLeaveAGapRedrawOnlyWhereTheyChangeIt) {
    SurfacePtr tiles[2] = {Picture(50, 170, 11), Picture(50, 170, 12)};
    // Two tiles side by side, each over half the view, with the picture at the same zoom under them.
    auto tile = [&](int i, float x) {
        return BackgroundLayer::Piece{tiles[i].get(), 10u + i, {0, 0, 50, 170}, {x + 95.0f * i, -10, 95, 340}};
    };
    BackgroundLayer layer;
    layer.Draw({At(-100, -150, 2.5f), tile(0, -5)}, clear, frame.get());
    ASSERT_EQ(layer.lastWork(), BackgroundLayer::Work::Stretched);
    struct Case {
        const char* what;
        std::vector<BackgroundLayer::Piece> pieces;
        long mostPixels;  // stretched at most
    };
    const Case cases[] = {
        {"the second tile arrives: its half", {At(-100, -150, 2.5f), tile(0, -5), tile(1, -5)}, 95 * H},
        {"they cover the view: the picture under them goes unseen", {tile(0, -5), tile(1, -5)}, 0},
        {"a pan: the strip only", {tile(0, -8), tile(1, -8)}, 3 * H},
        {"the second tile is let go: the picture comes back in its half", {At(-103, -150, 2.5f), tile(0, -8)}, 95 * H},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layer.Draw(c.pieces, clear, frame.get());
        EXPECT_NE(layer.lastWork(), BackgroundLayer::Work::StretchedNearest);  // not taken for a zoom
        EXPECT_NE(layer.lastWork(), BackgroundLayer::Work::Stretched);
        long pixels = layer.lastStretchedPixels();
        EXPECT_LE(pixels, W * H / 16 + 3 * H);  // the strip and a sixteenth of the view a frame
        layer.Draw(c.pieces, clear, frame.get());
        pixels += layer.lastStretchedPixels();  // before DrawSettled draws again
        pixels += DrawSettled(layer, c.pieces);
        EXPECT_LE(pixels, c.mostPixels);
        DrawFresh(c.pieces);
        EXPECT_LE(Difference(frame.get(), fresh.get()), 1);
    }
}

// A picture held packed at 3 bytes a pixel (as software drawing decodes opaque JPEGs) draws the
// very bytes its 4-byte original does, through every stretch loop. Odd widths, so packed rows
// start off 4-byte boundaries, in buffers of exactly their size (a read past one shows under ASan).
TEST_F(BackgroundLayerTest, APackedPictureDrawsTheBytesOfItsFourByteOriginal) {
    struct Packed {
        std::vector<Uint8> bytes;
        SurfacePtr surface{nullptr, &SDL_FreeSurface};
    };
    auto pack = [](const SDL_Surface* from) {
        auto p = std::make_unique<Packed>();
        p->bytes.resize(static_cast<size_t>(from->w) * 3 * from->h);
        for (int y = 0; y < from->h; ++y)
            for (int x = 0; x < from->w; ++x) {
                const Uint32 v = static_cast<const Uint32*>(from->pixels)[y * (from->pitch / 4) + x];
                Uint8* b = &p->bytes[(static_cast<size_t>(y) * from->w + x) * 3];
                b[0] = static_cast<Uint8>(v), b[1] = static_cast<Uint8>(v >> 8), b[2] = static_cast<Uint8>(v >> 16);
            }
        p->surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(p->bytes.data(), from->w, from->h, 24, from->w * 3,
                                                             Texture::PackedFormat()));
        return p;
    };
    SurfacePtr wide = Picture(299, 401, 5), tile = Picture(51, 37, 9);
    const auto packedWide = pack(wide.get()), packedTile = pack(tile.get());
    ASSERT_TRUE(packedWide->surface && packedTile->surface);
    struct Step {
        float x, y, scale;
        bool withTile;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;  // drawn in turn, the frames compared after each
    };
    const Case cases[] = {
        {"linear, upscaled", {{-100, -150, 2.5f, false}}},
        {"linear, downscaled", {{5, 8, 0.45f, false}}},
        {"nearest while a zoom changes, upscaled", {{-100, -150, 2.5f, false}, {-110, -160, 2.6f, false}}},
        {"nearest while a zoom changes, downscaled", {{5, 8, 0.5f, false}, {3, 6, 0.55f, false}}},
        {"nearest, the picture's last pixel in view", {{-113, -73, 0.98f, false}, {-119, -81, 1.0f, false}}},
        {"a zoom that comes to rest, sharpened",
         {{-100, -150, 2.5f, false}, {-110, -160, 2.6f, false}, {-110, -160, 2.6f, false}, {-110, -160, 2.6f, false}}},
        {"strips a pan brings, the layer wrapping",
         {{-100, -150, 2.5f, false}, {-107, -150, 2.5f, false}, {-107, -163, 2.5f, false}, {-17, -160, 2.5f, false},
          {-20, -100, 2.5f, false}}},
        {"a fine tile over the picture, panned", {{-100, -150, 2.5f, true}, {-104, -147, 2.5f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackgroundLayer original, packed;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "step " << i);
            const Step& s = c.steps[i];
            auto pieces = [&](const SDL_Surface* picture, const SDL_Surface* fine) {
                std::vector<BackgroundLayer::Piece> p{{picture, 1, {0, 0, 299, 401}, {s.x, s.y, 299 * s.scale, 401 * s.scale}}};
                if (s.withTile) p.push_back({fine, 2, {0, 0, 51, 37}, {std::round(s.x) + 60, std::round(s.y) + 200, 102, 74}});
                return p;
            };
            original.Draw(pieces(wide.get(), tile.get()), clear, fresh.get());
            packed.Draw(pieces(packedWide->surface.get(), packedTile->surface.get()), clear, frame.get());
            EXPECT_EQ(packed.lastWork(), original.lastWork());
            EXPECT_EQ(Difference(frame.get(), fresh.get()), 0);
        }
    }
}

}  // namespace
