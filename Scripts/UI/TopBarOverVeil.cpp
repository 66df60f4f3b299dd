/*
 * Compares the veil's state with lifted_ each frame and acts only when they differ, so the bar is
 * not lifted twice and the saved sibling index stays the one from before the lift.
 */
#include "Scripts/UI/TopBarOverVeil.h"

void TopBarOverVeil::LateUpdate() {
    const bool up = veil && veil->activeInHierarchy();
    if (up && !lifted_) Lift();
    else if (!up && lifted_) PutBack();
}

void TopBarOverVeil::Lift() {
    eng::GameObject& bar = gameObject();
    if (veil->parent() != bar.parent()) return;
    placeAmongSiblings_ = bar.siblingIndex();
    bar.SetSiblingIndex(veil->siblingIndex());  // taken out first, so this is just after the veil
    std::vector<eng::Graphic*> graphics;
    bar.GetComponentsInChildren<eng::Graphic>(graphics, true);
    madeInert_.clear();
    for (eng::Graphic* g : graphics)
        if (g->raycastTarget) {
            // Only graphics that were taking presses are recorded, so PutBack does not switch on
            // ones that were already off.
            g->raycastTarget = false;
            madeInert_.emplace_back(g);
        }
    lifted_ = true;
}

void TopBarOverVeil::PutBack() {
    gameObject().SetSiblingIndex(placeAmongSiblings_);
    for (auto& g : madeInert_)
        if (eng::Graphic* alive = g.get()) alive->raycastTarget = true;
    madeInert_.clear();
    lifted_ = false;
}
