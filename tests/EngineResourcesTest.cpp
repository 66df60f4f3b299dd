// Content files by resource path, sprite references, and the log's sinks.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Engine/App.h"
#include "Engine/Log.h"
#include "Engine/PictureHeader.h"
#include "Engine/Resources.h"
#include "Engine/Texture.h"
#include "Engine/Time.h"
#include "tests/ScratchDirTest.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The tests build a small content folder on disk, ask the static Resources, Texture and Log calls
// for things in it, and check both the result and how many log lines it cost. The fixture resets
// the engine, points the content root into a scratch folder and saves one known picture; each test
// then adds its own files through WriteFile, which also makes their parent folders. A
// ScopedLogCapture counts only what is logged after it is made, so its place in a test decides
// which calls are counted. The last tests turn from content to the log itself and check what its
// sinks receive.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A content root in a fresh temporary folder, with a 64 x 32 picture.
class EngineResourcesTest : public ScratchDirTest {
protected:
    EngineResourcesTest() : ScratchDirTest("engine-resources") {}
    void SetUp() override {
        // Engine state is static and outlives a test, so it is reset on both sides of each one.
        // The log test further down depends on this: it expects its first line to carry frame 0.
        ResetEngine();
        Log::SetConsoleEnabled(false);
        // The base class has to run first, because the content root is built from its dir.
        ScratchDirTest::SetUp();
        root = dir / "root";
        fs::create_directories(root);
        Resources::SetContentRoot(root.string());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 50, 50, 255));
        // IMG_SavePNG does not create folders. Later tests also save straight into Pics and rely
        // on it being there.
        fs::create_directories(root / "Pics");
        ASSERT_EQ(IMG_SavePNG(s, (root / "Pics" / "Cat.png").string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    void TearDown() override {
        ResetEngine();
        // The content root is a static setting too, so it is pointed away from the scratch folder
        // before the base class finishes with it.
        Resources::SetContentRoot("Content");
        ScratchDirTest::TearDown();
    }
    // One level below dir, so a test can put a file beside the content root and still clean it up
    // with the rest.
    fs::path root;
};

TEST_F(EngineResourcesTest, JsonByResourcePath) {
    WriteFile(root / "Levels" / "Level1.json", R"({"cats": 12, "name": "客厅"})");
    WriteFile(root / "Levels" / "Broken.json", R"({"cats": 12,)");
    WriteFile(dir / "Outside.json", R"({"secret": true})");
    ScopedLogCapture log;

    auto doc = Resources::LoadJson("Levels/Level1");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["cats"], 12);
    EXPECT_EQ((*doc)["name"], "客厅");
    EXPECT_TRUE(log.sink().lines.empty());

    // Missing: none, and quiet (callers probe for optional files).
    EXPECT_FALSE(Resources::LoadJson("Levels/Level99"));
    // An empty path counts as missing and is just as quiet.
    EXPECT_FALSE(Resources::LoadJson(""));
    EXPECT_TRUE(log.sink().lines.empty());

    // Broken: none, with one error line naming the file.
    EXPECT_FALSE(Resources::LoadJson("Levels/Broken"));
    // ASSERT rather than EXPECT, since the next two lines index lines[0] and must not run on an
    // empty list. The same pattern guards the indexed lines in the tests below.
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_EQ(log.sink().lines[0].kind, LogKind::Error);
    EXPECT_NE(log.sink().lines[0].text.find("Levels/Broken"), std::string::npos);
}

TEST_F(EngineResourcesTest, PathsCannotLeaveTheContentRoot) {
    WriteFile(dir / "Outside.json", R"({"secret": true})");
    // Proves that the file can be reached through "..", so the refusals below cannot come from a
    // file that is merely absent.
    ASSERT_TRUE(fs::exists(root / ".." / "Outside.json"));
    // Three ways out: straight up, down one folder and up two, and an absolute path. The last
    // matters because joining an absolute path onto a folder with std::filesystem discards the
    // folder. The extension is left off, as LoadJson takes paths without it.
    const std::string paths[] = {"../Outside", "Levels/../../Outside", (dir / "Outside").string()};
    for (auto& p : paths) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(Resources::LoadJson(p));
        EXPECT_FALSE(Resources::Resolve(p, {".json"}));
    }
}

