// One entry of the cat album: the picture and name once unlocked, the placeholder before,
// a mark while the picture has not been looked at, and the detail pop-up it opens.
#pragma once
#include <memory>
#include <string>

#include "Engine/Object.h"
#include "Engine/UI.h"

class CatCollectionUI : public eng::Component {
public:
    int catCollectionID = 0;
    std::string catCollectionName;
    std::shared_ptr<eng::Sprite> catCollectionSprite;  // also the level scroller's page picture
    int belongingChapterNumber = 0;
    eng::GameObject* catDetailPanel = nullptr;
    eng::Image* catDetailPanelImage = nullptr;
    eng::Text* catDetailPanelText = nullptr;
    eng::Text* catCollectionNameText = nullptr;
    eng::Image* catCollectionImageComponent = nullptr;
    std::shared_ptr<eng::Sprite> catCollectionLockedSprite;
    std::string catCollectionLockedName;
    eng::GameObject* exclamationMarkImage = nullptr;

    bool isUnlocked() const { return isUnlocked_; }

    void OpenCatDetailPanel();
    void CloseCatDetailPanel();

protected:
    void OnEnable() override;

private:
    bool isUnlocked_ = false;
};
