#include "Scripts/UI/BackdropFit.h"

#include <algorithm>

void BackdropFit::Fit() {
    auto* rt = GetComponent<eng::RectTransform>();
    auto* img = GetComponent<eng::Image>();
    eng::GameObject* parent = gameObject().parent();
    auto* area = parent ? parent->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt || !img || !img->sprite || !area) return;
    float w = img->sprite->rect.width, h = img->sprite->rect.height;
    eng::Rect box = area->canvasRect();
    if (w <= 0 || h <= 0 || box.width <= 0 || box.height <= 0) return;
    float k = std::max(box.width / w, box.height / h);
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {w * k, h * k};
}
