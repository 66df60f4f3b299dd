#include "Scripts/InGame/BlurredBackdrop.h"

#include <algorithm>
#include <string>

#include "Engine/Camera.h"
#include "Engine/Screen.h"

void BlurredBackdrop::Awake() {
    sr_ = gameObject().AddComponent<eng::SpriteRenderer>();
    sr_->sortingOrder = -100;  // behind the picture and everything on it
    sr_->SetEnabled(false);
}

namespace {
// The last copy made, kept across scenes: playing a level again, or the next one on the same
// picture, makes none (and needs not decode a picture already uploaded again).
struct LastCopy {
    std::string source;
    eng::BlurSettings settings;
    std::shared_ptr<eng::Texture> copy;
};
LastCopy& Last() {
    static auto* last = new LastCopy();  // never destroyed: textures may outlive ordinary statics
    return *last;
}
bool SameSettings(const eng::BlurSettings& a, const eng::BlurSettings& b) {
    return a.longestSide == b.longestSide && a.radius == b.radius && a.passes == b.passes && a.brightness == b.brightness;
}
}  // namespace

void BlurredBackdrop::FollowPicture() {
    std::shared_ptr<eng::Texture> texture = picture && picture->sprite ? picture->sprite->texture : nullptr;
    if (made_ && madeFor_.lock() == texture) return;
    made_ = true;
    madeFor_ = texture;
    sr_->sprite = nullptr;
    if (!texture) return;
    LastCopy& last = Last();
    if (!last.copy || last.source != texture->sourcePath() || !SameSettings(last.settings, blur)) {
        // A picture whose copy cannot be made (its pixels gone, its file with them) keeps the flat bars.
        last = {texture->sourcePath(), blur, eng::BlurredCopy(*texture, blur)};
    }
    if (last.copy) sr_->sprite = eng::Sprite::FromTexture(last.copy, 1);
}

void BlurredBackdrop::LateUpdate() {
    if (!sr_) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !picture || !picture->sprite) {
        sr_->SetEnabled(false);
        return;
    }
    float h = cam->orthographicSize, w = h * eng::Screen::width() / static_cast<float>(eng::Screen::height());
    eng::Bounds b = picture->bounds();
    // Within a screen pixel the picture covers the view: nothing to fill.
    float pixel = 2 * h / static_cast<float>(eng::Screen::height());
    bool reachesPast = w > b.extents.x + pixel || h > b.extents.y + pixel;
    // Made when first needed: a phone's view never reaches past the picture.
    if (reachesPast) FollowPicture();
    reachesPast = reachesPast && sr_->sprite;
    sr_->SetEnabled(reachesPast);
    if (!reachesPast) return;
    // The copy covers the whole view, centred on it, without changing its shape.
    eng::Vec2 size = sr_->sprite->size();
    float s = std::max(2 * w / size.x, 2 * h / size.y);
    eng::Vec3 c = cam->gameObject().position();
    gameObject().SetPosition({c.x, c.y, 0});
    gameObject().transform.localScale = {s, s, 1};
}
