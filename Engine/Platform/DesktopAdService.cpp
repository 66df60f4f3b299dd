/*
 * Plays reward videos and banners as placeholders drawn on a host object of its own, and reports
 * to the game's listeners in the order the ads move through. A load request becomes a timer that
 * hands back a Video or Banner; showing that object passes it back to the service to be drawn. The
 * host's component calls Tick each frame, which advances the timers, then the playing video, then
 * the banner slides. One video plays at a time and the rest wait in a queue, while phase_ decides
 * which listener is told and which controls show. The service must be owned by a shared_ptr,
 * because the host, the ads and the buttons reach it through weak pointers.
 */
#include "Engine/Platform/DesktopAdService.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Sprite.h"
#include "Engine/Texture.h"
#include "Engine/Time.h"
#include "Engine/UI.h"

namespace eng {

namespace {

using sim::Box;
using sim::Caption;
using sim::RectOf;

struct ModeName {
    AdSimMode mode;
    const char* name;
};
// One table serves both parsing and the list of accepted names, so a mode added here reaches both.
constexpr ModeName kModes[] = {{AdSimMode::Reward, "reward"},
                               {AdSimMode::Skip, "skip"},
                               {AdSimMode::Fail, "fail"},
                               {AdSimMode::Invalid, "invalid"},
                               {AdSimMode::Again, "again"}};

// Runs the simulation every frame on real time; its object holds everything it draws.
class AdSimHost : public Component {
public:
    std::weak_ptr<DesktopAdService> service;

protected:
    void Update() override {
        // Unscaled time is needed because StartVideo sets the time scale to 0: with scaled time
        // the countdown would stand still and the video would not end. The lock keeps the service
        // alive for the whole tick, even if a listener drops the last other pointer to it.
        if (auto s = service.lock()) s->Tick(Time::unscaledDeltaTime());
    }
};

// The simulation's own look, apart from the game's: white cards, a red accent, grey ink.
const Color kAccent = Color::Rgb255(254, 44, 85);
const Color kInk = Color::Rgb255(34, 34, 38);
const Color kGrey = Color::Rgb255(128, 128, 136);
const Color kShade{0, 0, 0, 0.45f};

// A white rounded square, stretched by nine-slice into cards, pills and buttons.
std::shared_ptr<Sprite> Rounded() {
    // Drawn on the first call and kept, so every card, pill and tile shares one texture.
    static std::shared_ptr<Sprite> sprite = [] {
        const int n = 64;
        const float r = 24;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // The pixel's centre is clamped to the inner square from 24 to 40, and its
                // distance to that nearest point decides the coverage. At the middle of an edge
                // the distance is 23.5, so alpha is 24 - 23.5 + 0.5 = 1. At the corner pixel it is
                // about 33.2, so alpha clamps to 0. The half-pixel offset gives the curve a soft
                // edge about one pixel wide.
                float cx = std::clamp(x + 0.5f, r, n - r), cy = std::clamp(y + 0.5f, r, n - r);
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
                // The pitch is in bytes and a pixel takes four, so pitch / 4 is the row stride in
                // pixels; it may be wider than n.
                px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * 255));
            }
        auto sp = Sprite::FromTexture(std::make_shared<Texture>(s, "<ad-rounded>"), 100);
        // Borders as wide as the corner radius keep the corners out of the stretching; only the
        // middle 16 of the 64 pixels are stretched.
        sp->borderLeft = sp->borderRight = sp->borderTop = sp->borderBottom = r;
        return sp;
    }();
    return sprite;
}

// A rounded button with a caption; its object carries the name the driver taps.
Button* PillButton(GameObject* parent, const std::string& name, const std::string& caption, Color fill, Color ink,
                   float fontSize, std::function<void()> onPress) {
    auto* obj = Box(parent, name, fill, Rounded());
    auto* b = obj->AddComponent<Button>();
    // Callers whose handler needs the finished button, to relabel it for instance, pass no handler
    // and add their own listener afterwards.
    if (onPress) b->onClick.AddListener(std::move(onPress));
    RectOf(&Caption(obj, "Caption", caption, fontSize, ink, TextAnchor::MiddleCenter, true)->gameObject()).Stretch();
    return b;
}

// Relies on the child name "Caption" that PillButton gives its text. A null button, or one without
// that child, is left alone.
void SetCaption(GameObject* button, const std::string& text) {
    if (!button) return;
    if (GameObject* c = button->Find("Caption"))
        if (auto* t = c->GetComponent<Text>()) t->text = text;
}

// Calls SetActive only on a change, since RefreshOverlay comes through here every frame.
void Show(GameObject* obj, bool shown) {
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

// What the placeholder ads advertise.
struct Creative {
    Color color;
    const char* glyph;
    const char* title;
    const char* line;
    const char* action;
    const char* file;
};
// The video advertises the first entry throughout; banners start on successive entries and may
// slide through all of them. The count below must match this table, because banners wrap their
// index with it.
const Creative kCreatives[] = {
    {Color::Rgb255(255, 138, 76), "甜", "甜点消消乐", "三消闯关，轻松解压", "下载", "dessert-match.apk"},
    {Color::Rgb255(38, 170, 160), "旅", "周末去哪儿", "低价机票酒店一站订", "查看", "weekend-trips.apk"},
    {Color::Rgb255(126, 87, 214), "书", "夜读小说", "热门好书天天免费读", "打开", "night-reader.apk"},
};
constexpr int kCreativeCount = 3;

// The position in this list is the index reported to OnSelected, so reordering changes what the
// game hears. ShowBanner lays out exactly four entries.
const char* const kDislikeReasons[] = {"不感兴趣", "内容质量差", "重复看到", "与我无关"};

}  // namespace

bool ParseAdSimMode(const std::string& name, AdSimMode& out) { return sim::ParseMode(kModes, name, out); }

