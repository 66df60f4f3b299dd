#include "Engine/KeptCopies.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/PictureHalving.h"
#include "Engine/Texture.h"

namespace eng {

namespace {
// A scaled copy may be at most this many pixels (bigger ones are drawn scaled as before); all the
// copies of a kind together at most this many bytes (beyond it a picture is drawn as it is).
constexpr long kMaxScaledPixels = 4096L * 4096L;
constexpr std::size_t kMaxBytes[2] = {std::size_t{96} << 20, std::size_t{32} << 20};
// Drawn frames a copy is kept without being drawn.
constexpr long kKeepFrames = 120;

std::size_t BytesOf(int w, int h) { return static_cast<std::size_t>(w) * h * 4; }
}  // namespace

KeptCopies::Copy& KeptCopies::Entry(Kind kind, std::uint64_t serial, const Rect& source, int variant) {
    Copy& c = copies_[Key{kind, serial, source.x, source.y, source.width, source.height, variant}];
    c.lastUsed = frame_;
    return c;
}

void KeptCopies::Drop(Kind kind, Copy& c) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
    bytes_[kind] -= c.bytes;
    c.bytes = 0;
}

SDL_Texture* KeptCopies::Scaled(SDL_Texture* texture, std::uint64_t serial, const Rect& source, int width, int height,
                                int flip) {
    if (width <= 0 || height <= 0 || static_cast<long>(width) * height > kMaxScaledPixels) return nullptr;
    Copy& c = Entry(kScaled, serial, source, flip);
    // While its size keeps changing (a pinch) a copy is scaled nearest, then linear once the size holds.
    const bool sameSize = c.width == width && c.height == height;
    if (c.texture && sameSize && !c.rough) return c.texture;
    const bool rough = !sameSize && c.width != 0;
    if (!c.texture || c.capacityW < width || c.capacityH < height) {
        // A copy whose size changes (a pinch that zooms in) gets room to grow a little, so it
        // does not make a texture every frame; a first copy is made at its size (a panel's
        // picture is drawn at one size, and is the largest of them).
        const int slackW = rough ? width / 4 : 0, slackH = rough ? height / 4 : 0;
        const int w = std::max(width, std::min(width + slackW, 4096));
        const int h = std::max(height, std::min(height + slackH, 4096));
        const std::size_t need = BytesOf(w, h);
        if (bytes_[kScaled] - c.bytes + need > kMaxBytes[kScaled]) return nullptr;
        Drop(kScaled, c);
        c.capacityW = c.capacityH = 0;
        c.rough = false;
        c.texture = SDL_CreateTexture(renderer_, Texture::PixelFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
        if (!c.texture) return nullptr;
        c.capacityW = w;
        c.capacityH = h;
        c.bytes = need;
        bytes_[kScaled] += need;
    }
    // Well under half its size, it is scaled from a copy halved beforehand, so it is not aliased.
    SDL_Texture* from = texture;
    Rect part = source;
    if (const int halvings = rough ? 0 : halving::Halvings(source, static_cast<float>(width), static_cast<float>(height))) {
        int w = 0, h = 0;
        if (SDL_Texture* halved = halving::Halved(renderer_, texture, source, halvings, w, h)) {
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

KeptCopies::Reduced KeptCopies::Reduce(SDL_Texture* texture, std::uint64_t serial, const Rect& source, float width,
                                       float height) {
    const int halvings = halving::Halvings(source, width, height);
    if (halvings == 0) return {};
    Copy& c = Entry(kReduced, serial, source, halvings);
    if (c.failed) return {};
    if (!c.texture) {
        // What the copy will take, roughly, before it is made.
        const float k = std::ldexp(1.0f, -halvings);
        const std::size_t estimate =
            BytesOf(static_cast<int>(source.width * k) + 1, static_cast<int>(source.height * k) + 1);
        if (bytes_[kReduced] + estimate > kMaxBytes[kReduced]) return {};
        int w = 0, h = 0;
        SDL_Texture* halved = halving::Halved(renderer_, texture, source, halvings, w, h);
        if (!halved) {
            c.failed = true;
            return {};
        }
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_GetTextureScaleMode(texture, &scale);
        SDL_SetTextureBlendMode(halved, blend);
        SDL_SetTextureScaleMode(halved, scale);
        c.texture = halved;
        c.width = w;
        c.height = h;
        c.bytes = BytesOf(w, h);
        bytes_[kReduced] += c.bytes;
    }
    return {c.texture, Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}};
}

void KeptCopies::EndFrame() {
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
        if (frame_ - it->second.lastUsed > kKeepFrames || gone(std::get<1>(it->first))) {
            Drop(static_cast<Kind>(std::get<0>(it->first)), it->second);
            it = copies_.erase(it);
        } else {
            ++it;
        }
    }
}

void KeptCopies::Clear() {
    for (auto& [key, c] : copies_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    copies_.clear();
    bytes_[kScaled] = bytes_[kReduced] = 0;
}

}  // namespace eng
