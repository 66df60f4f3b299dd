// The software renderer's kept scaled copies: how long a copy lives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "Engine/ScaledCopies.h"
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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, Texture::PixelFormat());
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 128));
    return std::make_shared<Texture>(s, "<test>");
}

}  // namespace

// A scene's pictures go with the scene: their copies must not wait out the frames a copy that is
// merely not drawn for a while is kept, while the other pictures' copies stay.
TEST(ScaledCopiesTest, APictureFreedTakesItsCopiesAlongAtTheNextFrame) {
    Software sw;
    ASSERT_NE(sw.renderer, nullptr);
    ScaledCopies copies(sw.renderer);
    auto gone = Picture(), stays = Picture();
    const Rect whole{0, 0, 8, 8};
    ASSERT_NE(copies.Get(gone->ForRenderer(sw.renderer), gone->serial(), whole, 32, 32, 0), nullptr);
    ASSERT_NE(copies.Get(stays->ForRenderer(sw.renderer), stays->serial(), whole, 16, 16, 0), nullptr);
    copies.EndFrame();
    const size_t both = copies.bytes();
    gone.reset();
    copies.EndFrame();
    EXPECT_LT(copies.bytes(), both);
    EXPECT_GT(copies.bytes(), 0u);
    // The copy that stays is still the one kept: asking again scales nothing new.
    const size_t kept = copies.bytes();
    EXPECT_NE(copies.Get(stays->ForRenderer(sw.renderer), stays->serial(), whole, 16, 16, 0), nullptr);
    EXPECT_EQ(copies.bytes(), kept);
}