TEST_F(EngineResourcesTest, ResolveTriesTheExtensionsInOrder) {
    WriteFile(root / "A.webp", "x");
    WriteFile(root / "A.png", "x");
    // No A.jpg exists, so the search moves on to .png and stops there. A.webp exists too and was
    // written first, which shows that the order of the list decides, not the order on disk.
    auto r = Resources::Resolve("A", {".jpg", ".png", ".webp"});
    ASSERT_TRUE(r);
    EXPECT_EQ(fs::path(*r).filename(), "A.png");
    fs::create_directories(root / "Folder.png");  // a folder is not a file
    EXPECT_FALSE(Resources::Resolve("Folder", {".png"}));
}

TEST_F(EngineResourcesTest, TexturesAreSharedWhileUsed) {
    auto a = Resources::LoadTexture("Pics/Cat");
    auto b = Resources::LoadTexture("Pics/Cat");
    ASSERT_TRUE(a);
    // Compares the pointers: the second load must hand back the same texture, not an equal copy.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->width(), 64);
    EXPECT_EQ(a->height(), 32);
    // Made after the good loads, so the single line counted below belongs to Pics/Dog alone.
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::LoadTexture("Pics/Dog"));
    EXPECT_EQ(log.sink().lines.size(), 1u);  // a missing picture is an error, unlike a missing document
}

TEST_F(EngineResourcesTest, PicturesTooLargeAreRefusedFromTheirHeaderOnce) {
    // A PNG whose header claims 30000 x 30000 pixels: 3.5 GB once decoded, 33 bytes on disk. Its
    // checksum is right, so a decoder believes it and allocates.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0, 0x66, 0x27, 0xf8, 0xba};
    WriteFile(root / "Pics" / "Huge.png", std::string(reinterpret_cast<const char*>(header), sizeof header));
    ScopedLogCapture log;
    // The good picture shares the batch with the refused one, to show that one refusal does not
    // spoil the others. The one log line comes from here or from the first load after it; the
    // remaining attempts must add nothing.
    Resources::Preload({"Pics/Huge", "Pics/Cat"});
    EXPECT_FALSE(Resources::LoadTexture("Pics/Huge"));
    EXPECT_FALSE(Resources::LoadTexture("Pics/Huge"));
    ASSERT_EQ(log.sink().lines.size(), 1u);  // refused once, then remembered
    EXPECT_NE(log.sink().lines[0].text.find("30000x30000"), std::string::npos) << log.sink().lines[0].text;
    EXPECT_TRUE(Resources::LoadTexture("Pics/Cat"));
}

