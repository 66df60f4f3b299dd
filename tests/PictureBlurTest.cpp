// The blurred copy of a picture that fills a wide window's side bars.
#include "tests/EngineFixture.h"
#include "tests/ScratchDirTest.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Engine/PictureBlur.h"
#include "Engine/Texture.h"

namespace {

// Blurs small two-coloured pictures and reads single pixels of the result to check its size,
// darkening, mixing and opacity. Each test builds a red and blue surface and either gives it
// straight to a texture or saves it as a PNG in the scratch folder and loads it from there. One
// shared check then serves four-byte pixels, packed pixels and pixels that have to be read again
// from the file. The last test removes the file after the upload, so no source of pixels is left,
// and expects a null copy and an error line.
class PictureBlur : public WithScratchDir<EngineTest> {
protected:
    PictureBlur() : WithScratchDir("blur") {}
    // Red on the left half, blue on the right.
    static SDL_Surface* Halves(int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, eng::Texture::PixelFormat());
        // The right half takes what the halving leaves over, so an odd width has no unpainted
        // column: 641 gives 320 red and 321 blue.
        SDL_Rect left{0, 0, w / 2, h}, right{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        return s;
    }
    static SDL_Color At(const eng::Texture& t, int x, int y) {
        const SDL_Surface* s = t.decodedPixels();
        // The pitch counts bytes and may include padding, so a row is pitch / 4 pixels apart. This
        // holds for four-byte pixels only, not for a packed surface.
        Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    static void ExpectBlurredHalves(const eng::Texture& copy) {
        ASSERT_NE(copy.decodedPixels(), nullptr);
        EXPECT_EQ(copy.width(), 32);
        EXPECT_EQ(copy.height(), 16);
        EXPECT_FALSE(copy.hasAlpha());
        SDL_Color left = At(copy, 0, 8), middle = At(copy, 15, 8), right = At(copy, 31, 8);
        // Darkened to half: pure red reads about 127, never brighter.
        EXPECT_NEAR(left.r, 127, 3);
        EXPECT_LT(left.b, 10);
        EXPECT_NEAR(right.b, 127, 3);
        EXPECT_LT(right.r, 10);
        // Across the seam the halves run into each other.
        EXPECT_GT(middle.r, 30);
        // Scaling alone would not do this: at 20 source pixels a column, column 15 covers 300 to
        // 319 of 640, which are all red. The blue there comes from the blur.
        EXPECT_GT(middle.b, 30);
        EXPECT_EQ(middle.a, 255);
    }
};

TEST_F(PictureBlur, ASmallDarkenedCopyWhoseHalvesRunTogether) {
    eng::Texture picture(Halves(640, 320), "<halves>");
    eng::BlurSettings settings;
    settings.longestSide = 32;
    auto copy = eng::BlurredCopy(picture, settings);
    ASSERT_NE(copy, nullptr);
    ExpectBlurredHalves(*copy);
}

// A picture held at 3 bytes a pixel (an opaque one in software drawing) blurs as its original.
TEST_F(PictureBlur, APackedPictureBlursAsItsFourByteOriginal) {
    // The odd width matters: a packed row is 641 * 3 = 1923 bytes, which SDL pads to a multiple of
    // four, so code that takes the pitch for width * 3 would read skewed rows.
    SDL_Surface* halves = Halves(641, 320);
    SDL_Surface* packed = SDL_ConvertSurfaceFormat(halves, eng::Texture::PackedFormat(), 0);
    ASSERT_NE(packed, nullptr);
    eng::Texture original(halves, "<halves>");
    eng::Texture three(eng::Texture::Decoded{packed, false}, "<packed halves>");
    // Without this the comparison below could pass on two four-byte pictures and show nothing
    // about packed ones.
    ASSERT_EQ(three.decodedPixels()->format->format, eng::Texture::PackedFormat());
    eng::BlurSettings settings;
    settings.longestSide = 32;
    auto a = eng::BlurredCopy(original, settings), b = eng::BlurredCopy(three, settings);
    ASSERT_NE(b, nullptr);
    ExpectBlurredHalves(*b);
    for (int y = 0; y < b->height(); ++y)
        for (int x = 0; x < b->width(); ++x) {
            const SDL_Color p = At(*a, x, y), q = At(*b, x, y);
            // Compared exactly, without a tolerance; the assertion stops at the first differing
            // pixel instead of reporting up to 32 * 16 = 512 of them.
            ASSERT_TRUE(p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) << x << "," << y;
        }
}

TEST_F(PictureBlur, APictureAlreadyUploadedIsReadAgainFromItsFile) {
    std::string file = (dir / "halves.png").string();
    SDL_Surface* s = Halves(640, 320);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    auto picture = eng::Texture::LoadFile(file);
    ASSERT_NE(picture, nullptr);
    // Nothing is looked at in this surface; the software renderer just needs a target to exist.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, eng::Texture::PixelFormat());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
    ASSERT_NE(picture->ForRenderer(r), nullptr);
    ASSERT_EQ(picture->decodedPixels(), nullptr);  // the upload freed them
    eng::BlurSettings settings;
    settings.longestSide = 32;
    auto copy = eng::BlurredCopy(*picture, settings);
    ASSERT_NE(copy, nullptr);
    ExpectBlurredHalves(*copy);
    // SDL destroys a renderer's textures along with it, so the picture lets go of its upload while
    // the renderer is still there. The surface goes last, because the renderer draws into it and
    // does not own it.
    eng::Texture::ForgetRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(frame);
}

TEST_F(PictureBlur, APictureWithoutPixelsGivesNoneAndSaysSo) {
    eng::ScopedLogCapture log;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, eng::Texture::PixelFormat());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
    std::string file = (dir / "gone.png").string();
    SDL_Surface* s = Halves(64, 32);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
    auto picture = eng::Texture::LoadFile(file);
    // The upload has to come before the file is removed: it drops the decoded pixels, which could
    // otherwise still be blurred.
    ASSERT_NE(picture->ForRenderer(r), nullptr);
    std::filesystem::remove(file);  // uploaded, then its file went away
    EXPECT_EQ(eng::BlurredCopy(*picture), nullptr);
    EXPECT_TRUE(log.ContainsError("IMAGE: no pixels of \"" + file + "\" to blur"));
    eng::Texture::ForgetRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(frame);
}

}  // namespace
