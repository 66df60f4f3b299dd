// The game store platform's SDK, as the game uses it: sign-in with the store account and the
// minors' compliance check (real-name verification, play-time limits, minimum age).
//
// Every answer arrives on the frame thread: a request finishes during a frame step, and the
// compliance callback is called there too. The store is a platform service (Services.h): the
// driver installs the desktop simulation, tests a FakeStore; the default is a silent store
// that never answers (a device without the store's app).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Platform/Secret.h"
#include "Engine/Platform/Services.h"

namespace eng {

// The store's account record.
struct StoreAccount {
    std::string openId;   // the user id for this app; the compliance check takes it
    std::string unionId;  // the same person across the store's apps
    std::string name;     // the nickname shown in the store's own dialogs
};

// Why a store request did not give a result.
struct StoreError {
    enum class Kind { Cancelled, Failed };
    Kind kind = Kind::Failed;
    std::string type;     // the error's class, e.g. "StoreNetworkException"
    std::string message;  // what went wrong, for the log
    std::string source;   // where it went wrong
    bool cancelled() const { return kind == Kind::Cancelled; }
    // "type: message", the error's full text form.
    std::string FullText() const { return type.empty() ? message : type + ": " + message; }
};

// A pending request. It finishes once, with a value or an error; continuations added with
// Then() run when it finishes (at once when it already has).
template <class T>
class StoreRequest {
public:
    using Continuation = std::function<void(const StoreRequest&)>;

    bool isDone() const { return done_; }
    const std::optional<T>& value() const { return value_; }
    const std::optional<StoreError>& error() const { return error_; }

    void Then(Continuation fn) {
        if (done_)
            fn(*this);
        else
            continuations_.push_back(std::move(fn));
    }

    // For the back-end: the first of these wins; later ones are ignored.
    void Succeed(T v) {
        if (done_) return;
        value_ = std::move(v);
        Finish();
    }
    void Fail(StoreError e) {
        if (done_) return;
        error_ = std::move(e);
        Finish();
    }

private:
    void Finish() {
        done_ = true;
        auto run = std::move(continuations_);
        continuations_.clear();
        for (auto& fn : run) fn(*this);
    }
    bool done_ = false;
    std::optional<T> value_;
    std::optional<StoreError> error_;
    std::vector<Continuation> continuations_;
};

// The remembered account: none when nobody is signed in.
using CurrentAccountRequest = StoreRequest<std::optional<StoreAccount>>;
using LoginRequest = StoreRequest<StoreAccount>;

enum class StoreRegion { MainlandChina, Global };
enum class StoreLanguage { Auto, SimplifiedChinese, TraditionalChinese, English };

// The SDK's core settings.
struct StoreCoreOptions {
    std::string clientId;
    Secret clientToken;
    bool enableLog = false;
    StoreRegion region = StoreRegion::Global;
    StoreLanguage preferredLanguage = StoreLanguage::Auto;
};

// Options of the compliance module.
struct StoreComplianceOptions {
    bool showSwitchAccount = false;  // offer "switch account" in the verification dialog
    bool useAgeRange = false;        // report the player's age range
};

// One entry per optional module the SDK is started with.
using StoreModuleOptions = std::variant<StoreComplianceOptions>;

// The compliance result: a code and a message.
using ComplianceCallback = std::function<void(int code, const std::string& message)>;

// Compliance result codes.
namespace ComplianceCode {
inline constexpr int LoginSuccess = 500;       // may play without restriction
inline constexpr int Exited = 1000;            // check ended or its verification is invalid
inline constexpr int SwitchAccount = 1001;     // the player chose another account
inline constexpr int PeriodRestrict = 1030;    // a minor outside the allowed hours
inline constexpr int DurationLimit = 1050;     // a minor with no play time left
inline constexpr int AgeLimit = 1100;          // below the minimum age
inline constexpr int InvalidClientOrNetworkError = 1200;
inline constexpr int RealNameStop = 9002;      // the verification dialog was closed
}  // namespace ComplianceCode

class StoreService {
public:
    virtual ~StoreService() = default;
    // Starts the SDK. A second call starts it again with the new options.
    virtual void Initialize(const StoreCoreOptions& core, const std::vector<StoreModuleOptions>& modules) = 0;
    // The callback that receives every compliance result; a new registration replaces the old.
    virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
    // The account signed in on this device, if any.
    virtual std::shared_ptr<CurrentAccountRequest> GetCurrentAccount() = 0;
    // Signs in with the store account, asking for the given permission scopes.
    virtual std::shared_ptr<LoginRequest> LoginWithScopes(const std::vector<std::string>& scopes) = 0;
    // Forgets the signed-in account.
    virtual void Logout() = 0;
    // Starts the compliance check for the user id; the result goes to the registered callback.
    virtual void StartCompliance(const std::string& userId) = 0;

    // The silent store.
    static std::shared_ptr<StoreService> CreateDefault();
};

// The store in use.
inline StoreService& Store() { return Services::Get<StoreService>(); }

}  // namespace eng
