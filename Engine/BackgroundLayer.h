// The opaque pictures at the bottom of the world (a level's picture, its fine tiles) kept as one
// screen-sized layer, for the software renderer, where stretching the picture is most of a frame.
// A pan at the same zoom moves the kept pixels - the layer wraps around at its edges, so nothing
// is copied - and stretches only the strips that come into view; a new zoom stretches the whole
// layer again: nearest straight into the frame while the zoom keeps changing, nearest into the
// layer once it holds, which is then drawn linear a sixteenth of the screen a frame (a whole linear
// stretch takes several frames' time). Pieces that come or go (fine tiles arriving) are drawn the
// same way, only where no piece over them hides them. Every strip is sampled from the same
// mapping, so strips meet without a seam.
#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Math.h"

struct SDL_Surface;

namespace eng {

class BackgroundLayer {
public:
    // One opaque picture: the part `source` of `pixels` (in the frame's format, or packed at 3
    // bytes a pixel: see PackedPixels.h) on the screen at `target` (pixels, top-left origin).
    // `serial` tells the pictures apart. Either layout draws the same pixels.
    struct Piece {
        const SDL_Surface* pixels = nullptr;
        std::uint64_t serial = 0;
        Rect source;
        Rect target;
    };
    BackgroundLayer() = default;
    ~BackgroundLayer();
    BackgroundLayer(const BackgroundLayer&) = delete;
    BackgroundLayer& operator=(const BackgroundLayer&) = delete;

    // Draws the pieces in order over `clear` (a colour in the frame's format, used where no piece
    // lies) onto the whole of `frame`. A zoom that comes to rest, and pieces that come or go,
    // are stretched linear over a few frames (the layer shows them rough, or as they were,
    // meanwhile); `finish` does all of it now (a screenshot).
    void Draw(const std::vector<Piece>& pieces, std::uint32_t clear, SDL_Surface* frame, bool finish = false);
    // Some of the view is still to be drawn afresh: the next frames should be drawn even if
    // nothing else changes.
    bool refining() const { return !pending_.empty(); }
    // Forgets what it holds (the next Draw stretches everything).
    void Forget();
    // The layer holds the last Draw's pieces, all of it stretched linear (not a frame in the middle
    // of a zoom, nor one still being sharpened).
    bool holdsPicture() const { return valid_ && pending_.empty(); }
    // The layer as it stands onto the whole of `frame`, without looking at the pieces again (a view
    // at rest, whose finer pieces may be gone).
    void Show(SDL_Surface* frame) const;

    // What the last Draw did (for tests and the bench).
    enum class Work { Stretched, StretchedNearest, Strips, Moved };
    Work lastWork() const { return lastWork_; }
    // The pixels it stretched (the rest were moved or left).
    long lastStretchedPixels() const { return lastPixels_; }

private:
    struct Kept {
        std::uint64_t serial;
        Rect source;
        Rect target;  // where it lay in layer space
    };
    // Stretches the layer-space rectangle [x0, x1) x [y0, y1) of the pieces into the layer (or
    // into `frame` at the same place when given).
    void Render(const std::vector<Piece>& pieces, int x0, int y0, int x1, int y1, bool linear, SDL_Surface* into,
                bool wraps);
    bool SameMapping(const std::vector<Piece>& pieces, float& dx, float& dy) const;
    // Draws afresh up to `budget` pixels (-1: all) of what is pending in view; true when it drew.
    bool Refine(const std::vector<Piece>& pieces, long budget);

    SDL_Surface* layer_ = nullptr;
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    // A piece that came (its index in kept_) or went (its index in the kept_ before): its area.
    struct Change {
        Rect area;
        int added = -1, removed = -1;
    };
    std::vector<Kept> kept_;  // the pieces as the layer holds them
    std::vector<Kept> next_;
    std::vector<int> wasAt_;
    std::vector<Change> changed_;
    std::vector<Rect> covers_, redraw_;
    std::vector<PixelBox> open_;
    std::vector<PixelBox> pending_;  // layer space: still to be drawn afresh
    bool wasZooming_ = false;        // the last Draw was in a zoom that kept changing
    std::vector<Piece> bottomOnly_;
    std::uint32_t clear_ = 0;
    bool valid_ = false;      // the layer holds kept_, stretched linear
    int ox_ = 0, oy_ = 0;     // the layer's current shift on the screen (whole pixels)
    std::vector<Kept> last_;  // last frame's pieces, to tell a zoom that keeps changing
    // A piece's part of the region being stretched, and where its columns sample (kept to
    // allocate nothing per frame).
    struct Span {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::vector<int> columns;
        std::vector<std::uint16_t> weights;
        std::vector<PixelBox> open;  // its parts that no later piece covers
    };
    std::vector<Span> spans_;
    std::vector<std::vector<std::uint64_t>> mixed_;  // per band: a row of the source, two rows mixed
    Work lastWork_ = Work::Stretched;
    long lastPixels_ = 0;
};

}  // namespace eng