// JPEGs decode straight into the frame's format with the colours SDL_image gives; what the direct
// decoder does not take (a PNG, a broken JPEG) still decodes, or fails, the ordinary way.
TEST_F(EngineResourcesTest, JpegsDecodeStraightIntoTheFrameFormat) {
    // Tall enough to be decoded in several bands, one a thread.
    const int W = 48, H = 2000;
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, W, H, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Rows are stepped by pitch, not by W * 3, because SDL may pad them.
            auto* p = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
            // The cast wraps on purpose: at y = 37 the green value 259 becomes 3. This gives sharp
            // steps down the picture, so a band decoded into the wrong rows would show up as a
            // large difference.
            p[0] = static_cast<Uint8>(x * 5), p[1] = static_cast<Uint8>(y * 7), p[2] = static_cast<Uint8>((x * y) / 16);
        }
    ASSERT_EQ(IMG_SaveJPG(rgb, (root / "Pics" / "Photo.jpg").string().c_str(), 95), 0);
    SDL_Surface* gray = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(gray, nullptr, SDL_MapRGB(gray->format, 128, 128, 128));
    ASSERT_EQ(IMG_SaveJPG(gray, (root / "Pics" / "Gray.jpg").string().c_str(), 95), 0);
    SDL_FreeSurface(gray);
    SDL_FreeSurface(rgb);
    // The length counts four marker bytes and ten characters. The file begins like a JPEG, so it
    // is recognised as one, but there is no picture behind it.
    WriteFile(root / "Pics" / "Cut.jpg", std::string("\xFF\xD8\xFF\xE0 cut short", 14));

    // SDL_image's own decode of the same file is the reference. The drawn pixels would not do,
    // since JPEG compression has already changed them.
    SDL_Surface* ref = IMG_Load((root / "Pics" / "Photo.jpg").string().c_str());
    ASSERT_NE(ref, nullptr);
    Texture::Decoded photo = Texture::Decode((root / "Pics" / "Photo.jpg").string());
    ASSERT_NE(photo.surface, nullptr);
    EXPECT_EQ(photo.surface->format->format, Texture::PixelFormat());
    EXPECT_FALSE(photo.seesThrough);
    ASSERT_EQ(photo.surface->w, W);
    ASSERT_EQ(photo.surface->h, H);
    // Holds the largest difference in a colour channel over all 96000 pixels, so one check after
    // the loop replaces hundreds of thousands inside it.
    int worst = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Uint8 r, g, b, a, rr, rg, rb;
            Uint32 px = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(photo.surface->pixels) + y * photo.surface->pitch + x * 4);
            SDL_GetRGBA(px, photo.surface->format, &r, &g, &b, &a);
            auto* q = static_cast<Uint8*>(ref->pixels) + y * ref->pitch + x * 3;
            // SDL_GetRGB wants a pixel value, not bytes, so the three bytes are joined with the
            // first one lowest, as a little-endian machine would read them. This relies on the
            // reference having 3 bytes a pixel.
            SDL_GetRGB(q[0] | q[1] << 8 | q[2] << 16, ref->format, &rr, &rg, &rb);
            ASSERT_EQ(a, 255) << x << "," << y;
            worst = std::max({worst, std::abs(r - rr), std::abs(g - rg), std::abs(b - rb)});
        }
    EXPECT_LE(worst, 2);  // the same decoder underneath: at most rounding apart
    SDL_FreeSurface(ref);
    // Decode hands its surface over to the caller, who has to free it.
    SDL_FreeSurface(photo.surface);

    Texture::Decoded g = Texture::Decode((root / "Pics" / "Gray.jpg").string());
    ASSERT_NE(g.surface, nullptr);
    Uint8 r, gg, b, a;
    SDL_GetRGBA(*static_cast<Uint32*>(g.surface->pixels), g.surface->format, &r, &gg, &b, &a);
    EXPECT_NEAR(r, 128, 2);
    // Equal input channels must stay exactly equal, even though their level may move by up to 2 in
    // compression.
    EXPECT_EQ(r, gg);
    EXPECT_EQ(a, 255);
    SDL_FreeSurface(g.surface);

    EXPECT_EQ(Texture::Decode((root / "Pics" / "Cut.jpg").string()).surface, nullptr);
    // Starts after the direct Decode call above, so only what LoadTexture says about the broken
    // file is counted.
    ScopedLogCapture log;
    EXPECT_FALSE(Resources::LoadTexture("Pics/Cut"));
    EXPECT_EQ(log.sink().lines.size(), 1u);  // said once, by the ordinary decoder
    auto png = Resources::LoadTexture("Pics/Cat");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 64);
}

