// The desktop ad service on its own: the order of its callbacks in each mode, videos one after
// another, the clock under a video, the overlay moving at time scale 0, and the banner's
// close button and dislike menu.
#include "tests/EngineFixture.h"

#include "Engine/Platform/DesktopAdService.h"
#include "Engine/Time.h"
#include "Engine/UI.h"

using namespace eng;

namespace {

// Writes every callback it gets into one shared list.
struct Recorder : ads::RewardVideoLoadListener, ads::RewardVideoInteractionListener, ads::ExpressBannerLoadListener,
                  ads::ExpressInteractionListener, ads::DislikeListener, ads::PlayAgainController {
    explicit Recorder(std::vector<std::string>& out, std::string tag = "") : events(out), tag(std::move(tag)) {}
    // Held by reference so that several recorders can write into one list and the order across ads
    // can be checked. The list must outlive them all.
    std::vector<std::string>& events;
    std::string tag;
    std::shared_ptr<ads::RewardVideo> video;
    std::shared_ptr<ads::ExpressBanner> banner;
    void Add(const std::string& e) { events.push_back(tag + e); }

    void OnLoadError(int code, const std::string&) override { Add("error " + std::to_string(code)); }
    void OnRewardVideoLoaded(std::shared_ptr<ads::RewardVideo> ad) override {
        video = ad;
        Add("loaded");
    }
    // Both overloads write the same word, and the expected lists below hold a single "cached", so
    // a service that called both for one load would fail the order test.
    void OnRewardVideoCached() override { Add("cached"); }
    void OnRewardVideoCached(std::shared_ptr<ads::RewardVideo>) override { Add("cached"); }
    void OnShown() override { Add("shown"); }
    void OnVideoBarClicked() override { Add("bar"); }
    void OnClosed() override { Add("closed"); }
    void OnVideoCompleted() override { Add("completed"); }
    void OnVideoSkipped() override { Add("skipped"); }
    void OnVideoError() override { Add("video error"); }
    void OnRewardArrived(bool valid, const ads::RewardInfo&) override { Add(valid ? "reward" : "invalid reward"); }
    void OnExpressBannerLoaded(std::shared_ptr<ads::ExpressBanner> ad) override {
        banner = ad;
        Add("banner loaded");
    }
    void OnClicked() override { Add("clicked"); }
    void OnRemoved() override { Add("removed"); }
    void OnRenderFailed(int, const std::string&) override { Add("render failed"); }
    // The sizes are cut to whole numbers, which keeps the text exact: 360 by 100 gives "rendered
    // 360x100".
    void OnRendered(float w, float h) override { Add("rendered " + std::to_string(int(w)) + "x" + std::to_string(int(h))); }
    void OnCancelled() override { Add("dislike cancelled"); }
    void OnSelected(int position, const std::string& content, bool) override {
        Add("dislike " + std::to_string(position) + " " + content);
    }
    // It says yes at once, inside the call, and puts the repeat's number into the amount: 1 gives
    // "1点". The check is needed because calling an empty std::function throws.
    void GetPlayAgainCondition(int n, const std::function<void(const ads::PlayAgainAnswer&)>& answer) override {
        Add("asked " + std::to_string(n));
        if (answer) answer({true, "体力", std::to_string(n) + "点"});
    }
};

class AdSim : public EngineTest {
protected:
    void TearDown() override {
        for (auto& r : recorders) {  // a recorder and the ad it holds hold each other
            r->video.reset();
            r->banner.reset();
        }
        EngineTest::TearDown();
    }
    // A new service takes the place of the last one, so one test can go through several modes.
    // With `byItself` false a played video stays up until its close button is pressed.
    std::shared_ptr<DesktopAdService> Service(AdSimMode mode, bool byItself = true) {
        DesktopAdConfig c;
        c.mode = mode;
        c.closesByItself = byItself;
        sim = std::make_shared<DesktopAdService>(c);
        return sim;
    }
    // Loads a video and shows it with `r` listening to everything.
    std::shared_ptr<Recorder> LoadAndShow(const std::string& tag = "") {
        auto r = std::make_shared<Recorder>(events, tag);
        recorders.push_back(r);
        ads::AdSlot slot;
        slot.rewardName = "放大镜";
        slot.rewardAmount = 1;
        sim->LoadRewardVideo(slot, r, ads::CallbackThread::Frame);
        // Six ticks of 0.1 s give the load time to arrive. In the Fail mode `video` stays null, so
        // nothing is shown and the error is the one entry.
        Run(0.6f);
        if (r->video) {
            r->video->SetInteractionListener(r, ads::CallbackThread::Frame);
            // Repeat videos get a recorder of their own, so their events can be told from the
            // first video's. It is not put in `recorders`: it is not used as a load listener, so
            // it holds no ad and makes no cycle to break.
            r->video->SetRepeatInteractionListener(std::make_shared<Recorder>(events, "again "), ads::CallbackThread::Frame);
            r->video->SetPlayAgainController(r, ads::CallbackThread::Frame);
            r->video->Show();
        }
        return r;
    }
    void Run(float seconds, float step = 0.1f) {
        // Ticks the service alone, with no engine frames. The slack of 1e-4 takes up float
        // rounding: a sum that lands just under `seconds` would otherwise add a whole tick.
        // Run(0.6f) makes six ticks, at t = 0, 0.1 and so on up to 0.5.
        for (float t = 0; t < seconds - 1e-4f; t += step) sim->Tick(step);
    }
    // Looks in the persistent scene only, at each root and then below it. An object that is
    // destroyed but not yet flushed is passed over, so a null result means it is gone or on its
    // way out.
    GameObject* Find(const std::string& name) {
        for (auto& root : SceneManager::persistentScene()->roots())
            if (GameObject* f = root->name == name ? root.get() : root->FindDeep(name); f && !f->isDestroyed()) return f;
        return nullptr;
    }
    // Invokes the click directly, with no touch or hit test. A failed ASSERT here leaves Press but
    // not the test that called it.
    void Press(const std::string& name) {
        GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<Button>()->onClick.Invoke();
    }
    std::shared_ptr<DesktopAdService> sim;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<Recorder>> recorders;
};

}  // namespace

