// Keeps a top-anchored widget below what the system draws over the top of the screen (a phone's
// status bar and camera cut-out): the platform's own inset where it reports one, otherwise a
// fixed margin that clears a typical status bar.
#pragma once
#include "Engine/Object.h"

class SafeAreaTop : public eng::Component {
public:
    // Canvas units below the top of the screen when the platform reports no inset, and the gap
    // kept below a reported one.
    float fallbackMargin = 110;
    float gapBelowInset = 24;

    // The widget's distance from the top of the screen, in canvas units, for this screen.
    float Margin() const;

protected:
    void Awake() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place();
};
