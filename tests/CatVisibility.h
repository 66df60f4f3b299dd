// How much of a hidden cat a player can actually see, measured on the pictures as the game draws them:
// the hidden look laid over the background at the cat's place, compared with the background alone.
// A pixel of the cat's shape (where the found look and the hidden look are both opaque) counts as seen
// when laying the hidden look there changes what the background shows; pixels of a covering prop are
// copies of the background and so count as covered, and so do cat pixels that merge into the scene.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace content_check {

// The least a hidden cat must show: share of its area, share of its outline, and how far its seen
// pixels stand from the picture they cover (mean of the largest channel difference, 0..255).
constexpr float kMinVisibleArea = 0.40f;
constexpr float kMinVisibleOutline = 0.40f;
constexpr float kMinContrast = 24.0f;
// Larger differences than the background's own JPEG noise around a copied prop.
constexpr int kSeenDifference = 14;

struct CatVisibility {
    int areaPixels = 0;
    float area = 0;      // share of the cat's pixels that are seen
    float outline = 0;   // share of the cat's edge pixels that are seen
    float contrast = 0;  // mean difference of the seen pixels from the background under them
    bool fair() const { return area >= kMinVisibleArea && outline >= kMinVisibleOutline && contrast >= kMinContrast; }
};

// A cat picture stored `factor` times finer than the background (a whole number), brought to the
// background's pixels: each block averaged with its colours weighted by their alpha, so laying the
// result over the background gives the block's mean of the finer blend. RGBA32 in and out; the
// caller frees the result.
inline SDL_Surface* DownscaleCat(const SDL_Surface* picture, int factor) {
    const int w = picture->w / factor, h = picture->h / factor, n = factor * factor;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            long sum[3] = {0, 0, 0}, alpha = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const uint8_t* p = static_cast<const uint8_t*>(picture->pixels) + (y * factor + dy) * picture->pitch +
                                       (x * factor + dx) * 4;
                    for (int c = 0; c < 3; ++c) sum[c] += long(p[c]) * p[3];
                    alpha += p[3];
                }
            uint8_t* o = static_cast<uint8_t*>(out->pixels) + y * out->pitch + x * 4;
            for (int c = 0; c < 3; ++c) o[c] = alpha ? uint8_t((sum[c] + alpha / 2) / alpha) : 0;
            o[3] = uint8_t((alpha + n / 2) / n);
        }
    return out;
}

// Reads RGBA32 surfaces; (left, top) is the cat pictures' top-left corner in background pixels.
inline CatVisibility MeasureCat(const SDL_Surface* background, const SDL_Surface* hidden, const SDL_Surface* found,
                                int left, int top) {
    CatVisibility v;
    const int w = std::min(hidden->w, found->w), h = std::min(hidden->h, found->h);
    auto px = [](const SDL_Surface* s, int x, int y) {
        return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    };
    std::vector<uint8_t> shape(size_t(w) * h, 0), seen(size_t(w) * h, 0);
    double contrastSum = 0;
    int seenCount = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int bx = left + x, by = top + y;
            if (bx < 0 || by < 0 || bx >= background->w || by >= background->h) continue;
            const uint8_t* hp = px(hidden, x, y);
            if (hp[3] < 128 || px(found, x, y)[3] < 128) continue;
            shape[size_t(y) * w + x] = 1;
            const uint8_t* bp = px(background, bx, by);
            int diff = 0;
            for (int c = 0; c < 3; ++c) {
                // The hidden look over the background, as the screen blends it.
                const int shown = (hp[c] * hp[3] + bp[c] * (255 - hp[3])) / 255;
                diff = std::max(diff, std::abs(shown - int(bp[c])));
            }
            if (diff > kSeenDifference) {
                seen[size_t(y) * w + x] = 1;
                contrastSum += diff;
                ++seenCount;
            }
        }
    }
    int edge = 0, edgeSeen = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!shape[size_t(y) * w + x]) continue;
            ++v.areaPixels;
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1 || !shape[size_t(y) * w + x - 1] ||
                                !shape[size_t(y) * w + x + 1] || !shape[size_t(y - 1) * w + x] ||
                                !shape[size_t(y + 1) * w + x];
            if (!border) continue;
            // An edge counts as seen when the cat shows within a couple of pixels of it (JPEG blurs edges).
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < w && ny < h && seen[size_t(ny) * w + nx];
                }
            ++edge;
            edgeSeen += near;
        }
    }
    v.area = v.areaPixels ? float(seenCount) / float(v.areaPixels) : 0;
    v.outline = edge ? float(edgeSeen) / float(edge) : 0;
    v.contrast = seenCount ? float(contrastSum / seenCount) : 0;
    return v;
}

}  // namespace content_check