// Software drawing holds opaque JPEGs at 3 bytes a pixel: the same colours as the 4-byte decode,
// uploaded in the frame's format (a copy onto the frame converts nothing) with the same pixels,
// and read alike where one colour fills a part. Pictures with alpha stay as they are.
TEST_F(EngineResourcesTest, PackedJpegsHoldThreeBytesAPixelAndUploadAsTheFrameFormat) {
    const int W = 37, H = 23;  // odd: packed rows start off 4-byte boundaries
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, W, H, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            auto* p = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
            p[0] = static_cast<Uint8>(x * 7), p[1] = static_cast<Uint8>(y * 11), p[2] = static_cast<Uint8>(x * y);
        }
    // JPEG compresses in blocks of up to 16 pixels a side. With the edge at column 24, the first
    // block holds a single colour and decodes to a single colour, which the block test below
    // needs.
    SDL_Rect flat{0, 0, 24, H};  // one colour, well past the blocks tested
    SDL_FillRect(rgb, &flat, SDL_MapRGB(rgb->format, 40, 160, 90));
    const std::string file = (root / "Pics" / "Photo.jpg").string();
    ASSERT_EQ(IMG_SaveJPG(rgb, file.c_str(), 95), 0);
    SDL_FreeSurface(rgb);

    auto original = Texture::LoadFile(file);
    // The switch is static and affects later loads, so the same file is loaded once before it and
    // once after, giving a 4-byte and a 3-byte copy to compare. It is turned off again before the
    // first ASSERT, because a failing ASSERT leaves the test at once and would leave it on for
    // others.
    Texture::PackOpaquePictures(true);
    auto packed = Texture::LoadFile(file);
    auto png = Texture::LoadFile((root / "Pics" / "Cat.png").string());
    Texture::PackOpaquePictures(false);
    ASSERT_TRUE(original && packed && png);
    const SDL_Surface* o = original->decodedPixels();
    const SDL_Surface* p = packed->decodedPixels();
    ASSERT_EQ(p->format->format, Texture::PackedFormat());
    // 111 bytes for 37 pixels: the rows carry no padding.
    EXPECT_EQ(p->pitch, 3 * W);
    EXPECT_FALSE(packed->hasAlpha());
    // The PNG was loaded while packing was on and still has the frame's format.
    EXPECT_EQ(png->decodedPixels()->format->format, Texture::PixelFormat());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The pitch is in bytes and the index in 32-bit pixels, hence the division by 4.
            const Uint32 v = static_cast<const Uint32*>(o->pixels)[y * (o->pitch / 4) + x];
            const Uint8* b = static_cast<const Uint8*>(p->pixels) + y * p->pitch + 3 * x;
            // Rebuilds the 4-byte pixel from the packed one, with the first byte lowest and full
            // alpha on top: bytes 1, 2, 3 give 0xFF030201. The match is exact, with no rounding
            // allowed.
            ASSERT_EQ(0xFF000000u | b[2] << 16 | b[1] << 8 | b[0], v) << x << "," << y;
        }
    // Lies wholly inside the flat part, which is 24 columns wide.
    const Rect block{0, 0, 8, 16};
    const auto one = packed->OneColourIn(block), expected = original->OneColourIn(block);
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(*one, *expected);
    // The whole picture also takes in the varied columns from 24 on, so there is no single colour
    // to report.
    EXPECT_FALSE(packed->OneColourIn({0, 0, W, H}).has_value());

    // Both uploaded and drawn onto a frame: the same bytes, from a texture in the frame's format.
    auto drawn = [&](Texture& t) {
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, Texture::PixelFormat());
        // The software renderer draws into the frame's own pixels, so the frame has to outlive it.
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
        SDL_Texture* uploaded = t.ForRenderer(r);
        std::vector<Uint8> pixels;
        Uint32 format = 0;
        // Starts at a value the check below rejects, as format starts at 0, so a failed upload or
        // query cannot pass by accident.
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        if (uploaded) {
            SDL_QueryTexture(uploaded, &format, nullptr, nullptr, nullptr);
            SDL_GetTextureBlendMode(uploaded, &blend);
            // With no rectangles given, the whole texture fills the whole frame. Both are W x H,
            // so nothing is scaled and the bytes can be compared exactly.
            SDL_RenderCopy(r, uploaded, nullptr, nullptr);
            // SDL may queue draw calls. Without the flush the frame could be read before anything
            // is drawn on it.
            SDL_RenderFlush(r);
            const auto* px = static_cast<const Uint8*>(frame->pixels);
            // Copied out, because the frame is freed before the lambda returns.
            pixels.assign(px, px + static_cast<size_t>(frame->pitch) * H);
        }
        // SDL_DestroyRenderer destroys the renderer's textures as well, so Texture has to let go
        // of this renderer first. The frame goes last.
        Texture::ForgetRenderer(r);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(frame);
        EXPECT_EQ(format, Texture::PixelFormat());
        EXPECT_EQ(blend, SDL_BLENDMODE_NONE);
        return pixels;
    };
    const std::vector<Uint8> fromOriginal = drawn(*original), fromPacked = drawn(*packed);
    // If both uploads failed, two empty vectors would compare equal below.
    ASSERT_FALSE(fromPacked.empty());
    EXPECT_TRUE(fromPacked == fromOriginal);
}

