// One chapter on the chapter page: its card art and name once unlocked, the locked card
// before, a badge once passed. Choosing an unlocked one makes it the selected chapter.
#pragma once
#include <memory>
#include <string>

#include "Engine/Object.h"
#include "Engine/UI.h"

class ChapterUI : public eng::Component {
public:
    int chapterNumber = 1;
    std::string chapterName;
    std::shared_ptr<eng::Sprite> chapterSprite;
    std::string lockedName;
    eng::Image* chapterImageComponent = nullptr;
    eng::Text* chapterTextComponent = nullptr;
    std::shared_ptr<eng::Sprite> lockedSprite;
    eng::GameObject* chapterPassedIcon = nullptr;

    bool isUnlocked() const { return isUnlocked_; }
    bool isPassed() const { return isPassed_; }

    void SelectChapter();

protected:
    void OnEnable() override;

private:
    bool isUnlocked_ = false;
    bool isPassed_ = false;
};
