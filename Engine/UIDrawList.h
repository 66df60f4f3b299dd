// The widgets the canvases draw, kept in draw order as widgets are enabled and disabled, so
// neither drawing nor a raycast walks the whole interface every frame.
//
// Draw order: canvases (root objects with a Canvas) by sorting order, equal ones in scene
// order (the long-lived scene first) and root order; inside a canvas, depth first in sibling
// order, an object's own widgets in component order before its children's. The list sorts
// itself again when the tree changes shape or a canvas's sorting order changes.
#pragma once
#include <vector>

namespace eng {

class Graphic;

class UiDrawList {
public:
    // Called by every widget as it is enabled and disabled.
    static void Add(Graphic& g);
    static void Remove(Graphic& g);
    // A canvas appeared on a root: widgets already enabled under it may now be drawn.
    static void Invalidate();
    // The enabled widgets on canvases, in draw order.
    static const std::vector<Graphic*>& InDrawOrder();
    static void Reset();
};

}  // namespace eng
