// Pictures kept at the size they are drawn, for the software renderer: SDL scales a blended
// copy through temporaries it allocates and clears on every draw, while a copy kept at its
// drawn size goes on screen 1:1. A sprite at a steady zoom is scaled once; while its size
// changes (a pinch) it is scaled again into the same kept texture, with nothing allocated,
// nearest while it moves and linear again once its size holds (from a copy halved beforehand when
// that is well under the picture's size: Engine/ReducedCopies.h).
#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "Engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledCopies() { Clear(); }
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The part `source` of `texture` (serial: which picture it is) scaled to width x height and
    // flipped (SDL_RendererFlip bits), in the top-left corner of the returned texture, which
    // blends as `texture` does. None when it is not worth keeping (too big), or SDL fails.
    SDL_Texture* Get(SDL_Texture* texture, std::uint64_t serial, const Rect& source, int width, int height, int flip);
    // Once per drawn frame: copies not drawn for a while go, and those of pictures freed since
    // (a scene's pictures, as the next scene starts) at once.
    void EndFrame();
    void Clear();
    std::size_t bytes() const { return bytes_; }

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        int capacityW = 0, capacityH = 0;  // the texture's size
        int width = 0, height = 0;         // the scaled picture in its corner (0: none yet)
        long lastUsed = 0;
        bool rough = false;                // scaled nearest, as its size was changing
    };
    using Key = std::tuple<std::uint64_t, float, float, float, float, int>;
    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    std::size_t bytes_ = 0;
    long frame_ = 0;
    std::uint64_t freedSeen_ = 0;        // Texture::freedCount() when last looked at
    std::vector<std::uint64_t> alive_;   // kept to allocate nothing per frame
};

}  // namespace eng
