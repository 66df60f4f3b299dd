// The ad gateway against the scripted ad service: start-up, every reward placement's grant and
// closing steps, the callback orders the service may choose, and the panel banners.
#include "tests/GameFixture.h"
#include "tests/TempContent.h"

#include "Scripts/Ads/AdsManager.h"
#include "Scripts/Ads/PanelBannerAdControllers.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/MainMenuAudioController.h"
#include "Scripts/MainMenuManager.h"

using eng::ads::FakeExpressBanner;
using eng::ads::FakeRewardVideo;

namespace {

// Drives the gateway through the fixture's scripted service, `ads`. The service keeps requests in
// the order they came, and a test answers one by its index, so loads can arrive late, out of order
// or as errors.
class Ads : public GameFixture {
protected:
    // There is a gateway only after the game has started, so call Boot() or load a level first.
    AdsManager& Manager() { return *AdsManager::instance(); }
    // A returning player's menu: the first-visit walkthrough has its own tests.
    MainMenuManager& Menu() {
        // The flag must be set before the scene loads, or the walkthrough could start with it. The
        // frame afterwards lets the menu start.
        GameManager::instance()->hasEnteredMainMenuBefore = true;
        Load("MainMenu");
        Frames(1);
        return *MainMenuManager::instance();
    }
    // Collects the labels whose direct parent is named "FloatingText", through all loaded scenes.
    // The result has one entry for each text still on screen, so a message given twice appears
    // twice.
    std::vector<std::string> FloatingTexts() {
        std::vector<std::string> out;
        for (eng::Scene* s : eng::SceneManager::loadedScenes())
            for (auto& root : s->roots()) {
                std::vector<eng::Text*> labels;
                root->GetComponentsInChildren(labels);
                for (auto* t : labels)
                    if (t->gameObject().parent() && t->gameObject().parent()->name == "FloatingText") out.push_back(t->text);
            }
        return out;
    }
    // Requests, loads and shows one video; returns it.
    std::shared_ptr<FakeRewardVideo> Play(RewardAdType type) {
        // The request will be added at the end of the list, so the size before it is its index.
        // This lets Play be used again after other requests, answered or not.
        size_t index = ads->rewardRequests.size();
        Manager().RequestRewardAd(type);
        auto video = ads->DeliverRewardVideo(index);
        // Showing the video is the gateway's work, done when the load arrives. This only reports
        // that it has appeared.
        video->Shown();
        return video;
    }
};

class AdsInLevel : public Ads {
protected:
    // The temporary content must be in use before a level is started, since Level() writes its
    // level file there.
    void SetUp() override {
        Ads::SetUp();
        content.Use();
    }
    // A short countdown such as 0.2 lets a test lose the level within a few frames; the default of
    // 100 s does not run out during a test.
    LevelManager& Level(float countDown = 100) {
        content.Level(1, 3, countDown, {{{8, 8, 0}}});
        StartLevel(1, 3);
        Frames(1);
        return *LevelManager::instance();
    }
    // Looks at the object's own switch and not at its parents'. Null counts as not shown.
    static bool Shown(eng::GameObject* o) { return o && o->activeSelf(); }
    TempContent content;
};

}  // namespace

