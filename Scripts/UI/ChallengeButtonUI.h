// The challenge button's picture: the selected chapter's own.
#pragma once
#include <memory>
#include <vector>

#include "Engine/Object.h"
#include "Engine/UI.h"

class ChallengeButtonUI : public eng::Component {
public:
    eng::Image* challengeImage = nullptr;
    std::vector<std::shared_ptr<eng::Sprite>> imageList;  // index = chapter - 1

protected:
    void Update() override;
};
