#include "Engine/UiLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "Engine/Log.h"
#include "Engine/Texture.h"

namespace eng {

namespace {
constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;
}  // namespace

void BlitPremultiplied(const SDL_Surface* source, SDL_Surface* frame, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(frame->w, x + source->w), y1 = std::min(frame->h, y + source->h);
    for (int fy = y0; fy < y1; ++fy) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) +
                                                               static_cast<size_t>(fy - y) * source->pitch) - x;
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(frame->pixels) +
                                                   static_cast<size_t>(fy) * frame->pitch);
        for (int fx = x0; fx < x1; ++fx) {
            const std::uint32_t p = s[fx];
            const unsigned a = p >> 24;
            if (a == 0) continue;
            if (a == 255) {
                // An opaque run (most of a bar) is copied whole.
                int end = fx + 1;
                while (end < x1 && (s[end] >> 24) == 255) ++end;
                std::memcpy(d + fx, s + fx, sizeof(std::uint32_t) * (end - fx));
                fx = end - 1;
                continue;
            }
            // The frame's four channels in 16-bit lanes, times (255 - a) / 255 rounded, plus the
            // source's, each held at 255 (a blend's rounding may leave a colour a step over its alpha).
            std::uint64_t v = d[fx];
            v = ((v | (v << 24)) & kLanes) * (255 - a) + 0x0080008000800080ull;
            v = ((v + ((v >> 8) & kLanes)) >> 8) & kLanes;
            const std::uint64_t q = p;
            v += (q | (q << 24)) & kLanes;
            v = (v | (((v >> 8) & 0x0001000100010001ull) * 0xFF)) & kLanes;
            d[fx] = static_cast<std::uint32_t>(v | (v >> 24));
        }
    }
}

UiLayer::~UiLayer() {
    if (target_) SDL_DestroyTexture(target_);
    if (pixels_) SDL_FreeSurface(pixels_);
}

std::uint64_t UiLayer::NextRevision() {
    // One count for every layer: a layer made where a freed one lay never repeats its numbers.
    static std::uint64_t last = 0;
    return ++last;
}

std::uint64_t UiLayer::EndRecording() {
    if (!(commands_ == previous_)) revision_ = NextRevision();
    std::swap(commands_, previous_);  // previous_ now holds this frame's; commands_ is recorded next frame
    commands_.Clear();
    return revision_;
}

bool UiLayer::BeginBuild(int x, int y, int w, int h) {
    built_ = false;
    if (w <= 0 || h <= 0) return false;
    if (!target_ || w != w_ || h != h_) {
        if (target_) SDL_DestroyTexture(target_);
        if (pixels_) SDL_FreeSurface(pixels_);
        target_ = SDL_CreateTexture(renderer_, Texture::PixelFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
        pixels_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Texture::PixelFormat());
        w_ = h_ = 0;
        if (!target_ || !pixels_) return false;
        w_ = w, h_ = h;
    }
    x_ = x, y_ = y;
    before_ = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target_) != 0) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    return true;
}

void UiLayer::EndBuild(std::uint64_t revision) {
    built_ = true;
    if (SDL_RenderReadPixels(renderer_, nullptr, Texture::PixelFormat(), pixels_->pixels, pixels_->pitch) != 0) {
        Log::Error(std::string("RENDER: cannot read the interface layer back: ") + SDL_GetError());
        built_ = false;
    }
    SDL_SetRenderTarget(renderer_, before_);
    builtRevision_ = revision;
}

void UiLayer::DrawOnto(SDL_Surface* frame) {
    if (built_) BlitPremultiplied(pixels_, frame, x_, y_);
}

}  // namespace eng
