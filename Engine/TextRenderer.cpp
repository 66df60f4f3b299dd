/*
 * Draws text labels by turning each distinct string, size and layout into white textures once and
 * tinting them at every draw. Drawing and measuring share one path: the label's place is worked
 * out from a cached entry, and a cache miss opens the font, wraps the text, rasterises the lines
 * and uploads them. The choice of font is shared by all renderers, while open faces, textures and
 * the frame counter belong to one renderer. The end-of-frame call advances that counter, which
 * decides when unused textures are destroyed.
 */
#include "Engine/TextRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <SDL_ttf.h>

#include "Engine/Log.h"
#include "Engine/Platform/Services.h"
#include "Engine/Texture.h"

namespace eng {

namespace {
struct FontChoice {
    FontRequest request;
    FontFiles files;
    bool looked[2] = {false, false};  // each weight is looked up once
};
// One choice for the whole process, created on first use.
FontChoice& Choice() {
    static FontChoice c;
    return c;
}

// Length in bytes of the UTF-8 sequence starting with `c`.
size_t Utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // A stray continuation byte or invalid lead counts as one byte, so a caller stepping through
    // text still moves forward.
    return 1;
}

// Characters that must not start a line (closing punctuation).
bool NoLineStart(const std::string& ch) {
    static const char* marks[] = {"，", "。", "！", "？", "、", "；", "：", "）", "》", "」", "%", ",", ".", "!", "?", ")", ":"};
    for (const char* m : marks)
        if (ch == m) return true;
    return false;
}
}  // namespace

// Clears the files and both lookup flags, so the next FaceFor searches again. Faces a renderer has
// already opened stay in its fonts_, so this affects only weights it has not opened yet.
void TextRenderer::SetFont(FontRequest request) { Choice() = {std::move(request), {}, {false, false}}; }
// Both weights are marked as looked up, so the locator is not asked even when a path is empty.
void TextRenderer::SetFontFiles(FontFiles files) { Choice() = {{}, std::move(files), {true, true}}; }

std::optional<FontFace> TextRenderer::FaceFor(bool bold) {
    FontChoice& c = Choice();
    FontFace& face = bold ? c.files.bold : c.files.regular;
    // The flag is set before the search, so a failed lookup is remembered and logged once instead
    // of being repeated for every label.
    if (!c.looked[bold]) {
        c.looked[bold] = true;
        if (!c.request.family.empty())
            if (auto found = Services::Get<FontLocator>().Find(c.request, bold)) face = *found;
        if (face.path.empty())
            Log::Error("TEXT: no font found for \"" + c.request.family + "\" (" + c.request.language + ")");
    }
    if (face.path.empty()) return std::nullopt;
    return face;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit()) TTF_Init();
}

TextRenderer::~TextRenderer() {
    // These textures belong to renderer_, and SDL_DestroyRenderer frees its textures itself, so
    // this object has to be destroyed before the renderer.
    for (auto& [k, e] : cache_) {
        if (e.fill) SDL_DestroyTexture(e.fill);
        if (e.outline) SDL_DestroyTexture(e.outline);
    }
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold, int outline) {
    // One open face per weight, resized as needed: every open face of the CJK collection holds
    // megabytes, and text is rasterised only when a string is first seen.
    auto key = std::make_tuple(0, bold, 0);
    TTF_Font* f = nullptr;
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        f = it->second;
    } else {
        auto face = FaceFor(bold);
        if (face) f = TTF_OpenFontIndex(face->path.c_str(), pixelSize, face->index);
        // Bold text falls back to the regular face, which is then stored under the bold key as a
        // separate open font.
        if (!f && bold)
            if (auto regular = FaceFor(false)) f = TTF_OpenFontIndex(regular->path.c_str(), pixelSize, regular->index);
        if (!f) {
            if (!warned_) Log::Error(std::string("TEXT: cannot open the font: ") + TTF_GetError());
            warned_ = true;
        } else {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        }
        // A failed open is stored as null too, so later calls return at once without touching the
        // file again.
        fonts_[key] = f;
    }
    if (!f) return nullptr;
    if (TTF_FontHeight(f) <= 0 || lastSize_[bold] != pixelSize) {
        TTF_SetFontSize(f, pixelSize);
        lastSize_[bold] = pixelSize;
    }
    // The outline stays set on the shared face, so each call brings it to the requested value,
    // including back to 0 for a fill.
    if (TTF_GetFontOutline(f) != outline) TTF_SetFontOutline(f, outline);
    return f;
}

