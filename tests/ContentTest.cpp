// The shipped levels: every definition loads cleanly, its pictures decode and fit together, its cats can
// be told apart and hit with a finger, the chapters get harder, and every level can be won by tapping
// each cat once.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "tests/CatVisibility.h"
#include "tests/GameFixture.h"

#include "Engine/PictureHeader.h"

#include "Scripts/GameInfo/LevelInfo.h"
#include "Scripts/InGame/Cat.h"
#include "Scripts/InGame/LevelBackground.h"
#include "Scripts/InGame/LevelManager.h"

namespace {

// Four chapters of twelve levels make 48 regular levels, and one challenge level per chapter
// brings the list to 52. Twelve being a multiple of three matters too: it gives four trios per
// chapter, so 4 * 4 = 16 album cats across the game, the range the album check below counts
// through.
constexpr int kChapters = 4;
constexpr int kLevelsPerChapter = 12;

// The phone the level camera is tuned for, and the zoom range set in the level scene.
constexpr float kScreenW = 1080, kScreenH = 2400, kDpi = 480;
// A camera size is half the height of the view in world units. At 12.8 the screen spans 25.6 units
// top to bottom, at the opening size of 10 it spans 20, and at 3 it spans 6, which is 2400 / 6 =
// 400 screen pixels per unit.
constexpr float kMinCameraSize = 3, kMaxCameraSize = 12.8f, kOpeningCameraSize = 10;
// At 480 dots per inch this comes to 7 / 25.4 * 480, about 132 screen pixels, the least width a
// cat's tap area may have.
constexpr float kFingerMm = 7;

// The parameter of the per-level suites. Level 0 is more than a marker here: the challenge
// definition must carry the same 0 as its level number, and it is the key under which the chapter
// checks store that definition.
struct LevelId {
    int chapter = 0;
    int level = 0;  // 0: the chapter's challenge level
    bool challenge() const { return level == 0; }
    std::string path() const {
        return challenge() ? LevelInfo::ChallengeResourcePath(chapter) : LevelInfo::ResourcePath(chapter, level);
    }
    // Becomes part of the test's name, where googletest accepts letters, digits and underscores
    // and requires each name to be unique. The underscore keeps the two numbers apart, so chapter
    // 1 level 12 reads Level1_12.
    std::string name() const {
        return challenge() ? "Challenge" + std::to_string(chapter)
                           : "Level" + std::to_string(chapter) + "_" + std::to_string(level);
    }
};

std::vector<LevelId> RegularLevels() {
    std::vector<LevelId> v;
    for (int c = 1; c <= kChapters; ++c)
        for (int l = 1; l <= kLevelsPerChapter; ++l) v.push_back({c, l});
    return v;
}
std::vector<LevelId> AllLevels() {
    std::vector<LevelId> v = RegularLevels();
    for (int c = 1; c <= kChapters; ++c) v.push_back({c, 0});
    return v;
}
std::string LevelName(const ::testing::TestParamInfo<LevelId>& info) { return info.param.name(); }

// Returns an empty string when no error was logged, so callers compare with "" and a failed
// comparison prints the offending lines themselves. Lines of other kinds are left out and do not
// fail a test.
std::string ErrorLines(const eng::CaptureSink& sink) {
    std::string s;
    for (const eng::LogLine& line : sink.lines)
        if (line.kind == eng::LogKind::Error) s += "\n  " + line.text;
    return s;
}

std::string Where(const std::string& path, size_t cat) {
    return path + " cat " + std::to_string(cat);
}

// Takes the larger magnitude of the two axes, so a mirrored cat with a scale of (-0.5, 0.5) still
// has size 0.5, and an unevenly scaled one is judged by its longer stretch.
float ScaleOf(const CatInfo& cat) { return std::max(std::fabs(cat.scale.x), std::fabs(cat.scale.y)); }

// The tap circle the game gives a cat: Cat::TapRadiusFor on the found picture, times its scale.
float TapRadiusOf(const CatInfo& cat) {
    // A missing found picture is passed on as a size of zero rather than dereferenced; the
    // definition test is where its absence is reported.
    eng::Vec2 size = cat.caughtSprite ? cat.caughtSprite->size() : eng::Vec2{0, 0};
    return Cat::TapRadiusFor(size.x, size.y) * ScaleOf(cat);
}

// Checks the pointers before what they point to, so it can be called on a null sprite. The tests
// use it as a guard before they read a sprite's size or texture.
bool Decoded(const std::shared_ptr<eng::Sprite>& s) {
    return s && s->texture && s->texture->width() > 0 && s->texture->height() > 0 && s->rect.width > 0 &&
           s->rect.height > 0;
}

// A button's rectangle covers this screen point.
bool UnderButton(eng::Vec2 screen) {
    // Looks at every graphic hit at the point, not just the topmost, and counts one only if the
    // button component sits on that graphic's own object. A plain panel or label over the cat is
    // therefore not reported.
    for (eng::Graphic* g : eng::EventSystem::RaycastAll(screen))
        if (g->gameObject().GetComponent<eng::Button>()) return true;
    return false;
}

}  // namespace

// ---------- each level's definition and pictures ----------

class ContentLevel : public GameFixture, public ::testing::WithParamInterface<LevelId> {
protected:
    // What one load produced. The errors are kept beside the definition because they are logged
    // during the load itself; a later test that gets the cached entry could no longer capture
    // them.
    struct Loaded {
        std::shared_ptr<const LevelInfo> info;
        std::string errors;  // the error lines logged while loading
    };
    // Each definition is loaded (and its pictures decoded) once for all the checks on it.
    static inline std::map<std::string, Loaded> loaded;
    // The cache is static because googletest builds a new fixture object for each test. Emptying
    // it after the suite drops its references to the definitions and their pictures before other
    // suites run.
    static void TearDownTestSuite() { loaded.clear(); }

