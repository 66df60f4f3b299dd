// The picture holder of one page of the level scroller.
#pragma once
#include "Engine/Object.h"
#include "Engine/UI.h"

class LevelImageUI : public eng::Component {
public:
    eng::Image* image = nullptr;

    void SelfDestroy() { eng::GameObject::Destroy(&gameObject()); }
};