TEST_F(Ads, StartUpConfiguresAndStartsTheServiceOnceAndLoadsNothing) {
    Boot();
    // There must be exactly one configuration, since the service is to be set up once for the
    // whole run.
    ASSERT_EQ(ads->inits.size(), 1u);
    const eng::ads::SdkConfig& c = ads->inits[0];
    EXPECT_EQ(c.appId, Manager().APP_ID);
    EXPECT_TRUE(c.useMediation);
    EXPECT_TRUE(c.debug);
    EXPECT_EQ(c.themeStatus, 0);
    EXPECT_TRUE(c.allowShowNotify);
    EXPECT_FALSE(c.supportMultiProcess);
    EXPECT_EQ(c.directDownloadNetworkTypes, (std::vector<int>{4, 5}));
    // The fake notes each setting as it is made, so this checks the order of the calls and not
    // just their values.
    EXPECT_EQ(c.settingOrder, (std::vector<std::string>{"appId", "useMediation", "debug", "themeStatus", "allowShowNotify",
                                                         "supportMultiProcess", "directDownloadNetworkTypes", "mediation",
                                                         "privacy"}));
    EXPECT_EQ(c.mediation.userInfo.age, 18);
    EXPECT_EQ(c.mediation.userInfo.gender, "male");
    EXPECT_EQ(c.mediation.userInfo.customInfos, (std::map<std::string, std::string>{{"customKey", "customValue"}}));
    EXPECT_FALSE(c.privacy.canUsePhoneState);
    EXPECT_FALSE(c.privacy.canUseLocation);
    EXPECT_DOUBLE_EQ(*c.privacy.latitude, 39.4);
    EXPECT_DOUBLE_EQ(*c.privacy.longitude, 115.7);
    EXPECT_FALSE(c.privacy.mediation.canUseOaid);
    EXPECT_FALSE(c.privacy.mediation.programmaticRecommend);
    ASSERT_EQ(ads->starts.size(), 1u);

    // The answer to the start comes later and from outside. A refusal is written to the log and
    // the game goes on.
    ads->FinishStart(false, "no network");
    EXPECT_TRUE(Logged("[AdMediation-SDL] sdk初始化结束：success: False, message: no network"));
    EXPECT_TRUE(Logged("[AdMediation-SDL] sdk是否初始化成功, IsSdkReady: False"));

    // A second gateway arriving with a later scene removes itself before it starts.
    AdsManager* first = AdsManager::instance();
    // The second gateway gets two frames, in which it would configure the service again if it did
    // not remove itself first. The instance and the count of configurations must both stay as they
    // were.
    eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    Frames(2);
    EXPECT_EQ(AdsManager::instance(), first);
    EXPECT_EQ(ads->inits.size(), 1u);
    EXPECT_TRUE(ads->rewardRequests.empty());
    EXPECT_TRUE(ads->bannerRequests.empty());
}

TEST_F(Ads, DeploymentSettingsGiveTheCodesAndBadOnesFallBack) {
    TempContent content;
    // Two values here are bad on purpose: "12a" is not all digits, and 7 is a number and not a
    // text. The stream is a temporary, so the file is complete before it is read.
    std::ofstream(content.root() + "/deployment.json")
        << R"({"ads": {"appId": "5550001", "rewardMainMenuStamina": "123456789", "bannerInGamePausePanel": "12a",
                       "rewardMainMenuMagnifier": 7, "mediationConfig": "opaque"}})";
    // The content has to be in place before Boot(), which sets up the service with the codes read
    // from it.
    content.Use();
    Boot();
    EXPECT_EQ(Manager().APP_ID, "5550001");
    EXPECT_EQ(Manager().REWARD_AD_MainMenuStamina_ID, "123456789");
    // Each bad value falls back by itself, and the good ones beside it are kept.
    EXPECT_EQ(Manager().BANNER_AD_InGamePausePanel_ID, "100000008");
    EXPECT_EQ(Manager().REWARD_AD_MainMenuMagnifier_ID, "100000003");
    EXPECT_EQ(MediationLocalConfig::CONFIG_JSON_STR, "opaque");
    EXPECT_TRUE(LoggedError("SETTINGS: deployment ads.bannerInGamePausePanel must be decimal digits; using the development value"));
    EXPECT_TRUE(LoggedError("SETTINGS: deployment ads.rewardMainMenuMagnifier is not a text; using the development value"));
    // The deployment's values must also reach the service, which shows that they were read before
    // it was configured.
    EXPECT_EQ(ads->inits.at(0).appId, "5550001");
    EXPECT_EQ(ads->inits.at(0).mediation.customLocalConfig, "opaque");
}

TEST_F(Ads, EveryRequestCarriesItsSlotAndListeners) {
    Boot();
    Manager().RequestRewardAd(RewardAdType::rewardAd_InGameHourglass);
    ASSERT_EQ(ads->rewardRequests.size(), 1u);
    const auto& r = ads->rewardRequests[0];
    EXPECT_EQ(r.slot.codeId, Manager().REWARD_AD_MainMenuHourglass_ID);  // shared with the menu's hourglass
    EXPECT_TRUE(r.slot.supportDeepLink);
    EXPECT_EQ(r.slot.userId, "peepeepoopoo");
    EXPECT_EQ(r.slot.orientation, eng::ads::Orientation::Vertical);
    EXPECT_EQ(r.slot.rewardName, "沙漏");
    EXPECT_EQ(r.slot.rewardAmount, 1);
    EXPECT_EQ(r.slot.mediaExtra, "media_extra");
    EXPECT_EQ(r.slot.extraObjects.count("gromoreExtra"), 1u);
    EXPECT_EQ(r.slot.extraObjects.at("pangle"), "pangleCustomData");
    EXPECT_TRUE(r.slot.bidNotify);
    // Callbacks are asked for on the frame thread, so they can touch game objects.
    EXPECT_EQ(r.thread, eng::ads::CallbackThread::Frame);

    auto video = ads->DeliverRewardVideo(0);
    EXPECT_TRUE(Logged("Ad loaded!"));
    EXPECT_EQ(Manager().rewardAd_MainMenuHourglass, video);
    // Nobody asked for the showing here: the gateway shows a video as soon as its load arrives.
    EXPECT_EQ(video->showCount, 1);
    // All four listeners must be set, or the video's events, its repeats, its download states or
    // the repeat offer would go unheard.
    EXPECT_TRUE(video->interaction && video->repeatInteraction && video->download && video->playAgain);
    EXPECT_EQ(video->listenerThreads, std::vector<eng::ads::CallbackThread>(4, eng::ads::CallbackThread::Frame));
}

