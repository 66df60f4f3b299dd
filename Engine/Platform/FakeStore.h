// A store for tests: it records every call and answers only when the test says so, so a
// test can play any order of answers (a result twice, a result after its screen is gone,
// an answer to a request nobody waits for any more).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Platform/StoreService.h"

namespace eng {

class FakeStore : public StoreService {
public:
    int initializeCount = 0;
    StoreCoreOptions lastCore;
    std::vector<StoreModuleOptions> lastModules;
    int registerCount = 0;
    ComplianceCallback callback;  // the registered one
    std::vector<std::shared_ptr<CurrentAccountRequest>> accountRequests;
    std::vector<std::shared_ptr<LoginRequest>> loginRequests;
    std::vector<std::vector<std::string>> loginScopes;
    int logoutCount = 0;
    std::vector<std::string> complianceUserIds;
    std::vector<std::string> calls;  // "Initialize", "Register", "GetCurrentAccount", ... in order

    void Initialize(const StoreCoreOptions& core, const std::vector<StoreModuleOptions>& modules) override {
        calls.push_back("Initialize");
        ++initializeCount;
        lastCore = core;
        lastModules = modules;
    }
    void RegisterComplianceCallback(ComplianceCallback cb) override {
        calls.push_back("Register");
        ++registerCount;
        callback = std::move(cb);
    }
    std::shared_ptr<CurrentAccountRequest> GetCurrentAccount() override {
        calls.push_back("GetCurrentAccount");
        accountRequests.push_back(std::make_shared<CurrentAccountRequest>());
        return accountRequests.back();
    }
    std::shared_ptr<LoginRequest> LoginWithScopes(const std::vector<std::string>& scopes) override {
        calls.push_back("Login");
        loginScopes.push_back(scopes);
        loginRequests.push_back(std::make_shared<LoginRequest>());
        return loginRequests.back();
    }
    void Logout() override {
        calls.push_back("Logout");
        ++logoutCount;
    }
    void StartCompliance(const std::string& userId) override {
        calls.push_back("StartCompliance");
        complianceUserIds.push_back(userId);
    }

    // Answers as the store would: the result goes to the registered callback, if any.
    void DeliverCompliance(int code, const std::string& message = "") {
        if (callback) callback(code, message);
    }
    static StoreAccount Account(const std::string& suffix = "1") {
        return {"open-" + suffix, "union-" + suffix, "玩家" + suffix};
    }
};

}  // namespace eng