    // Loads on the first request for a path and answers from the cache afterwards. A failed load
    // is cached as well, as a null definition with its error lines, so each test on that level
    // fails at its own null check without loading again. The returned reference stays valid while
    // other levels are added, since std::map does not move its elements.
    const Loaded& Load() {
        const std::string path = GetParam().path();
        auto it = loaded.find(path);
        if (it == loaded.end()) {
            // The capture has to be in place before the load starts and must still exist when its
            // lines are copied into the entry.
            eng::ScopedLogCapture capture;
            Loaded l;
            l.info = LevelInfo::Load(path);
            l.errors = ErrorLines(capture.sink());
            it = loaded.emplace(path, std::move(l)).first;
        }
        return it->second;
    }
    std::shared_ptr<const LevelInfo> LoadInfo() { return Load().info; }
};

TEST_P(ContentLevel, DefinitionLoadsWithEveryPicture) {
    const LevelId id = GetParam();
    auto info = LoadInfo();
    ASSERT_NE(info, nullptr) << id.path();
    EXPECT_EQ(Load().errors, "") << id.path();

    EXPECT_EQ(info->chapterNumber, id.chapter) << id.path();
    EXPECT_EQ(info->levelNumber, id.level) << id.path();
    // Zero and negative values other than -1 are rejected; -1 is the one accepted value that is
    // not a positive time.
    EXPECT_TRUE(info->countDown > 0 || info->countDown == -1) << id.path() << ": countDown " << info->countDown;
    EXPECT_TRUE(Decoded(info->levelBackgroundImage)) << id.path() << ": background";
    EXPECT_TRUE(Decoded(info->LoadSuccessImage())) << id.path() << ": success picture";
    // An empty list has to stop here: the loops over cats in the other tests would run zero times
    // and pass without checking anything.
    ASSERT_FALSE(info->requiredCatInfos.empty()) << id.path();
    for (size_t i = 0; i < info->requiredCatInfos.size(); ++i) {
        const CatInfo& cat = info->requiredCatInfos[i];
        EXPECT_TRUE(Decoded(cat.uncaughtSprite)) << Where(id.path(), i) << ": hidden picture";
        EXPECT_TRUE(Decoded(cat.caughtSprite)) << Where(id.path(), i) << ": found picture";
        // Sizes are compared only when both looks decoded. Otherwise the two checks above have
        // already failed, and reading a null sprite's rectangle would crash the whole run.
        if (Decoded(cat.uncaughtSprite) && Decoded(cat.caughtSprite)) {
            // The found look replaces the hidden one in place.
            EXPECT_EQ(cat.uncaughtSprite->rect.width, cat.caughtSprite->rect.width) << Where(id.path(), i);
            EXPECT_EQ(cat.uncaughtSprite->rect.height, cat.caughtSprite->rect.height) << Where(id.path(), i);
        }
        EXPECT_GT(ScaleOf(cat), 0) << Where(id.path(), i);
    }
}

TEST_P(ContentLevel, BackgroundFillsTheWidestView) {
    auto info = LoadInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Decoded(info->levelBackgroundImage));
    eng::Vec2 bg = info->levelBackgroundImage->size();
    // With the widest camera size the view is 2 * 12.8 = 25.6 units tall and 25.6 * 1080 / 2400 =
    // 11.52 units wide. The height may match exactly, with a thousandth of a unit left for float
    // rounding, while the width must be strictly larger than the view.
    const float viewH = 2 * kMaxCameraSize, viewW = viewH * kScreenW / kScreenH;
    EXPECT_GT(bg.x, viewW) << GetParam().path() << ": background " << bg.x << " units wide";
    EXPECT_GE(bg.y, viewH - 1e-3f) << GetParam().path() << ": background " << bg.y << " units tall";
}

TEST_P(ContentLevel, CatsLieInsideTheBackground) {
    auto info = LoadInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Decoded(info->levelBackgroundImage));
    // The background's object sits at the origin; its pivot places the picture around it.
    const eng::Bounds b = info->levelBackgroundImage->localBounds();
    const eng::Vec3 lo = b.min(), hi = b.max();
    for (size_t i = 0; i < info->requiredCatInfos.size(); ++i) {
        const CatInfo& cat = info->requiredCatInfos[i];
        // A cat without a usable picture has no extent to test and is already reported by the
        // definition test, so the remaining cats are still checked.
        if (!Decoded(cat.caughtSprite)) continue;
        // Half the scaled picture on each side of the cat's position, using the larger scale for
        // both axes. A picture of 2 x 1 units at scale 0.5 gives (0.5, 0.25), so a cat at x = 3
        // must have background from 2.5 to 3.5.
        eng::Vec2 half = cat.caughtSprite->size() * (0.5f * ScaleOf(cat));
        const eng::Vec3 p = cat.position;
        EXPECT_TRUE(p.x - half.x >= lo.x && p.x + half.x <= hi.x && p.y - half.y >= lo.y && p.y + half.y <= hi.y)
            << Where(GetParam().path(), i) << " at (" << p.x << ", " << p.y << "), half size (" << half.x << ", "
            << half.y << ") leaves the background (" << lo.x << ".." << hi.x << ", " << lo.y << ".." << hi.y << ")";
    }
}

