// The album's counter: unlocked pictures over the total, on a bar that fills with them.
// Each number turns white once the fill has reached it.
#pragma once
#include "Engine/Object.h"
#include "Engine/UI.h"
#include "Engine/Widgets.h"

class CatCollectionCountUI : public eng::Component {
public:
    eng::Text* unlockedText = nullptr;
    eng::Text* slashText = nullptr;
    eng::Text* totalText = nullptr;
    eng::GameObject* collectionList = nullptr;  // its children are the album entries
    eng::Slider* unlockProgressionSlider = nullptr;
    eng::Color originalTextColor = eng::Color::Rgb255(181, 151, 110, 255);

    // Where the three labels sit along the bar, as shares of its length.
    static constexpr float UNLOCKED_TEXT_POSITION = 0.45f;
    static constexpr float SLASH_TEXT_POSITION = 0.5f;
    static constexpr float TOTAL_TEXT_POSITION = 0.57f;

protected:
    void OnEnable() override;
    void Start() override;

private:
    void WriteCounts();
};