// Main-menu placements: what a valid reward grants, and the closing text in the menu.
struct MenuGrantCase {
    RewardAdType type;
    // `stamina` is the total after the reward, starting from 3, while the other two are gains on
    // top of what the player had.
    int stamina, magnifiers, hourglasses;
};
class MenuGrants : public Ads, public ::testing::WithParamInterface<MenuGrantCase> {};

TEST_P(MenuGrants, ValidRewardGrantsOnceAndTheCloseSaysSo) {
    const MenuGrantCase& c = GetParam();
    GameManager& gm = Boot();
    std::string err;
    // A stock of 3 leaves room to see a fill to 5, and shows that the other placements leave it
    // alone.
    ASSERT_TRUE(gm.SetFieldFromText("staminaAmount", "3", err));
    MainMenuManager& menu = Menu();
    // The button is shown and its timer set to 1, a value that can be told from a reset. Only the
    // tools package should hide the button and put the timer back to its delay.
    menu.ShowToolsPackagePopupButton(true);
    menu.toolsPackagePopupButtonShowTimer = 1;
    int magnifiers = gm.magnifierAmount(), hourglasses = gm.hourglassAmount();
    std::vector<std::string> order;
    // These two listeners note which stock changes first, since the tools package raises both.
    gm.OnMagnifierAmountChanged.AddListener([&] { order.push_back("magnifier"); });
    gm.OnHourglassAmountChanged.AddListener([&] { order.push_back("hourglass"); });
    // The clock is stopped by hand, so that finding it at 1 at the end proves that the close gave
    // it back.
    eng::Time::setTimeScale(0);

    auto video = Play(c.type);
    video->Completed();
    // Neither the second reward nor the one after the close may add to the stocks. The single
    // floating text further down shows that they bring no message of their own either.
    video->Reward(true);
    video->Reward(true);  // a second reward event grants nothing more
    video->Close();
    video->Reward(true);  // nor one after the close

    EXPECT_EQ(gm.staminaAmount(), c.stamina);
    EXPECT_EQ(gm.magnifierAmount(), magnifiers + c.magnifiers);
    EXPECT_EQ(gm.hourglassAmount(), hourglasses + c.hourglasses);
    bool toolsPackage = c.type == RewardAdType::rewardAd_MainMenu_ToolsPackage;
    EXPECT_EQ(menu.toolsPackagePopupButton->gameObject().activeSelf(), !toolsPackage);
    EXPECT_FLOAT_EQ(menu.toolsPackagePopupButtonShowTimer, toolsPackage ? menu.toolsPackagePopupButtonShowDelay : 1);
    if (c.type == RewardAdType::rewardAd_MainMenu_ToolsPackage) {
        EXPECT_EQ(order, (std::vector<std::string>{"magnifier", "hourglass"}));
    }
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"广告播放完成，奖励已发放！"});
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Logged("Reward arrived!\nverify: True\nreward type: 0\nextra info: {source: fake}"));
}

// The stamina video fills 3 up to 5 and leaves the tools alone. The tools package gives two of
// each tool, and the two single placements give one of their own kind.
INSTANTIATE_TEST_SUITE_P(Placements, MenuGrants,
                         ::testing::Values(MenuGrantCase{RewardAdType::rewardAd_MainMenuStamina, 5, 0, 0},
                                           MenuGrantCase{RewardAdType::rewardAd_MainMenu_ToolsPackage, 3, 2, 2},
                                           MenuGrantCase{RewardAdType::rewardAd_MainMenuMagnifier, 3, 1, 0},
                                           MenuGrantCase{RewardAdType::rewardAd_MainMenuHourglass, 3, 0, 1}));

