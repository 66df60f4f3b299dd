#include "Engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Engine/JpegDecoder.h"
#include "Engine/Log.h"
#include "Engine/PackedPixels.h"
#include "Engine/PictureHeader.h"
#include "Engine/Resources.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace eng {

namespace {
// Every texture alive, so a renderer going away can take its uploads back first.
std::vector<Texture*>& Live() {
    // Never destroyed: textures held by other statics die after ordinary statics at exit.
    static auto* live = new std::vector<Texture*>();
    return *live;
}
std::atomic<std::uint64_t> gFreed{0};
}  // namespace

unsigned Texture::PixelFormat() { return SDL_PIXELFORMAT_ARGB8888; }
unsigned Texture::PackedFormat() { return SDL_PIXELFORMAT_BGR24; }

namespace {
std::atomic<bool> gPackOpaque{false};
}  // namespace

void Texture::PackOpaquePictures(bool pack) { gPackOpaque = pack; }

bool Texture::ReadsAsFrame(const SDL_Surface* pixels) {
    return pixels && (pixels->format->format == PixelFormat() || pixels->format->format == PackedFormat());
}

namespace {
// Opaque pictures copy without blending; the choice is made from the decoded file's own format,
// since every texture holds an alpha channel once converted.
bool SeesThrough(SDL_Surface* s) {
    if (SDL_ISPIXELFORMAT_ALPHA(s->format->format) || SDL_HasColorKey(s)) return true;
    if (s->format->palette)
        for (int i = 0; i < s->format->palette->ncolors; ++i)
            if (s->format->palette->colors[i].a != 255) return true;
    return false;
}
}  // namespace

Texture::Decoded Texture::ToPixelFormat(SDL_Surface* decoded) {
    if (!decoded) return {};
    Decoded out{decoded, SeesThrough(decoded)};
    if (decoded->format->format == PixelFormat()) return out;
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, PixelFormat(), 0)) {
        SDL_FreeSurface(decoded);
        out.surface = converted;
    }  // otherwise the upload converts it
    return out;
}

Texture::Decoded Texture::Decode(const std::string& path) {
    // A JPEG (always opaque) goes straight into the frame's format; everything else through SDL_image.
    if (SDL_Surface* direct = DecodeJpegStraight(path, gPackOpaque ? PackedFormat() : PixelFormat(), Resources::kMaxPictureSide))
        return {direct, false};
    if (PictureIsCutShort(path)) {  // its decode would never end
        IMG_SetError("the file is cut short");
        return {};
    }
    return ToPixelFormat(IMG_Load(path.c_str()));
}

Texture::Texture(SDL_Surface* surface, std::string sourcePath) : Texture(ToPixelFormat(surface), std::move(sourcePath)) {}

