/*
 * Fit sizes the picture on waking and again in each LateUpdate, so it follows a resized parent. It
 * then tells ShowSides whether width is left uncovered, and ShowSides makes the blurred copy and
 * switches its object.
 */
#include "Scripts/UI/BackdropFit.h"

#include <algorithm>

#include "Engine/PictureBlur.h"

void BackdropFit::Fit() {
    auto* rt = GetComponent<eng::RectTransform>();
    auto* img = GetComponent<eng::Image>();
    eng::GameObject* parent = gameObject().parent();
    auto* area = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt || !img || !img->sprite || !area) return;
    float w = img->sprite->rect.width, h = img->sprite->rect.height;
    eng::Rect box = area->canvasRect();
    if (w <= 0 || h <= 0 || box.width <= 0 || box.height <= 0) return;
    float cover = std::max(box.width / w, box.height / h);
    // The limit is relative to the height-filling scale. A 1000x2000 picture in a 3000x2000 box
    // has cover 3, but k stops at 1.25, giving 1250x2500 and bare sides.
    float k = std::min(cover, box.height / h * mostGrowth);
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {w * k, h * k};
    // Half a unit of slack keeps float rounding from counting as a gap.
    ShowSides(w * k < box.width - 0.5f);
}

void BackdropFit::ShowSides(bool shown) {
    if (!sides) return;
    if (shown) {
        auto* img = GetComponent<eng::Image>();
        std::shared_ptr<eng::Texture> texture = img->sprite->texture;
        // Made once, when a wide screen first needs it: a phone never does.
        if (sidesMadeFor_.lock() != texture) {
            sidesMadeFor_ = texture;
            eng::BlurSettings soft;
            soft.brightness = 0.7f;  // darker than the picture, so the room reads as the middle
            std::shared_ptr<eng::Texture> copy = texture ? eng::BlurredCopy(*texture, soft) : nullptr;
            sides->sprite = copy ? eng::Sprite::FromTexture(copy, 1) : nullptr;
        }
        // A failed blur leaves no sprite, so the sides stay hidden; its texture is already
        // remembered, so the blur is not retried every frame.
        shown = sides->sprite != nullptr;
    }
    if (sides->gameObject().activeSelf() != shown) sides->gameObject().SetActive(shown);
}
