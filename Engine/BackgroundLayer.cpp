#include "Engine/BackgroundLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "Engine/PackedPixels.h"
#include "Engine/WorkerPool.h"

namespace eng {

namespace {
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

// A target in whole pixels was rounded there (fine tiles): as a view pans, its size and place may
// be a pixel off the exact ones, which is no zoom nor a move of its own.
bool WholePixels(const Rect& r) {
    return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.width == std::floor(r.width) && r.height == std::floor(r.height);
}
float Tolerance(const Rect& r, float exact) { return WholePixels(r) ? 1.01f : exact; }

template <class A, class B>
bool SamePicture(const A& a, const B& b) {
    return a.serial == b.serial && a.source.x == b.source.x && a.source.y == b.source.y && a.source.width == b.source.width &&
           a.source.height == b.source.height;
}

// The parts of the pixels [x0, x1) x [y0, y1) that none of `covers` draws (each covers the pixels
// whose centres it holds), as rectangles: the grid their edges make, its open cells joined in rows.
template <class Box>
void Uncovered(int x0, int y0, int x1, int y1, const std::vector<Rect>& covers, std::vector<Box>& out) {
    out.clear();
    // Kept between calls (all on the frame's thread), so a frame allocates nothing.
    thread_local std::vector<int> xs, ys;
    thread_local std::vector<Box> boxes;
    xs.assign({x0, x1});
    ys.assign({y0, y1});
    boxes.clear();
    for (const Rect& c : covers) {
        const Box b{FirstCovered(c.x), FirstCovered(c.y), FirstCovered(c.x + c.width), FirstCovered(c.y + c.height)};
        if (b.x1 <= x0 || b.x0 >= x1 || b.y1 <= y0 || b.y0 >= y1 || b.x1 <= b.x0 || b.y1 <= b.y0) continue;
        boxes.push_back(b);
        for (int x : {b.x0, b.x1})
            if (x > x0 && x < x1) xs.push_back(x);
        for (int y : {b.y0, b.y1})
            if (y > y0 && y < y1) ys.push_back(y);
    }
    if (boxes.empty()) {
        out.push_back({x0, y0, x1, y1});
        return;
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        int open = -1;  // where the open run of this row of cells began
        for (size_t i = 0; i + 1 <= xs.size(); ++i) {
            bool covered = i + 1 == xs.size();  // past the last cell: ends a run
            for (const Box& b : boxes)
                if (!covered && b.x0 <= xs[i] && b.x1 >= xs[i + 1] && b.y0 <= ys[j] && b.y1 >= ys[j + 1]) covered = true;
            if (!covered && open < 0) open = xs[i];
            if (covered && open >= 0) {
                out.push_back({open, ys[j], xs[i], ys[j + 1]});
                open = -1;
            }
        }
    }
}

// Boxes as rectangles, appended to `out`.
template <class Box>
void AppendRects(const std::vector<Box>& boxes, std::vector<Rect>& out) {
    for (const Box& b : boxes)
        out.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
                       static_cast<float>(b.y1 - b.y0)});
}

// The pixels of [x0, x1) x [y0, y1) that any of `areas` holds, as boxes that do not overlap (each
// pixel once): the window less what the window less them leaves.
template <class Box>
void Joined(int x0, int y0, int x1, int y1, const std::vector<Rect>& areas, std::vector<Box>& out) {
    thread_local std::vector<Box> gaps;
    thread_local std::vector<Rect> gapRects;
    Uncovered(x0, y0, x1, y1, areas, gaps);
    gapRects.clear();
    AppendRects(gaps, gapRects);
    Uncovered(x0, y0, x1, y1, gapRects, out);
}

// What a frame draws afresh of a layer that is still rough (a zoom that came to rest) or shows
// pieces as they were (fine tiles that arrived): a sixteenth of the screen, so a zoom that comes
// to rest is sharp sixteen frames (a quarter of a second) later.
constexpr long kRefineShare = 16;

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
    last_.clear();
}

