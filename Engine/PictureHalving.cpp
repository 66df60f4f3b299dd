/*
 * Works out how many times a picture is halved for a given draw size and makes the halved copy
 * through render targets. Halvings gives the count; Halved runs HalveOnce in a chain, each step
 * reading the texture the step before it made. A step borrows the renderer's target and the source
 * texture's drawing state and puts both back before it returns.
 */
#include "Engine/PictureHalving.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Texture.h"

namespace eng::halving {

namespace {
constexpr int kMaxHalvings = 8;

// `from`'s part `source` halved once into a new texture of its own; none when SDL fails.
SDL_Texture* HalveOnce(SDL_Renderer* renderer, SDL_Texture* from, const Rect& source, int& width, int& height) {
    width = std::max(1, static_cast<int>(std::lround(source.width / 2)));
    height = std::max(1, static_cast<int>(std::lround(source.height / 2)));
    SDL_Texture* to = SDL_CreateTexture(renderer, Texture::PixelFormat(), SDL_TEXTUREACCESS_TARGET, width, height);
    if (!to) return nullptr;
    // The pixels as they are (no blending, no tint), averaged by linear filtering at half size.
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(from, &blend);
    SDL_GetTextureScaleMode(from, &scale);
    SDL_GetTextureColorMod(from, &r, &g, &b);
    SDL_GetTextureAlphaMod(from, &a);
    // A new target's contents are undefined, so blending would mix them in; with it off, colour
    // and alpha are simply replaced.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(from, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    bool ok = SDL_SetRenderTarget(renderer, to) == 0;
    if (ok) {
        const SDL_Rect s{static_cast<int>(source.x), static_cast<int>(source.y), static_cast<int>(source.width),
                         static_cast<int>(source.height)};
        const SDL_Rect d{0, 0, width, height};
        ok = SDL_RenderCopy(renderer, from, &s, &d) == 0;
        SDL_SetRenderTarget(renderer, before);
    }
    // Restored before the outcome is checked, so a failed copy also leaves the caller's texture as
    // it was.
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetTextureScaleMode(from, scale);
    SDL_SetTextureColorMod(from, r, g, b);
    SDL_SetTextureAlphaMod(from, a);
    if (!ok) {
        SDL_DestroyTexture(to);
        return nullptr;
    }
    SDL_SetTextureScaleMode(to, SDL_ScaleModeLinear);
    return to;
}
}  // namespace

int Halvings(const Rect& source, float width, float height) {
    if (!(width > 0 && height > 0 && source.width >= 2 && source.height >= 2)) return 0;
    const float ratio = std::min(source.width / width, source.height / height);
    if (!(ratio * kFrom > 1)) return 0;  // also a ratio that is not a number
    // Rounded down so the copy stays at least as large as the draw: 1000 x 1000 drawn at 300 x 300
    // has ratio 3.33 and log2 1.74, so one halving to 500, then drawn at 0.6.
    return std::min(kMaxHalvings, static_cast<int>(std::floor(std::log2(ratio))));
}

SDL_Texture* Halved(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& source, int halvings, int& width,
                    int& height) {
    SDL_Texture* current = texture;
    Rect part = source;
    for (int i = 0; i < std::max(1, halvings) && current; ++i) {
        SDL_Texture* next = HalveOnce(renderer, current, part, width, height);
        // Frees the intermediate copies but not the caller's texture; after a failed step
        // `current` becomes null, which ends the loop and is returned.
        if (current != texture) SDL_DestroyTexture(current);
        current = next;
        part = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
    return current == texture ? nullptr : current;
}

}  // namespace eng::halving
