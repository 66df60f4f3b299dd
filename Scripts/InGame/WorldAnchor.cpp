/*
 * Turns the object's own world position and the camera's zoom into an anchored position and scale
 * inside its parent's rectangle.
 */
#include "Scripts/InGame/WorldAnchor.h"

#include "Engine/Camera.h"
#include "Engine/UI.h"

void WorldAnchor::Place() {
    eng::Camera* cam = eng::Camera::main();
    auto* rt = GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!cam || !canvas || canvas->scaleFactor() <= 0 || canvasUnitsPerWorldUnit <= 0) return;
    float toCanvas = 1 / canvas->scaleFactor();
    // The point in the parent's rectangle, counted from its bottom-left corner.
    eng::Rect parent{0, 0, canvas->size().x, canvas->size().y};
    if (auto* prt = gameObject().parent() ? gameObject().parent()->GetComponent<eng::RectTransform>() : nullptr)
        parent = prt->canvasRect();
    eng::Vec2 screen = cam->WorldToScreenPoint(gameObject().position());
    // Both anchors sit on the parent's bottom-left corner because the position below is counted
    // from there.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {screen.x * toCanvas - parent.x, screen.y * toCanvas - parent.y};
    // At 50 pixels per world unit, canvas scale 0.5 and 100 canvas units, k is 50 * 2 / 100 = 1.
    float k = cam->pixelsPerUnit() * toCanvas / canvasUnitsPerWorldUnit;
    gameObject().transform.localScale = {k, k, 1};
}
