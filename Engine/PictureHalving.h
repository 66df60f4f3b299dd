// Pictures drawn at well under their own size are drawn from a copy halved beforehand. Linear
// filtering reads only the four pixels around each point it draws, so a picture drawn at a third
// of its size skips most of its pixels and its edges turn jagged (down to about half it still
// reads most of them, so that is drawn as it is: a phone's widest view of a level draws its cats at
// 0.47). Each halving is an exact average of 2x2 pixels (linear filtering at exactly half size),
// repeated until the copy is within twice the drawn size; the last step is the draw's own
// filtering. Works on any renderer; Engine/KeptCopies keeps the copies.
#pragma once
#include "Engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::halving {

// How often the part `source` is halved for a draw width x height: 0 unless both sides are
// drawn at less than kFrom of their size.
constexpr float kFrom = 0.4f;
int Halvings(const Rect& source, float width, float height);

// The part `source` of `texture` halved `halvings` times (at least once) into a new texture of
// its own, of width x height, filtered linearly; none when SDL fails. Blending, tint and
// filtering of `texture` are left as they were; the caller destroys the result.
SDL_Texture* Halved(SDL_Renderer* renderer, SDL_Texture* texture, const Rect& source, int halvings, int& width,
                    int& height);

}  // namespace eng::halving
