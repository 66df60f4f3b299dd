// The opaque pictures at the bottom of the world (a level's picture, its fine tiles) kept as one
// screen-sized layer, for the software renderer, where stretching the picture is most of a frame.
// A pan at the same zoom moves the kept pixels - the layer wraps around at its edges, so nothing
// is copied - and stretches only the strips that come into view; a new zoom stretches the whole
// layer again: nearest straight into the frame while the zoom keeps changing, linear into the
// layer once it holds. Every strip is sampled from the same mapping, so strips meet without a seam.
#pragma once
#include <cstdint>
#include <vector>

#include "Engine/Math.h"

struct SDL_Surface;

namespace eng {

class BackgroundLayer {
public:
    // One opaque picture: the part `source` of `pixels` (in the frame's format) on the screen at
    // `target` (pixels, top-left origin). `serial` tells the pictures apart.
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
    // lies) onto the whole of `frame`.
    void Draw(const std::vector<Piece>& pieces, std::uint32_t clear, SDL_Surface* frame);
    // Forgets what it holds (the next Draw stretches everything).
    void Forget();

    // What the last Draw did (for tests and the bench).
    enum class Work { Stretched, StretchedNearest, Strips, Moved };
    Work lastWork() const { return lastWork_; }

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

    SDL_Surface* layer_ = nullptr;
    std::vector<Kept> kept_;  // the pieces as the layer holds them
    std::vector<Kept> next_;
    std::vector<Rect> changed_;
    std::vector<Piece> bottomOnly_;
    std::uint32_t clear_ = 0;
    bool valid_ = false;      // the layer holds kept_, stretched linear
    int ox_ = 0, oy_ = 0;     // the layer's current shift on the screen (whole pixels)
    std::vector<Rect> lastTargets_;  // last frame's pieces, to tell a zoom that keeps changing
    std::vector<int> columns_;       // sampling tables, kept to allocate nothing per frame
    std::vector<std::uint16_t> weights_;
    std::vector<std::vector<std::uint64_t>> mixed_;  // per band: a row of the source, two rows mixed
    Work lastWork_ = Work::Stretched;
};

}  // namespace eng