Texture::Texture(Decoded decoded, std::string sourcePath)
    : surface_(decoded.surface), hasAlpha_(decoded.seesThrough), path_(std::move(sourcePath)) {
    static std::atomic<std::uint64_t> made{0};
    serial_ = ++made;
    Live().push_back(this);
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::~Texture() {
    std::erase(Live(), this);
    ++gFreed;
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::ForgetRenderer(SDL_Renderer* renderer) {
    for (Texture* t : Live()) {
        if (t->owner_ != renderer) continue;
        if (t->texture_) SDL_DestroyTexture(t->texture_);
        t->texture_ = nullptr;
        t->owner_ = nullptr;
    }
}

std::uint64_t Texture::freedCount() { return gFreed; }

void Texture::LiveSerials(std::vector<std::uint64_t>& out) {
    out.clear();
    for (const Texture* t : Live()) out.push_back(t->serial_);
    std::sort(out.begin(), out.end());
}

bool Texture::FromFile() const { return !path_.empty() && path_[0] != '<'; }

void Texture::DecodeAgain() {
    surface_ = Decode(path_).surface;
    if (!surface_) Log::Error("IMAGE: cannot decode \"" + path_ + "\" again: " + IMG_GetError());
}

namespace {
// A packed picture's texture in PixelFormat(), filled row by row: SDL would pick a 32-bit format
// without alpha, which every copy onto the frame then converts pixel by pixel.
SDL_Texture* UploadPacked(SDL_Renderer* renderer, const SDL_Surface* packed) {
    SDL_Texture* t = SDL_CreateTexture(renderer, Texture::PixelFormat(), SDL_TEXTUREACCESS_STREAMING, packed->w, packed->h);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return nullptr;
    }
    for (int y = 0; y < packed->h; ++y)
        UnpackRow(static_cast<const Uint8*>(packed->pixels) + static_cast<size_t>(y) * packed->pitch,
                  reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<size_t>(y) * pitch), packed->w);
    SDL_UnlockTexture(t);
    return t;
}
}  // namespace

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) {
    if (texture_ && owner_ == renderer) return texture_;
    // Pictures from files can be decoded again; made-up ones keep their pixels.
    const bool fromFile = FromFile();
    if (!surface_ && fromFile) DecodeAgain();
    if (!surface_) return nullptr;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = surface_->format->format == PackedFormat() ? UploadPacked(renderer, surface_)
                                                          : SDL_CreateTextureFromSurface(renderer, surface_);
    owner_ = renderer;
    if (!texture_) {
        Log::Error(std::string("RENDER: cannot upload \"") + path_ + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, hasAlpha_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    if (fromFile && !keepPixels_) {
        // The pixels live on in the texture; free the decoded copy.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return texture_;
}

std::optional<Color> Texture::OneColourIn(const Rect& area) {
    for (const auto& [r, colour] : oneColour_)
        if (r.x == area.x && r.y == area.y && r.width == area.width && r.height == area.height) return colour;
    if (!ReadsAsFrame(surface_)) return std::nullopt;
    const bool packed = surface_->format->format == PackedFormat();
    const int x0 = static_cast<int>(area.x), y0 = static_cast<int>(area.y);
    const int x1 = static_cast<int>(area.xMax()), y1 = static_cast<int>(area.yMax());
    std::optional<Color> colour;
    if (x0 >= 0 && y0 >= 0 && x1 <= surface_->w && y1 <= surface_->h && x1 > x0 && y1 > y0 && x0 == area.x &&
        y0 == area.y && x1 == area.xMax() && y1 == area.yMax()) {
        const auto* px = static_cast<const Uint8*>(surface_->pixels);
        auto at = [&](int x, int y) {
            const Uint8* p = px + static_cast<size_t>(y) * surface_->pitch;
            return packed ? PackedPixel(p + 3 * x) : reinterpret_cast<const Uint32*>(p)[x];
        };
        const Uint32 first = at(x0, y0);
        bool same = true;
        for (int y = y0; y < y1 && same; ++y)
            for (int x = x0; x < x1; ++x)
                if (at(x, y) != first) {
                    same = false;
                    break;
                }
        if (same) {
            // The pixel as the frame's format (a packed one reads as such).
            const Uint8 a = static_cast<Uint8>(first >> 24), r = static_cast<Uint8>(first >> 16);
            const Uint8 g = static_cast<Uint8>(first >> 8), b = static_cast<Uint8>(first);
            // A picture that does not see through draws as opaque whatever its alpha bytes say.
            colour = Color::Rgb255(r, g, b, hasAlpha_ ? a : 255);
        }
    }
    oneColour_.push_back({area, colour});
    return colour;
}

const SDL_Surface* Texture::KeepPixels() {
    if (!surface_ && pixelsLetGo_) {
        pixelsLetGo_ = false;
        DecodeAgain();
    }
    if (!surface_) return nullptr;
    keepPixels_ = true;
    return surface_;
}

void Texture::LetGoOfPixels() {
    if (!surface_ || !FromFile()) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    pixelsLetGo_ = true;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    Decoded d = Decode(path);
    if (!d.surface) {
        Log::Error("IMAGE: cannot decode \"" + path + "\": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(d, path);
}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        return std::make_shared<Texture>(s, "<white>");
    }();
    return white;
}

}  // namespace eng
