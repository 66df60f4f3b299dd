/*
 * Connects the store's sign-in and compliance check to the start-up screen. Awake starts the SDK
 * and registers the callback, then Start asks for a remembered account. Both that path and Login
 * lead to StartCompliance, whose outcome arrives in OnComplianceResult: it starts loading, or
 * signs out and shows the login button again. The answers come through callbacks, so the code
 * looks the screen up anew each time and does without it when it is gone.
 */
#include "Scripts/TapTap/TapTapManager.h"

#include "Engine/Log.h"
#include "Scripts/LoadingManager.h"
#include "Scripts/SingleInstance.h"

using eng::Log;

namespace {

// The start-up screen's steps do nothing once that screen is gone.
LoadingManager* Screen() { return LoadingManager::instance(); }

void ShowLoginButton(bool value) {
    if (auto* s = Screen()) s->ShowLoginButton(value);
}

// Signs out and offers the login button again; for a minor's limits also the reason.
void Refuse(const char* logLine, const char* kidExitReason = nullptr) {
    Log::Info(logLine);
    eng::Store().Logout();
    ShowLoginButton(true);
    // Refusals unrelated to a minor's limits pass no reason and stop here, without the kid-exit
    // panel.
    if (!kidExitReason) return;
    if (auto* s = Screen()) {
        s->SetKidExitDescription(kidExitReason);
        s->ShowKidExitPanel(true);
    }
}

}  // namespace

void TapTapManager::Awake() {
    // This object ends with its scene; OnDestroy then clears the instance.
    ClaimInstance(instance_, this, SceneChanges::End);
    Initialize();
}

void TapTapManager::Start() { CheckExistedLoginInfo(); }

void TapTapManager::OnDestroy() { ReleaseInstance(instance_, this); }

void TapTapManager::Initialize() {
    eng::StoreCoreOptions core;
    core.clientId = CLIENT_ID;
    core.clientToken = CLIENT_TOKEN;
    core.enableLog = true;
    core.region = eng::StoreRegion::MainlandChina;
    core.preferredLanguage = eng::StoreLanguage::SimplifiedChinese;

    eng::StoreComplianceOptions compliance;
    compliance.showSwitchAccount = true;
    compliance.useAgeRange = true;

    eng::Store().Initialize(core, {compliance});
    eng::Store().RegisterComplianceCallback(ComplianceCallback());
}

eng::ComplianceCallback TapTapManager::ComplianceCallback() {
    // The store keeps the callback for the whole run: it must not hold this object itself.
    eng::Ref<TapTapManager> self(this);
    return [self](int code, const std::string& /*message*/) { OnComplianceResult(self, code); };
}

// Static because the object may be gone when the code arrives: the flag is then skipped, while the
// screen is still served if it exists.
void TapTapManager::OnComplianceResult(const eng::Ref<TapTapManager>& self, int code) {
    Log::Info("实名认证回调：" + std::to_string(code));
    switch (code) {
        case eng::ComplianceCode::LoginSuccess:
            Log::Info("用户可以无限制玩游戏");
            if (auto* m = self.get()) m->hasCompletedCompliance = true;
            if (auto* s = Screen()) s->StartLoading();
            break;
        case eng::ComplianceCode::Exited: Refuse("认证信息无效或EXIT，登出"); break;
        case eng::ComplianceCode::SwitchAccount: Refuse("用户点击了切换账号"); break;
        case eng::ComplianceCode::PeriodRestrict:
            Refuse("未成年人当前时间段无法游玩", "当前不在未成年人可游玩时间段");
            break;
        case eng::ComplianceCode::DurationLimit:
            Refuse("未成年人当前没有可游戏时长", "当前没有剩余的可游玩时长！");
            break;
        case eng::ComplianceCode::AgeLimit:
            Refuse("未成年人年龄太小无法游玩", "用户年龄未达到最低游玩年龄限制！");
            break;
        case eng::ComplianceCode::InvalidClientOrNetworkError: Refuse("数据请求失败，检查网络"); break;
        case eng::ComplianceCode::RealNameStop: Refuse("关闭了实名认证弹窗，登出账号"); break;
        default: break;  // a code the game does not know changes nothing
    }
}

void TapTapManager::CheckExistedLoginInfo() {
    // The handler captures nothing, so a late answer does not touch this object.
    eng::Store().GetCurrentAccount()->Then([](const eng::CurrentAccountRequest& request) {
        if (request.error()) {
            Log::Error("获取用户信息失败 " + request.error()->message);
            return;
        }
        // A request that succeeds may still hold no account, which means nobody is signed in.
        const auto& account = *request.value();
        if (account) {
            Log::Info("用户已登录！");
            // The button stays hidden while compliance runs; Refuse brings it back if play is not
            // allowed.
            ShowLoginButton(false);
            eng::Store().StartCompliance(account->openId);
        } else {
            Log::Info("用户未登录！");
            ShowLoginButton(true);
        }
    });
}

void TapTapManager::Login() {
    // One sign-in at a time: a second press while the dialog is open is not a new sign-in.
    if (currentLoginTask && !currentLoginTask->isDone()) return;
    // Hidden before the request; the failure path below shows it again, and a success leaves that
    // to the compliance result.
    ShowLoginButton(false);
    currentLoginTask = eng::Store().LoginWithScopes({"basic_info"});
    currentLoginTask->Then([](const eng::LoginRequest& request) {
        if (request.value()) {
            Log::Info("登录成功，当前用户 ID：" + request.value()->unionId);
            eng::Store().StartCompliance(request.value()->openId);
            return;
        }
        // With no value the request must hold an error, which is read unchecked here.
        const eng::StoreError& error = *request.error();
        if (error.cancelled()) {
            Log::Info("用户取消登录");
        } else {
            Log::Error("登录失败，出现异常：" + error.FullText());
            Log::Error("Exception source: " + error.source);
        }
        ShowLoginButton(true);
    });
}