std::string AdSimModeNames() { return sim::ModeNames(kModes); }

// ---- the ads handed to the game ----

class DesktopAdService::Video : public ads::RewardVideo, public std::enable_shared_from_this<Video> {
public:
    Video(std::weak_ptr<DesktopAdService> service, ads::AdSlot adSlot) : slot(std::move(adSlot)), service_(std::move(service)) {}
    ads::AdSlot slot;
    // interaction hears about the first playback and repeat about the second one, after an
    // accepted offer. The final close reaches both when a repeat was played.
    std::shared_ptr<ads::RewardVideoInteractionListener> interaction, repeat;
    std::shared_ptr<ads::AppDownloadListener> download;
    std::shared_ptr<ads::PlayAgainController> playAgain;
    // Only a flag: a queued video that carries it is passed over when its turn comes, while one
    // already playing carries on to its close.
    bool isDisposed = false;
    bool shown = false;

    // The thread argument is ignored here and in the other setters; listeners are called directly
    // from the service's tick, its timers and its button handlers.
    void SetInteractionListener(std::shared_ptr<ads::RewardVideoInteractionListener> l, ads::CallbackThread) override {
        interaction = std::move(l);
    }
    void SetRepeatInteractionListener(std::shared_ptr<ads::RewardVideoInteractionListener> l, ads::CallbackThread) override {
        repeat = std::move(l);
    }
    void SetDownloadListener(std::shared_ptr<ads::AppDownloadListener> l, ads::CallbackThread) override {
        download = std::move(l);
    }
    void SetPlayAgainController(std::shared_ptr<ads::PlayAgainController> c, ads::CallbackThread) override {
        playAgain = std::move(c);
    }
    void Show() override {
        if (shown) {
            Log::Error("ADS SIM: a reward video plays once; load another");
            return;
        }
        // Set before queueing and not cleared again, so a second Show is refused even while the
        // first is still waiting in the queue.
        shown = true;
        // Passing a shared pointer keeps the video alive while it is queued or playing, even if
        // the game lets go of its own handle. It also means a Video must be created through
        // make_shared, as LoadRewardVideo does.
        if (auto s = service_.lock()) s->Enqueue(shared_from_this());
    }
    void Dispose() override { isDisposed = true; }
    bool disposed() const override { return isDisposed; }
    std::string Describe() const override {
        return "RewardVideo(slot " + slot.codeId + ", " + slot.rewardName + " x" + std::to_string(slot.rewardAmount) + ")";
    }

private:
    std::weak_ptr<DesktopAdService> service_;
};

// The game's handle to a banner, which outlives what is drawn. Show builds a view, TakeDown
// removes it and leaves the handle usable, and Dispose ends both: a disposed banner ignores Show,
// and its handlers return early.
class DesktopAdService::Banner : public ads::ExpressBanner, public std::enable_shared_from_this<Banner> {
public:
    Banner(std::weak_ptr<DesktopAdService> service, ads::AdSlot adSlot, int creativeIndex)
        : slot(std::move(adSlot)), creative(creativeIndex), service_(std::move(service)) {}
    ads::AdSlot slot;
    std::shared_ptr<ads::ExpressInteractionListener> interaction;
    std::shared_ptr<ads::DislikeListener> dislike;
    std::shared_ptr<ads::AppDownloadListener> download;
    // Milliseconds between creatives; zero or less leaves the banner on the one it has.
    int slideMs = 0;
    // Milliseconds since the last slide, although Tick is given seconds.
    float sinceSlide = 0;
    int creative = 0;
    Ref<GameObject> view;
    // The drawn rectangle in screen pixels, with y counted down from the top. It goes stale after
    // TakeDown, so read it through shownArea, which answers only while the view is active.
    ads::ScreenArea area;
    bool isDisposed = false;

    void SetSlideIntervalTime(int ms) override { slideMs = ms; }
    void SetInteractionListener(std::shared_ptr<ads::ExpressInteractionListener> l) override { interaction = std::move(l); }
    void SetDislikeListener(std::shared_ptr<ads::DislikeListener> l) override { dislike = std::move(l); }
    void SetDownloadListener(std::shared_ptr<ads::AppDownloadListener> l, ads::CallbackThread) override {
        download = std::move(l);
    }
    void Show(int x, int y) override {
        if (isDisposed) return;
        if (auto s = service_.lock()) s->ShowBanner(shared_from_this(), x, y);
    }
    void Dispose() override {
        isDisposed = true;
        TakeDown();
    }
    bool disposed() const override { return isDisposed; }
    std::optional<ads::ScreenArea> shownArea() const override {
        if (GameObject* v = view.get(); v && v->activeInHierarchy()) return area;
        return std::nullopt;
    }
    void TakeDown() {
        if (GameObject* v = view.get()) GameObject::Destroy(v);
        // Cleared at once rather than left to the destruction, so shownArea and Tick see the
        // banner as off the screen straight away.
        view.Reset();
    }
    // Writes the current creative into the view, finding the parts by the names ShowBanner gave
    // them, so a rename has to be made in both places. Without a view it does nothing.
    void Refresh() {
        GameObject* v = view.get();
        if (!v) return;
        const Creative& c = kCreatives[creative % kCreativeCount];
        if (GameObject* icon = v->FindDeep("BannerIcon")) {
            icon->GetComponent<Image>()->color = c.color;
            if (auto* t = icon->GetComponentInChildren<Text>()) t->text = c.glyph;
        }
        if (GameObject* t = v->FindDeep("BannerTitle")) t->GetComponent<Text>()->text = c.title;
        if (GameObject* t = v->FindDeep("BannerLine")) t->GetComponent<Text>()->text = c.line;
        if (GameObject* a = v->FindDeep("BannerAction")) {
            a->GetComponent<Image>()->color = c.color;
            SetCaption(a, c.action);
        }
    }

private:
    std::weak_ptr<DesktopAdService> service_;
};

