// The start-up screen's controller. It decides nothing itself: TapTapManager shows and
// hides the login button and the kid-exit panel and calls StartLoading once the player may
// play; the bar then fills in one second and the next scene is loaded.
#pragma once
#include <string>

#include "Engine/Object.h"
#include "Engine/UI.h"
#include "Engine/Widgets.h"

class LoadingManager : public eng::Component {
public:
    static LoadingManager* instance() { return instance_.get(); }

    // Loaded when the bar is full; the save manager sets it at start-up.
    std::string nextSceneName = "Level1-1";
    eng::Ref<eng::Slider> progressBar;  // 0 to 1
    eng::Ref<eng::GameObject> loginButton;
    eng::Ref<eng::GameObject> kidExitPanel;
    eng::Ref<eng::Text> kidExitDescription;
    bool hasCompletedLogin = false;  // the bar moves only once this is set

    void ShowLoginButton(bool _value);
    void SetKidExitDescription(const std::string& _description);
    void ShowKidExitPanel(bool _value);
    void StartLoading();

    // The kid-exit panel's two buttons.
    void CloseKidExitPanel();
    void QuitGame();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void LoadNextScene();

private:
    static inline eng::Ref<LoadingManager> instance_;
    bool sceneRequested_ = false;
};