bool BackgroundLayer::SameMapping(const std::vector<Piece>& pieces, float& dx, float& dy) const {
    // The move: that of a picture placed to the fraction of a pixel if there is one (fine tiles
    // are placed in whole pixels, so they meet without a seam).
    bool found = false, exact = false;
    for (const Piece& p : pieces)
        for (const Kept& k : kept_)
            if (SamePicture(k, p) && (!found || (!exact && !WholePixels(p.target)))) {
                dx = p.target.x - k.target.x, dy = p.target.y - k.target.y;
                found = true;
                exact = !WholePixels(p.target);
            }
    if (!found) return false;
    int last = -1;  // pieces that are drawn in another order than before overlap otherwise
    for (const Piece& p : pieces)
        for (int i = 0; i < static_cast<int>(kept_.size()); ++i) {
            const Kept& k = kept_[i];
            if (!SamePicture(k, p)) continue;
            // The same picture at the same size, moved as every other one.
            const float size = Tolerance(p.target, 1e-3f), shift = Tolerance(p.target, 0.02f);
            if (!Near(k.target.width, p.target.width, size) || !Near(k.target.height, p.target.height, size)) return false;
            if (i < last) return false;
            last = i;
            if (!Near(p.target.x - k.target.x, dx, shift) || !Near(p.target.y - k.target.y, dy, shift)) return false;
        }
    return true;
}

