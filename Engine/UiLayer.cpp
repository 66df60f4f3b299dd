/*
 * Turns a recorded list of draw commands into a picture that can be copied onto software frames
 * until the commands change. Each frame EndRecording compares the commands with the last ones and
 * gives their revision. If the picture does not hold that revision, BeginBuild redirects the
 * renderer, the caller draws the commands, and EndBuild reads the result into memory; DrawOnto
 * then blends it onto the frame. A built revision of 0 marks the picture as unusable at every
 * step.
 */
#include "Engine/UiLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "Engine/Log.h"
#include "Engine/PackedPixels.h"
#include "Engine/Texture.h"

namespace eng {

void BlitPremultiplied(const SDL_Surface* source, SDL_Surface* frame, int x, int y) {
    // Clips to the frame: a picture 100 wide at x = -10 covers columns 0 to 89, and one wholly
    // outside runs no loop.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(frame->w, x + source->w), y1 = std::min(frame->h, y + source->h);
    for (int fy = y0; fy < y1; ++fy) {
        // Shifted back by x so that fx indexes both rows: with x = -10, frame column 0 reads
        // source pixel 10.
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
                // The loop's own increment then lands on `end`, the first pixel not copied.
                fx = end - 1;
                continue;
            }
            // The frame's four channels in 16-bit lanes, times (255 - a) / 255 rounded, plus the
            // source's, each held at 255 (a blend's rounding may leave a colour a step over its alpha).
            std::uint64_t v = Spread(d[fx]) * (255 - a) + 0x0080008000800080ull;
            // Divides each lane by 255 without a division: 200 under alpha 128 gives 200 * 127 +
            // 128 = 25528, then (25528 + 99) >> 8 = 100.
            v = ((v + ((v >> 8) & kLanes)) >> 8) & kLanes;
            v += Spread(p);
            // A sum over 255 sets bit 8 of its lane, which fills the low byte: 200 + 60 = 260
            // becomes 255.
            v = (v | (((v >> 8) & 0x0001000100010001ull) * 0xFF)) & kLanes;
            d[fx] = Gather(v);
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
    // Equal commands keep their revision, so Holds stays true and no rebuild is needed.
    if (!(commands_ == previous_)) revision_ = NextRevision();
    std::swap(commands_, previous_);  // previous_ now holds this frame's; commands_ is recorded next frame
    commands_.Clear();
    return revision_;
}

bool UiLayer::BeginBuild(int x, int y, int w, int h) {
    // Cleared first, so a failure further down leaves no old picture to be drawn.
    builtRevision_ = 0;
    if (w <= 0 || h <= 0) return false;
    if (!target_ || w != w_ || h != h_) {
        if (target_) SDL_DestroyTexture(target_);
        if (pixels_) SDL_FreeSurface(pixels_);
        target_ = SDL_CreateTexture(renderer_, Texture::PixelFormat(), SDL_TEXTUREACCESS_TARGET, w, h);
        pixels_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Texture::PixelFormat());
        // A zero size makes the next call try again if either allocation fails.
        w_ = h_ = 0;
        if (!target_ || !pixels_) return false;
        w_ = w, h_ = h;
    }
    x_ = x, y_ = y;
    // EndBuild restores this target, so it belongs after a BeginBuild that returned true.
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

bool UiLayer::EndBuild(std::uint64_t revision) {
    // Reads the current target, so it must run before the frame's target is put back.
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, Texture::PixelFormat(), pixels_->pixels, pixels_->pitch) == 0;
    if (!read) Log::Error(std::string("RENDER: cannot read the interface layer back: ") + SDL_GetError());
    SDL_SetRenderTarget(renderer_, before_);
    builtRevision_ = read ? revision : 0;
    return read;
}

void UiLayer::DrawOnto(SDL_Surface* frame) {
    if (builtRevision_ != 0) BlitPremultiplied(pixels_, frame, x_, y_);
}

}  // namespace eng
