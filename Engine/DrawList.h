// What one frame draws, as a list of commands. The renderer writes the list from the scene,
// then compares it with the list on screen: two equal lists draw the same pixels (textures
// never change their pixels, text is kept by its string), so an equal list needs no drawing and
// no presenting. Whatever changes on screen - a camera move, a tween, a new text, a panel -
// changes a command; nothing has to remember to mark the frame dirty.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/UI.h"

namespace eng {

class Texture;
class UiLayer;

// A label as the text renderer draws it (sizes already in screen pixels).
struct TextDraw {
    std::string text;
    int pixelSize = 0;
    int outline = 0;  // pixels; 0: none
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float lineSpacing = 1;
    Color color, outlineColor;
    Rect rect;  // screen pixels, top-left origin
    float opacity = 1;
    bool operator==(const TextDraw& o) const;
};

struct DrawCommand {
    // Layer: a part of the interface kept as a picture of its own (its serial: what it shows).
    enum class Kind : std::uint8_t { Clear, Copy, Fill, Text, Clip, NoClip, Layer };
    Kind kind = Kind::Copy;
    bool world = false;  // a world sprite (else the interface)
    // Copy: the texture and its serial (a new texture at a freed one's address is another picture).
    Texture* texture = nullptr;
    std::uint64_t serial = 0;
    Rect src;          // Copy: source pixels (top-left origin); Clip: the clip rectangle
    Rect dst;          // Copy, Fill: screen pixels (top-left origin)
    Color color;       // Copy: colour and alpha mod (opacity included); Fill, Clear: the colour
    double angle = 0;  // Copy: degrees, clockwise on screen
    int flip = 0;      // Copy: SDL_RendererFlip bits
    TextDraw text;     // Text
    UiLayer* layer = nullptr;  // Layer
    bool operator==(const DrawCommand& o) const;
};

class DrawList {
public:
    void Clear() { count_ = 0; }
    // The next command, reset to its defaults (the storage, strings included, is reused).
    DrawCommand& Add(DrawCommand::Kind kind);
    const DrawCommand* begin() const { return commands_.data(); }
    const DrawCommand* end() const { return commands_.data() + count_; }
    size_t size() const { return count_; }
    const DrawCommand& operator[](size_t i) const { return commands_[i]; }
    DrawCommand& At(size_t i) { return commands_[i]; }
    bool operator==(const DrawList& o) const;

private:
    std::vector<DrawCommand> commands_;
    size_t count_ = 0;
};

}  // namespace eng