TEST_P(ContentLevel, TapAreasAreApartAndFingerSized) {
    auto info = LoadInfo();
    ASSERT_NE(info, nullptr);
    const auto& cats = info->requiredCatInfos;
    // At the closest zoom the screen shows 2 * kMinCameraSize units top to bottom; a picture with
    // fine tiles stops where its finest pixels take 1.5 screen pixels.
    const auto& bg = info->levelBackgroundImage;
    // Without fine tiles this is 2400 / 6 = 400 pixels per unit, and the finger's 132 pixels need
    // a tap circle about 0.33 units across. With tiles at 200 pixels per unit the zoom stops at
    // 1.5 * 200 = 300, so the same finger needs about 0.44 units. The smaller figure is taken
    // because it is the closest view a player can reach.
    const float screenPixelsPerUnit =
        bg && bg->fine ? std::min(kScreenH / (2 * kMinCameraSize), 1.5f * bg->finestPixelsPerUnit()) : kScreenH / (2 * kMinCameraSize);
    const float fingerPixels = kFingerMm / 25.4f * kDpi;
    for (size_t i = 0; i < cats.size(); ++i) {
        const float r = TapRadiusOf(cats[i]);
        EXPECT_GE(2 * r * screenPixelsPerUnit, fingerPixels)
            << Where(GetParam().path(), i) << ": tap area " << 2 * r << " units across";
        // Starting at i + 1 compares each pair once and never a cat with itself.
        for (size_t j = i + 1; j < cats.size(); ++j) {
            // Distance is measured in the picture plane, ignoring depth, because a tap has no
            // depth. Circles that just touch pass; a shared area would let one tap fall within two
            // cats.
            const float d = (cats[i].position.xy() - cats[j].position.xy()).Length();
            const float rj = TapRadiusOf(cats[j]);
            EXPECT_GE(d, r + rj) << GetParam().path() << ": the tap areas of cats " << i << " and " << j
                                 << " overlap (" << d << " apart, radii " << r << " and " << rj << ")";
        }
    }
}

// Fine tiles, where a background has them: the description fits the picture and every tile's
// file holds its part's size (their pixels are decoded in play, on demand).
TEST_P(ContentLevel, FineTilesFitTheBackground) {
    auto info = LoadInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Decoded(info->levelBackgroundImage));
    const auto& bg = *info->levelBackgroundImage;
    const std::string picture = bg.texture->sourcePath();
    // The tile folder is named after the picture: the path is cut at its last dot and "Tiles" is
    // added, so a/b.jpg leads to a/bTiles. Its presence on disk decides whether the level is
    // tested, so a folder whose description failed to load is a failure here and not a skip.
    const std::filesystem::path folder = picture.substr(0, picture.rfind('.')) + "Tiles";
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fine tiles";
    ASSERT_NE(bg.fine, nullptr) << folder;  // its error line is in DefinitionLoadsWithEveryPicture
    EXPECT_FLOAT_EQ(bg.finestPixelsPerUnit(), 200) << folder;
    const int size = bg.fine->tileSize(), w = bg.fine->width(), h = bg.fine->height();
    for (int r = 0; r < bg.fine->rows(); ++r)
        for (int c = 0; c < bg.fine->columns(); ++c) {
            const auto file = folder / ("c" + std::to_string(c) + "r" + std::to_string(r) + ".jpg");
            // Reads just the picture's size from its header, which keeps the check cheap over many
            // tiles. A missing or unreadable file stops the test, because the size checks below
            // dereference the result.
            auto header = eng::ReadPictureHeader(file.string());
            ASSERT_TRUE(header.has_value()) << file;
            // Tiles are full size except in the last column and row, which hold what is left over.
            // With tiles of 512 and a picture 1200 wide, columns 0 and 1 are 512 wide and column 2
            // is 1200 - 1024 = 176.
            EXPECT_EQ(header->width, std::min(size, w - c * size)) << file;
            EXPECT_EQ(header->height, std::min(size, h - r * size)) << file;
        }
}

// Cats are stored at the finest resolution of the level's picture, so at the closest zoom they are as
// sharp as the scene around them.
TEST_P(ContentLevel, CatsAreAsFineAsTheBackground) {
    auto info = LoadInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Decoded(info->levelBackgroundImage));
    const float finest = info->levelBackgroundImage->finestPixelsPerUnit();
    for (size_t i = 0; i < info->requiredCatInfos.size(); ++i)
        for (const auto& look : {info->requiredCatInfos[i].uncaughtSprite, info->requiredCatInfos[i].caughtSprite})
            if (look) {
                // Both looks are held to the same density, so a cat does not turn sharper or
                // coarser at the moment it is found. A missing look is passed over, as the
                // definition test reports it.
                EXPECT_FLOAT_EQ(look->pixelsPerUnit, finest) << Where(GetParam().path(), i);
            }
}