TEST_F(Ads, NoValidRewardGrantsNothingAndTheMenuSaysSo) {
    GameManager& gm = Boot();
    Menu();
    int magnifiers = gm.magnifierAmount();
    // Closed before the reward; a reward with the valid flag false; a video error then the close.
    for (int way = 0; way < 3; ++way) {
        // The clock is stopped again in each round, so each close has to restore it for itself.
        eng::Time::setTimeScale(0);
        auto video = Play(RewardAdType::rewardAd_MainMenuMagnifier);
        // Round 0 does neither of these and simply closes. In all three rounds the close decides
        // the outcome, and it finds no valid reward.
        if (way == 1) video->Reward(false);
        if (way == 2) video->Errored();
        video->Close();
        EXPECT_EQ(gm.magnifierAmount(), magnifiers) << way;
        EXPECT_EQ(eng::Time::timeScale(), 1.0f) << way;
    }
    // One text for each round. No frame runs between the rounds, so none of them has had time to
    // fade.
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>(3, "广告被关闭，没有发放奖励！"));
    EXPECT_TRUE(Logged("Reward arrived!\nverify: False\nreward type: 0\nextra info: {source: fake}"));
    EXPECT_TRUE(LoggedError("Ad video play errored!"));
}

TEST_F(Ads, TheCloseRestartsTheMenuMusicAndMenuBannersFollowTheirPanels) {
    std::string err;
    ASSERT_TRUE(Boot().SetFieldFromText("staminaAmount", "0", err));
    MainMenuManager& menu = Menu();
    auto* music = MainMenuAudioController::instance();
    ASSERT_NE(music, nullptr);
    // With no stamina the start button asks for a video instead of starting a level.
    Tap(CentreOf("startGameButton"));  // no stamina: the music stops for the video
    ASSERT_FALSE(music->gameObject().activeSelf());
    auto video = ads->DeliverRewardVideo(0);
    // The video closes without a reward, and the music must come back all the same.
    video->Close();
    EXPECT_TRUE(music->gameObject().activeSelf());

    EXPECT_TRUE(ads->bannerRequests.empty());  // the start's arming showings ask for nothing
    menu.OpenSettings();
    ASSERT_EQ(ads->bannerRequests.size(), 1u);
    EXPECT_EQ(ads->bannerRequests[0].slot.codeId, Manager().BANNER_AD_MainMenuSettingsPanel_ID);
    auto banner = ads->DeliverBanner(0);
    EXPECT_EQ(Manager().bannerAd_MainMenuSettingsPanel, banner);
    menu.CloseMainMenuPopupPanels();
    // Closing the panels disposes of the banner that belonged to the settings panel. The stamina
    // panel then makes a request of its own, with its own code.
    EXPECT_TRUE(banner->isDisposed);
    menu.OpenStaminaDetailPanel();
    ASSERT_EQ(ads->bannerRequests.size(), 2u);
    EXPECT_EQ(ads->bannerRequests[1].slot.codeId, Manager().BANNER_AD_MainMenuStaminaPanel_ID);
}

TEST_F(Ads, LoadsDisposeTheOldAdAndTwoRequestsShowTwoVideos) {
    Boot();
    auto first = Play(RewardAdType::rewardAd_MainMenuMagnifier);
    first->Close();
    // The next request of either placement sharing the handle disposes of it.
    Manager().RequestRewardAd(RewardAdType::rewardAd_InGameMagnifier);
    // The menu's magnifier and the one in a level share a handle, so the request for one disposes
    // of the other's old video.
    EXPECT_TRUE(first->isDisposed);
    EXPECT_EQ(Manager().rewardAd_MainMenuMagnifier, first);  // kept until the next load arrives

    // Two requests before any load: two loads, each shown, the later stored.
    Manager().RequestRewardAd(RewardAdType::rewardAd_MainMenuStamina);
    Manager().RequestRewardAd(RewardAdType::rewardAd_MainMenuStamina);
    // Three loads are open: the magnifier request, index 1, and the two for stamina, indexes 2 and
    // 3.
    EXPECT_EQ(Manager().pendingLoads().size(), 3u);
    auto a = ads->DeliverRewardVideo(2);
    auto b = ads->DeliverRewardVideo(3);
    EXPECT_EQ(a->showCount, 1);
    EXPECT_EQ(b->showCount, 1);
    // The later load replaces the stored handle, but the first video may still be playing and must
    // not be disposed of.
    EXPECT_FALSE(a->isDisposed);
    EXPECT_EQ(Manager().rewardAd_MainMenuStamina, b);
    // A load that fails is taken off the pending list too, so the list ends up empty.
    ads->FailRewardVideo(1, 40025, "no fill");
    EXPECT_TRUE(Logged("Failed to load reward ad!\n40025\nno fill"));
    EXPECT_TRUE(Manager().pendingLoads().empty());
}