TEST_F(EngineResourcesTest, KeptFoldersHoldTheirSmallPicturesAcrossScenes) {
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_RGBA32);  // 4 MB decoded
    fs::create_directories(root / "UI");
    ASSERT_EQ(IMG_SavePNG(big, (root / "UI" / "Backdrop.png").string().c_str()), 0);
    SDL_FreeSurface(big);
    fs::copy_file(root / "Pics" / "Cat.png", root / "UI" / "Icon.png");
    // The folder name alone does not protect a picture: UI/Icon takes 8 KB decoded and is kept,
    // while UI/Backdrop in the same folder is too large.
    Resources::KeepAcrossScenes("UI");
    // Each load returns a temporary shared_ptr that dies at the end of its statement. A weak_ptr
    // can then watch the texture without keeping it alive.
    std::weak_ptr<Texture> icon = Resources::LoadTexture("UI/Icon");
    std::weak_ptr<Texture> backdrop = Resources::LoadTexture("UI/Backdrop");
    std::weak_ptr<Texture> cat = Resources::LoadTexture("Pics/Cat");
    // Shows that the cache itself holds the picture after the load, so its expiry below is the
    // work of ReleaseUnused.
    ASSERT_FALSE(backdrop.expired());
    Resources::ReleaseUnused();  // nothing but the cache holds any of them
    EXPECT_FALSE(icon.expired());
    EXPECT_TRUE(backdrop.expired());
    // Pics/Cat is as small as the icon but lies outside the kept folder.
    EXPECT_TRUE(cat.expired());
}

TEST_F(EngineResourcesTest, APngCutShortIsRefusedInsteadOfDecodedForever) {
    // A palette picture cut inside its transparency chunk: SDL's PNG reader would read that
    // chunk again and again, printing a checksum warning each time, and never return.
    const unsigned char cut[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                                 0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x03, 0x00, 0x00, 0x00, 0x9e,
                                 0x2f, 0x6e, 0x4c, 0x00, 0x00, 0x00, 0x09, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00,
                                 0xff, 0x00, 0x00, 0x00, 0xff, 0x2d, 0x4a, 0xcd, 0x8a, 0x00, 0x00, 0x00, 0x03, 0x74, 0x52,
                                 0x4e, 0x53, 0xff};
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    WriteFile(root / "Pics" / "Cut.png", std::string(reinterpret_cast<const char*>(cut), sizeof cut));
    EXPECT_TRUE(PictureIsCutShort((root / "Pics" / "Cut.png").string()));
    // The counterpart: a complete picture must not be taken for a cut one.
    EXPECT_FALSE(PictureIsCutShort((root / "Pics" / "Cat.png").string()));
    ScopedLogCapture log;
    // Preload and the load after it both meet the bad file, yet the count below allows one line
    // for the two together.
    Resources::Preload({"Pics/Cut"});
    EXPECT_FALSE(Resources::LoadTexture("Pics/Cut"));
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_NE(log.sink().lines[0].text.find("cut short"), std::string::npos) << log.sink().lines[0].text;
}

TEST_F(EngineResourcesTest, PrefetchedPicturesAreTakenByTheirLoadOrDropped) {
    WriteFile(root / "Pics" / "Broken.png", "not a picture");
    ScopedLogCapture log;
    Resources::Prefetch({"Pics/Cat", "Pics/Cat", "Pics/Broken", "Pics/Missing"});
    // Pics/Cat was asked for twice but counts once, and Pics/Broken counts because its file exists
    // and only decoding can show that it is bad.
    EXPECT_EQ(Resources::prefetchedCount(), 2u);  // the missing one is said at once
    ASSERT_EQ(log.sink().lines.size(), 1u);
    auto cat = Resources::LoadTexture("Pics/Cat");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->width(), 64);
    // The first load used up the prefetched picture, so this one has to come from the cache and
    // give the same pointer.
    EXPECT_EQ(Resources::LoadTexture("Pics/Cat"), cat);
    Resources::Preload({"Pics/Broken"});  // the failed prefetch is said, then tried the ordinary way
    EXPECT_EQ(Resources::prefetchedCount(), 0u);
    ASSERT_GE(log.sink().lines.size(), 2u);
    EXPECT_NE(log.sink().lines[1].text.find("prefetching picture \"Pics/Broken\" failed"), std::string::npos)
        << log.sink().lines[1].text;
    EXPECT_FALSE(Resources::LoadTexture("Pics/Broken"));

    // Not taken by the scene built next: dropped, and later loaded the ordinary way.
    cat.reset();
    // With its last user gone, this drops Pics/Cat from the cache, so the prefetch below starts
    // from a picture that is not loaded.
    Resources::ReleaseUnused();
    Resources::Prefetch({"Pics/Cat"});
    EXPECT_EQ(Resources::prefetchedCount(), 1u);
    // Marks the end of the scene's loading; prefetched pictures that nobody took by then are let
    // go.
    Resources::SceneBuilt();
    EXPECT_EQ(Resources::prefetchedCount(), 0u);
    EXPECT_TRUE(Resources::LoadTexture("Pics/Cat"));
    // A reset while pictures are still decoding waits for them and frees them.
    Resources::Prefetch({"Pics/Cat", "Pics/Other"});
    Resources::Reset();
    EXPECT_EQ(Resources::prefetchedCount(), 0u);
}