// A picture file decoded to RGBA32 for reading pixel by pixel; `reduce` > 1 brings it down that many
// times (a cat stored finer than the background, to the background's pixels).
struct Rgba {
    // Owned by this object and freed with it. It is null when decoding, converting or reducing
    // failed, so users assert on it before reading pixels.
    SDL_Surface* s = nullptr;
    // Reads the sprite's whole source file, not just its rectangle. The conversion is needed
    // because a decoded JPEG or PNG can have another pixel layout, while the measuring code steps
    // through four bytes per pixel in R, G, B, A order.
    explicit Rgba(const eng::Sprite& sprite, int reduce = 1) {
        if (SDL_Surface* raw = IMG_Load(sprite.texture->sourcePath().c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
        if (s && reduce > 1) {
            // The reduced picture is a new surface, so the full-size one is freed here before its
            // pointer is replaced; otherwise it would leak. A null result carries through to s and
            // is caught by the caller.
            SDL_Surface* reduced = content_check::DownscaleCat(s, reduce);
            SDL_FreeSurface(s);
            s = reduced;
        }
    }
    // SDL_FreeSurface accepts null, so a failed load needs no special case.
    ~Rgba() { SDL_FreeSurface(s); }
    // A copy would hold the same surface pointer and free it a second time.
    Rgba(const Rgba&) = delete;
    Rgba& operator=(const Rgba&) = delete;
};

// Every cat shows enough of itself, in the scene's own light, for a careful player to find it, measured
// at the background's own resolution (a cat stored finer is brought down to it first).
TEST_P(ContentLevel, EveryCatIsFairlyVisible) {
    auto info = LoadInfo();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(Decoded(info->levelBackgroundImage));
    Rgba bg(*info->levelBackgroundImage);
    ASSERT_NE(bg.s, nullptr) << GetParam().path();
    const float ppu = info->levelBackgroundImage->pixelsPerUnit;
    std::ostringstream figures;
    for (size_t i = 0; i < info->requiredCatInfos.size(); ++i) {
        const CatInfo& cat = info->requiredCatInfos[i];
        ASSERT_TRUE(Decoded(cat.uncaughtSprite) && Decoded(cat.caughtSprite));
        const float finer = cat.uncaughtSprite->pixelsPerUnit / ppu;
        // The reduction works on whole blocks, so the ratio must be a whole number. A cat at 200
        // pixels per unit on a background at 100 gives 2. A ratio of 1.5 rounds to 2 but is 0.5
        // away and fails, and a cat coarser than half the background's density rounds to 0 and
        // fails as well.
        const int reduce = int(std::lround(finer));
        ASSERT_TRUE(reduce >= 1 && std::abs(finer - reduce) < 1e-3f &&
                    cat.caughtSprite->pixelsPerUnit == cat.uncaughtSprite->pixelsPerUnit)
            << Where(GetParam().path(), i) << ": its looks at " << cat.uncaughtSprite->pixelsPerUnit << " and "
            << cat.caughtSprite->pixelsPerUnit << " px per unit, not the same whole multiple of the background's " << ppu;
        Rgba hidden(*cat.uncaughtSprite, reduce), found(*cat.caughtSprite, reduce);
        ASSERT_TRUE(hidden.s && found.s) << Where(GetParam().path(), i);
        // Turns a centre in world units into a top-left corner in background pixels, with both
        // pictures centred on their positions. For a background 1000 pixels wide at 100 per unit,
        // a cat 80 wide at x = 2 starts at 500 + 200 - 40 = 660.
        const int left = int(std::lround(bg.s->w / 2.0f + cat.position.x * ppu - hidden.s->w / 2.0f));
        // The position is subtracted here because world y grows upwards and picture rows grow
        // downwards. With a background 1000 tall, a cat 60 tall at y = 3 starts at row 500 - 300 -
        // 30 = 170.
        const int top = int(std::lround(bg.s->h / 2.0f - cat.position.y * ppu - hidden.s->h / 2.0f));
        const content_check::CatVisibility v = content_check::MeasureCat(bg.s, hidden.s, found.s, left, top);
        // The figures are collected for passing cats too and printed once per level, which shows
        // how close a cat is to the limits before it ever fails. Percentages are cut to whole
        // numbers, so the verdict comes from the exact values, not from this text.
        figures << "\n  cat " << i << ": area " << int(v.area * 100) << "%, outline " << int(v.outline * 100)
                << "%, contrast " << int(v.contrast);
        EXPECT_TRUE(v.fair()) << Where(GetParam().path(), i) << " is too well hidden: area " << v.area << ", outline "
                              << v.outline << ", contrast " << v.contrast;
    }
    std::printf("%s%s\n", GetParam().path().c_str(), figures.str().c_str());
}

namespace {
// `s` (RGBA32) with every pixel made a 2x2 block: the same picture stored at twice the resolution.
SDL_Surface* Doubled(const SDL_Surface* s) {
    // The new surface belongs to the caller. Integer division below sends rows 0 and 1 of the
    // result to row 0 of the source, rows 2 and 3 to row 1, and likewise for columns.
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, s->w * 2, s->h * 2, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < d->h; ++y)
        for (int x = 0; x < d->w; ++x)
            std::memcpy(static_cast<uint8_t*>(d->pixels) + y * d->pitch + x * 4,
                        static_cast<const uint8_t*>(s->pixels) + (y / 2) * s->pitch + (x / 2) * 4, 4);
    return d;
}
}  // namespace

// The visibility rule on a small made-up level: a 20x20 cat at (10, 10) on a 40x40 patterned background,
// its top `coveredRows` rows a copy of the background (a prop in front), the rest drawn `shade` lighter.
TEST(ContentVisibilityRule, FailsCatsCoveredOrMergedIntoTheScene) {
    // Each failing case breaks a chosen limit. Half covered leaves area 10 / 20 = 0.5 and 42 of
    // the 76 edge pixels, about 0.55, so it passes. With 17 rows covered the area is 0.15 and the
    // outline 28 / 76, about 0.37, both short of 0.40. A shade of 10 is under the seen difference
    // of 14, so nothing counts as seen, while a shade of 20 shows every pixel but has a contrast
    // of 20, under 24.
    struct Case {
        const char* what;
        int coveredRows;
        int shade;
        bool fair;
    } cases[] = {
        {"in plain view", 0, 80, true},
        {"half behind a prop", 10, 80, true},
        {"covered whole by a prop", 20, 80, false},
        {"all but a strip behind a prop", 17, 80, false},
        {"the colour of its surroundings", 0, 10, false},
        {"dark on dark, barely apart", 0, 20, false},
    };
    auto surface = [](int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32); };
    auto px = [](SDL_Surface* s, int x, int y) { return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4; };
    SDL_Surface* bg = surface(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = px(bg, x, y);
            // Gradients in red and green plus a checker of 4-pixel squares in blue, so that a
            // copied row matches the background only at its own place. The largest red is 60 + 3 *
            // 39 = 177, so no channel wraps. Under the cat it reaches 147, and adding the
            // strongest shade of 80 stays below 255, which keeps each visible pixel's difference
            // equal to the shade.
            p[0] = uint8_t(60 + 3 * x), p[1] = uint8_t(50 + 2 * y), p[2] = uint8_t(((x / 4 + y / 4) % 2) ? 70 : 90), p[3] = 255;
        }
    for (const Case& c : cases) {
        SDL_Surface* hidden = surface(20, 20);
        SDL_Surface* found = surface(20, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // The offset of 10 must match the corner handed to MeasureCat below; with another
                // one the copied rows would no longer equal the background under them and would
                // count as seen.
                const uint8_t* b = px(bg, 10 + x, 10 + y);
                uint8_t* h = px(hidden, x, y);
                for (int k = 0; k < 3; ++k) h[k] = y < c.coveredRows ? b[k] : uint8_t(std::min(255, b[k] + c.shade));
                // Full opacity makes the blend return the hidden colour unchanged, so the expected
                // figures are exact.
                h[3] = 255;
                // MeasureCat reads just the alpha of the found look, so solid white is enough to
                // make the whole 20x20 square the cat's shape.
                std::fill_n(px(found, x, y), 4, uint8_t(255));
            }
        const content_check::CatVisibility v = content_check::MeasureCat(bg, hidden, found, 10, 10);
        EXPECT_EQ(v.fair(), c.fair) << c.what << ": area " << v.area << ", outline " << v.outline << ", contrast "
                                    << v.contrast;
        // The same cat stored at twice the resolution is brought down to the same pixels and figures.
        SDL_Surface* fineHidden = Doubled(hidden);
        SDL_Surface* fineFound = Doubled(found);
        SDL_Surface* backHidden = content_check::DownscaleCat(fineHidden, 2);
        SDL_Surface* backFound = content_check::DownscaleCat(fineFound, 2);
        const content_check::CatVisibility fine = content_check::MeasureCat(bg, backHidden, backFound, 10, 10);
        // Exact comparison of floats holds here because each 2x2 block has four equal opaque
        // pixels, whose weighted average is the same colour again with alpha 255. The measured
        // pixels, and hence every sum, are identical.
        EXPECT_TRUE(fine.area == v.area && fine.outline == v.outline && fine.contrast == v.contrast)
            << c.what << " at twice the resolution: area " << fine.area << ", outline " << fine.outline << ", contrast "
            << fine.contrast;
        // The checks inside this loop are all non-fatal, so a failing case still reaches this line
        // and frees its six surfaces before the next one.
        for (SDL_Surface* s : {hidden, found, fineHidden, fineFound, backHidden, backFound}) SDL_FreeSurface(s);
    }
    SDL_FreeSurface(bg);
}