TEST_F(Ads, FaultsAreLoggedNotFatal) {
    Boot();
    // The handle is null, as it would be if a showing were asked for before any load.
    Manager().ShowReward(RewardAdType::rewardAd_MainMenuStamina, nullptr);
    EXPECT_TRUE(LoggedError("Load Ad first!"));
    Manager().ShowBannerAd(nullptr);
    EXPECT_TRUE(LoggedError("Load banner ad first！"));

    // Types outside the enumerations: the load is logged, nothing is stored or shown.
    Manager().LoadRewardAds(static_cast<RewardAdType>(9), nullptr, "1", "x");
    auto video = ads->DeliverRewardVideo(0);
    EXPECT_EQ(video->showCount, 0);
    Manager().LoadBannerAd(static_cast<BannerAdType>(7), nullptr, "1");
    auto banner = ads->DeliverBanner(0);
    EXPECT_EQ(banner->showCount, 0);
    EXPECT_TRUE(Logged("Banner ad loaded!"));
    // Even loads of an unknown type leave the pending list once they arrive.
    EXPECT_TRUE(Manager().pendingLoads().empty());
}

TEST_F(Ads, RepeatVideosAreAcceptedAndGrantNothing) {
    GameManager& gm = Boot();
    auto video = Play(RewardAdType::rewardAd_MainMenuStamina);
    // The repeat's number comes back in the amount text: 2 gives "2点". The reward's name is the
    // one of the placement that was played.
    auto answer = video->AskPlayAgain(2);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->allowed);
    EXPECT_EQ(answer->rewardName, "体力");
    EXPECT_EQ(answer->rewardAmountText, "2点");
    EXPECT_TRUE(Logged("ad will get played again for 2 times"));
    // With false as the second argument no answer comes back, and the question must still pass
    // without harm.
    EXPECT_FALSE(video->AskPlayAgain(3, false).has_value());
    int stamina = gm.staminaAmount();
    // The events go to the repeat listener directly, in the order of a full showing with an error
    // in it. A valid reward there must leave the stamina as it was.
    video->repeatInteraction->OnShown();
    video->repeatInteraction->OnRewardArrived(true, {});
    video->repeatInteraction->OnVideoError();
    video->repeatInteraction->OnClosed();
    EXPECT_EQ(gm.staminaAmount(), stamina);
    EXPECT_TRUE(LoggedError("Ad video play errored!"));
}

TEST_F(Ads, DownloadStatesAreLogged) {
    Boot();
    auto video = Play(RewardAdType::rewardAd_MainMenuStamina);
    // A failed download is logged as an error; the other states are ordinary messages.
    video->download->OnDownloadActive(100, 10, "a.apk", "A");
    video->download->OnDownloadFailed(100, 10, "a.apk", "A");
    video->download->OnInstalled("a.apk", "A");
    EXPECT_TRUE(Logged("[AdMediation-SDL] OnDownloadActive 下载中"));
    EXPECT_TRUE(LoggedError("[AdMediation-SDL] OnDownloadFailed 下载失败，点击下载区域重新下载"));
    EXPECT_TRUE(Logged("[AdMediation-SDL] OnInstalled 安装完成，点击下载区域打开"));
}

// ---- in a level ----