void BackgroundLayer::Render(const std::vector<Piece>& pieces, int x0, int y0, int x1, int y1, bool linear,
                             SDL_Surface* into, bool wraps) {
    if (x1 <= x0 || y1 <= y0) return;
    lastPixels_ += static_cast<long>(x1 - x0) * (y1 - y0);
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
    // Each piece's part of the region and where its columns sample.
    spans_.resize(pieces.size());
    for (size_t n = 0; n < pieces.size(); ++n) {
        const Piece& p = pieces[n];
        const Rect& s = p.source;
        const Rect& t = wraps ? kept_[n].target : p.target;  // layer space
        Span& sp = spans_[n];
        sp.x0 = std::max(x0, FirstCovered(t.x)), sp.x1 = std::min(x1, FirstCovered(t.x + t.width));
        sp.y0 = std::max(y0, FirstCovered(t.y)), sp.y1 = std::min(y1, FirstCovered(t.y + t.height));
        if (t.width <= 0 || t.height <= 0 || s.width < 1 || s.height < 1) sp.x1 = sp.x0;
        if (sp.x1 <= sp.x0 || sp.y1 <= sp.y0) continue;
        const int count = sp.x1 - sp.x0;
        sp.columns.resize(count);
        sp.weights.resize(count);
        for (int i = 0; i < count; ++i) {
            unsigned f = 0;
            Sample(s.x, s.x, s.x + s.width, s.width / t.width, t.x, sp.x0 + i, linear, sp.columns[i], f);
            sp.weights[i] = static_cast<std::uint16_t>(f);
        }
    }
    // Each piece only where no piece after it covers it: the picture under fine tiles is not
    // stretched where they lie.
    for (size_t n = 0; n < pieces.size(); ++n) {
        Span& sp = spans_[n];
        sp.open.clear();
        if (sp.x1 <= sp.x0 || sp.y1 <= sp.y0) continue;
        covers_.clear();
        for (size_t m = n + 1; m < pieces.size(); ++m) {
            const Span& o = spans_[m];
            if (o.x1 > sp.x0 && o.x0 < sp.x1 && o.y1 > sp.y0 && o.y0 < sp.y1)
                covers_.push_back({static_cast<float>(o.x0), static_cast<float>(o.y0), static_cast<float>(o.x1 - o.x0),
                                   static_cast<float>(o.y1 - o.y0)});
        }
        if (covers_.empty()) sp.open.push_back({sp.x0, sp.y0, sp.x1, sp.y1});
        else Uncovered(sp.x0, sp.y0, sp.x1, sp.y1, covers_, sp.open);
    }
    // Rows [from, to) of the part `box` of piece n.
    auto rows = [&](size_t n, const PixelBox& box, int from, int to, std::vector<std::uint64_t>& mixed) {
        const Piece& p = pieces[n];
        const Rect& s = p.source;
        const Rect& t = wraps ? kept_[n].target : p.target;
        const Span& sp = spans_[n];
        const int count = box.x1 - box.x0;
        const float ky = s.height / t.height;
        const int* columns = sp.columns.data() + (box.x0 - sp.x0);
        const std::uint16_t* weights = sp.weights.data() + (box.x0 - sp.x0);
        const auto* src = static_cast<const std::uint8_t*>(p.pixels->pixels);
        const int srcPitch = p.pixels->pitch;
        // A packed picture's rows read their pixels 4 bytes at a time, all but its last row, where
        // that would read past the picture.
        const bool packed = p.pixels->format->BytesPerPixel == 3;
        const int lastSourceRow = p.pixels->h - 1;
        // The span in the layer, cut in two where it wraps past the right edge.
        const int tx = wraps ? Wrap(box.x0, W) : box.x0;
        const int split = std::min(count, W - tx);
        int lastRow = -1;  // nearest: the source row the row before sampled
        const std::uint32_t* last = nullptr;
        for (int y = from; y < to; ++y) {
            int r = 0;
            unsigned fy = 0;
            Sample(s.y, s.y, s.y + s.height, ky, t.y, y, linear, r, fy);
            const std::uint8_t* top = src + static_cast<size_t>(r) * srcPitch;
            const std::uint8_t* bottom = fy ? top + srcPitch : top;
            std::uint32_t* row = out + (wraps ? Wrap(y, H) : y) * pitch;
            std::uint32_t* parts[2] = {row + tx, row - split};
            // The row from its source rows, whose pixel c `at` reads as the frame's.
            auto draw = [&](auto at) {
                if (!linear) {
                    for (int part = 0; part < 2; ++part) {
                        std::uint32_t* o = parts[part];
                        for (int i = part ? split : 0, e = part ? count : split; i < e; ++i) o[i] = at(top, columns[i]);
                    }
                    return;
                }
                // The two source rows mixed once over the columns this row reads, then each pixel
                // mixes two neighbours of that: half the work of four taps a pixel when upscaling.
                const int c0 = columns[0], c1 = std::min(columns[count - 1] + 1, static_cast<int>(s.x + s.width) - 1);
                mixed.resize(c1 - c0 + 2);
                std::uint64_t* m = mixed.data() - c0;
                if (fy)
                    for (int c = c0; c <= c1; ++c) m[c] = Mix(Spread(at(top, c)), Spread(at(bottom, c)), fy);
                else
                    for (int c = c0; c <= c1; ++c) m[c] = Spread(at(top, c));
                m[c1 + 1] = m[c1];  // the last column mixes with itself (its weight is 0): no test a pixel
                for (int part = 0; part < 2; ++part) {
                    std::uint32_t* o = parts[part];
                    for (int i = part ? split : 0, e = part ? count : split; i < e; ++i) {
                        const int c = columns[i];
                        o[i] = Gather(Mix(m[c], m[c + 1], weights[i]));
                    }
                }
            };
            if (!linear && r == lastRow) {
                // An upscaled picture samples each source row for several rows in a row.
                std::memcpy(row + tx, last + tx, sizeof(std::uint32_t) * split);
                std::memcpy(row, last, sizeof(std::uint32_t) * (count - split));
            } else if (!packed) {
                draw([](const std::uint8_t* sourceRow, int c) { return reinterpret_cast<const std::uint32_t*>(sourceRow)[c]; });
            } else if ((fy ? r + 1 : r) < lastSourceRow) {
                draw([](const std::uint8_t* sourceRow, int c) { return PackedPixelBeforeMore(sourceRow + 3 * c); });
            } else {
                draw([](const std::uint8_t* sourceRow, int c) { return PackedPixel(sourceRow + 3 * c); });
            }
            lastRow = r;
            last = row;
        }
    };
    // A large region (a whole stretch, a level's first frame) is shared among a few of the pool's
    // threads, each its own band of rows through every piece; the frame's thread takes bands too,
    // so a busy pool only means it does more of them itself.
    const int bands = static_cast<long>(x1 - x0) * (y1 - y0) >= kThreadedPixels ? Bands() : 1;
    if (static_cast<int>(mixed_.size()) < bands) mixed_.resize(bands);
    auto band = [&](size_t b) {
        const int from = y0 + static_cast<int>((y1 - y0) * static_cast<long>(b) / bands);
        const int to = y0 + static_cast<int>((y1 - y0) * static_cast<long>(b + 1) / bands);
        for (size_t n = 0; n < pieces.size(); ++n)
            for (const PixelBox& box : spans_[n].open)
                if (std::max(from, box.y0) < std::min(to, box.y1))
                    rows(n, box, std::max(from, box.y0), std::min(to, box.y1), mixed_[b]);
    };
    if (bands == 1) band(0);
    else WorkerPool::Shared().ParallelFor(bands, bands, band);
}

