/*
 * Records draw commands into reused slots and tells whether two lists hold the same commands in
 * the same order. Add resets a slot and hands it back for the caller to fill; slots past count_
 * are leftovers, which comparison ignores.
 */
#include "Engine/DrawList.h"

namespace eng {

namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

bool TextDraw::operator==(const TextDraw& o) const {
    return pixelSize == o.pixelSize && outline == o.outline && bold == o.bold && alignment == o.alignment &&
           lineSpacing == o.lineSpacing && color == o.color && outlineColor == o.outlineColor && SameRect(rect, o.rect) &&
           opacity == o.opacity && text == o.text;
}

bool DrawCommand::operator==(const DrawCommand& o) const {
    if (kind != o.kind) return false;
    // Each kind compares just the fields listed for it, so a value left in another field cannot
    // make equal commands differ.
    switch (kind) {
        case Kind::Clear: return color == o.color;
        case Kind::Fill: return color == o.color && SameRect(dst, o.dst);
        case Kind::Clip: return SameRect(src, o.src);
        case Kind::NoClip: return true;
        case Kind::Text: return text == o.text;
        case Kind::Layer: return layer == o.layer && serial == o.serial;
        case Kind::Copy:
            return texture == o.texture && serial == o.serial && world == o.world && SameRect(src, o.src) &&
                   SameRect(dst, o.dst) && color == o.color && angle == o.angle && flip == o.flip;
    }
    return false;
}

DrawCommand& DrawList::Add(DrawCommand::Kind kind) {
    // Grows only when every slot is in use: with 5 slots and count_ at 2, the third is
    // overwritten.
    if (count_ == commands_.size()) commands_.emplace_back();
    DrawCommand& c = commands_[count_++];
    // The text field keeps its old contents, so whoever adds a Text command must set all of it.
    c.kind = kind;
    c.world = false;
    c.texture = nullptr;
    c.serial = 0;
    c.src = c.dst = {};
    c.color = {};
    c.angle = 0;
    c.flip = 0;
    c.layer = nullptr;
    return c;
}

bool DrawList::operator==(const DrawList& o) const {
    if (count_ != o.count_) return false;
    for (size_t i = 0; i < count_; ++i)
        if (!(commands_[i] == o.commands_[i])) return false;
    return true;
}

}  // namespace eng
