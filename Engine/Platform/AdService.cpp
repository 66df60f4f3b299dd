#include "Engine/Platform/AdService.h"

namespace eng::ads {

std::string RewardInfo::ExtraText() const {
    std::string s = "{";
    for (auto& [k, v] : extra) s += (s.size() > 1 ? ", " : "") + k + ": " + v;
    return s + "}";
}

namespace {

// Where no ad SDK is installed: the start fails and every request errs, so callers take their
// failure paths instead of waiting.
class NoAdService : public AdService, public AdLoader, public std::enable_shared_from_this<NoAdService> {
public:
    static constexpr int kNoService = -1;
    void Init(const SdkConfig&) override {}
    void Start(std::function<void(bool, const std::string&)> done) override {
        if (done) done(false, "no ad service on this platform");
    }
    bool IsSdkReady() const override { return false; }
    std::shared_ptr<AdLoader> CreateAdLoader() override { return shared_from_this(); }
    void LoadRewardVideo(const AdSlot&, std::shared_ptr<RewardVideoLoadListener> l, CallbackThread) override {
        if (l) l->OnLoadError(kNoService, "no ad service on this platform");
    }
    void LoadExpressBanner(const AdSlot&, std::shared_ptr<ExpressBannerLoadListener> l, CallbackThread) override {
        if (l) l->OnLoadError(kNoService, "no ad service on this platform");
    }
};

}  // namespace

std::shared_ptr<AdService> AdService::CreateDefault() { return std::make_shared<NoAdService>(); }

}  // namespace eng::ads
