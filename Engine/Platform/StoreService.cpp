#include "Engine/Platform/StoreService.h"

namespace eng {

namespace {
// No store SDK on this device: requests stay pending and no result ever comes.
class SilentStore : public StoreService {
public:
    void Initialize(const StoreCoreOptions&, const std::vector<StoreModuleOptions>&) override {}
    void RegisterComplianceCallback(ComplianceCallback) override {}
    std::shared_ptr<CurrentAccountRequest> GetCurrentAccount() override { return std::make_shared<CurrentAccountRequest>(); }
    std::shared_ptr<LoginRequest> LoginWithScopes(const std::vector<std::string>&) override {
        return std::make_shared<LoginRequest>();
    }
    void Logout() override {}
    void StartCompliance(const std::string&) override {}
};

}  // namespace

std::shared_ptr<StoreService> StoreService::CreateDefault() { return std::make_shared<SilentStore>(); }

}  // namespace eng