std::vector<std::string> TextRenderer::Wrap(const std::string& text, int pixelSize, bool bold, float maxWidth) {
    std::vector<std::string> lines;
    TTF_Font* font = Font(pixelSize, bold, 0);
    // With no font every width is 0, so paragraphs come back unbroken.
    auto width = [&](const std::string& s) {
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };
    size_t start = 0;
    // Each pass takes one paragraph up to a newline. Empty text gives one empty line, and "a\n"
    // gives "a" and an empty line.
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0 || width(para) <= maxWidth) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t lastSpace = std::string::npos;  // position in `line` after a space
            size_t i = 0;
            while (i < para.size()) {
                size_t n = Utf8Len(static_cast<unsigned char>(para[i]));
                std::string ch = para.substr(i, n);
                std::string trial = line + ch;
                // A character wider than the limit still goes on an empty line, so the loop cannot
                // stall. Closing punctuation may run past maxWidth rather than start the next
                // line.
                if (!line.empty() && width(trial) > maxWidth && !NoLineStart(ch)) {
                    if (lastSpace != std::string::npos && lastSpace > 0 && ch != " ") {
                        // Latin words break at their last space.
                        lines.push_back(line.substr(0, lastSpace - 1));
                        // For "hello wor" followed by "l", lastSpace is 6: "hello" is pushed
                        // without its space, and "wor" is carried over to become "worl".
                        line = line.substr(lastSpace);
                    } else {
                        lines.push_back(line);
                        line.clear();
                    }
                    lastSpace = std::string::npos;
                    // A space that falls on the break is dropped, so the next line does not start
                    // with it.
                    if (ch == " ") {
                        i += n;
                        continue;
                    }
                    trial = line + ch;
                }
                line = trial;
                if (ch == " ") lastSpace = line.size();
                // CJK text may break anywhere: forget the space once past it.
                if (n > 1) lastSpace = std::string::npos;
                i += n;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextRenderer::Entry* TextRenderer::Get(const std::string& text, int pixelSize, bool bold, int outline,
                                       float wrapWidth, int halign, float lineSpacing) {
    // Colours are left out because they are applied when drawing. The wrap width is cut to whole
    // pixels, so 200.2 and 200.7 share an entry, and a spacing of 1.25 is written as 125.
    std::string key = text + '\x1f' + std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(outline) + '/' +
                      std::to_string(static_cast<int>(wrapWidth)) + '/' + std::to_string(halign) + '/' +
                      std::to_string(static_cast<int>(lineSpacing * 100));
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize, bold, 0);
    if (!font) return nullptr;
    auto lines = Wrap(text, pixelSize, bold, wrapWidth);
    int lineHeight = static_cast<int>(TTF_FontHeight(font) * lineSpacing);

    auto compose = [&](TTF_Font* f, int pad) -> SDL_Surface* {
        std::vector<SDL_Surface*> parts;
        int w = 1;
        for (auto& l : lines) {
            SDL_Surface* s = l.empty() ? nullptr : TTF_RenderUTF8_Blended(f, l.c_str(), SDL_Color{255, 255, 255, 255});
            parts.push_back(s);
            if (s) w = std::max(w, s->w);
        }
        // Two lines of 30 pixels with a pad of 2 give 64 rows. The minimum of 1 here and for the
        // width keeps the surface from being empty.
        int h = std::max(1, lineHeight * static_cast<int>(lines.size()) + 2 * pad);
        // The frame's own format: a same-format blend takes SDL's fast path.
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, Texture::PixelFormat());
        // Transparent white rather than black, so linear filtering does not darken the glyph
        // edges.
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
        for (size_t i = 0; i < parts.size(); ++i) {
            SDL_Surface* s = parts[i];
            if (!s) continue;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            // In a surface 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre and
            // right.
            int x = halign == 0 ? 0 : halign == 1 ? (w - s->w) / 2 : w - s->w;
            SDL_Rect dst{x, static_cast<int>(i) * lineHeight, s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            SDL_FreeSurface(s);
        }
        return out;
    };

    Entry e;
    e.lastUsed = frame_;
    // The fill must be composed before the outline is requested: both calls to Font return the
    // same face, and the second one changes its outline.
    if (SDL_Surface* s = compose(font, 0)) {
        e.fill = SDL_CreateTextureFromSurface(renderer_, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
    }
    if (outline > 0) {
        if (TTF_Font* of = Font(pixelSize, bold, outline)) {
            if (SDL_Surface* s = compose(of, outline)) {
                e.outline = SDL_CreateTextureFromSurface(renderer_, s);
                e.ow = s->w;
                e.oh = s->h;
                SDL_FreeSurface(s);
            }
        }
    }
    for (SDL_Texture* t : {e.fill, e.outline})
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
    auto [it, ok] = cache_.emplace(key, e);
    // Map entries do not move, so the pointer holds until EndFrame erases the entry.
    return &it->second;
}

TextRenderer::Entry* TextRenderer::Place(const TextDraw& t, float& x, float& y) {
    if (t.text.empty() || t.pixelSize < 1) return nullptr;
    // Alignment counts row by row through a 3 by 3 grid: 5 gives column 2 and row 1, right and
    // middle. The column also aligns the lines within the texture.
    int col = static_cast<int>(t.alignment) % 3;
    int row = static_cast<int>(t.alignment) / 3;
    const Rect& r = t.rect;
    Entry* e = Get(t.text, t.pixelSize, t.bold, t.outline, r.width, col, t.lineSpacing);
    if (!e || !e->fill) return nullptr;
    x = col == 0 ? r.x : col == 1 ? r.x + (r.width - e->w) * 0.5f : r.x + r.width - e->w;
    y = row == 0 ? r.y : row == 1 ? r.y + (r.height - e->h) * 0.5f : r.y + r.height - e->h;
    return e;
}

// Goes through Place as Draw does, so measuring a label also renders it, caches it and marks it as
// used.
Rect TextRenderer::Extent(const TextDraw& t) {
    float x = 0, y = 0;
    Entry* e = Place(t, x, y);
    if (!e) return {};
    if (!e->outline) return {x, y, static_cast<float>(e->w), static_cast<float>(e->h)};
    const float ox = x - t.outline, oy = y - t.outline;
    // The union of both boxes: a fill 100 wide at x 50 with an outline of 2 and an outline texture
    // 104 wide spans 48 to 152.
    const float x1 = std::max(x + e->w, ox + e->ow), y1 = std::max(y + e->h, oy + e->oh);
    return {std::min(x, ox), std::min(y, oy), x1 - std::min(x, ox), y1 - std::min(y, oy)};
}

void TextRenderer::Draw(const TextDraw& t) {
    float x = 0, y = 0;
    Entry* e = Place(t, x, y);
    if (!e) return;
    auto blit = [&](SDL_Texture* tex, float bx, float by, int w, int h, const Color& c) {
        // Labels with the same text and layout share a texture, so the tint and opacity are set
        // again before every copy.
        SDL_SetTextureColorMod(tex, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                               static_cast<Uint8>(c.b * 255));
        SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(Clamp01(c.a * t.opacity) * 255));
        SDL_FRect dst{bx, by, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    };
    // The outline goes first so that the fill covers its inner part.
    if (e->outline) blit(e->outline, x - t.outline, y - t.outline, e->ow, e->oh, t.outlineColor);
    blit(e->fill, x, y, e->w, e->h, t.color);
}

void TextRenderer::EndFrame() {
    ++frame_;
    // Strings not drawn for ten seconds of frames go; a changing counter leaves no trail.
    if (frame_ % 120 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // With a sweep every 120 frames, an entry goes between 601 and 720 frames after its last
        // use.
        if (frame_ - it->second.lastUsed > 600) {
            if (it->second.fill) SDL_DestroyTexture(it->second.fill);
            if (it->second.outline) SDL_DestroyTexture(it->second.outline);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
