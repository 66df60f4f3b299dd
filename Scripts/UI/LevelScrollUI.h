// The main screen's level chooser: the selected chapter as a row of pages, one per mini
// chapter, each showing the album picture that mini chapter unlocks. Next and previous step
// one level; a drag settles on the page nearest where the finger let go. Neither goes past
// the first level not yet passed. The label shows chapter and level, the bar how much of
// the page's mini chapter is passed.
#pragma once
#include "Engine/Object.h"
#include "Engine/UI.h"
#include "Engine/Widgets.h"

class LevelScrollUI : public eng::Component {
public:
    static LevelScrollUI* instance() { return instance_.get(); }

    eng::GameObject* levelList = nullptr;  // its children are the pages, each with a LevelImageUI
    eng::ScrollRect* levelScroll = nullptr;  // the main-menu walkthrough turns its horizontal scrolling off and on
    float pageLerpSpeed = 10;
    eng::Text* currentLevelText = nullptr;
    eng::GameObject* nextLevelButton = nullptr;
    eng::GameObject* previousLevelButton = nullptr;
    eng::GameObject* catCollectionList = nullptr;  // the album's entries
    eng::GameObject* levelImagePrefab = nullptr;   // a page template; nothing builds from it at run time
    eng::Slider* progressSlider = nullptr;
    float targetSliderValue = 0;

    int lastPageNumber() const { return lastPageNumber_; }
    float normalizedPagePercent() const { return normalizedPagePercent_; }
    bool isDragging() const { return isDragging_; }
    int targetPage() const { return targetPage_; }
    int currentlySelectedLevelNumber() const { return currentlySelectedLevelNumber_; }

    void SetupLevelImage();
    void SetupDefaultPage();
    void SetupLevelTextAndProgressSliderTargetValue();
    void SetupProgressSliderTargetValue();
    void GoToNextLevel();
    void GoToPreviousLevel();
    void OnBeginDrag();
    void OnEndDrag();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float RowPosition() const;
    void SetRowPosition(float position);

    static inline eng::Ref<LevelScrollUI> instance_;
    int lastPageNumber_ = 1;
    float normalizedPagePercent_ = 1;
    bool isDragging_ = false;
    int targetPage_ = 0;
    int currentlySelectedLevelNumber_ = 1;
};
