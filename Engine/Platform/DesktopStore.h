// The store SDK on a desktop: a simulation a person can play with. Sign-in opens an account
// picker drawn over the game (with a cancel button); the compliance check answers after a
// short delay with the outcome the mode names; a signed-in account is remembered in a file
// of the data directory, as a phone's store app would remember it, and sign-out forgets it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Object.h"
#include "Engine/Platform/SimulationKit.h"
#include "Engine/Platform/StoreService.h"

namespace eng {

// How the simulated store behaves.
enum class StoreSimMode {
    Interactive,        // a person picks in the dialog; the check answers `interactiveCode`
    Adult,              // 500
    MinorOutsideHours,  // 1030
    MinorNoTime,        // 1050
    TooYoung,           // 1100
    Invalid,            // 1000
    SwitchAccount,      // 1001
    NetworkError,       // 1200
    ClosedDialog,       // 9002
    Cancel,             // the sign-in dialog is cancelled
    Error,              // sign-in fails with an error
    Remembered,         // an account is signed in from the start; the check answers 500
    UnknownCode,        // the check answers a code the game does not know
};

// The mode for a command-line name ("adult", "too-young"...); false for an unknown name.
bool ParseStoreSimMode(const std::string& name, StoreSimMode& out);
// Every mode's name, for help texts: "adult, minor-outside-hours, ...".
std::string StoreSimModeNames();

struct DesktopStoreConfig {
    StoreSimMode mode = StoreSimMode::Interactive;
    int interactiveCode = ComplianceCode::LoginSuccess;  // the check's answer in Interactive mode
    bool autoPick = false;      // the dialog picks its first account by itself (headless runs)
    std::string dataDir;        // where the signed-in account is remembered
    // Delays (seconds of real time) that let a person see each state of the screen.
    float accountDelay = 0.3f;
    float autoPickDelay = 0.5f;
    float loginDelay = 0.25f;
    float complianceDelay = 0.5f;
};

class DesktopStore : public StoreService {
public:
    explicit DesktopStore(DesktopStoreConfig config);
    ~DesktopStore() override;

    void Initialize(const StoreCoreOptions& core, const std::vector<StoreModuleOptions>& modules) override;
    void RegisterComplianceCallback(ComplianceCallback callback) override;
    std::shared_ptr<CurrentAccountRequest> GetCurrentAccount() override;
    std::shared_ptr<LoginRequest> LoginWithScopes(const std::vector<std::string>& scopes) override;
    void Logout() override;
    void StartCompliance(const std::string& userId) override;

    // The accounts the dialog offers.
    static const std::vector<StoreAccount>& Accounts();
    // The file in the data directory that remembers the signed-in account.
    static constexpr const char* kAccountFile = "store_account.json";

    // Advances the simulation's timers (called every frame by its host object).
    void Tick(float seconds);

private:
    void After(float seconds, std::function<void()> fn);
    void EnsureHost();
    void ShowDialog();
    void HideDialog();
    void Pick(size_t accountIndex);
    void CancelDialog();
    void Say(const std::string& text) const;
    std::string AccountPath() const;
    bool ReadRemembered(std::optional<StoreAccount>& out, std::string& error) const;
    void Remember(const StoreAccount& account);
    void Forget();
    int ComplianceAnswer() const;

    DesktopStoreConfig config_;
    bool initialized_ = false;
    bool clientValid_ = false;
    bool logOn_ = true;
    ComplianceCallback callback_;
    std::optional<StoreAccount> rememberedInMemory_;  // Remembered mode's account
    sim::Timers timers_;
    std::shared_ptr<LoginRequest> pendingLogin_;
    int dialogGeneration_ = 0;
    Ref<GameObject> host_;
    Ref<GameObject> dialog_;
};

}  // namespace eng