TEST_F(EngineResourcesTest, PictureSizesAreReadFromEachFormatsHeader) {
    // The two sides differ, so a reader that swaps width and height fails.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 50, 255));
    ASSERT_EQ(IMG_SavePNG(s, (root / "Pics" / "Small.png").string().c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(s, (root / "Pics" / "Small.jpg").string().c_str(), 80), 0);
    ASSERT_EQ(SDL_SaveBMP(s, (root / "Pics" / "Small.bmp").string().c_str()), 0);
    SDL_FreeSurface(s);
    for (const char* name : {"Small.png", "Small.jpg", "Small.bmp"}) {
        SCOPED_TRACE(name);
        auto size = ReadPictureHeader((root / "Pics" / name).string());
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 37);
        EXPECT_EQ(size->height, 21);
    }
    // Four bytes, half of a PNG signature. A header too short to read and a file that does not
    // exist both give an empty result.
    WriteFile(root / "Pics" / "Short.png", "\x89PNG");
    EXPECT_FALSE(ReadPictureHeader((root / "Pics" / "Short.png").string()));
    EXPECT_FALSE(ReadPictureHeader((root / "Pics" / "Nope.png").string()));
}

// The JPEG reader walks the segments before the frame by their lengths, far past the first bytes.
TEST_F(EngineResourcesTest, JpegSizesAreFoundPastLongSegmentsAndRefusedWhenCut) {
    auto segment = [](unsigned char marker, const std::string& body) {
        // A JPEG segment's length counts its own two bytes but not the marker before it, and is
        // stored high byte first. A body of 60000 gives 60002, written as EA 62. The field has 16
        // bits, so a body may be at most 65533 bytes long.
        size_t n = body.size() + 2;
        return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)} + body;
    };
    const std::string soi = "\xFF\xD8";
    // The height is stored before the width: 01 2C is 300 and 02 58 is 600. The nine zeros fill
    // three bytes for each of the three colour components.
    const std::string frame = segment(0xC0, std::string("\x08\x01\x2C\x02\x58\x03", 6) + std::string(9, '\0'));  // 600 x 300
    const std::string exif = segment(0xE1, std::string(60000, 'x'));
    struct Case {
        const char* name;
        std::string bytes;
        // Whether a size is expected; when it is, it must be 600 x 300.
        bool found;
    };
    // The second case puts an extra FF before a marker, which JPEG allows as filling. The third
    // claims 65520 bytes where about 100 follow. The fourth keeps seven bytes of the frame, FF C0
    // 00 11 08 01 2C, so the height is there but the width is not, and half a size must not be
    // returned.
    const Case cases[] = {
        {"frame first", soi + frame, true},
        {"after a 60 KB segment and fill bytes", soi + exif + "\xFF" + segment(0xDB, std::string(64, '\1')) + frame, true},
        {"a length past the end", soi + "\xFF\xE1\xFF\xF0" + std::string(100, 'x'), false},
        {"cut inside the frame", soi + frame.substr(0, 7), false},
        {"no marker where a segment starts", soi + "junk" + frame, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, since opening the stream truncates it.
        WriteFile(root / "Pics" / "Made.jpg", c.bytes);
        auto size = ReadPictureHeader((root / "Pics" / "Made.jpg").string());
        ASSERT_EQ(size.has_value(), c.found);
        if (c.found) {
            EXPECT_EQ(size->width, 600);
            EXPECT_EQ(size->height, 300);
        }
    }
}