// A finer cat's block of pixels becomes one pixel: colours weighted by their alpha, alpha averaged.
TEST(ContentVisibilityRule, AFinerCatsPixelsAverageByTheirAlpha) {
    SDL_Surface* fine = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    // Filling writes the pixels directly without blending, so three of the four stay fully
    // transparent black once the single solid pixel is set.
    SDL_FillRect(fine, nullptr, SDL_MapRGBA(fine->format, 0, 0, 0, 0));
    SDL_Rect one{0, 0, 1, 1};
    SDL_FillRect(fine, &one, SDL_MapRGBA(fine->format, 200, 100, 50, 255));
    SDL_Surface* coarse = content_check::DownscaleCat(fine, 2);
    ASSERT_NE(coarse, nullptr);
    ASSERT_EQ(coarse->w, 1);
    const uint8_t* p = static_cast<const uint8_t*>(coarse->pixels);
    // The weighted sum is 200 * 255 over a total alpha of 255, which gives back 200. A plain
    // average over four pixels would give 50 and put a dark rim around every reduced cat.
    EXPECT_EQ(int(p[0]), 200);
    EXPECT_EQ(int(p[1]), 100);
    EXPECT_EQ(int(p[2]), 50);
    // 255 spread over four pixels is 63.75, which rounds to 64: (255 + 2) / 4 in whole numbers.
    EXPECT_EQ(int(p[3]), 64);
    SDL_FreeSurface(coarse);
    SDL_FreeSurface(fine);
}

INSTANTIATE_TEST_SUITE_P(Content, ContentLevel, ::testing::ValuesIn(AllLevels()), LevelName);

// ---------- across the levels of a chapter ----------

class ContentChapters : public GameFixture {
protected:
    // The definitions read as JSON only: no pictures are decoded.
    std::map<std::pair<int, int>, nlohmann::json> docs;
    // The base set-up runs first, before any resource is read. A fatal failure here makes
    // googletest skip the test body, so the tests can index docs for any level and find an object
    // there.
    void SetUp() override {
        GameFixture::SetUp();
        for (const LevelId& id : AllLevels()) {
            auto doc = eng::Resources::LoadJson(id.path());
            ASSERT_TRUE(doc && doc->is_object()) << id.path();
            docs[{id.chapter, id.level}] = *doc;
        }
    }
    // A missing list, or one that is not an array, counts as zero cats instead of throwing, and
    // then shows up as a drop against the level before.
    static int CatCount(const nlohmann::json& d) {
        return d.contains("requiredCatInfos") && d["requiredCatInfos"].is_array()
                   ? static_cast<int>(d["requiredCatInfos"].size())
                   : 0;
    }
};

TEST_F(ContentChapters, EveryThirdLevelUnlocksOneAlbumCat) {
    std::multiset<int> ids;
    for (const LevelId& id : AllLevels()) {
        const nlohmann::json& d = docs[{id.chapter, id.level}];
        const int album = d.value("catCollectionID", 0);
        // Levels 3, 6, 9 and 12 of each chapter unlock a cat. The other regular levels and the
        // challenge levels must have no ID, zero or a negative one.
        if (!id.challenge() && id.level % 3 == 0) {
            EXPECT_GE(album, 1) << id.path();
            EXPECT_LE(album, 16) << id.path();
            EXPECT_FALSE(d.value("catCollectionName", std::string()).empty()) << id.path();
            ids.insert(album);
        } else {
            EXPECT_LE(album, 0) << id.path() << " unlocks album cat " << album;
        }
        // Each level's album-piece line names the cat of its trio, the one its third level unlocks.
        if (!id.challenge()) {
            // Whole-number division finds the last level of the trio: level 4 gives 3 / 3 * 3 + 3
            // = 6, level 6 gives 5 / 3 * 3 + 3 = 6, and level 7 gives 9. A third level is compared
            // with itself.
            const nlohmann::json& third = docs[{id.chapter, (id.level - 1) / 3 * 3 + 3}];
            EXPECT_EQ(d.value("catCollectionName", std::string()), third.value("catCollectionName", std::string()))
                << id.path();
        }
    }
    // The IDs are kept in a multiset so that a cat unlocked twice counts 2 and fails; a plain set
    // would hide the repeat.
    for (int want = 1; want <= 16; ++want) EXPECT_EQ(ids.count(want), 1u) << "album cat " << want;
}