TEST_F(AdSim, EachModeGivesItsCallbacksInOrder) {
    struct Case {
        AdSimMode mode;
        // The whole list is compared, so an extra, missing or repeated callback fails as well as a
        // wrong order. In the Again mode the first video's "closed" comes last, after the repeat
        // has closed.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {AdSimMode::Reward, {"loaded", "cached", "shown", "completed", "reward", "closed"}},
        {AdSimMode::Skip, {"loaded", "cached", "shown", "skipped", "closed"}},
        {AdSimMode::Invalid, {"loaded", "cached", "shown", "completed", "invalid reward", "closed"}},
        {AdSimMode::Fail, {"error 20001"}},
        {AdSimMode::Again,
         {"loaded", "cached", "shown", "completed", "reward", "asked 1", "again shown", "again completed", "again reward",
          "again closed", "closed"}},
    };
    for (const Case& c : cases) {
        // The cases share one list, so the last case's entries must go first.
        events.clear();
        Service(c.mode);
        LoadAndShow();
        // Eighty ticks, enough for the longest case, where a video and its repeat both play out
        // and close.
        Run(8);
        EXPECT_EQ(events, c.expected) << static_cast<int>(c.mode);
        EXPECT_EQ(Find("RewardVideoOverlay"), nullptr);
    }
}

