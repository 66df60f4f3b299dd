#include "Engine/ScaledCopies.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/ReducedCopies.h"
#include "Engine/Texture.h"

namespace eng {

namespace {
// A copy may be at most this many pixels (bigger ones are drawn scaled as before), and all
// of them together this many bytes.
constexpr long kMaxCopyPixels = 4096L * 4096L;
constexpr std::size_t kMaxBytes = std::size_t{96} << 20;
// Drawn frames a copy is kept without being drawn.
constexpr long kKeepFrames = 120;
}  // namespace

SDL_Texture* ScaledCopies::Get(SDL_Texture* texture, std::uint64_t serial, const Rect& source, int width, int height,
                               int flip) {
    if (width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxCopyPixels) return nullptr;
    Copy& c = copies_[Key{serial, source.x, source.y, source.width, source.height, flip}];
    c.lastUsed = frame_;
    // While its size keeps changing (a pinch) a copy is scaled nearest, then linear once the size holds.
    const bool sameSize = c.width == width && c.height == height;
    if (c.texture && sameSize && !c.rough) return c.texture;
    const bool rough = !sameSize && c.width != 0;
    if (!c.texture || c.capacityW < width || c.capacityH < height) {
        // Room to grow a little, so a pinch that zooms in does not make a texture every frame.
        const int w = std::max(width, std::min(width + width / 4, 4096));
        const int h = std::max(height, std::min(height + height / 4, 4096));
        const std::size_t old = static_cast<std::size_t>(c.capacityW) * c.capacityH * 4;
        const std::size_t need = static_cast<std::size_t>(w) * h * 4;
        if (bytes_ - old + need > kMaxBytes) return nullptr;
        if (c.texture) SDL_DestroyTexture(c.texture);
        bytes_ -= old;
        c = Copy{nullptr, 0, 0, c.width, c.height, frame_, false};
        c.texture = SDL_CreateTexture(renderer_, Texture::PixelFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
        if (!c.texture) return nullptr;
        c.capacityW = w;
        c.capacityH = h;
        bytes_ += need;
    }
    // Well under half its size, it is scaled from a copy halved beforehand, so it is not aliased.
    SDL_Texture* from = texture;
    Rect part = source;
    if (const int halvings = rough ? 0 : ReducedCopies::Halvings(source, static_cast<float>(width), static_cast<float>(height))) {
        int w = 0, h = 0;
        if (SDL_Texture* halved = ReducedCopies::Halved(renderer_, texture, source, halvings, w, h)) {
            SDL_SetTextureBlendMode(halved, SDL_BLENDMODE_NONE);
            from = halved;
            part = Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
        }
    }
    // Scale it in with the picture's own filtering, its pixels as they are (no blending, no tint).
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_SetTextureScaleMode(texture, rough ? SDL_ScaleModeNearest : scale);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, c.texture) == 0;
    if (ok) {
        const SDL_Rect s{static_cast<int>(part.x), static_cast<int>(part.y), static_cast<int>(part.width),
                         static_cast<int>(part.height)};
        const SDL_Rect d{0, 0, width, height};
        ok = (flip == SDL_FLIP_NONE ? SDL_RenderCopy(renderer_, from, &s, &d)
                                    : SDL_RenderCopyEx(renderer_, from, &s, &d, 0, nullptr,
                                                       static_cast<SDL_RendererFlip>(flip))) == 0;
        SDL_SetRenderTarget(renderer_, before);
    }
    if (from != texture) SDL_DestroyTexture(from);
    SDL_SetTextureScaleMode(texture, scale);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!ok) {
        c.width = c.height = 0;  // the texture holds nothing usable
        return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, blend);
    c.width = width;
    c.height = height;
    c.rough = rough;
    return c.texture;
}

void ScaledCopies::EndFrame() {
    ++frame_;
    // A picture freed takes its copies along: a level's cats do not stay for the next level's
    // first couple of seconds.
    const bool anyFreed = Texture::freedCount() != freedSeen_;
    if (anyFreed) {
        freedSeen_ = Texture::freedCount();
        Texture::LiveSerials(alive_);
    }
    auto gone = [&](std::uint64_t serial) { return anyFreed && !std::binary_search(alive_.begin(), alive_.end(), serial); };
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames || gone(std::get<0>(it->first))) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            bytes_ -= static_cast<std::size_t>(it->second.capacityW) * it->second.capacityH * 4;
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledCopies::Clear() {
    for (auto& [key, c] : copies_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    copies_.clear();
    bytes_ = 0;
}

}  // namespace eng
