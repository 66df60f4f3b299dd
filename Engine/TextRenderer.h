// Text with the CJK font: lines wrapped here (the font library breaks only at spaces),
// rendered once per distinct string and size, and kept as textures while in use.
#pragma once
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/DrawList.h"
#include "Engine/Math.h"
#include "Engine/Platform/FontLocator.h"
#include "Engine/UI.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// The faces text is drawn in; an empty path is looked up through the font locator.
struct FontFiles {
    FontFace regular;
    FontFace bold;
};

class TextRenderer {
public:
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    // The game's font: its files are found through the FontLocator service when first drawn.
    static void SetFont(FontRequest request);
    // Files given outright (no lookup).
    static void SetFontFiles(FontFiles files);
    // The face of a weight, looked up now if need be; none when no font could be found.
    static std::optional<FontFace> FaceFor(bool bold);

    // Draws a label inside its screen rectangle (pixels, SDL's top-left origin).
    void Draw(const TextDraw& text);
    // Where Draw puts the label's pixels, its outline included (empty when it draws nothing).
    Rect Extent(const TextDraw& text);
    // Splits into lines that fit `maxWidth` pixels (0: no limit).
    // The face returned by Font() is shared: use it before asking for another size.
    std::vector<std::string> Wrap(const std::string& text, int pixelSize, bool bold, float maxWidth);
    // Forget textures unused for a while (called once per drawn frame).
    void EndFrame();

private:
    struct Entry {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int w = 0, h = 0, ow = 0, oh = 0;
        long lastUsed = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold, int outline);
    // The label's rendered text and its top-left corner on the screen.
    Entry* Place(const TextDraw& text, float& x, float& y);
    Entry* Get(const std::string& text, int pixelSize, bool bold, int outline, float wrapWidth, int halign,
               float lineSpacing);

    SDL_Renderer* renderer_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    int lastSize_[2] = {0, 0};  // the size each weight's face is set to
    std::map<std::string, Entry> cache_;
    long frame_ = 0;
    bool warned_ = false;
};

}  // namespace eng