bool BackgroundLayer::Refine(const std::vector<Piece>& pieces, long budget) {
    // Only what is in view: what comes into view later is stretched as it does.
    const int W = layer_->w, H = layer_->h, wx0 = -ox_, wy0 = -oy_;
    bool any = false;
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        PixelBox b = pending_[i];
        b.x0 = std::max(b.x0, wx0), b.y0 = std::max(b.y0, wy0), b.x1 = std::min(b.x1, wx0 + W), b.y1 = std::min(b.y1, wy0 + H);
        if (b.x1 <= b.x0 || b.y1 <= b.y0) continue;
        if (budget != 0) {
            // Whole rows of it, as many as the budget takes (rounded up).
            const long width = b.x1 - b.x0;
            const int rows = budget < 0 ? b.y1 - b.y0 : static_cast<int>(std::min<long>(b.y1 - b.y0, (budget + width - 1) / width));
            const int y1 = std::min(b.y1, b.y0 + rows);
            Render(pieces, b.x0, b.y0, b.x1, y1, true, layer_, true);
            any = true;
            if (budget > 0) budget = std::max(0L, budget - static_cast<long>(y1 - b.y0) * (b.x1 - b.x0));
            b.y0 = y1;
            if (b.y0 >= b.y1) continue;
        }
        pending_[kept++] = b;
    }
    pending_.resize(kept);
    return any;
}

