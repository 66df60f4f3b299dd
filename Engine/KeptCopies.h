// Copies of pictures made once and drawn for many frames, of two kinds:
// - scaled (software renderer): SDL scales a blended copy through temporaries it allocates and
//   clears on every draw, while a copy kept at its drawn size goes on screen 1:1. A sprite at a
//   steady zoom is scaled once; while its size changes (a pinch) it is scaled again into the same
//   kept texture, with nothing allocated, nearest while it moves and linear again once its size
//   holds (from a halved copy when that is well under the picture's size);
// - reduced (any renderer): a picture drawn at well under its size is drawn from a copy halved
//   beforehand (Engine/PictureHalving.h), so it is not aliased.
// A copy not drawn for a while goes, and so do, at the next frame, the copies of a picture freed
// since (a scene's pictures, as the next scene starts).
#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "Engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class KeptCopies {
public:
    explicit KeptCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~KeptCopies() { Clear(); }
    KeptCopies(const KeptCopies&) = delete;
    KeptCopies& operator=(const KeptCopies&) = delete;

    // The part `source` of `texture` (serial: which picture it is) scaled to width x height and
    // flipped (SDL_RendererFlip bits), in the top-left corner of the returned texture, which
    // blends as `texture` does. None when it is not worth keeping (too big), or SDL fails.
    SDL_Texture* Scaled(SDL_Texture* texture, std::uint64_t serial, const Rect& source, int width, int height, int flip);

    struct Reduced {
        SDL_Texture* texture = nullptr;  // none: draw the picture itself
        Rect part;                       // where the copy lies in `texture` (its top-left corner)
    };
    // For a draw of the part `source` of `texture` at width x height: when it is drawn at less
    // than halving::kFrom of its size, a copy of that part halved as often as keeps it at least the
    // drawn size; otherwise, or when SDL fails, none. The copy blends, and is filtered, as
    // `texture` is.
    Reduced Reduce(SDL_Texture* texture, std::uint64_t serial, const Rect& source, float width, float height);

    // Once per drawn frame: copies not drawn for a while go, and those of pictures freed since.
    void EndFrame();
    void Clear();
    std::size_t bytes() const { return bytes_[kScaled] + bytes_[kReduced]; }

private:
    enum Kind { kScaled, kReduced };
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        int capacityW = 0, capacityH = 0;  // the texture's size
        int width = 0, height = 0;         // the picture in its corner (0: none yet)
        long lastUsed = 0;
        bool rough = false;   // scaled nearest, as its size was changing
        bool failed = false;  // SDL could not make it: not tried again while it is drawn
    };
    // Kind, picture serial, source part, and the flip (scaled) or the halvings (reduced).
    using Key = std::tuple<int, std::uint64_t, float, float, float, float, int>;

    Copy& Entry(Kind kind, std::uint64_t serial, const Rect& source, int variant);
    void Drop(Kind kind, Copy& c);

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    std::size_t bytes_[2] = {0, 0};
    long frame_ = 0;
    std::uint64_t freedSeen_ = 0;       // Texture::freedCount() when last looked at
    std::vector<std::uint64_t> alive_;  // kept to allocate nothing per frame
};

}  // namespace eng
