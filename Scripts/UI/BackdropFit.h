// Keeps a full-screen picture covering its parent without stretching it out of shape, bottom
// edge on the parent's bottom: on a wider or taller screen than the picture, the sky is what
// is cut off, never the floor.
#pragma once
#include "Engine/Object.h"
#include "Engine/UI.h"

class BackdropFit : public eng::Component {
protected:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};
