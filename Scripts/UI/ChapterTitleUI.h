// The level card's heading: the selected chapter's number and name.
#pragma once
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Engine/UI.h"

class ChapterTitleUI : public eng::Component {
public:
    eng::Text* titleText = nullptr;
    std::vector<std::string> titles;  // index = chapter - 1

protected:
    void Update() override;
};