// ---- the service ----

DesktopAdService::DesktopAdService(DesktopAdConfig config) : config_(config) {}

DesktopAdService::~DesktopAdService() {
    // The overlay and the banner views are built under the host, so removing it clears the screen
    // of them as well.
    if (GameObject* h = host_.get()) GameObject::Destroy(h);
}

void DesktopAdService::Init(const ads::SdkConfig& config) {
    initialized_ = true;
    Log::Info("ADS SIM: initialised for app " + config.appId + (config.useMediation ? " with mediation" : ""));
}

void DesktopAdService::Start(std::function<void(bool, const std::string&)> done) {
    // The start completes a moment later, as a real one does, with nothing waiting for it.
    After(0.2f, [this, done = std::move(done)] {
        // The flag is read when the timer fires, not when Start is called, so an Init that comes
        // within those 0.2 seconds still counts.
        ready_ = initialized_;
        if (done) done(ready_, ready_ ? "desktop simulation ready" : "started before it was initialised");
    });
}

void DesktopAdService::After(float seconds, std::function<void()> fn) {
    Host();  // the host's frames drive the timers
    timers_.After(seconds, std::move(fn));
}

// Makes the host on first use and again if the old one was destroyed. It can return null, which
// callers that draw have to check.
GameObject* DesktopAdService::Host() {
    if (GameObject* h = host_.get()) return h;
    GameObject* host = sim::MakeHost("AdSdk", 9000);  // over everything the game draws
    if (!host) return nullptr;
    // A weak pointer, so the host does not keep the service alive. It is empty unless a shared_ptr
    // already owns the service, and then no frame would reach Tick; for that reason this cannot be
    // called from the constructor.
    host->AddComponent<AdSimHost>()->service = weak_from_this();
    host_.Reset(host);
    return host;
}

void DesktopAdService::LoadRewardVideo(const ads::AdSlot& slot, std::shared_ptr<ads::RewardVideoLoadListener> l,
                                       ads::CallbackThread) {
    std::weak_ptr<DesktopAdService> self = weak_from_this();
    // The slot and listener are captured by value because the timer fires after this call has
    // returned. The mode is read at that time too, so a change made during the delay applies to
    // loads already under way.
    After(config_.loadDelay, [this, self, slot, l] {
        if (!l) return;
        if (config_.mode == AdSimMode::Fail) {
            l->OnLoadError(DesktopAdConfig::kNoFillCode, "no ad to fill this slot (simulated)");
            return;
        }
        auto video = std::make_shared<Video>(self, slot);
        l->OnRewardVideoLoaded(video);
        // There is nothing to download, so the same object is reported as cached right after it is
        // reported as loaded.
        l->OnRewardVideoCached(video);
    });
}

void DesktopAdService::LoadExpressBanner(const ads::AdSlot& slot, std::shared_ptr<ads::ExpressBannerLoadListener> l,
                                         ads::CallbackThread) {
    // Shared by all loads, so successive banners start on entries 0, 1, 2 and then 0 again. A
    // failed load does not use one up.
    static int nextCreative = 0;
    std::weak_ptr<DesktopAdService> self = weak_from_this();
    After(config_.loadDelay, [this, self, slot, l] {
        if (!l) return;
        if (config_.mode == AdSimMode::Fail) {
            l->OnLoadError(DesktopAdConfig::kNoFillCode, "no ad to fill this slot (simulated)");
            return;
        }
        l->OnExpressBannerLoaded(std::make_shared<Banner>(self, slot, nextCreative++ % kCreativeCount));
    });
}

void DesktopAdService::Tick(float seconds) {
    // Runs on after a video ends, unlike elapsed_; it drives the board's animation and the
    // transaction ids.
    clock_ += seconds;
    timers_.Advance(seconds);

    TickVideo(seconds);
    // The list holds banners weakly, so it drops those the game has let go of as well as those
    // disposed or taken down. This runs before the slides, so they touch only banners that still
    // have a view.
    std::erase_if(banners_, [](const std::weak_ptr<Banner>& w) {
        auto b = w.lock();
        return !b || b->isDisposed || !b->view;
    });
    for (auto& w : banners_) {
        auto b = w.lock();
        if (!b || b->slideMs <= 0) continue;
        b->sinceSlide += seconds * 1000;
        if (b->sinceSlide >= static_cast<float>(b->slideMs)) {
            // Starts from zero instead of carrying the excess over. With an interval of 3000 ms
            // and frames of 16 ms, the slide comes on frame 188, at 3008 ms, and the extra 8 ms
            // are dropped.
            b->sinceSlide = 0;
            b->creative = (b->creative + 1) % kCreativeCount;
            b->Refresh();
        }
    }
}

// ---- reward videos ----

void DesktopAdService::Enqueue(std::shared_ptr<Video> video) {
    if (current_) {
        queue_.push_back(std::move(video));  // shown when the one playing closes
        return;
    }
    StartVideo(std::move(video));
}

void DesktopAdService::StartVideo(std::shared_ptr<Video> video) {
    current_ = std::move(video);
    phase_ = Phase::Playing;
    elapsed_ = 0;
    offerWaited_ = 0;
    // Must be saved before the next line stops the clock. Saved after it, the value would be 0,
    // and CloseVideo would leave the game frozen.
    timeScaleUnderVideo_ = Time::timeScale();
    Time::setTimeScale(0);
    BuildOverlay();
    RefreshOverlay();
    // Told last, when phase, clock and overlay are in place, so a listener that reacts by closing
    // the video finds a complete state.
    if (current_->interaction) current_->interaction->OnShown();
}