TEST_F(EngineResourcesTest, APictureOutsideTheContentIsRefusedNotMissing) {
    ScopedLogCapture log;
    // The path leaves the root and comes straight back to a picture that exists. It is still
    // refused, and the message has to say so rather than call the file missing.
    EXPECT_FALSE(Resources::LoadTexture("../root/Pics/Cat"));
    ASSERT_EQ(log.sink().lines.size(), 1u);
    EXPECT_NE(log.sink().lines[0].text.find("refused"), std::string::npos) << log.sink().lines[0].text;
}

TEST_F(EngineResourcesTest, SpriteNumbersMustBeFiniteAndSane) {
    ScopedLogCapture log;
    // These values are valid JSON and fit a double, but a float ends near 3.4e38, so they would
    // turn into infinity when narrowed. Each of the four fields holds one such number.
    auto ref = nlohmann::json::parse(R"({"texture": "Pics/Cat", "pixelsPerUnit": 1e300, "pivot": [1e300, 0.5],
                                         "border": [1, 2, -1e39, 4], "rect": [0, 0, 1e300, 8]})");
    auto sprite = Resources::LoadSpriteRef(ref, "odd");
    ASSERT_TRUE(sprite);
    // A bad number falls back to its field's default and the sprite still loads: density 100,
    // pivot 0.5, border 0 and the full picture width of 64. Each replacement costs one log line,
    // four in all.
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_EQ(sprite->borderRight, 0);
    EXPECT_EQ(sprite->rect.width, 64);
    EXPECT_EQ(log.sink().lines.size(), 4u);
}

