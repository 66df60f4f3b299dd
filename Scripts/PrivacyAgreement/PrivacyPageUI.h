// The privacy page of the start-up screen: agree closes it (a scene binding), disagree quits.
#pragma once
#include "Engine/Object.h"
#include "Engine/UI.h"

class PrivacyPageUI : public eng::Component {
public:
    eng::Ref<eng::Button> agreeButon;
    eng::Ref<eng::Button> disagreeButon;

protected:
    void Awake() override;

private:
    void Agree();
    void Disagree();
};