void DesktopAdService::TickVideo(float seconds) {
    if (!current_) return;
    // Phase and elapsed time live in the service, not in the drawn objects, so a rebuilt overlay
    // picks up where the lost one was.
    if (!overlay_) BuildOverlay();  // the host went away under it
    if (phase_ == Phase::Playing || phase_ == Phase::Repeat) {
        elapsed_ += seconds;
        // Only the first playback is skipped automatically; a repeat runs to its end unless its
        // skip button is pressed. This test comes before the end test, so skipping wins if both
        // fall in one frame.
        if (config_.mode == AdSimMode::Skip && phase_ == Phase::Playing && elapsed_ >= config_.skipAfter) {
            SkipVideo();
            return;
        }
        if (elapsed_ >= config_.videoLength) {
            EndOfVideo();
            return;
        }
    } else if (phase_ == Phase::Offer && config_.closesByItself) {
        offerWaited_ += seconds;
        if (offerWaited_ >= config_.offerPatience) {
            // An unattended run accepts the offer instead of declining it, so the repeat gets
            // played too.
            AcceptRepeat();
            return;
        }
    }
    RefreshOverlay();
}

void DesktopAdService::EndOfVideo() {
    // The local pointer keeps the video, and the listener reference taken from it, alive if a
    // callback closes the video. It also allows the check below that the same video is still
    // current.
    std::shared_ptr<Video> video = current_;
    bool repeat = phase_ == Phase::Repeat;
    auto& listener = repeat ? video->repeat : video->interaction;
    // Moved on before any callback runs, so a listener that closes the video does so from an ended
    // phase. The repeat flag had to be read first.
    phase_ = repeat ? Phase::RepeatEnded : Phase::Ended;
    // The transaction id is the service's clock in whole milliseconds: at 12.5 seconds it reads
    // "sim-12500".
    ads::RewardInfo info{0, {{"reward_name", video->slot.rewardName},
                             {"reward_amount", std::to_string(video->slot.rewardAmount)},
                             {"trans_id", "sim-" + std::to_string(static_cast<long long>(clock_ * 1000))}}};
    if (listener) {
        listener->OnVideoCompleted();
        // In Invalid mode the reward callback still comes, with its first argument false, so the
        // game's refusal path can be tried.
        listener->OnRewardArrived(config_.mode != AdSimMode::Invalid, info);
    }
    if (current_ != video) return;  // a listener closed it
    // Only a first playback can lead to an offer, so one video plays at most twice. If the
    // controller refuses, the code falls through to the ordinary end.
    if (!repeat && config_.mode == AdSimMode::Again && video->playAgain) {
        OfferRepeat();
        if (phase_ == Phase::Offer) return;
    }
    RefreshOverlay();
    if (config_.closesByItself) CloseVideo();
}

// Tells the current playback's listener and then closes, without a completion or a reward. Outside
// the two playing phases it does nothing, so a late press cannot skip a finished video.
void DesktopAdService::SkipVideo() {
    if (!current_ || (phase_ != Phase::Playing && phase_ != Phase::Repeat)) return;
    auto& listener = phase_ == Phase::Repeat ? current_->repeat : current_->interaction;
    if (listener) listener->OnVideoSkipped();
    CloseVideo();
}

void DesktopAdService::OfferRepeat() {
    std::shared_ptr<Video> video = current_;
    std::optional<ads::PlayAgainAnswer> answer;
    // The controller has to answer before this call returns: the answer goes into a local captured
    // by reference and is read on the next line. No answer counts as a refusal.
    video->playAgain->GetPlayAgainCondition(1, [&answer](const ads::PlayAgainAnswer& a) { answer = a; });
    if (!answer || !answer->allowed || current_ != video) return;
    phase_ = Phase::Offer;
    RefreshOverlay();
    if (GameObject* o = overlay_.get())
        if (GameObject* line = o->FindDeep("OfferLine"))
            line->GetComponent<Text>()->text = "再看一个视频，再得" + answer->rewardName + answer->rewardAmountText;
}

// Replays the same video in the same overlay with the game's clock still stopped; from here on the
// repeat listener is the one told.
void DesktopAdService::AcceptRepeat() {
    if (phase_ != Phase::Offer || !current_) return;
    phase_ = Phase::Repeat;
    elapsed_ = 0;
    RefreshOverlay();
    if (current_->repeat) current_->repeat->OnShown();
}

void DesktopAdService::DeclineRepeat() {
    if (phase_ != Phase::Offer) return;
    // Back to the state after a first playback, so the close button appears and only the
    // interaction listener will hear the close.
    phase_ = Phase::Ended;
    RefreshOverlay();
    if (config_.closesByItself) CloseVideo();
}

void DesktopAdService::CloseVideo() {
    // Taking the video out first makes a nested call, say from a listener's OnClosed, find nothing
    // and return, so the close is reported once.
    std::shared_ptr<Video> video = std::move(current_);
    if (!video) return;
    bool repeated = phase_ == Phase::Repeat || phase_ == Phase::RepeatEnded;
    current_ = nullptr;
    if (GameObject* o = overlay_.get()) GameObject::Destroy(o);
    // Cleared now because BuildOverlay returns early while this is set, and the next queued video
    // may start within this same call.
    overlay_.Reset();
    // The game's clock runs again as it was before the game hears of the close.
    Time::setTimeScale(timeScaleUnderVideo_);
    if (repeated && video->repeat) video->repeat->OnClosed();
    if (video->interaction) video->interaction->OnClosed();
    // A listener's OnClosed may already have shown another video. That one started at once, since
    // current_ was empty, so the queue then waits for it. Disposed videos are dropped on the way.
    while (!current_ && !queue_.empty()) {
        std::shared_ptr<Video> next = std::move(queue_.front());
        queue_.pop_front();
        if (!next->isDisposed) StartVideo(std::move(next));
    }
}

