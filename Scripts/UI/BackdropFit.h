// Keeps a full-screen picture covering its parent without stretching it out of shape, bottom
// edge on the parent's bottom: on a taller screen than the picture, the sky is what is cut off,
// never the floor. On a much wider screen (a desktop window) covering would blow the room up
// several times over, so the picture grows only so far and `sides` (an image behind it, over
// the whole parent) shows a soft, blurred copy of it round the picture.
#pragma once
#include <memory>

#include "Engine/Object.h"
#include "Engine/UI.h"

class BackdropFit : public eng::Component {
public:
    eng::Image* sides = nullptr;
    // How much larger than its height-filling size the picture may grow to cover a wide screen:
    // enough for every phone (a 16:9 one needs 1.25), not for a tablet or a landscape window.
    float mostGrowth = 1.25f;

protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
    void ShowSides(bool shown);
    std::weak_ptr<eng::Texture> sidesMadeFor_;
};