void BackgroundLayer::Draw(const std::vector<Piece>& pieces, std::uint32_t clear, SDL_Surface* frame, bool finish) {
    const int W = frame->w, H = frame->h;
    lastPixels_ = 0;
    if (!layer_ || layer_->w != W || layer_->h != H || layer_->format->format != frame->format->format) {
        if (layer_) SDL_FreeSurface(layer_);
        layer_ = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, frame->format->format);
        if (layer_) SDL_SetSurfaceBlendMode(layer_, SDL_BLENDMODE_NONE);
        valid_ = false;
    }
    // The zoom keeps changing when a picture drawn last frame as well is drawn at another size (the
    // bottom piece alone would not do: fine tiles that come to cover the view take its place).
    bool zooming = false;
    for (const Piece& p : pieces)
        for (const Kept& l : last_)
            if (SamePicture(l, p) && (!Near(p.target.width, l.target.width, Tolerance(p.target, 1e-3f)) ||
                                      !Near(p.target.height, l.target.height, Tolerance(p.target, 1e-3f))))
                zooming = true;
    last_.clear();
    for (const Piece& p : pieces) last_.push_back({p.serial, p.source, p.target});
    if (!layer_ || zooming) {
        // Nearest straight into the frame: the next frame stretches again anyway.
        valid_ = false;
        wasZooming_ = layer_ != nullptr;
        pending_.clear();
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
        // Only where no piece over it hides it: fine tiles that come to cover the view let the
        // picture under them go, and it comes back where a tile has not arrived, neither of which
        // needs the rest of the view stretched again.
        std::vector<Change>& changed = changed_;
        std::vector<Kept>& next = next_;
        std::vector<int>& was = wasAt_;  // each next piece's index in kept_ (-1: new)
        changed.clear();
        next.clear();
        was.clear();
        for (const Piece& p : pieces) {
            auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return SamePicture(k, p); });
            if (it != kept_.end()) {
                next.push_back(*it);
                was.push_back(static_cast<int>(it - kept_.begin()));
                it->serial = 0;  // taken
            } else {
                next.push_back({p.serial, p.source, {p.target.x - dx, p.target.y - dy, p.target.width, p.target.height}});
                was.push_back(-1);
                changed.push_back({next.back().target, static_cast<int>(next.size()) - 1, -1});
            }
        }
        for (size_t i = 0; i < kept_.size(); ++i)
            if (kept_[i].serial != 0) changed.push_back({kept_[i].target, -1, static_cast<int>(i)});
        std::swap(kept_, next);
        const int wx0 = -nx, wy0 = -ny, wx1 = wx0 + W, wy1 = wy0 + H;  // the window in layer space
        const int px0 = -ox_, py0 = -oy_;
        bool any = false;
        // Columns and rows that came into view.
        if (wx0 > px0) Render(pieces, std::max(px0 + W, wx0), wy0, wx1, wy1, true, layer_, true), any = true;
        if (wx0 < px0) Render(pieces, wx0, wy0, std::min(px0, wx1), wy1, true, layer_, true), any = true;
        if (wy0 > py0) Render(pieces, wx0, std::max(py0 + H, wy0), wx1, wy1, true, layer_, true), any = true;
        if (wy0 < py0) Render(pieces, wx0, wy0, wx1, std::min(py0, wy1), true, layer_, true), any = true;
        redraw_.clear();
        for (const Change& c : changed) {
            const Rect& a = c.area;
            const int cx0 = std::max(wx0, static_cast<int>(std::floor(a.x))), cx1 = std::min(wx1, static_cast<int>(std::ceil(a.xMax())));
            const int cy0 = std::max(wy0, static_cast<int>(std::floor(a.y))), cy1 = std::min(wy1, static_cast<int>(std::ceil(a.yMax())));
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            // What lies over it: the pieces after a new one, the pieces that lay over one that went.
            covers_.clear();
            for (size_t j = 0; j < kept_.size(); ++j)
                if (c.added >= 0 ? static_cast<int>(j) > c.added : was[j] > c.removed) covers_.push_back(kept_[j].target);
            Uncovered(cx0, cy0, cx1, cy1, covers_, open_);
            AppendRects(open_, redraw_);
        }
        // Each pixel once where the areas overlap (a piece went where another came).
        open_.clear();
        if (!redraw_.empty()) Joined(wx0, wy0, wx1, wy1, redraw_, open_);
        // They join what is still to be drawn afresh (the layer shows the pieces as they were
        // there meanwhile), each pixel once.
        if (!open_.empty()) {
            redraw_.clear();
            AppendRects(open_, redraw_);
            AppendRects(pending_, redraw_);
            Joined(wx0, wy0, wx1, wy1, redraw_, pending_);
        }
        ox_ = nx;
        oy_ = ny;
        // The strips that came into view count against the share, so a pan's frames stay light.
        any = Refine(pieces, finish ? -1 : std::max(0L, static_cast<long>(W) * H / kRefineShare - lastPixels_)) || any;
        lastWork_ = any ? Work::Strips : Work::Moved;
    } else {
        // A new mapping: the whole layer. A zoom that comes to rest is stretched nearest at once and
        // made linear over the next frames (that frame would take as long as several others); a
        // new picture (a level's first frame) linear at once.
        clear_ = clear;
        kept_.clear();
        for (const Piece& p : pieces) kept_.push_back({p.serial, p.source, p.target});
        ox_ = oy_ = 0;
        pending_.clear();
        if (wasZooming_ && !finish) {
            Render(pieces, 0, 0, W, H, false, layer_, true);
            pending_.push_back({0, 0, W, H});
        } else {
            Render(pieces, 0, 0, W, H, true, layer_, true);
        }
        valid_ = true;
        lastWork_ = Work::Stretched;
    }
    wasZooming_ = false;
    Show(frame);
}

void BackgroundLayer::Show(SDL_Surface* frame) const {
    if (!layer_ || layer_->w != frame->w || layer_->h != frame->h) return;
    const int W = frame->w, H = frame->h;
    // The layer onto the frame: screen (x, y) shows layer (x - ox, y - oy), which wraps.
    // Row by row, each in two copies where it wraps (the same format, so plain copies).
    const int tx = Wrap(-ox_, W), ty = Wrap(-oy_, H);
    const auto* from = static_cast<const std::uint8_t*>(layer_->pixels);
    auto* to = static_cast<std::uint8_t*>(frame->pixels);
    const size_t right = sizeof(std::uint32_t) * (W - tx), left = sizeof(std::uint32_t) * tx;
    for (int y = 0, ly = ty; y < H; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(from + static_cast<size_t>(ly) * layer_->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(to + static_cast<size_t>(y) * frame->pitch);
        std::memcpy(out, row + tx, right);
        if (left) std::memcpy(out + (W - tx), row, left);
        if (++ly == H) ly = 0;
    }
}

}  // namespace eng