TEST_F(AdSim, TheClockStandsUnderAVideoWhileItsPictureMoves) {
    // Without closing by itself the video can be looked at halfway and after its end.
    Service(AdSimMode::Reward, false);
    Time::setTimeScale(1);
    LoadAndShow();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    GameObject* tile = Find("Tile");
    ASSERT_NE(tile, nullptr);
    Color before = tile->GetComponent<Image>()->color;
    // A copy of the text, because the label itself changes while the video plays.
    std::string countdown = Find("Countdown")->GetComponentInChildren<Text>()->text;
    // The ticks go straight to the service, so the picture and the countdown move although the
    // time scale is 0. Twelve ticks pass one full second, enough for the countdown's text to
    // change.
    Run(1.2f);
    EXPECT_NE(tile->GetComponent<Image>()->color, before);
    EXPECT_NE(Find("Countdown")->GetComponentInChildren<Text>()->text, countdown);
    EXPECT_TRUE(Find("SkipRewardVideo")->activeSelf());
    EXPECT_FALSE(Find("CloseRewardVideo")->activeSelf());
    Run(2);  // played: a person closes it
    EXPECT_TRUE(Find("CloseRewardVideo")->activeSelf());
    // The reward has come while the video is still up; "closed" waits for the press.
    EXPECT_EQ(events.back(), "reward");
    Press("CloseRewardVideo");
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdSim, VideosShownTogetherPlayOneAfterTheOther) {
    Service(AdSimMode::Reward);
    // Loading b takes 0.6 s of ticks, during which a is already playing. That is how the two come
    // to overlap.
    auto a = LoadAndShow("a "), b = LoadAndShow("b ");
    // The second was shown while the first played: it waits for the first to close.
    Run(8);
    // Just the shown and closed entries are kept, since b's "loaded" and "cached" may fall
    // anywhere among a's.
    std::vector<std::string> shownOrClosed;
    for (auto& e : events)
        if (e.ends_with("shown") || e.ends_with("closed")) shownOrClosed.push_back(e);
    EXPECT_EQ(shownOrClosed, (std::vector<std::string>{"a shown", "a closed", "b shown", "b closed"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // A video plays once.
    a->video->Show();
    // Four more seconds would let a second showing start if the service had queued one.
    Run(4);
    EXPECT_EQ(std::count(events.begin(), events.end(), "a shown"), 1);
}

TEST_F(AdSim, BannerCloseKeepsTheAdAndTheDislikeMenuCancelsOrChooses) {
    Service(AdSimMode::Reward);
    auto r = std::make_shared<Recorder>(events);
    recorders.push_back(r);
    ads::AdSlot slot;
    slot.expressViewAcceptedSize = ads::ViewSize{360, 100};
    sim->LoadExpressBanner(slot, r, ads::CallbackThread::Frame);
    Run(0.6f);
    ASSERT_TRUE(r->banner);
    r->banner->SetInteractionListener(r);
    r->banner->SetDislikeListener(r);
    // The position is in pixels from the top: 2100 plus the height of 300 ends at 2400, the bottom
    // edge. That is why the rectangle below, counted from the bottom, has y = 0.
    r->banner->Show(0, 2100);
    ASSERT_TRUE(r->banner->shownArea().has_value());
    EXPECT_EQ(r->banner->shownArea()->height, 300);
    Rect onScreen = Find("BannerAd")->GetComponent<RectTransform>()->screenRect();  // bottom-left origin
    EXPECT_FLOAT_EQ(onScreen.y, 0);
    EXPECT_FLOAT_EQ(onScreen.width, 1080);
    EXPECT_FLOAT_EQ(onScreen.height, 300);

    Press("DislikeBanner");
    EXPECT_TRUE(Find("DislikeMenu")->activeSelf());
    Press("CancelDislike");
    EXPECT_FALSE(Find("DislikeMenu")->activeSelf());
    Press("CloseBanner");
    World::FlushDestroyed();
    EXPECT_FALSE(r->banner->shownArea().has_value());
    EXPECT_FALSE(r->banner->disposed());  // the game keeps it until its panel is hidden

    r->banner->Show(0, 2100);  // shown again: a dislike choice takes it down
    Press("DislikeBanner");
    // Positions count from 0, so child 2 is written as "dislike 2".
    Find("Reasons")->GetChild(2)->GetComponent<Button>()->onClick.Invoke();  // the third reason
    World::FlushDestroyed();
    // One OnShown override serves both listener roles, so the banner and its dislike menu each
    // write "shown". Showing the banner again also renders it again.
    EXPECT_EQ(events, (std::vector<std::string>{"banner loaded", "rendered 360x100", "shown", "shown", "dislike cancelled",
                                                "closed", "rendered 360x100", "shown", "shown", "dislike 2 重复看到",
                                                "removed"}));
    EXPECT_EQ(Find("BannerAd"), nullptr);
}

TEST_F(AdSim, ABannerKeepsToThePhoneWidthColumnCentredAtTheBottom) {
    // The width is the screen's own or the height times 1080 / 2400, whichever is less: 900 * 0.45
    // = 405 and 1440 * 0.45 = 648.
    struct Case {
        int w, h;
        float width;  // screen pixels the banner is drawn across
    };
    // A phone's banner is its width; a wide window's keeps to the 1080 x 2400 column.
    for (const Case& c : {Case{1080, 2400, 1080}, Case{540, 1200, 540}, Case{1600, 900, 405}, Case{2560, 1440, 648}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::Set(c.w, c.h, 480);
        Service(AdSimMode::Reward);
        auto r = std::make_shared<Recorder>(events);
        recorders.push_back(r);
        ads::AdSlot slot;  // the game asks for the whole screen width, the lowest eighth
        // At 480 dpi a unit is 3 pixels. The eighth is a whole-number division: 900 / 8 = 112, so
        // this banner starts at 788 from the top.
        slot.expressViewAcceptedSize = ads::ViewSize{c.w / 3.0f, (c.h / 8) / 3.0f};
        sim->LoadExpressBanner(slot, r, ads::CallbackThread::Frame);
        Run(0.6f);
        ASSERT_TRUE(r->banner);
        r->banner->Show(0, c.h - c.h / 8);
        Rect onScreen = Find("BannerAd")->GetComponent<RectTransform>()->screenRect();  // bottom-left origin
        EXPECT_NEAR(onScreen.width, c.width, 1);
        EXPECT_NEAR(onScreen.center().x, c.w / 2.0f, 1);
        EXPECT_NEAR(onScreen.y, 0, 1);
        EXPECT_NEAR(onScreen.height, c.h / 8, 1);
        ASSERT_TRUE(r->banner->shownArea().has_value());
        EXPECT_NEAR(r->banner->shownArea()->width, c.width, 1);
        // The space left is split evenly: (1600 - 405) / 2 = 597.5, hence the tolerance of one
        // pixel.
        EXPECT_NEAR(r->banner->shownArea()->x, (c.w - c.width) / 2, 1);
        // The close button and the action stay on the banner.
        for (const char* part : {"CloseBanner", "BannerAction"}) {
            Rect p = Find(part)->GetComponent<RectTransform>()->screenRect();
            EXPECT_LE(p.xMax(), onScreen.xMax() + 0.5f) << part;
            EXPECT_GE(p.x, onScreen.x - 0.5f) << part;
        }
        // The old banner must be gone before the next size, because Find returns the first object
        // of a name and could measure the wrong one. The service goes as well, and a second flush
        // removes what it destroyed.
        r->banner->Dispose();
        World::FlushDestroyed();
        r->banner.reset();
        sim.reset();
        World::FlushDestroyed();
    }
}