void DesktopAdService::ClickDownload(std::shared_ptr<ads::AppDownloadListener> listener, GameObject* label) {
    if (!listener) return;
    const Creative& c = kCreatives[0];
    const long long total = 52428800;
    // The label may be destroyed before the timers fire, so it is held by a Ref and tested each
    // time. The listener hears every step regardless of whether the label still exists.
    Ref<GameObject> caption(label);
    listener->OnIdle();
    After(0.3f, [=] {
        // The one progress report is a third of the total by integer division: 17476266 of
        // 52428800. The three delays all count from the press, not from one another.
        listener->OnDownloadActive(total, total / 3, c.file, c.title);
        if (caption) SetCaption(caption.get(), "下载中…");
    });
    After(1.2f, [=] {
        listener->OnDownloadFinished(total, c.file, c.title);
        if (caption) SetCaption(caption.get(), "安装中…");
    });
    After(1.8f, [=] {
        listener->OnInstalled(c.file, c.title);
        if (caption) SetCaption(caption.get(), "打开");
    });
}

// A button's handler that does nothing once the service is gone (its objects go a frame later).
std::function<void()> DesktopAdService::Guarded(void (DesktopAdService::*step)()) {
    // The step is a member function pointer, called on a locked pointer so the service cannot be
    // destroyed in the middle of it.
    return [self = weak_from_this(), step] {
        if (auto s = self.lock()) ((*s).*step)();
    };
}

// The video's screen: a dark backdrop that takes every press, the animated placeholder, the
// countdown with skip and close, the advertised app, and the repeat offer.
void DesktopAdService::BuildOverlay() {
    GameObject* host = Host();
    // An overlay that still exists is kept, so there is no second copy on the screen. The names
    // given to the parts below are what RefreshOverlay looks up.
    if (!host || overlay_) return;
    auto* overlay = Box(host, "RewardVideoOverlay", Color::Rgb255(14, 14, 18));
    RectOf(overlay).Stretch();
    overlay->AddComponent<Button>();  // presses stop here, never reach the game
    overlay_.Reset(overlay);

    // The "video": a bright playfield of sweets that shift and pulse.
    auto* picture = Box(overlay, "VideoPicture", Color::Rgb255(255, 214, 226));
    RectOf(picture).At({0.5f, 0.5f}, {0, 120}, {1080, 1620});
    auto* sky = Box(picture, "Sky", Color::Rgb255(255, 183, 203));
    RectOf(sky).Anchor({0, 0.62f}, {1, 1});
    RectOf(sky).sizeDelta = {0, 0};
    auto* title = Caption(picture, "VideoTitle", "甜点消消乐", 120, Color::White(), TextAnchor::MiddleCenter, true);
    title->outlineColor = Color::Rgb255(214, 64, 110);
    title->outlineWidth = 6;
    RectOf(&title->gameObject()).At({0.5f, 1}, {0, -200}, {1000, 170});
    RectOf(&Caption(picture, "VideoLine", "轻松三消 · 上千关卡 · 天天登录领好礼", 46, Color::Rgb255(150, 40, 80))->gameObject())
        .At({0.5f, 1}, {0, -330}, {1000, 70});
    auto* score = Caption(picture, "VideoScore", "", 58, Color::White(), TextAnchor::MiddleCenter, true);
    score->outlineColor = Color::Rgb255(214, 64, 110);
    score->outlineWidth = 4;
    RectOf(&score->gameObject()).At({0.5f, 1}, {0, -480}, {900, 90});
    auto* board = Box(picture, "Board", Color::Rgb255(120, 60, 90, 89), Rounded());
    RectOf(board).At({0.5f, 0}, {0, 560}, {820, 820});
    // Five by five tiles, 160 apart and 136 wide. Their centres run from 90 to 730, so the tiles
    // span 22 to 798 and leave a margin of 22 on both sides of the 820 board. RefreshOverlay
    // derives row and column from the child index, so the board must hold nothing but these tiles,
    // in this order.
    for (int i = 0; i < 25; ++i) {
        auto* tile = Box(board, "Tile", Color::White(), Rounded());
        RectOf(tile).At({0, 0}, {90.0f + (i % 5) * 160.0f, 90.0f + (i / 5) * 160.0f}, {136, 136});
    }
    auto* track = Box(picture, "VideoProgress", Color{1, 1, 1, 0.35f});
    RectOf(track).Anchor({0, 0}, {1, 0});
    RectOf(track).pivot = {0.5f, 0};
    RectOf(track).sizeDelta = {0, 12};
    auto* fill = Box(track, "Fill", Color::White());
    RectOf(fill).Anchor({0, 0}, {0, 1});
    // The pivot on the left edge makes the bar grow to the right when RefreshOverlay sets its
    // width.
    RectOf(fill).pivot = {0, 0.5f};
    RectOf(fill).sizeDelta = {0, 0};

    // The strip along the top: the ad mark, the reward, the countdown, skip and close.
    auto* tag = Box(overlay, "AdTag", kShade, Rounded());
    RectOf(tag).At({0, 1}, {110, -110}, {130, 64});
    RectOf(&Caption(tag, "Text", "广告", 36, Color::White())->gameObject()).Stretch();
    auto* countdown = Box(overlay, "Countdown", kShade, Rounded());
    RectOf(countdown).At({1, 1}, {-390, -110}, {340, 84});
    RectOf(&Caption(countdown, "Text", "", 38, Color::White(), TextAnchor::MiddleCenter, true)->gameObject()).Stretch();
    auto* skip = PillButton(overlay, "SkipRewardVideo", "跳过", kShade, Color::White(), 38, Guarded(&DesktopAdService::SkipVideo));
    RectOf(&skip->gameObject()).At({1, 1}, {-130, -110}, {160, 84});
    auto* close = PillButton(overlay, "CloseRewardVideo", "×", kShade, Color::White(), 64, Guarded(&DesktopAdService::CloseVideo));
    // Close and skip share the top right corner; RefreshOverlay shows them in different phases, so
    // they do not overlap.
    RectOf(&close->gameObject()).At({1, 1}, {-110, -110}, {110, 110});
    auto* hint = Caption(overlay, "RewardHint", "", 40, Color::White());
    RectOf(&hint->gameObject()).At({0.5f, 1}, {0, -215}, {1000, 60});

    // The advertised app along the bottom.
    auto* card = Box(overlay, "AppCard", Color::White(), Rounded());
    RectOf(card).At({0.5f, 0}, {0, 200}, {980, 260});
    const Creative& c = kCreatives[0];
    auto* icon = Box(card, "AppIcon", c.color, Rounded());
    RectOf(icon).At({0, 0.5f}, {110, 0}, {170, 170});
    RectOf(&Caption(icon, "Glyph", c.glyph, 96, Color::White(), TextAnchor::MiddleCenter, true)->gameObject()).Stretch();
    RectOf(&Caption(card, "AppName", c.title, 52, kInk, TextAnchor::MiddleLeft, true)->gameObject())
        .At({0, 0.5f}, {440, 40}, {440, 70});
    RectOf(&Caption(card, "AppLine", c.line, 38, kGrey, TextAnchor::MiddleLeft)->gameObject())
        .At({0, 0.5f}, {440, -40}, {440, 60});
    std::weak_ptr<DesktopAdService> self = weak_from_this();
    Button* download = PillButton(card, "RewardVideoDownload", "立即下载", kAccent, Color::White(), 42, nullptr);
    download->onClick.AddListener([this, self, label = Ref<GameObject>(&download->gameObject())] {
        // The expiry test has to come first, since current_ is read through the raw this pointer.
        if (self.expired() || !current_) return;
        auto& listener = phase_ == Phase::Repeat ? current_->repeat : current_->interaction;
        if (listener) listener->OnVideoBarClicked();
        ClickDownload(current_->download, label.get());
    });
    RectOf(&download->gameObject()).At({1, 0.5f}, {-150, 0}, {240, 100});

    // The repeat offer, over the finished video.
    auto* offer = Box(overlay, "PlayAgainOffer", Color{0, 0, 0, 0.6f});
    RectOf(offer).Stretch();
    // A button without a handler, there to take presses so they do not reach the controls beneath
    // the offer.
    offer->AddComponent<Button>();
    auto* offerCard = Box(offer, "Card", Color::White(), Rounded());
    RectOf(offerCard).At({0.5f, 0.5f}, {0, 0}, {840, 620});
    RectOf(&Caption(offerCard, "OfferTitle", "奖励已到账", 60, kInk, TextAnchor::MiddleCenter, true)->gameObject())
        .At({0.5f, 1}, {0, -100}, {760, 90});
    RectOf(&Caption(offerCard, "OfferLine", "", 44, kGrey)->gameObject()).At({0.5f, 1}, {0, -200}, {760, 70});
    auto* accept = PillButton(offerCard, "AcceptPlayAgain", "再看一个", kAccent, Color::White(), 46, Guarded(&DesktopAdService::AcceptRepeat));
    RectOf(&accept->gameObject()).At({0.5f, 0}, {0, 250}, {600, 120});
    auto* decline = PillButton(offerCard, "DeclinePlayAgain", "不了，谢谢", Color::Rgb255(238, 238, 242), kGrey, 42,
                               Guarded(&DesktopAdService::DeclineRepeat));
    RectOf(&decline->gameObject()).At({0.5f, 0}, {0, 100}, {600, 110});
    offer->SetActive(false);
}