TEST_F(AdsInLevel, Plus60VideoRevivesOnlyWhenClosedAfterTheReward) {
    LevelManager& lm = Level(0.2f);
    // Thirty frames are enough to use up the countdown of 0.2 s and open the failure panel.
    Frames(30);
    ASSERT_TRUE(Shown(lm.failurePanel));
    Tap(CentreOf("countDownPlus60Button"));
    ASSERT_EQ(ads->rewardRequests.size(), 1u);
    EXPECT_EQ(ads->rewardRequests[0].slot.rewardName, "倒计时");

    auto skipped = ads->DeliverRewardVideo(0);
    skipped->Shown();
    // The first video is skipped and closes without a reward. The level stays lost, but the clock
    // must run again.
    skipped->Skipped();
    skipped->Close();
    EXPECT_TRUE(Shown(lm.failurePanel));
    EXPECT_TRUE(lm.gameIsEnded());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    auto watched = Play(RewardAdType::rewardAd_CountdownPlus60s);
    watched->Reward(true);
    // This placement waits for the close, unlike the magnifier and the hourglass, which grant on
    // the reward itself. Reviving earlier would start the level again under the video.
    EXPECT_TRUE(Shown(lm.failurePanel));  // the reward alone grants nothing
    watched->Close();
    EXPECT_FALSE(Shown(lm.failurePanel));
    // The countdown is set to a full 60, with no frame run since the close.
    EXPECT_FLOAT_EQ(lm.countDownTimer(), 60);
    EXPECT_EQ(lm.Plus60UsedTime(), 1);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(AdsInLevel, MagnifierVideoStopsTheClockOnlyUntilItEnds) {
    LevelManager& lm = Level();
    GameManager& gm = *GameManager::instance();
    std::string err;
    ASSERT_TRUE(gm.SetFieldFromText("magnifierAmount", "0", err));
    // Adding 0 leaves the stock at 0 and brings the level's own count in step with the field that
    // was just set.
    gm.IncreaseMagnifierAmountBy(0);
    lm.UseMagnifier();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    lm.UseMagnifier();  // pressed again while it loads: still one clock to give back
    // The second request fails while the first is still loading. The clock comes back at once and
    // does not wait for the other load.
    ads->FailRewardVideo(1, 1, "no fill");
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);  // a load error gives the clock back
    auto video = ads->DeliverRewardVideo(0);
    video->Shown();
    video->Reward(true);
    // The magnifier arrives with the reward, before the close. The level's count follows in the
    // same step.
    EXPECT_EQ(gm.magnifierAmount(), 1);
    EXPECT_EQ(lm.magnifierAmount(), 1);
    EXPECT_FALSE(lm.isUsingMagnifier());  // added, not used
    video->Close();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"广告播放完成，获得放大镜x1！"});

    // Paused while the video loads: the pause panel keeps the clock stopped.
    ASSERT_TRUE(gm.SetFieldFromText("magnifierAmount", "0", err));
    gm.IncreaseMagnifierAmountBy(0);
    lm.UseMagnifier();
    lm.OpenPausePanel();
    // This is the third request, so its index is 2. The video closes without a reward, and the
    // close must respect the pause panel.
    ads->DeliverRewardVideo(2)->Close();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    lm.ReturnToGame();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

TEST_F(AdsInLevel, HourglassVideoAddsSixtySecondsAndKeepsTheStock) {
    LevelManager& lm = Level();
    GameManager& gm = *GameManager::instance();
    std::string err;
    ASSERT_TRUE(gm.SetFieldFromText("hourglassAmount", "0", err));
    gm.IncreaseHourglassAmountBy(0);
    lm.UseHourglass();
    // Unlike the magnifier, the hourglass does not stop the clock while its video loads.
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    float before = lm.countDownTimer();
    auto video = ads->DeliverRewardVideo(0);
    video->Shown();
    video->Reward(true);
    // No frame runs between the two readings, so the difference is exactly the gain of 60.
    EXPECT_FLOAT_EQ(lm.countDownTimer(), before + 60);
    EXPECT_EQ(lm.hourglassUsedTime(), 1);
    EXPECT_EQ(gm.hourglassAmount(), 0);
    video->Close();
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"倒计时+60s"});  // the gain's own text, nothing on close

    // Sent to the background during a video: the pause panel that opened keeps the clock stopped,
    // whatever the service put back when its video went.
    ASSERT_TRUE(gm.SetFieldFromText("hourglassAmount", "0", err));
    lm.UseHourglass();
    auto paused = ads->DeliverRewardVideo(1);
    paused->Shown();
    // Going to the background opens the pause panel while the video is still up.
    eng::App::SendBackground(true);
    ASSERT_TRUE(Shown(lm.pausePanel));
    // This stands for a service that puts the clock back to 1 by itself. The close has to see the
    // open panel and stop it again.
    eng::Time::setTimeScale(1);
    paused->Close();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
}