TEST_F(ContentChapters, CatCountNeverFallsWithinAChapter) {
    for (int c = 1; c <= kChapters; ++c) {
        for (int l = 2; l <= kLevelsPerChapter; ++l)
            EXPECT_GE(CatCount(docs[{c, l}]), CatCount(docs[{c, l - 1}]))
                << "level " << c << "-" << l << " has fewer cats than " << c << "-" << l - 1;
        // The challenge level is stored under 0, outside the loop's range, and is compared with
        // the chapter's last regular level as the step that follows it. Equal counts pass here and
        // above.
        EXPECT_GE(CatCount(docs[{c, 0}]), CatCount(docs[{c, kLevelsPerChapter}]))
            << "the challenge level of chapter " << c << " has fewer cats than its last level";
    }
}

// ---------- every level played through ----------

class ContentPlaythrough : public GameFixture, public ::testing::WithParamInterface<LevelId> {
protected:
    // Centres the camera on a point as far as the level's bounds allow at the current zoom.
    void LookAt(eng::Vec3 p) {
        eng::Camera* cam = eng::Camera::main();
        LevelBackground* bg = LevelBackground::instance();
        // The camera is moved twice. The first move and the frame after it let the background work
        // out its limits for the zoom the caller has just set; clamping straight away would use
        // the limits of the previous zoom. Callers therefore set the camera size before calling
        // this.
        cam->gameObject().SetPosition({p.x, p.y, -10});
        Frames(1);  // the bounds follow the zoom
        cam->gameObject().SetPosition(
            {eng::Clamp(p.x, bg->minX(), bg->maxX()), eng::Clamp(p.y, bg->minY(), bg->maxY()), -10});
    }
    // A regular level from the level list; a challenge level as the chapter's last level leads to it.
    void Start(const LevelId& id) {
        if (!id.challenge()) {
            StartLevel(id.chapter, id.level);
            return;
        }
        GameManager& gm = Boot();
        // The selection is made before the scene loads, as the challenge scene is opened without
        // being told a chapter or level.
        gm.currentlySelectedChapterNumber = id.chapter;
        gm.currentlySelectedLevelNumber = kLevelsPerChapter;
        Load("ChallengeLevel");
    }
    bool OnScreen(eng::Vec2 s) const {
        return s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(eng::Screen::width()) &&
               s.y <= static_cast<float>(eng::Screen::height());
    }
};

TEST_P(ContentPlaythrough, TappingEachCatOnceWinsTheLevel) {
    const LevelId id = GetParam();
    Start(id);
    // Gives the scene a few frames to start before its shared instances are fetched.
    Frames(3);
    LevelManager* level = LevelManager::instance();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(eng::Camera::main(), nullptr);
    ASSERT_NE(LevelBackground::instance(), nullptr);
    ASSERT_NE(level->levelInfo(), nullptr) << id.path();
    const int total = level->totalCatAmount();
    // The definition, the manager's total and the objects in the scene must agree before the loop,
    // which uses one index to fetch children and to name cats in its messages.
    ASSERT_EQ(total, static_cast<int>(level->levelInfo()->requiredCatInfos.size()));
    ASSERT_EQ(level->catList->childCount(), total);

    for (int i = 0; i < total; ++i) {
        Cat* cat = level->catList->GetChild(i)->GetComponent<Cat>();
        ASSERT_NE(cat, nullptr);
        const eng::Vec3 p = cat->gameObject().position();
        // Start at the opening zoom; come closer if the interface covers the cat.
        eng::Camera::main()->orthographicSize = kOpeningCameraSize;
        LookAt(p);
        eng::Vec2 s = ScreenOfWorld(p);
        if (UnderButton(s)) {
            eng::Camera::main()->orthographicSize = LevelBackground::instance()->ClosestCameraSize();
            // After a zoom change both steps have to be repeated: the camera's limits are
            // different, and so is the cat's place on the screen. The closer view can let the
            // camera centre nearer to a cat at the picture's edge, moving it out from under the
            // buttons there.
            LookAt(p);
            s = ScreenOfWorld(p);
        }
        ASSERT_TRUE(OnScreen(s)) << Where(id.path(), i) << " is off screen at (" << s.x << ", " << s.y << ")";
        EXPECT_FALSE(UnderButton(s)) << Where(id.path(), i) << " sits under a button";
        // Taken just before the tap so the check after it can demand exactly one more. A tap that
        // missed, or that caught a neighbour as well, would not give that number.
        const int before = level->foundCatAmount();
        Tap(s);
        EXPECT_TRUE(cat->isCaught()) << Where(id.path(), i) << " was not found by a tap on its centre";
        EXPECT_EQ(level->foundCatAmount(), before + 1) << Where(id.path(), i);
        Frames(4);  // past the catch lock
    }
    EXPECT_EQ(level->foundCatAmount(), total);
    Frames(2);
    EXPECT_TRUE(level->gameIsEnded()) << id.path();
    EXPECT_GT(level->countDownTimer(), 0) << id.path();
    Frames(60);  // the success panel follows a moment later
    EXPECT_TRUE(level->successPanel && level->successPanel->activeSelf()) << id.path();
    // A scene without a failure panel passes, whereas the success panel above has to exist and be
    // showing.
    EXPECT_FALSE(level->failurePanel && level->failurePanel->activeSelf()) << id.path();
    // Checked last, so that errors logged while starting, tapping or showing the result all count.
    EXPECT_EQ(ErrorLines(log->sink()), "") << id.path();
}

INSTANTIATE_TEST_SUITE_P(Content, ContentPlaythrough, ::testing::ValuesIn(AllLevels()), LevelName);

// ---------- the menus' pictures and data ----------

