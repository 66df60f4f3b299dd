// Sign-in with the store account and the minors' compliance check. Lives on the start-up
// screen: it starts the store SDK, looks for a remembered sign-in, signs the player in from
// the login button, and turns the compliance result into the start-up screen's steps:
// loading starts, or the player is signed out and sees the login button again (for a
// minor's limits with the kid-exit panel and its reason).
#pragma once
#include <memory>
#include <string>

#include "Engine/Object.h"
#include "Engine/Platform/Secret.h"
#include "Engine/Platform/StoreService.h"

class TapTapManager : public eng::Component {
public:
    static TapTapManager* instance() { return instance_.get(); }

    // The game's client with the store platform: deployment settings, set on the scene object.
    std::string CLIENT_ID;
    eng::Secret CLIENT_TOKEN;

    // True once the compliance service allowed unrestricted play.
    bool hasCompletedCompliance = false;
    // The last sign-in request.
    std::shared_ptr<eng::LoginRequest> currentLoginTask;

    // A new callback that runs the compliance reaction on this object.
    eng::ComplianceCallback ComplianceCallback();

    // Starts the store SDK and registers the compliance callback.
    void Initialize();
    // Asks the store for a remembered sign-in; returns at once.
    void CheckExistedLoginInfo();
    // Signs the player in (the login button); returns at once.
    void Login();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void OnComplianceResult(const eng::Ref<TapTapManager>& self, int code);
    static inline eng::Ref<TapTapManager> instance_;
};
