#include "Engine/PictureBlur.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Log.h"
#include "Engine/PackedPixels.h"
#include "Engine/Texture.h"

namespace eng {

namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Each pixel of the w x h copy is the mean of its block of the source (alpha ignored: the copy is
// opaque), from at most about 16 x 16 samples of the block: the blur hides the rest.
std::vector<Rgb> AreaAverage(const SDL_Surface& src, int w, int h) {
    std::vector<Rgb> out(static_cast<size_t>(w) * h);
    const SDL_PixelFormat* f = src.format;
    // The frame's format, or its bytes less the alpha (an opaque picture for software drawing).
    const bool argb = f->format == SDL_PIXELFORMAT_ARGB8888, packed = f->format == Texture::PackedFormat();
    const int stepX = std::max(1, src.w / w / 16), stepY = std::max(1, src.h / h / 16);
    for (int y = 0; y < h; ++y) {
        int y0 = y * src.h / h, y1 = std::max(y0 + 1, (y + 1) * src.h / h);
        for (int x = 0; x < w; ++x) {
            int x0 = x * src.w / w, x1 = std::max(x0 + 1, (x + 1) * src.w / w);
            double r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; sy += stepY) {
                const auto* bytes = static_cast<const Uint8*>(src.pixels) + static_cast<size_t>(sy) * src.pitch;
                const auto* row = reinterpret_cast<const Uint32*>(bytes);
                for (int sx = x0; sx < x1; sx += stepX) {
                    Uint8 pr, pg, pb;
                    if (packed || argb) {
                        const Uint32 v = packed ? PackedPixel(bytes + 3 * sx) : row[sx];
                        pr = static_cast<Uint8>(v >> 16);
                        pg = static_cast<Uint8>(v >> 8);
                        pb = static_cast<Uint8>(v);
                    } else {
                        SDL_GetRGB(row[sx], f, &pr, &pg, &pb);
                    }
                    r += pr;
                    g += pg;
                    b += pb;
                    n += 1;
                }
            }
            out[static_cast<size_t>(y) * w + x] = {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
        }
    }
    return out;
}

// One box pass along rows (dx 1) or columns (dx 0), the edges repeated.
void BoxPass(std::vector<Rgb>& px, int w, int h, int radius, bool alongRows) {
    std::vector<Rgb> line(static_cast<size_t>(alongRows ? w : h));
    const int lines = alongRows ? h : w, len = alongRows ? w : h;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> Rgb& {
            i = std::clamp(i, 0, len - 1);
            return alongRows ? px[static_cast<size_t>(l) * w + i] : px[static_cast<size_t>(i) * w + l];
        };
        for (int i = 0; i < len; ++i) {
            Rgb sum;
            for (int k = -radius; k <= radius; ++k) {
                const Rgb& p = at(i + k);
                sum.r += p.r;
                sum.g += p.g;
                sum.b += p.b;
            }
            float n = static_cast<float>(2 * radius + 1);
            line[static_cast<size_t>(i)] = {sum.r / n, sum.g / n, sum.b / n};
        }
        for (int i = 0; i < len; ++i) at(i) = line[static_cast<size_t>(i)];
    }
}

}  // namespace

std::shared_ptr<Texture> BlurredCopy(const Texture& picture, const BlurSettings& settings) {
    // The picture's own pixels while it holds them; otherwise from its file, for as long as this takes.
    SDL_Surface* decoded = nullptr;
    const SDL_Surface* src = picture.decodedPixels();
    if (!src) {
        const std::string& path = picture.sourcePath();
        if (!path.empty() && path[0] != '<') decoded = Texture::Decode(path).surface;
        src = decoded;
    }
    if (!src || src->w <= 0 || src->h <= 0 ||
        (src->format->BytesPerPixel != 4 && src->format->format != Texture::PackedFormat())) {
        Log::Error("IMAGE: no pixels of \"" + picture.sourcePath() + "\" to blur");
        if (decoded) SDL_FreeSurface(decoded);
        return nullptr;
    }
    // The copy keeps the picture's shape, never larger than the picture.
    const double side = std::max(1, settings.longestSide), longest = std::max(src->w, src->h);
    const int cw = std::clamp(static_cast<int>(std::lround(side * src->w / longest)), 1, src->w);
    const int ch = std::clamp(static_cast<int>(std::lround(side * src->h / longest)), 1, src->h);
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(const_cast<SDL_Surface*>(src));
    std::vector<Rgb> px = AreaAverage(*src, cw, ch);
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(const_cast<SDL_Surface*>(src));
    if (decoded) SDL_FreeSurface(decoded);
    for (int p = 0; p < settings.passes && settings.radius > 0; ++p) {
        BoxPass(px, cw, ch, settings.radius, true);
        BoxPass(px, cw, ch, settings.radius, false);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, Texture::PixelFormat());
    if (!out) {
        Log::Error(std::string("IMAGE: cannot make a blurred copy: ") + SDL_GetError());
        return nullptr;
    }
    const float k = std::clamp(settings.brightness, 0.0f, 1.0f);
    auto byte = [k](float v) { return static_cast<Uint8>(std::clamp(v * k + 0.5f, 0.0f, 255.0f)); };
    for (int y = 0; y < ch; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < cw; ++x) {
            const Rgb& p = px[static_cast<size_t>(y) * cw + x];
            row[x] = SDL_MapRGBA(out->format, byte(p.r), byte(p.g), byte(p.b), 255);
        }
    }
    // A made-up picture keeps its pixels (its name is not a file).
    return std::make_shared<Texture>(Texture::Decoded{out, false}, "<blurred " + picture.sourcePath() + ">");
}

}  // namespace eng