TEST_F(AdsInLevel, RetryWithoutStaminaFillsItAndStays) {
    LevelManager& lm = Level(0.2f);
    Frames(30);
    GameManager& gm = *GameManager::instance();
    std::string err;
    ASSERT_TRUE(gm.SetFieldFromText("staminaAmount", "0", err));
    Tap(CentreOf("RetryLevel2"));
    auto video = ads->DeliverRewardVideo(0);
    video->Shown();
    video->Reward(true);
    video->Close();
    // Two frames give a scene change the chance to happen, if one had been asked for.
    Frames(2);
    EXPECT_EQ(gm.staminaAmount(), 5);
    // The same object must still be the level's manager. The scene's name alone would not tell a
    // reloaded level from the old one.
    EXPECT_EQ(LevelManager::instance(), &lm);
    EXPECT_EQ(eng::SceneManager::activeScene()->name, "Level");
    EXPECT_TRUE(FloatingTexts().empty());
}

TEST_F(AdsInLevel, PausePanelBannerFromTheFirstPauseOnAndADislikeRemovesAll) {
    LevelManager& lm = Level();
    EXPECT_TRUE(ads->bannerRequests.empty());  // the start's arming showing asks for nothing
    lm.OpenPausePanel();
    ASSERT_EQ(ads->bannerRequests.size(), 1u);
    const auto& slot = ads->bannerRequests[0].slot;
    EXPECT_EQ(slot.codeId, Manager().BANNER_AD_InGamePausePanel_ID);
    ASSERT_TRUE(slot.expressViewAcceptedSize.has_value());
    // At 480 dpi a unit is 3 pixels, so the width is 1080 / 3 = 360 and the height is 2400 / 8 / 3
    // = 100.
    EXPECT_EQ(slot.expressViewAcceptedSize->width, 360.0f);
    EXPECT_EQ(slot.expressViewAcceptedSize->height, 100.0f);
    EXPECT_EQ(slot.orientation, eng::ads::Orientation::Horizontal);
    EXPECT_TRUE(slot.allowShowCloseButton && slot.muted && slot.bidNotify);
    EXPECT_FLOAT_EQ(slot.volume, 0.7f);

    auto banner = ads->DeliverBanner(0);
    EXPECT_EQ(Manager().bannerAd_InGamePausePanel, banner);
    ASSERT_TRUE(banner->area.has_value());
    EXPECT_EQ(banner->area->x, 0);
    // An eighth of 2400 is 300, so the banner's top is at 2100.
    EXPECT_EQ(banner->area->y, 2100);
    EXPECT_EQ(banner->slideIntervalMs, 30000);
    EXPECT_EQ(banner->downloadThread, eng::ads::CallbackThread::Frame);
    EXPECT_TRUE(Logged("Banner ad loaded!"));

    // Hiding the panel takes its banner down; the next showing asks again.
    lm.ReturnToGame();
    EXPECT_TRUE(banner->isDisposed);
    // The handle is cleared when the panel hides. A closed reward video is different and stays
    // stored until the next load arrives.
    EXPECT_EQ(Manager().bannerAd_InGamePausePanel, nullptr);
    lm.OpenPausePanel();
    ASSERT_EQ(ads->bannerRequests.size(), 2u);
    auto pause = ads->DeliverBanner(1);

    // A dislike on any banner removes every banner that is up.
    Manager().RequestBannerAd(BannerAdType::bannerAd_MainMenuSettingsPanel);
    Manager().RequestBannerAd(BannerAdType::bannerAd_MainMenuStaminaPanel);
    auto settings = ads->DeliverBanner(2);
    auto stamina = ads->DeliverBanner(3);
    // The choice is made on the settings banner only, and the other two must go with it.
    settings->dislike->OnSelected(1, "不感兴趣", false);
    EXPECT_TRUE(Logged("Banner Dislike OnSelect\nposition: 1\ncontent: 不感兴趣\nenforce: False"));
    for (auto& b : {pause, settings, stamina}) EXPECT_TRUE(b->isDisposed);
    EXPECT_EQ(Manager().bannerAd_InGamePausePanel, nullptr);
    EXPECT_EQ(Manager().bannerAd_MainMenuSettingsPanel, nullptr);
    EXPECT_EQ(Manager().bannerAd_MainMenuStaminaPanel, nullptr);
    lm.ReturnToGame();  // nothing left to take down

    // An error reported for a request that was already answered only leaves its message in the
    // log.
    ads->FailBanner(1, 20001, "no fill");
    EXPECT_TRUE(Logged("Error!20001\nno fill"));
}

