// The advertising service: a mobile ad SDK with a mediation layer that serves rewarded videos
// and express banners. The game talks only to these interfaces; a desktop simulation, a test
// fake and (on phones) a bridge to the real SDK implement them.
//
// Every callback reaches the game on the frame thread, between frames' steps. The calls that
// take a CallbackThread say where the caller asked for them; implementations that run on
// another thread queue them to the frame thread when asked to.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng::ads {

enum class CallbackThread { Any, Frame };
enum class Orientation { Vertical, Horizontal };

// ---- start-up configuration ----

struct MediationUserInfo {
    int age = 0;
    std::string gender, channel, subChannel, userId, userValueGroup;
    std::map<std::string, std::string> customInfos;
};

struct MediationConfig {
    std::string customLocalConfig;  // an opaque document for the mediation layer, passed as is
    MediationUserInfo userInfo;
};

struct MediationPrivacy {
    bool canUseOaid = true, limitPersonalAds = false, programmaticRecommend = true, forbiddenCaid = false;
};

struct PrivacyConfig {
    bool canUsePhoneState = true, canUseLocation = true;
    std::optional<double> latitude, longitude;  // a position handed over in place of the device's
    MediationPrivacy mediation;
};

struct SdkConfig {
    std::string appId;
    bool useMediation = false;
    bool debug = false;
    int themeStatus = 0;
    bool allowShowNotify = false;
    bool supportMultiProcess = false;
    std::vector<int> directDownloadNetworkTypes;  // network-state codes: 1 mobile, 2 2G, 3 3G, 4 Wi-Fi, 5 4G
    MediationConfig mediation;
    PrivacyConfig privacy;
    std::vector<std::string> settingOrder;  // the names of the settings in the order they were made
};

// Builds an SdkConfig setting by setting, remembering the order.
class SdkConfigBuilder {
public:
    SdkConfigBuilder& AppId(std::string id) { c_.appId = std::move(id); return Mark("appId"); }
    SdkConfigBuilder& UseMediation(bool v) { c_.useMediation = v; return Mark("useMediation"); }
    SdkConfigBuilder& Debug(bool v) { c_.debug = v; return Mark("debug"); }
    SdkConfigBuilder& ThemeStatus(int v) { c_.themeStatus = v; return Mark("themeStatus"); }
    SdkConfigBuilder& AllowShowNotify(bool v) { c_.allowShowNotify = v; return Mark("allowShowNotify"); }
    SdkConfigBuilder& SupportMultiProcess(bool v) { c_.supportMultiProcess = v; return Mark("supportMultiProcess"); }
    SdkConfigBuilder& DirectDownloadNetworkTypes(std::vector<int> v) {
        c_.directDownloadNetworkTypes = std::move(v);
        return Mark("directDownloadNetworkTypes");
    }
    SdkConfigBuilder& Mediation(MediationConfig v) { c_.mediation = std::move(v); return Mark("mediation"); }
    SdkConfigBuilder& Privacy(PrivacyConfig v) { c_.privacy = std::move(v); return Mark("privacy"); }
    SdkConfig Build() const { return c_; }

private:
    SdkConfigBuilder& Mark(const char* name) {
        c_.settingOrder.emplace_back(name);
        return *this;
    }
    SdkConfig c_;
};

// ---- ad slots ----

struct ViewSize {
    float width = 0, height = 0;  // density-independent units
};

struct AdSlot {
    std::string codeId;
    bool supportDeepLink = false;
    std::string userId;
    Orientation orientation = Orientation::Vertical;
    std::string rewardName;
    int rewardAmount = 0;
    std::string mediaExtra;
    std::optional<ViewSize> expressViewAcceptedSize;
    // Mediation part.
    std::map<std::string, std::string> extraObjects;
    bool bidNotify = false;
    bool allowShowCloseButton = false;
    bool muted = false;
    float volume = 1;
};

// ---- listeners the game implements ----

class RewardVideo;
class ExpressBanner;

struct RewardInfo {
    int rewardType = 0;
    std::map<std::string, std::string> extra;
    std::string ExtraText() const;  // "{key: value, ...}"
};