TEST_F(EngineResourcesTest, SpriteReferences) {
    using nlohmann::json;
    struct Case {
        const char* name;
        json ref;
        Rect rect;
        Vec2 pivot;
        float ppu;
        // Whether the reference should be complained about. The sprite loads either way.
        bool logs;
    };
    // A rect that does not fit is replaced by the whole 64 x 32 picture, not clipped: 60 + 10
    // passes 64, and 30 + 10 passes 32. The same happens to an empty rect, one with three entries
    // and one holding text.
    const Case cases[] = {
        {"plain path", "Pics/Cat", {0, 0, 64, 32}, {0.5f, 0.5f}, 100, false},
        {"rect, pivot and density", {{"texture", "Pics/Cat"}, {"rect", {8, 4, 16, 20}}, {"pivot", {0, 1}},
                                     {"pixelsPerUnit", 50}},
         {8, 4, 16, 20}, {0, 1}, 50, false},
        {"rect past the right edge", {{"texture", "Pics/Cat"}, {"rect", {60, 0, 10, 10}}}, {0, 0, 64, 32},
         {0.5f, 0.5f}, 100, true},
        {"rect past the bottom", {{"texture", "Pics/Cat"}, {"rect", {0, 30, 10, 10}}}, {0, 0, 64, 32}, {0.5f, 0.5f},
         100, true},
        {"negative origin", {{"texture", "Pics/Cat"}, {"rect", {-1, 0, 10, 10}}}, {0, 0, 64, 32}, {0.5f, 0.5f}, 100,
         true},
        {"empty rect", {{"texture", "Pics/Cat"}, {"rect", {0, 0, 0, 10}}}, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, true},
        {"three numbers", {{"texture", "Pics/Cat"}, {"rect", {0, 0, 10}}}, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, true},
        {"not numbers", {{"texture", "Pics/Cat"}, {"rect", {"a", 0, 10, 10}}}, {0, 0, 64, 32}, {0.5f, 0.5f}, 100,
         true},
        {"bad density", {{"texture", "Pics/Cat"}, {"pixelsPerUnit", -5}}, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture log;
        auto s = Resources::LoadSpriteRef(c.ref, "test");
        ASSERT_TRUE(s);
        EXPECT_EQ(s->rect.x, c.rect.x);
        EXPECT_EQ(s->rect.y, c.rect.y);
        EXPECT_EQ(s->rect.width, c.rect.width);
        EXPECT_EQ(s->rect.height, c.rect.height);
        EXPECT_EQ(s->pivot, c.pivot);
        EXPECT_EQ(s->pixelsPerUnit, c.ppu);
        EXPECT_EQ(!log.sink().lines.empty(), c.logs);
        // The second argument of LoadSpriteRef names the place the reference came from, and every
        // complaint has to carry it so that it can be traced.
        for (auto& l : log.sink().lines) EXPECT_NE(l.text.find("test"), std::string::npos) << l.text;
    }
    // Without a usable texture there is nothing to fall back on: a bare number, an object with no
    // texture and a picture that does not exist give no sprite, and each is logged.
    for (const json& bad : {json(42), json{{"rect", {0, 0, 1, 1}}}, json{{"texture", "Pics/Dog"}}}) {
        ScopedLogCapture log;
        EXPECT_FALSE(Resources::LoadSpriteRef(bad, "test")) << bad.dump();
        EXPECT_FALSE(log.sink().lines.empty()) << bad.dump();
    }
}

// ---- log ----

std::vector<nlohmann::json> ReadJsonLines(const fs::path& p, std::string* raw = nullptr) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // The unparsed text is optional, for checks that parsing would hide, such as escapes and key
    // order.
    if (raw) *raw = ss.str();
    std::vector<nlohmann::json> out;
    std::string line;
    std::istringstream lines(ss.str());
    while (std::getline(lines, line)) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST_F(EngineResourcesTest, JsonLinesSinkWritesOneObjectPerLine) {
    fs::path file = dir / "log.jsonl";
    {
        // The inner block ends the sink's life before the file is read back, so what it wrote has
        // reached the disk.
        auto sink = std::make_shared<JsonLinesSink>(file.string());
        ASSERT_TRUE(sink->IsOpen());
        Log::AddSink(sink);
        Log::Info("启动");
        Time::BeginFrame(0.1f);
        Time::BeginFrame(0.1f);
        // The quotes and the line break have to be escaped in the file. A raw line break would
        // split the object in two, and ReadJsonLines would throw on the first half.
        Log::Error("找不到 \"猫\"\n第二行");
        Log::Info(std::string("bad \xff byte"));  // not UTF-8: still one line, never a throw
        Log::RemoveSink(sink);
        Log::Info("after removal");
    }
    std::string raw;
    auto lines = ReadJsonLines(file, &raw);
    // The fourth message came after RemoveSink and must not appear.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"frame", 0}, {"kind", "log"}, {"text", "启动"}}));
    // Two BeginFrame calls lie between the first line and this one, so the frame goes from 0 to 2.
    EXPECT_EQ(lines[1], (nlohmann::json{{"frame", 2}, {"kind", "error"}, {"text", "找不到 \"猫\"\n第二行"}}));
    EXPECT_EQ(lines[2]["kind"], "log");
    // Chinese is written as it is, not as escapes.
    EXPECT_NE(raw.find("启动"), std::string::npos);
    EXPECT_EQ(raw.find("\\u"), std::string::npos);
    // The keys come in this order, so lines can be read by eye.
    EXPECT_EQ(raw.rfind("{\"frame\":0,\"kind\":\"log\",\"text\":", 0), 0u);
}

TEST_F(EngineResourcesTest, CaptureSinksSeeLinesOnlyWhileInstalled) {
    Log::Info("before");
    std::vector<std::string> texts;
    {
        ScopedLogCapture outer;
        {
            // Sinks stack: the inner capture does not take lines away from the outer one, and
            // removing it leaves the outer one installed.
            ScopedLogCapture inner;
            Log::Info("both");
            EXPECT_TRUE(inner.Contains("both"));
            // The text is there but was logged as information, so a search for errors must not
            // find it.
            EXPECT_FALSE(inner.ContainsError("both"));
        }
        Log::Error("outer only");
        EXPECT_TRUE(outer.ContainsError("outer only"));
        // Copied while the capture still exists, as it is checked after the scope has ended.
        texts = outer.sink().Texts();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"both", "outer only"}));
    // The sink does not create missing folders; it reports through IsOpen that it could not open
    // the file.
    EXPECT_FALSE(JsonLinesSink((dir / "no" / "such" / "dir" / "f").string()).IsOpen());
}

}  // namespace
