// While a card's veil is up (the failure card), the top bar is drawn over the veil instead of
// under it, so the player reads the counts and the run-out countdown that ended the level at
// full contrast. Meanwhile it takes no presses: they fall on the veil, as everything under the
// card does. When the card goes the bar goes back to its place among its siblings.
#pragma once
#include <vector>

#include "Engine/Object.h"
#include "Engine/UI.h"

class TopBarOverVeil : public eng::Component {
public:
    eng::GameObject* veil = nullptr;  // a sibling of the bar, drawn after it
    bool lifted() const { return lifted_; }

protected:
    void LateUpdate() override;

private:
    void Lift();
    void PutBack();

    bool lifted_ = false;
    int placeAmongSiblings_ = 0;
    std::vector<eng::Ref<eng::Graphic>> madeInert_;  // the bar's press targets while it is lifted
};
