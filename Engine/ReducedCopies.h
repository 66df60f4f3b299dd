// Pictures drawn at well under their own size, drawn from a copy halved beforehand. Linear
// filtering reads only the four pixels around each point it draws, so a picture drawn at a third
// of its size skips most of its pixels and its edges turn jagged (down to about half it still
// reads most of them, so that is drawn as it is: a phone's widest view of a level draws its cats at
// 0.47). Each halving here is an exact
// average of 2x2 pixels (linear filtering at exactly half size), repeated until the copy is within
// twice the drawn size; the last step is the draw's own filtering. Works on any renderer; the
// software renderer's kept scaled copies are made through Halved() as well.
#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include "Engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class ReducedCopies {
public:
    explicit ReducedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ReducedCopies() { Clear(); }
    ReducedCopies(const ReducedCopies&) = delete;
    ReducedCopies& operator=(const ReducedCopies&) = delete;

    // How often the part `source` is halved for a draw width x height: 0 unless both sides are
    // drawn at less than kFrom of their size.
    static constexpr float kFrom = 0.4f;
    static int Halvings(const Rect& source, float width, float height);
    // The part `source` of `texture` halved `halvings` times (at least once) into a new texture of
    // its own, of width x height, filtered linearly; none when SDL fails. Blending, tint and
    // filtering of `texture` are left as they were; the caller destroys the result.
    static SDL_Texture* Halved(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& source, int halvings,
                               int& width, int& height);

    struct Reduced {
        SDL_Texture* texture = nullptr;  // none: draw the picture itself
        Rect part;                       // where the copy lies in `texture` (its top-left corner)
    };
    // For a draw of the part `source` of `texture` (serial: which picture it is) at width x height:
    // when it is drawn at less than kFrom of its size, a copy of that part halved as often as keeps it at
    // least the drawn size; otherwise, or when SDL fails, none. The copy blends, and is filtered, as
    // `texture` is.
    Reduced Get(SDL_Texture* texture, std::uint64_t serial, const Rect& source, float width, float height);
    // Once per drawn frame: copies not drawn for a while go.
    void EndFrame();
    void Clear();
    std::size_t bytes() const { return bytes_; }

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
        bool failed = false;  // SDL could not make it: not tried again while it is drawn
    };
    using Key = std::tuple<std::uint64_t, float, float, float, float, int>;
    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    std::size_t bytes_ = 0;
    long frame_ = 0;
};

}  // namespace eng
