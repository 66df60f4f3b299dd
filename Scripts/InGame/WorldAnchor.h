// Keeps an interface object over a point of the level's world: it sits where the camera shows
// its own world position and grows and shrinks with the zoom, like a label painted on the
// picture, while it draws in the interface's order (above the dimming layer, under the panels).
#pragma once
#include "Engine/Object.h"

class WorldAnchor : public eng::Component {
public:
    // Canvas units that one world unit spans when this object is drawn at its own size.
    float canvasUnitsPerWorldUnit = 100;

    // Moves the rectangle to the point; runs every frame and when the object is shown.
    void Place();

protected:
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
};
