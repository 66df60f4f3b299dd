#include "Engine/BackgroundLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "Engine/WorkerPool.h"

namespace eng {

namespace {
constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;

// A pixel's four channels in four 16-bit lanes, and back.
inline std::uint64_t Spread(std::uint32_t p) {
    const std::uint64_t v = p;
    return (v | (v << 24)) & kLanes;
}
inline std::uint32_t Gather(std::uint64_t v) { return static_cast<std::uint32_t>(v | (v >> 24)); }
// a + (b - a) * f / 256 in every lane (f in 0..256).
inline std::uint64_t Mix(std::uint64_t a, std::uint64_t b, unsigned f) { return ((a * (256 - f) + b * f) >> 8) & kLanes; }

inline int Wrap(int v, int n) {
    v %= n;
    return v < 0 ? v + n : v;
}

// The pixels [first, last) along one axis that a target edge pair covers (a pixel is covered
// when its centre lies inside).
inline int FirstCovered(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// Where layer pixel i (of those from `first`) samples its source: the source pixel and, for
// linear filtering, the weight of the next one (0..256).
inline void Sample(float s0, float sMin, float sMax, float k, float t0, int i, bool linear, int& at, unsigned& weight) {
    float u = s0 + (i + 0.5f - t0) * k;
    const int lo = static_cast<int>(sMin), hi = static_cast<int>(sMax) - 1;
    if (!linear) {
        at = std::clamp(static_cast<int>(std::floor(u)), lo, hi);
        weight = 0;
        return;
    }
    u -= 0.5f;
    int c = static_cast<int>(std::floor(u));
    int f = static_cast<int>((u - c) * 256.0f + 0.5f);
    if (f >= 256) ++c, f = 0;
    if (c < lo) c = lo, f = 0;
    if (c >= hi) c = hi, f = 0;
    at = c;
    weight = static_cast<unsigned>(f);
}

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// Regions of at least this many pixels are stretched on several threads, at most four.
constexpr long kThreadedPixels = 400000;
int Bands() {
#ifdef __EMSCRIPTEN__
    return 1;
#else
    static const int n = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    return n;
#endif
}
}  // namespace

BackgroundLayer::~BackgroundLayer() {
    if (layer_) SDL_FreeSurface(layer_);
}

void BackgroundLayer::Forget() {
    valid_ = false;
    kept_.clear();
    lastTargets_.clear();
}

bool BackgroundLayer::SameMapping(const std::vector<Piece>& pieces, float& dx, float& dy) const {
    bool found = false;
    int last = -1;  // pieces that are drawn in another order than before overlap otherwise
    for (const Piece& p : pieces)
        for (int i = 0; i < static_cast<int>(kept_.size()); ++i) {
            const Kept& k = kept_[i];
            if (k.serial != p.serial || k.source.x != p.source.x || k.source.y != p.source.y ||
                k.source.width != p.source.width || k.source.height != p.source.height)
                continue;
            // The same picture at the same size, moved as every other one.
            if (!Near(k.target.width, p.target.width, 1e-3f) || !Near(k.target.height, p.target.height, 1e-3f)) return false;
            if (i < last) return false;
            last = i;
            const float mx = p.target.x - k.target.x, my = p.target.y - k.target.y;
            if (!found) {
                dx = mx, dy = my, found = true;
            } else if (!Near(mx, dx, 0.02f) || !Near(my, dy, 0.02f)) {
                return false;
            }
        }
    return found;
}

void BackgroundLayer::Render(const std::vector<Piece>& pieces, int x0, int y0, int x1, int y1, bool linear,
                             SDL_Surface* into, bool wraps) {
    if (x1 <= x0 || y1 <= y0) return;
    const int W = into->w, H = into->h;
    const int pitch = into->pitch / 4;
    auto* out = static_cast<std::uint32_t*>(into->pixels);
    // Where no picture lies, the clear colour.
    bool covered = false;
    if (!pieces.empty()) {
        const Rect t = kept_.empty() ? pieces.front().target : kept_.front().target;
        covered = FirstCovered(t.x) <= x0 && FirstCovered(t.x + t.width) >= x1 && FirstCovered(t.y) <= y0 &&
                  FirstCovered(t.y + t.height) >= y1;
    }
    if (!covered)
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* row = out + (wraps ? Wrap(y, H) : y) * pitch;
            for (int x = x0, tx = wraps ? Wrap(x0, W) : x0; x < x1; ++x) {
                row[tx] = clear_;
                if (++tx == W) tx = 0;
            }
        }
    for (size_t n = 0; n < pieces.size(); ++n) {
        const Piece& p = pieces[n];
        const Rect& s = p.source;
        const Rect& t = wraps ? kept_[n].target : p.target;  // layer space
        const int cx0 = std::max(x0, FirstCovered(t.x)), cx1 = std::min(x1, FirstCovered(t.x + t.width));
        const int cy0 = std::max(y0, FirstCovered(t.y)), cy1 = std::min(y1, FirstCovered(t.y + t.height));
        if (cx1 <= cx0 || cy1 <= cy0 || t.width <= 0 || t.height <= 0 || s.width < 1 || s.height < 1) continue;
        const float kx = s.width / t.width, ky = s.height / t.height;
        const int count = cx1 - cx0;
        columns_.resize(count);
        weights_.resize(count);
        for (int i = 0; i < count; ++i) {
            unsigned f = 0;
            Sample(s.x, s.x, s.x + s.width, kx, t.x, cx0 + i, linear, columns_[i], f);
            weights_[i] = static_cast<std::uint16_t>(f);
        }
        const auto* src = static_cast<const std::uint8_t*>(p.pixels->pixels);
        const int srcPitch = p.pixels->pitch;
        auto rows = [&](int from, int to, std::vector<std::uint64_t>& mixed) {
            for (int y = from; y < to; ++y) {
                int r = 0;
                unsigned fy = 0;
                Sample(s.y, s.y, s.y + s.height, ky, t.y, y, linear, r, fy);
                const auto* top = reinterpret_cast<const std::uint32_t*>(src + static_cast<size_t>(r) * srcPitch);
                const auto* bottom =
                    fy ? reinterpret_cast<const std::uint32_t*>(src + static_cast<size_t>(r + 1) * srcPitch) : top;
                std::uint32_t* row = out + (wraps ? Wrap(y, H) : y) * pitch;
                // The span in the layer, cut in two where it wraps past the right edge.
                const int tx = wraps ? Wrap(cx0, W) : cx0;
                const int split = std::min(count, W - tx);
                std::uint32_t* parts[2] = {row + tx, row - split};
                if (!linear) {
                    for (int part = 0; part < 2; ++part) {
                        std::uint32_t* o = parts[part];
                        for (int i = part ? split : 0, e = part ? count : split; i < e; ++i) o[i] = top[columns_[i]];
                    }
                    continue;
                }
                // The two source rows mixed once over the columns this row reads, then each pixel
                // mixes two neighbours of that: half the work of four taps a pixel when upscaling.
                const int c0 = columns_[0], c1 = std::min(columns_[count - 1] + 1, static_cast<int>(s.x + s.width) - 1);
                mixed.resize(c1 - c0 + 1);
                std::uint64_t* m = mixed.data() - c0;
                if (fy)
                    for (int c = c0; c <= c1; ++c) m[c] = Mix(Spread(top[c]), Spread(bottom[c]), fy);
                else
                    for (int c = c0; c <= c1; ++c) m[c] = Spread(top[c]);
                for (int part = 0; part < 2; ++part) {
                    std::uint32_t* o = parts[part];
                    for (int i = part ? split : 0, e = part ? count : split; i < e; ++i) {
                        const int c = columns_[i];
                        const unsigned fx = weights_[i];
                        o[i] = Gather(fx ? Mix(m[c], m[c + 1], fx) : m[c]);
                    }
                }
            }
        };
        // A whole linear stretch (a zoom that holds, a level's first frame) is shared among a few
        // threads, each its own band of rows. The nearest one is cheap enough alone, and a frame
        // that waits for a busy machine's threads waits longer than it saves.
        const int bands = linear && static_cast<long>(cy1 - cy0) * count >= kThreadedPixels ? Bands() : 1;
        if (static_cast<int>(mixed_.size()) < bands) mixed_.resize(bands);
        WorkerPool::Shared().ParallelFor(bands, bands, [&](size_t band) {
            const int b = static_cast<int>(band);
            rows(cy0 + (cy1 - cy0) * b / bands, cy0 + (cy1 - cy0) * (b + 1) / bands, mixed_[band]);
        });
    }
}

void BackgroundLayer::Draw(const std::vector<Piece>& pieces, std::uint32_t clear, SDL_Surface* frame) {
    const int W = frame->w, H = frame->h;
    if (!layer_ || layer_->w != W || layer_->h != H || layer_->format->format != frame->format->format) {
        if (layer_) SDL_FreeSurface(layer_);
        layer_ = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, frame->format->format);
        if (layer_) SDL_SetSurfaceBlendMode(layer_, SDL_BLENDMODE_NONE);
        valid_ = false;
    }
    // The zoom keeps changing when the bottom picture's size differs from the last frame's.
    const bool zooming = !pieces.empty() && !lastTargets_.empty() &&
                         (!Near(pieces.front().target.width, lastTargets_.front().width, 1e-3f) ||
                          !Near(pieces.front().target.height, lastTargets_.front().height, 1e-3f));
    lastTargets_.clear();
    for (const Piece& p : pieces) lastTargets_.push_back(p.target);
    if (!layer_ || zooming) {
        // Nearest straight into the frame: the next frame stretches again anyway.
        valid_ = false;
        clear_ = clear;
        kept_.clear();
        // In motion the bottom picture alone, when it fills the screen: finer pieces over it
        // (fine tiles) come back once the zoom holds.
        const Rect t = pieces.empty() ? Rect{} : pieces.front().target;
        const bool fills = !pieces.empty() && FirstCovered(t.x) <= 0 && FirstCovered(t.x + t.width) >= W && FirstCovered(t.y) <= 0 &&
                           FirstCovered(t.y + t.height) >= H;
        bottomOnly_.assign(pieces.begin(), pieces.begin() + (fills ? 1 : static_cast<long>(pieces.size())));
        Render(bottomOnly_, 0, 0, W, H, false, frame, false);
        lastWork_ = Work::StretchedNearest;
        return;
    }
    float dx = 0, dy = 0;
    const bool moved = valid_ && clear == clear_ && SameMapping(pieces, dx, dy);
    const int nx = static_cast<int>(std::lround(dx)), ny = static_cast<int>(std::lround(dy));
    if (moved && std::abs(nx - ox_) < W && std::abs(ny - oy_) < H) {
        // The pieces as they lie in layer space now; those that came or went are stretched again
        // where they are in view.
        std::vector<Rect>& changed = changed_;
        std::vector<Kept>& next = next_;
        changed.clear();
        next.clear();
        for (const Piece& p : pieces) {
            auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
                return k.serial == p.serial && k.source.x == p.source.x && k.source.y == p.source.y &&
                       k.source.width == p.source.width && k.source.height == p.source.height;
            });
            if (it != kept_.end()) {
                next.push_back(*it);
                it->serial = 0;  // taken
            } else {
                next.push_back({p.serial, p.source, {p.target.x - dx, p.target.y - dy, p.target.width, p.target.height}});
                changed.push_back(next.back().target);
            }
        }
        for (const Kept& k : kept_)
            if (k.serial != 0) changed.push_back(k.target);
        std::swap(kept_, next);
        const int wx0 = -nx, wy0 = -ny, wx1 = wx0 + W, wy1 = wy0 + H;  // the window in layer space
        const int px0 = -ox_, py0 = -oy_;
        bool any = false;
        // Columns and rows that came into view.
        if (wx0 > px0) Render(pieces, std::max(px0 + W, wx0), wy0, wx1, wy1, true, layer_, true), any = true;
        if (wx0 < px0) Render(pieces, wx0, wy0, std::min(px0, wx1), wy1, true, layer_, true), any = true;
        if (wy0 > py0) Render(pieces, wx0, std::max(py0 + H, wy0), wx1, wy1, true, layer_, true), any = true;
        if (wy0 < py0) Render(pieces, wx0, wy0, wx1, std::min(py0, wy1), true, layer_, true), any = true;
        for (const Rect& c : changed) {
            const int cx0 = std::max(wx0, static_cast<int>(std::floor(c.x))), cx1 = std::min(wx1, static_cast<int>(std::ceil(c.xMax())));
            const int cy0 = std::max(wy0, static_cast<int>(std::floor(c.y))), cy1 = std::min(wy1, static_cast<int>(std::ceil(c.yMax())));
            if (cx1 > cx0 && cy1 > cy0) Render(pieces, cx0, cy0, cx1, cy1, true, layer_, true), any = true;
        }
        ox_ = nx;
        oy_ = ny;
        lastWork_ = any ? Work::Strips : Work::Moved;
    } else {
        // A new mapping (a zoom that holds, other pictures): the whole layer, linear.
        clear_ = clear;
        kept_.clear();
        for (const Piece& p : pieces) kept_.push_back({p.serial, p.source, p.target});
        ox_ = oy_ = 0;
        Render(pieces, 0, 0, W, H, true, layer_, true);
        valid_ = true;
        lastWork_ = Work::Stretched;
    }
    // The layer onto the frame: screen (x, y) shows layer (x - ox, y - oy), which wraps.
    const int tx = Wrap(-ox_, W), ty = Wrap(-oy_, H);
    const int xs[2][3] = {{tx, 0, W - tx}, {0, W - tx, tx}};  // {layer x, screen x, width}
    const int ys[2][3] = {{ty, 0, H - ty}, {0, H - ty, ty}};
    for (const auto& xp : xs)
        for (const auto& yp : ys) {
            if (xp[2] <= 0 || yp[2] <= 0) continue;
            SDL_Rect from{xp[0], yp[0], xp[2], yp[2]}, to{xp[1], yp[1], xp[2], yp[2]};
            SDL_BlitSurface(layer_, &from, frame, &to);
        }
}

}  // namespace eng