TEST_F(AdsInLevel, ABannerArrivingAfterItsPanelClosedStaysUntilTheNextShowingOrTheSceneEnds) {
    LevelManager& lm = Level();
    lm.OpenPausePanel();
    lm.ReturnToGame();
    auto late = ads->DeliverBanner(0);
    // The late banner is shown and stored although its panel is hidden, because the load does not
    // look at the panel.
    EXPECT_EQ(late->showCount, 1);
    EXPECT_EQ(Manager().bannerAd_InGamePausePanel, late);
    lm.OpenPausePanel();  // the new request disposes of it first
    EXPECT_TRUE(late->isDisposed);
    auto next = ads->DeliverBanner(1);
    // The pause panel is still open when the scene is replaced, so the banner has to go with the
    // scene and not with ReturnToGame().
    Load("Level");  // leaving the level from the pause panel
    Frames(1);
    EXPECT_TRUE(next->isDisposed);
    EXPECT_EQ(Manager().bannerAd_InGamePausePanel, nullptr);
}

TEST(BannerArithmetic, ViewSizeAndPositionFollowTheScreen) {
    struct Case {
        int w, h;
        // The last case shows the rounding. An eighth of 2340 is 292 after whole-number division,
        // so y = 2340 - 292 = 2048. In units, 1080 * 160 / 440 = 392.7 gives 393, and 292 * 160 /
        // 440 = 106.2 gives 106.
        float dpi;
        float viewW, viewH;
        int y;
    };
    // 2400 / 8 = 300 px = 100 units at 480 dpi; 1000 / 8 = 125 px; 125 * 160 / 320 = 62.5 -> 62 (halves to even).
    for (const Case& c : {Case{1080, 2400, 480, 360, 100, 2100}, Case{540, 1200, 480, 180, 50, 1050},
                          Case{720, 1000, 320, 360, 62, 875}, Case{1080, 2340, 440, 393, 106, 2048}}) {
        // Each case starts from an empty engine, so that the last case's gateway does not count as
        // the first one and make the new one remove itself.
        eng::ResetEngine();
        eng::Screen::Set(c.w, c.h, c.dpi);
        auto fake = std::make_shared<eng::ads::FakeAdService>();
        // The service has to be installed before the gateway is created, since the gateway sends
        // its request there.
        eng::Services::Install<eng::ads::AdService>(fake);
        eng::SceneManager::Register("Empty", [](eng::Scene&) {});
        ASSERT_TRUE(eng::SceneManager::LoadSceneImmediately("Empty"));
        auto* ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        ads->RequestBannerAd(BannerAdType::bannerAd_MainMenuStaminaPanel);
        ASSERT_EQ(fake->bannerRequests.size(), 1u);
        EXPECT_EQ(fake->bannerRequests[0].slot.expressViewAcceptedSize->width, c.viewW) << c.w << "x" << c.h;
        EXPECT_EQ(fake->bannerRequests[0].slot.expressViewAcceptedSize->height, c.viewH) << c.w << "x" << c.h;
        auto banner = fake->DeliverBanner(0);
        EXPECT_EQ(banner->area->y, c.y) << c.w << "x" << c.h;
    }
    // This test has no fixture to clean up after it. The service, the engine and the screen size
    // are shared by the whole program, so they are put back by hand for the tests that follow.
    eng::Services::Install<eng::ads::AdService>(nullptr);
    eng::ResetEngine();
    eng::Screen::Set(1080, 2400, 480);
}

TEST_F(Ads, ShowRewardAdShowsAtOnceFromItsRoutine) {
    Boot();
    // The video is made here and not delivered by the service, so no load stands behind it.
    auto video = std::make_shared<FakeRewardVideo>();
    Manager().ShowRewardAd(RewardAdType::rewardAd_MainMenuStamina, video, "ignored", "ignored");
    // No frame has run yet, so the routine must do the showing in its first step and not after a
    // wait.
    EXPECT_EQ(video->showCount, 1);
    EXPECT_TRUE(video->interaction && video->playAgain);
    Manager().ShowRewardAd(RewardAdType::rewardAd_MainMenuStamina, nullptr, "", "");
    EXPECT_TRUE(LoggedError("Load Ad first!"));
    // The frames let both routines run to their end before the check that no load was requested.
    Frames(2);
    EXPECT_TRUE(ads->rewardRequests.empty());  // it shows what it is given and loads nothing
}