// Brings the overlay in line with phase_, elapsed_ and clock_. It changes none of them, so it can
// be called after any phase change as well as on every tick.
void DesktopAdService::RefreshOverlay() {
    GameObject* o = overlay_.get();
    if (!o || !current_) return;
    const bool playing = phase_ == Phase::Playing || phase_ == Phase::Repeat;
    // Keeps the progress division below from dividing by zero when the configured length is 0.
    const float length = std::max(0.01f, config_.videoLength);
    // Rounded up, so the last second still reads 1: with a length of 15 and 14.2 elapsed, 0.8 left
    // shows as 1.
    int left = std::max(0, static_cast<int>(std::ceil(config_.videoLength - elapsed_)));
    if (GameObject* c = o->Find("Countdown"))
        c->GetComponentInChildren<Text>()->text = playing ? std::to_string(left) + " 秒后可领奖励" : "奖励已获得";
    // The countdown sits further left beside the skip button, which is 160 wide, than beside the
    // close button, which is 110 wide.
    if (GameObject* c = o->Find("Countdown")) RectOf(c).anchoredPosition.x = playing ? -390 : -350;
    Show(o->Find("SkipRewardVideo"), playing && elapsed_ >= config_.skipAfter);
    Show(o->Find("CloseRewardVideo"), phase_ == Phase::Ended || phase_ == Phase::RepeatEnded);
    Show(o->Find("PlayAgainOffer"), phase_ == Phase::Offer);
    if (GameObject* h = o->Find("RewardHint"))
        h->GetComponent<Text>()->text = "观看完整视频，可获得 " + current_->slot.rewardName + "×" +
                                          std::to_string(current_->slot.rewardAmount);
    GameObject* picture = o->Find("VideoPicture");
    if (!picture) return;
    // The bar's full width is the picture's 1080; halfway through a playback it is 540. Once
    // playback has ended it stays full.
    if (GameObject* track = picture->Find("VideoProgress"))
        if (GameObject* fill = track->Find("Fill"))
            RectOf(fill).sizeDelta.x = 1080 * std::min(1.0f, playing ? elapsed_ / length : 1.0f);
    if (GameObject* score = picture->Find("VideoScore"))
        score->GetComponent<Text>()->text = "第 36 关    得分 " + std::to_string(1200 + 100 * static_cast<int>(elapsed_ * 24));
    // The sweets: colours roll across the board and one row at a time pops.
    static const Color kSweets[] = {Color::Rgb255(255, 99, 132), Color::Rgb255(255, 196, 61), Color::Rgb255(92, 200, 120),
                                    Color::Rgb255(80, 160, 255), Color::Rgb255(186, 104, 255)};
    GameObject* board = picture->Find("Board");
    if (!board) return;
    // Counts three steps a second. Each step shifts the colours by one and moves the pulse to the
    // next row, returning to row 0 after row 4.
    const int step = static_cast<int>(clock_ * 3);
    const int poppingRow = step % 5;
    for (int i = 0; i < board->childCount(); ++i) {
        GameObject* tile = board->GetChild(i);
        int row = i / 5, col = i % 5;
        // Neighbours in a row differ by 1 and neighbours in a column by 2, modulo 5, so touching
        // tiles do not share a colour. Row 1, column 2 at step 4 gives 8 % 5 = 3, the blue.
        tile->GetComponent<Image>()->color = kSweets[(row * 2 + col + step) % 5];
        // The fraction of the current step runs from 0 to 1, so the sine makes half a wave: the
        // scale goes from 1 to 1.12 and back, with no jump when the next row takes over.
        float pulse = row == poppingRow ? 1.0f + 0.12f * std::sin((clock_ * 3 - step) * 3.14159f) : 1.0f;
        tile->transform.localScale = {pulse, pulse, 1};
    }
    // Sways 18 units around 560, the height BuildOverlay gives the board; the two numbers have to
    // agree.
    RectOf(board).anchoredPosition.y = 560 + 18 * std::sin(clock_ * 2.2f);
}