namespace {

// Decides which checks a picture gets: overlays must be PNGs with clear corners, backdrops must
// have the phone's size and shape.
enum class Look {
    Overlay,   // PNG drawn over other things: see-through around its shape
    Backdrop,  // a full-screen picture behind a menu: fills the portrait phone screen
};
struct UiPicture {
    const char* path;
    Look look;
};
// googletest finds this by the argument's type, so it has to stay in the same namespace as
// UiPicture. Without it a failure would print the struct's raw bytes instead of the path.
void PrintTo(const UiPicture& p, std::ostream* os) { *os << p.path; }
// Drops everything up to the first slash, which a test name cannot contain: UI/GameLogo becomes
// GameLogo. A path without a slash is kept whole, since npos + 1 wraps to 0. Two entries that
// differ only before the slash would clash.
std::string UiPictureName(const ::testing::TestParamInfo<UiPicture>& info) {
    std::string n = info.param.path;
    return n.substr(n.find('/') + 1);
}

const UiPicture kMenuPictures[] = {
    {"UI/DailyGiftClaimable", Look::Overlay},   {"UI/DailyGiftClaimed", Look::Overlay},
    {"UI/ExclamationMark", Look::Overlay},      {"UI/PrivacyPageBackground", Look::Overlay},
    {"UI/KidExitPanelBackground", Look::Overlay}, {"UI/LoadingBackground", Look::Backdrop},
    {"UI/GameLogo", Look::Overlay},             {"UI/MainMenuBackground", Look::Backdrop},
    {"UI/PageBackground", Look::Overlay},       {"UI/ToggleOn", Look::Overlay},
    {"UI/ToggleOff", Look::Overlay},            {"UI/SliderTrack", Look::Overlay},
    {"UI/SliderFill", Look::Overlay},           {"UI/ArrowLeft", Look::Overlay},
    {"UI/ArrowRight", Look::Overlay},           {"UI/IconSettings", Look::Overlay},
    {"UI/IconAlbum", Look::Overlay},            {"UI/IconChallenge", Look::Overlay},
    {"UI/IconClose", Look::Overlay},            {"UI/ChapterPassedBadge", Look::Overlay},
    {"UI/AlbumEntryFrame", Look::Overlay},      {"UI/CountPill", Look::Overlay},
    {"UI/IconPlus", Look::Overlay},             {"UI/IconVideo", Look::Overlay},
    {"UI/IconMusic", Look::Overlay},            {"UI/IconSoundFX", Look::Overlay},
    {"UI/IconVibration", Look::Overlay},        {"UI/ToolsPackage", Look::Overlay},
    {"UI/SwitchTrackOn", Look::Overlay},        {"UI/SwitchTrackOff", Look::Overlay},
    {"UI/SwitchKnob", Look::Overlay},
};

// A picture stretched by nine-slice, with the border it is cut at per axis (0: not stretched that way).
struct SlicedPicture {
    const char* path;
    int borderX, borderY;
};
void PrintTo(const SlicedPicture& p, std::ostream* os) { *os << p.path; }
std::string SlicedPictureName(const ::testing::TestParamInfo<SlicedPicture>& info) {
    std::string n = info.param.path;
    return n.substr(n.find('/') + 1);
}
// The borders are written out here and not read from the interface code, so they have to be kept
// in step with the ones used for drawing. Most of these pictures are also in the list above and
// get its transparency checks; UI/Panel is tested here alone.
const SlicedPicture kSlicedPictures[] = {
    {"UI/Panel", 64, 64},          {"UI/PrivacyPageBackground", 80, 80}, {"UI/PageBackground", 64, 64},
    {"UI/AlbumEntryFrame", 64, 64}, {"UI/SliderTrack", 32, 0},            {"UI/SliderFill", 32, 0},
    {"UI/CountPill", 48, 48},
};

// The decoded pixels of a picture as RGBA, for looking at them one by one.
struct Pixels {
    SDL_Surface* s = nullptr;
    explicit Pixels(const std::string& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Pixels() { SDL_FreeSurface(s); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    // Rows are stepped by pitch because SDL may pad them beyond four bytes per pixel. Coordinates
    // are not checked, and the pointer is good for as long as this object lives.
    const uint8_t* at(int x, int y) const {
        return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    }
    // Compares all four channels, alpha included, and lets each differ by up to 3, too little to
    // show as a seam. A difference of 4 in one channel is a mismatch.
    static bool Near(const uint8_t* a, const uint8_t* b) {
        for (int i = 0; i < 4; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > 3) return false;
        return true;
    }
};

}  // namespace

class ContentMenuPicture : public GameFixture, public ::testing::WithParamInterface<UiPicture> {};

TEST_P(ContentMenuPicture, DecodesInItsLook) {
    const UiPicture& pic = GetParam();
    auto tex = eng::Resources::LoadTexture(pic.path);
    ASSERT_NE(tex, nullptr) << pic.path;
    ASSERT_GT(tex->width(), 0) << pic.path;
    ASSERT_GT(tex->height(), 0) << pic.path;
    EXPECT_EQ(ErrorLines(log->sink()), "") << pic.path;
    // A backdrop must be at least 1080 x 2400 and within 0.01 of the ratio 0.45. A picture of 1200
    // x 2600 is large enough but has a ratio of about 0.46 and fails. The transparency checks
    // below do not apply to it, hence the early return.
    if (pic.look == Look::Backdrop) {
        EXPECT_GE(tex->width(), kScreenW) << pic.path;
        EXPECT_GE(tex->height(), kScreenH) << pic.path;
        EXPECT_NEAR(float(tex->width()) / float(tex->height()), kScreenW / kScreenH, 0.01f)
            << pic.path << " is " << tex->width() << "x" << tex->height() << ", not the phone's shape";
        return;
    }
    EXPECT_TRUE(tex->hasAlpha()) << pic.path << " has no see-through pixels";
    auto file = eng::Resources::Resolve(pic.path, {".png"});
    ASSERT_TRUE(file) << pic.path << " is not a PNG";
    Pixels px(*file);
    ASSERT_NE(px.s, nullptr) << *file;
    const int w = px.s->w, h = px.s->h;
    // A transparent channel alone does not prove a cut-out shape, so the four corner pixels are
    // read as well and must be fully clear.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(px.at(x, y)[3], 0) << pic.path << ": corner (" << x << ", " << y << ") would show as a box";
}

INSTANTIATE_TEST_SUITE_P(Content, ContentMenuPicture, ::testing::ValuesIn(kMenuPictures), UiPictureName);

class ContentSlicedPicture : public GameFixture, public ::testing::WithParamInterface<SlicedPicture> {};

// Stretching a nine-slice picture repeats its middle row and column: they must look the same all along.
TEST_P(ContentSlicedPicture, MiddleStretchesWithoutSeams) {
    const SlicedPicture& pic = GetParam();
    auto file = eng::Resources::Resolve(pic.path, {".png"});
    ASSERT_TRUE(file) << pic.path;
    Pixels px(*file);
    ASSERT_NE(px.s, nullptr) << *file;
    const int w = px.s->w, h = px.s->h;
    // Strictly larger, so at least one column is left between the two borders to stretch. For an
    // axis with border 0 this only asks that the picture is not empty.
    ASSERT_GT(w, 2 * pic.borderX) << pic.path;
    ASSERT_GT(h, 2 * pic.borderY) << pic.path;
    // Each pixel of the band is compared with the band's first one, not with its neighbour, so a
    // slow gradient adds up and is caught. A picture 200 wide with border 64 has its band at x 64
    // to 135. The break limits the report to one failure per row, and a border of 0 skips the
    // axis.
    if (pic.borderX > 0) {
        for (int y = 0; y < h; ++y)
            for (int x = pic.borderX + 1; x < w - pic.borderX; ++x)
                if (!Pixels::Near(px.at(x, y), px.at(pic.borderX, y))) {
                    ADD_FAILURE() << pic.path << ": row " << y << " changes at x " << x << " inside the stretched band";
                    break;
                }
    }
    if (pic.borderY > 0) {
        for (int x = 0; x < w; ++x)
            for (int y = pic.borderY + 1; y < h - pic.borderY; ++y)
                if (!Pixels::Near(px.at(x, y), px.at(x, pic.borderY))) {
                    ADD_FAILURE() << pic.path << ": column " << x << " changes at y " << y
                                  << " inside the stretched band";
                    break;
                }
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ContentSlicedPicture, ::testing::ValuesIn(kSlicedPictures), SlicedPictureName);

class ContentMenuData : public GameFixture {
protected:
    // A picture named by a data file: it exists and decodes.
    void ExpectPicture(const nlohmann::json& entry, const char* key, const std::string& where) {
        // A failed assertion leaves this helper but not the test that called it, so the remaining
        // keys and entries are still checked.
        ASSERT_TRUE(entry.contains(key) && entry[key].is_string()) << where << ": no \"" << key << "\"";
        const std::string path = entry[key].get<std::string>();
        EXPECT_FALSE(path.empty()) << where << ": empty \"" << key << "\"";
        auto tex = eng::Resources::LoadTexture(path);
        EXPECT_TRUE(tex && tex->width() > 0 && tex->height() > 0) << where << ": \"" << key << "\" " << path;
    }
};

TEST_F(ContentMenuData, ChapterListNamesEachChapterOnceWithItsPictures) {
    auto doc = eng::Resources::LoadJson("Chapters/chapters");
    ASSERT_TRUE(doc && doc->is_array()) << "Chapters/chapters.json";
    std::map<int, std::string> names;
    for (size_t i = 0; i < doc->size(); ++i) {
        const nlohmann::json& ch = (*doc)[i];
        const std::string where = "chapters.json entry " + std::to_string(i);
        ASSERT_TRUE(ch.is_object()) << where;
        const int c = ch.value("chapter", 0);
        EXPECT_TRUE(c >= 1 && c <= kChapters) << where << ": chapter " << c;
        const std::string name = ch.value("name", std::string());
        EXPECT_FALSE(name.empty()) << where;
        EXPECT_FALSE(ch.value("lockedName", std::string()).empty()) << where;
        // emplace refuses a number that is already present, which exposes a repeated chapter.
        // Together with the range check above and the presence check after the loop, this makes
        // the list hold each chapter from 1 to 4 exactly once, in any order.
        EXPECT_TRUE(names.emplace(c, name).second) << where << ": chapter " << c << " listed twice";
        for (const char* key : {"picture", "lockedPicture", "challengeButton"}) ExpectPicture(ch, key, where);
        // The card pictures belong to the chapter they are listed for.
        const std::string folder = "Chapters/Chapter" + std::to_string(c) + "/";
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The slash at the end of the folder keeps Chapter1/ from accepting a path in
        // Chapter10/.
        for (const char* key : {"picture", "lockedPicture", "challengeButton"})
            EXPECT_EQ(ch.value(key, std::string()).rfind(folder, 0), 0u) << where << ": \"" << key << "\"";
    }
    for (int c = 1; c <= kChapters; ++c) EXPECT_TRUE(names.count(c)) << "chapter " << c << " is missing";
    std::set<std::string> distinct;
    // insert reports false for a name already seen, so two chapters with the same name fail even
    // though their numbers differ.
    for (const auto& [c, n] : names) EXPECT_TRUE(distinct.insert(n).second) << "two chapters are called " << n;
    EXPECT_EQ(ErrorLines(log->sink()), "");
}

TEST_F(ContentMenuData, LockedAlbumEntryHasANameAndPicture) {
    auto doc = eng::Resources::LoadJson("Album/locked");
    ASSERT_TRUE(doc && doc->is_object()) << "Album/locked.json";
    EXPECT_FALSE(doc->value("name", std::string()).empty());
    ExpectPicture(*doc, "picture", "Album/locked.json");
    // Comes after the picture has been loaded, so an error logged by that load is caught even if a
    // texture was returned.
    EXPECT_EQ(ErrorLines(log->sink()), "");
}