class RewardVideoLoadListener {
public:
    virtual ~RewardVideoLoadListener() = default;
    virtual void OnLoadError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoLoaded(std::shared_ptr<RewardVideo> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnRewardVideoCached(std::shared_ptr<RewardVideo> ad) = 0;
};

class RewardVideoInteractionListener {
public:
    virtual ~RewardVideoInteractionListener() = default;
    virtual void OnShown() = 0;
    virtual void OnVideoBarClicked() = 0;
    virtual void OnClosed() = 0;
    virtual void OnVideoCompleted() = 0;
    virtual void OnVideoSkipped() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardArrived(bool valid, const RewardInfo& info) = 0;
};

// The SDK's question whether a repeat video may follow; answered through the callback.
struct PlayAgainAnswer {
    bool allowed = false;
    std::string rewardName;
    std::string rewardAmountText;
};
class PlayAgainController {
public:
    virtual ~PlayAgainController() = default;
    virtual void GetPlayAgainCondition(int nextPlayAgainCount, const std::function<void(const PlayAgainAnswer&)>& answer) = 0;
};

class AppDownloadListener {
public:
    virtual ~AppDownloadListener() = default;
    virtual void OnIdle() = 0;
    virtual void OnDownloadActive(long long totalBytes, long long currentBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadPaused(long long totalBytes, long long currentBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFailed(long long totalBytes, long long currentBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFinished(long long totalBytes, const std::string& fileName, const std::string& appName) = 0;
    virtual void OnInstalled(const std::string& fileName, const std::string& appName) = 0;
};

class ExpressBannerLoadListener {
public:
    virtual ~ExpressBannerLoadListener() = default;
    virtual void OnLoadError(int code, const std::string& message) = 0;
    virtual void OnExpressBannerLoaded(std::shared_ptr<ExpressBanner> ad) = 0;
};

class ExpressInteractionListener {
public:
    virtual ~ExpressInteractionListener() = default;
    virtual void OnClicked() = 0;
    virtual void OnShown() = 0;
    virtual void OnClosed() = 0;
    virtual void OnRemoved() = 0;
    virtual void OnRenderFailed(int code, const std::string& message) = 0;
    virtual void OnRendered(float width, float height) = 0;
};

class DislikeListener {
public:
    virtual ~DislikeListener() = default;
    virtual void OnShown() = 0;
    virtual void OnCancelled() = 0;
    virtual void OnSelected(int position, const std::string& content, bool enforce) = 0;
};

// ---- ads handed to the game ----

class RewardVideo {
public:
    virtual ~RewardVideo() = default;
    virtual void SetInteractionListener(std::shared_ptr<RewardVideoInteractionListener> l, CallbackThread t) = 0;
    virtual void SetRepeatInteractionListener(std::shared_ptr<RewardVideoInteractionListener> l, CallbackThread t) = 0;
    virtual void SetDownloadListener(std::shared_ptr<AppDownloadListener> l, CallbackThread t) = 0;
    virtual void SetPlayAgainController(std::shared_ptr<PlayAgainController> c, CallbackThread t) = 0;
    virtual void Show() = 0;
    virtual void Dispose() = 0;
    virtual bool disposed() const = 0;
    virtual std::string Describe() const = 0;  // the ad's text form, for log lines
};

// A banner's place on the screen: pixels, origin at the top-left, y down (as the SDK is asked).
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

class ExpressBanner {
public:
    virtual ~ExpressBanner() = default;
    virtual void SetSlideIntervalTime(int milliseconds) = 0;
    virtual void SetInteractionListener(std::shared_ptr<ExpressInteractionListener> l) = 0;
    virtual void SetDislikeListener(std::shared_ptr<DislikeListener> l) = 0;
    virtual void SetDownloadListener(std::shared_ptr<AppDownloadListener> l, CallbackThread t) = 0;
    // Shows the banner with its top-left corner at (x, y) screen pixels from the top-left.
    virtual void Show(int x, int y) = 0;
    virtual void Dispose() = 0;
    virtual bool disposed() const = 0;
    // Where the banner is drawn while it is up.
    virtual std::optional<ScreenArea> shownArea() const = 0;
};

// ---- the service ----

class AdLoader {
public:
    virtual ~AdLoader() = default;
    virtual void LoadRewardVideo(const AdSlot& slot, std::shared_ptr<RewardVideoLoadListener> l, CallbackThread t) = 0;
    virtual void LoadExpressBanner(const AdSlot& slot, std::shared_ptr<ExpressBannerLoadListener> l, CallbackThread t) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void Init(const SdkConfig& config) = 0;
    virtual void Start(std::function<void(bool success, const std::string& message)> done) = 0;
    virtual bool IsSdkReady() const = 0;
    virtual std::shared_ptr<AdLoader> CreateAdLoader() = 0;

    // Reached through the platform registry: `Services::Get<ads::AdService>()`. Until a real
    // one is installed, a service that has no ads answers: its start fails and every load
    // reports an error, so callers take their failure paths instead of waiting.
    static std::shared_ptr<AdService> CreateDefault();
};

}  // namespace eng::ads