// ---- banners ----

void DesktopAdService::ShowBanner(const std::shared_ptr<Banner>& banner, int x, int y) {
    GameObject* host = Host();
    if (!host) return;
    // Showing a banner again replaces its old view, so one handle does not leave two on the
    // screen.
    banner->TakeDown();
    const float dpi = Screen::dpi();
    // Sizes are in units of 1/160 inch, so pixels = units * dpi / 160. Without a requested size
    // the banner takes the full screen width and an eighth of the height: 1920 pixels at 320 dpi
    // are 960 units, which the lines below turn back into 1920.
    const ads::ViewSize asked = banner->slot.expressViewAcceptedSize.value_or(
        ads::ViewSize{Screen::width() * 160.0f / dpi, (Screen::height() / 8) * 160.0f / dpi});
    const auto* canvas = host->GetComponent<Canvas>();
    const float k = canvas->scaleFactor();  // screen pixels per canvas unit
    int width = static_cast<int>(std::lround(asked.width * dpi / 160.0f));
    const int height = static_cast<int>(std::lround(asked.height * dpi / 160.0f));
    // On a phone the banner is the screen's width. A wide desktop window asks for its whole
    // width too; the banner keeps to the phone-width column the game's screens use instead,
    // centred in the width it was given.
    ads::ViewSize size = asked;  // as drawn
    const int column = static_cast<int>(std::lround(canvas->referenceResolution.x * k));
    // Only the width is narrowed; the height stays as asked. With a column of 540 pixels and a
    // width of 1920, x moves right by 690 and the width becomes 540.
    if (width > column) {
        x += (width - column) / 2;
        width = column;
        size.width = width * 160.0f / dpi;
    }
    banner->area = {x, y, width, height};
    const float w = banner->area.width / k, h = banner->area.height / k;

    auto* view = Box(host, "BannerAd", Color::White());
    auto& r = RectOf(view);
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    // The caller's y runs down from the top of the screen, while this anchor counts up from the
    // bottom. On a screen 1080 high, a banner 135 high at y 945 ends up at 0, flush with the
    // bottom edge.
    r.anchoredPosition = {x / k, (Screen::height() - y - banner->area.height) / k};
    r.sizeDelta = {w, h};
    banner->view.Reset(view);
    auto* edge = Box(view, "Edge", Color::Rgb255(226, 226, 232));
    RectOf(edge).Anchor({0, 1}, {1, 1});
    RectOf(edge).pivot = {0.5f, 1};
    RectOf(edge).sizeDelta = {0, 3};

    // Laid out on the banner's height, so it reads the same at any size.
    const float u = h / 100.0f;
    // The handlers below live inside the view, so they hold the banner weakly; a shared pointer
    // would keep the banner alive for as long as its view exists.
    std::weak_ptr<Banner> weak = banner;
    auto* creative = GameObject::Create("BannerCreative", view);
    creative->AddComponent<RectTransform>()->Stretch();
    creative->AddComponent<Image>()->color = Color{1, 1, 1, 0};
    auto* click = creative->AddComponent<Button>();
    auto* icon = Box(creative, "BannerIcon", Color::White(), Rounded());
    RectOf(icon).At({0, 0.5f}, {20 * u + 32 * u, 0}, {64 * u, 64 * u});
    RectOf(&Caption(icon, "Glyph", "", 38 * u, Color::White(), TextAnchor::MiddleCenter, true)->gameObject()).Stretch();
    // The text begins at 104u, and 210u covers the icon, the action and the gaps. With w = 1000
    // and u = 1 it is 790 wide and ends at 894, just short of the action at 900. The minimum keeps
    // the width positive on a very narrow banner.
    const float textW = std::max(10 * u, w - 210 * u);  // between the icon and the action
    RectOf(&Caption(creative, "BannerTitle", "", 24 * u, kInk, TextAnchor::MiddleLeft, true)->gameObject())
        .At({0, 0.5f}, {104 * u + textW / 2, 16 * u}, {textW, 34 * u});
    RectOf(&Caption(creative, "BannerLine", "", 16 * u, kGrey, TextAnchor::MiddleLeft)->gameObject())
        .At({0, 0.5f}, {104 * u + textW / 2, -18 * u}, {textW, 26 * u});
    auto* action = PillButton(creative, "BannerAction", "", Color::White(), Color::White(), 20 * u, nullptr);
    RectOf(&action->gameObject()).At({1, 0.5f}, {-58 * u, -20 * u}, {84 * u, 40 * u});
    action->gameObject().GetComponent<Image>()->raycastTarget = false;  // the whole banner is the click
    std::weak_ptr<DesktopAdService> self = weak_from_this();
    click->onClick.AddListener([this, self, weak, label = Ref<GameObject>(&action->gameObject())] {
        auto b = weak.lock();
        if (self.expired() || !b || b->isDisposed) return;
        if (b->interaction) b->interaction->OnClicked();
        ClickDownload(b->download, label.get());
    });

    auto* tag = Box(view, "AdTag", Color{0, 0, 0, 0.35f}, Rounded());
    RectOf(tag).At({0, 0}, {26 * u, 12 * u}, {40 * u, 20 * u});
    RectOf(&Caption(tag, "Text", "广告", 13 * u, Color::White())->gameObject()).Stretch();

    auto* close = PillButton(view, "CloseBanner", "×", Color::Rgb255(240, 240, 244), kGrey, 26 * u, [weak] {
        auto b = weak.lock();
        if (!b || b->isDisposed) return;
        b->TakeDown();  // the handle stays with the game until its panel is hidden
        if (b->interaction) b->interaction->OnClosed();
    });
    RectOf(&close->gameObject()).At({1, 1}, {-22 * u, -22 * u}, {32 * u, 32 * u});
    // Its handler is added further down, once the menu it opens exists.
    auto* dislikeButton = PillButton(view, "DislikeBanner", "反馈", Color::Rgb255(240, 240, 244), kGrey, 15 * u, nullptr);
    RectOf(&dislikeButton->gameObject()).At({1, 1}, {-72 * u, -22 * u}, {52 * u, 28 * u});

    // The dislike menu opens above the banner.
    auto* menu = Box(view, "DislikeMenu", Color::White(), Rounded());
    auto& mr = RectOf(menu);
    mr.anchorMin = mr.anchorMax = {0.5f, 1};
    mr.pivot = {0.5f, 0};
    mr.anchoredPosition = {0, 16 * u};
    mr.sizeDelta = {w - 40 * u, 230 * u};
    RectOf(&Caption(menu, "MenuTitle", "选择不感兴趣的原因", 22 * u, kInk, TextAnchor::MiddleCenter, true)->gameObject())
        .At({0.5f, 1}, {0, -34 * u}, {w - 80 * u, 40 * u});
    auto* reasons = GameObject::Create("Reasons", menu);  // the entries alone, numbered from 0
    reasons->AddComponent<RectTransform>()->Stretch();
    for (int i = 0; i < 4; ++i) {
        const char* reason = kDislikeReasons[i];
        auto* entry = PillButton(reasons, "DislikeReason", reason, Color::Rgb255(244, 244, 248), kInk, 20 * u,
                                 [weak, i, reason] {
                                     auto b = weak.lock();
                                     if (!b || b->isDisposed) return;
                                     b->TakeDown();
                                     if (b->dislike) b->dislike->OnSelected(i, reason, false);
                                     // Tested again because OnSelected may have disposed the
                                     // banner, in which case no removal is reported.
                                     if (!b->isDisposed && b->interaction) b->interaction->OnRemoved();
                                 });
        float colW = (w - 80 * u) / 2;
        // Two columns by two rows: an even index goes left and an odd one right, and each row is
        // 62u lower. Entry 3 lands in the right column at -(84 + 62) = -146u.
        RectOf(&entry->gameObject()).At({0.5f, 1}, {(i % 2 == 0 ? -0.5f : 0.5f) * (colW + 10 * u), -(84 + (i / 2) * 62) * u},
                                        {colW - 10 * u, 52 * u});
    }
    auto* cancel = PillButton(menu, "CancelDislike", "取消", Color::White(), kGrey, 20 * u, nullptr);
    RectOf(&cancel->gameObject()).At({0.5f, 0}, {0, 30 * u}, {200 * u, 44 * u});
    // The menu is destroyed along with the view, so the handlers keep a Ref to it instead of a
    // bare pointer.
    Ref<GameObject> menuRef(menu);
    cancel->onClick.AddListener([weak, menuRef] {
        auto b = weak.lock();
        if (!b || b->isDisposed) return;
        Show(menuRef.get(), false);
        if (b->dislike) b->dislike->OnCancelled();
    });
    dislikeButton->onClick.AddListener([weak, menuRef] {
        auto b = weak.lock();
        if (!b || b->isDisposed || !menuRef) return;
        Show(menuRef.get(), true);
        if (b->dislike) b->dislike->OnShown();
    });
    menu->SetActive(false);

    // The title, line, glyph and action were built empty and get their first text here. It has to
    // follow the setting of the view, or Refresh would return at once.
    banner->Refresh();
    banners_.push_back(banner);
    if (banner->interaction) {
        // Reports the size as drawn, after any narrowing to the column, in 1/160 inch units and
        // not in pixels. Both callbacks come last, when the view and its area can already be
        // queried.
        banner->interaction->OnRendered(size.width, size.height);
        banner->interaction->OnShown();
    }
}

}  // namespace eng
