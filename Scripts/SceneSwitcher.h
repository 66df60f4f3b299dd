// Opens the album from another scene: goes back to the main menu and opens it there.
#pragma once
#include "Engine/Object.h"

class SceneSwitcher : public eng::Component {
public:
    static SceneSwitcher* instance() { return instance_.get(); }
    void OpenCollectionPage();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine OpenCollectionPage_Coroutine();
    static inline eng::Ref<SceneSwitcher> instance_;
};
