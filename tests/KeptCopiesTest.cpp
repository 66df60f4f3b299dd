// Kept copies of pictures (scaled to their drawn size, or halved for a draw well under it): how
// long a copy lives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "Engine/KeptCopies.h"
#include "Engine/Texture.h"

using namespace eng;

namespace {

struct Software {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, Texture::PixelFormat());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    ~Software() {
        Texture::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(frame);
    }
};

std::shared_ptr<Texture> Picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, Texture::PixelFormat());
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 128));
    return std::make_shared<Texture>(s, "<test>");
}

}  // namespace

// A scene's pictures go with the scene: their copies must not wait out the frames a copy that is
// merely not drawn for a while is kept, while the other pictures' copies stay. Both kinds.
TEST(KeptCopiesTest, APictureFreedTakesItsCopiesAlongAtTheNextFrame) {
    const Rect whole{0, 0, 32, 32};
    using Make = std::function<bool(KeptCopies&, SDL_Texture*, std::uint64_t, int size)>;
    struct Case {
        const char* kind;
        Make make;
        int goneSize, staysSize;
    } cases[] = {
        {"scaled",
         [&](KeptCopies& k, SDL_Texture* t, std::uint64_t serial, int size) {
             return k.Scaled(t, serial, whole, size, size, 0) != nullptr;
         },
         48, 16},
        {"reduced",
         [&](KeptCopies& k, SDL_Texture* t, std::uint64_t serial, int size) {
             return k.Reduce(t, serial, whole, static_cast<float>(size), static_cast<float>(size)).texture != nullptr;
         },
         4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Software sw;
        ASSERT_NE(sw.renderer, nullptr);
        KeptCopies copies(sw.renderer);
        auto gone = Picture(), stays = Picture();
        ASSERT_TRUE(c.make(copies, gone->ForRenderer(sw.renderer), gone->serial(), c.goneSize));
        ASSERT_TRUE(c.make(copies, stays->ForRenderer(sw.renderer), stays->serial(), c.staysSize));
        copies.EndFrame();
        const size_t both = copies.bytes();
        gone.reset();
        copies.EndFrame();
        EXPECT_LT(copies.bytes(), both);
        EXPECT_GT(copies.bytes(), 0u);
        // The copy that stays is still the one kept: asking again makes nothing new.
        const size_t kept = copies.bytes();
        EXPECT_TRUE(c.make(copies, stays->ForRenderer(sw.renderer), stays->serial(), c.staysSize));
        EXPECT_EQ(copies.bytes(), kept);
    }
}

// A copy is made at the size it is drawn (a panel's picture is drawn at one size); only one whose
// size changes, as in a pinch, gets room to grow, so the next few frames make no new texture.
TEST(KeptCopiesTest, OnlyACopyThatChangesSizeGetsRoomToGrow) {
    Software sw;
    ASSERT_NE(sw.renderer, nullptr);
    KeptCopies copies(sw.renderer);
    auto picture = Picture();
    const Rect whole{0, 0, 32, 32};
    SDL_Texture* t = picture->ForRenderer(sw.renderer);
    ASSERT_NE(copies.Scaled(t, picture->serial(), whole, 40, 40, 0), nullptr);
    EXPECT_EQ(copies.bytes(), 40u * 40 * 4);
    ASSERT_NE(copies.Scaled(t, picture->serial(), whole, 44, 44, 0), nullptr);
    EXPECT_EQ(copies.bytes(), 55u * 55 * 4);
    ASSERT_NE(copies.Scaled(t, picture->serial(), whole, 50, 50, 0), nullptr);
    EXPECT_EQ(copies.bytes(), 55u * 55 * 4);
}
