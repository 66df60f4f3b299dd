#include "Engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Engine/Log.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// Every texture alive, so a renderer going away can take its uploads back first.
std::vector<Texture*>& Live() {
    // Never destroyed: textures held by other statics die after ordinary statics at exit.
    static auto* live = new std::vector<Texture*>();
    return *live;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string sourcePath) : surface_(surface), path_(std::move(sourcePath)) {
    Live().push_back(this);
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
        hasAlpha_ = SDL_ISPIXELFORMAT_ALPHA(surface_->format->format) != 0;
    }
}

Texture::~Texture() {
    std::erase(Live(), this);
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

SDL_Texture* Texture::ForRenderer(SDL_Renderer* renderer) {
    if (texture_ && owner_ == renderer) return texture_;
    // Pictures from files can be decoded again; made-up ones keep their pixels.
    const bool fromFile = !path_.empty() && path_[0] != '<';
    if (!surface_ && fromFile) {
        surface_ = IMG_Load(path_.c_str());
        if (!surface_) Log::Error("IMAGE: cannot decode \"" + path_ + "\" again: " + IMG_GetError());
    }
    if (!surface_) return nullptr;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    owner_ = renderer;
    if (!texture_) {
        Log::Error(std::string("RENDER: cannot upload \"") + path_ + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, hasAlpha_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    if (fromFile) {
        // The pixels live on in the texture; free the decoded copy.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return texture_;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Error("IMAGE: cannot decode \"" + path + "\": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<Texture>(s, path);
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
