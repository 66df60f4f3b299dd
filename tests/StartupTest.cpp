// The start-up screen with sign-in and the compliance check, on a scripted store: every
// answer comes when the test says, in any order.
#include "Engine/Platform/DesktopStore.h"
#include "Engine/Platform/FakeStore.h"
#include "Engine/Widgets.h"
#include "Scripts/LoadingManager.h"
#include "Scripts/TapTap/TapTapManager.h"
#include "tests/GameFixture.h"

namespace {

// Drives the real start-up scene against a fake store that answers nothing by itself. Requests
// pile up in its lists until a test calls Succeed or Fail on one, and compliance codes arrive only
// through DeliverCompliance, so a test decides the order of events and can look at the screen
// between any two of them.
class Startup : public GameFixture {
protected:
    // The fake goes in before a test loads the scene, because the scene's start steps already call
    // the store. The fixture keeps its own pointer to read what was recorded and to put the fake
    // back after another store was installed.
    void SetUp() override {
        GameFixture::SetUp();
        store = std::make_shared<eng::FakeStore>();
        eng::Services::Install<eng::StoreService>(store);
    }
    // The start-up scene as the app starts it: its objects, then their start steps.
    void Start() {
        // Loading and the start steps run without a frame in between, so the account query is
        // already in the store's list when this returns and tests can index it at once.
        ASSERT_TRUE(eng::SceneManager::LoadSceneImmediately(scenes::kStartup));
        eng::World::RunStarts();
    }
    // An answer of nullopt means that no account is remembered. at() throws if no query was made,
    // where [] would read past the end.
    void StartSignedOut() {
        Start();
        store->accountRequests.at(0)->Succeed(std::nullopt);
    }
    // The privacy page lies over the login button and takes its presses, so a test that taps the
    // button has to agree first. Calling Login() directly does without this.
    void AgreeToPrivacy() { Tap(CentreOf("agreeButon")); }
    // A missing object counts as not shown, just like an inactive one.
    bool Shown(const std::string& name) {
        eng::GameObject* obj = Find(name);
        return obj && obj->activeInHierarchy();
    }
    // The instance is null once another scene has replaced this one, so use this and Bar() only
    // while the start-up scene is loaded.
    LoadingManager& Screen() { return *LoadingManager::instance(); }
    float Bar() { return Screen().progressBar->value(); }
    std::string SceneName() { return eng::SceneManager::activeScene()->name; }

    std::shared_ptr<eng::FakeStore> store;
};

TEST_F(Startup, TheStoreIsStartedTwiceBeforeTheRememberedSignInIsAskedFor) {
    Start();
    // The whole list is compared, so an extra call, a lost one or a changed order fails the test.
    EXPECT_EQ(store->calls, (std::vector<std::string>{"Initialize", "Register", "Initialize", "Register", "GetCurrentAccount"}));
    const eng::StoreCoreOptions& core = store->lastCore;
    // Only that both are filled in is checked, not what they hold.
    EXPECT_FALSE(core.clientId.empty());
    EXPECT_FALSE(core.clientToken.empty());
    EXPECT_TRUE(core.enableLog);
    EXPECT_EQ(core.region, eng::StoreRegion::MainlandChina);
    EXPECT_EQ(core.preferredLanguage, eng::StoreLanguage::SimplifiedChinese);
    // The size is asserted before the element is read, and std::get throws if the module is of
    // another kind.
    ASSERT_EQ(store->lastModules.size(), 1u);
    const auto& compliance = std::get<eng::StoreComplianceOptions>(store->lastModules[0]);
    EXPECT_TRUE(compliance.showSwitchAccount);
    EXPECT_TRUE(compliance.useAgeRange);
    // Waiting: nothing moves until the store answers.
    Frames(90);
    // Ninety frames are well past the roughly sixty a load takes, so a load begun without an
    // answer would have changed the scene by now.
    EXPECT_EQ(SceneName(), scenes::kStartup);
    EXPECT_FALSE(Screen().hasCompletedLogin);
    EXPECT_FALSE(Shown("progressBar"));
}

TEST_F(Startup, ARememberedSignInSkipsTheLoginButtonAndLoadsAboutOneSecondAfterThePass) {
    Start();
    // Account "7" carries the open id "open-7" and a union id of the same pattern. The compliance
    // check gets the open id, while the sign-in log line names the union id.
    store->accountRequests[0]->Succeed(eng::FakeStore::Account("7"));
    EXPECT_TRUE(Logged("用户已登录！"));
    EXPECT_FALSE(Shown("loginButton"));
    EXPECT_EQ(store->complianceUserIds, std::vector<std::string>{"open-7"});
    EXPECT_TRUE(store->loginRequests.empty());

    // The named code is the 500 that the log line below shows; other tests pass the bare number.
    store->DeliverCompliance(eng::ComplianceCode::LoginSuccess);
    EXPECT_TRUE(Logged("实名认证回调：500"));
    EXPECT_TRUE(Logged("用户可以无限制玩游戏"));
    EXPECT_TRUE(TapTapManager::instance()->hasCompletedCompliance);
    EXPECT_TRUE(Screen().hasCompletedLogin);
    EXPECT_TRUE(Shown("progressBar"));
    Frames(30);
    // Half the bar after 30 frames means about 60 for all of it. The tolerance of 0.02 is little
    // more than one frame. After 58 frames the old scene must still be there, and after 62 the
    // level.
    EXPECT_NEAR(Bar(), 0.5f, 0.02f);
    Frames(28);
    EXPECT_EQ(SceneName(), scenes::kStartup);
    Frames(4);
    EXPECT_EQ(SceneName(), "Level1-1");  // a new game begins with the first tutorial level
}

TEST_F(Startup, ASecondPassChangesNothingAndTheSceneLoadsOnce) {
    Start();
    store->accountRequests[0]->Succeed(eng::FakeStore::Account());
    store->DeliverCompliance(500);
    Frames(30);
    float before = Bar();
    // Comes when the bar is about half full. A restart would drop it to zero and fail the
    // comparison below, and the 35 further frames would then fall short of a full load, while 30 +
    // 35 = 65 are enough for the first one.
    store->DeliverCompliance(500);
    EXPECT_GE(Bar(), before);  // not restarted
    Frames(35);
    EXPECT_EQ(SceneName(), "Level1-1");
    // The address of the first root object stands for this one loading of the scene: if it is the
    // same five frames later, the scene was not built anew.
    auto* level = eng::SceneManager::activeScene()->roots().front().get();
    Frames(5);
    EXPECT_EQ(eng::SceneManager::activeScene()->roots().front().get(), level);  // not loaded again
}

TEST_F(Startup, TheLoginButtonSignsInWithTheBasicScopeOnceAtATime) {
    StartSignedOut();
    EXPECT_TRUE(Logged("用户未登录！"));
    ASSERT_TRUE(Shown("loginButton"));
    AgreeToPrivacy();
    Tap(CentreOf("loginButton"));
    EXPECT_FALSE(Shown("loginButton"));
    ASSERT_EQ(store->loginRequests.size(), 1u);
    EXPECT_EQ(store->loginScopes[0], std::vector<std::string>{"basic_info"});
    // Called directly because the button is hidden by now and cannot be tapped. The request count
    // must stay at one.
    TapTapManager::instance()->Login();  // a second press while the sign-in is open
    EXPECT_EQ(store->loginRequests.size(), 1u);

    store->loginRequests[0]->Succeed(eng::FakeStore::Account("2"));
    EXPECT_TRUE(Logged("登录成功，当前用户 ID：union-2"));
    EXPECT_EQ(store->complianceUserIds, std::vector<std::string>{"open-2"});
    EXPECT_FALSE(Shown("loginButton"));
}

TEST_F(Startup, ACancelledOrFailedSignInOffersTheLoginButtonAgain) {
    // The kind picks the log text. A cancelled sign-in gives one fixed line. A failed one joins
    // the second and third fields into "StoreNetworkException: timed out" and puts the fourth on a
    // source line of its own.
    struct Case {
        eng::StoreError error;
        std::vector<std::string> lines;
    } cases[] = {
        {{eng::StoreError::Kind::Cancelled, "Cancelled", "closed", "Login"}, {"用户取消登录"}},
        {{eng::StoreError::Kind::Failed, "StoreNetworkException", "timed out", "Sdk.Login"},
         {"登录失败，出现异常：StoreNetworkException: timed out", "Exception source: Sdk.Login"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.lines[0]);
        StartSignedOut();
        TapTapManager::instance()->Login();
        ASSERT_FALSE(Shown("loginButton"));
        store->loginRequests.back()->Fail(c.error);
        for (auto& line : c.lines) EXPECT_TRUE(Logged(line)) << line;
        EXPECT_TRUE(Shown("loginButton"));
        EXPECT_TRUE(store->complianceUserIds.empty());
        // The player can try again.
        TapTapManager::instance()->Login();
        // Each pass makes two requests, the one that failed and the retry; an ignored retry would
        // leave one. Clearing the list lets the next pass count from zero again.
        EXPECT_EQ(store->loginRequests.size() % 2, 0u);
        store->loginRequests.clear();
    }
}

TEST_F(Startup, EachRefusalSignsOutAndShowsTheLoginButtonAndAMinorsReason) {
    // Only the three codes about minors carry a reason; for the others the panel must stay hidden.
    struct Case {
        int code;
        const char* line;
        const char* reason;  // null: no kid-exit panel
    } cases[] = {
        {1000, "认证信息无效或EXIT，登出", nullptr},
        {1001, "用户点击了切换账号", nullptr},
        {1030, "未成年人当前时间段无法游玩", "当前不在未成年人可游玩时间段"},
        {1050, "未成年人当前没有可游戏时长", "当前没有剩余的可游玩时长！"},
        {1100, "未成年人年龄太小无法游玩", "用户年龄未达到最低游玩年龄限制！"},
        {1200, "数据请求失败，检查网络", nullptr},
        {9002, "关闭了实名认证弹窗，登出账号", nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.code);
        Start();
        // Drops what the start itself logged, so that the exact comparison below sees only the
        // lines that follow the account's answer. The logout count is reset too, since one fake
        // serves all the cases.
        log->sink().lines.clear();
        store->logoutCount = 0;
        // Each Start adds a query to the same list, so the newest one belongs to the screen now
        // loaded.
        store->accountRequests.back()->Succeed(eng::FakeStore::Account());
        ASSERT_FALSE(Shown("loginButton"));
        store->DeliverCompliance(c.code, "refused");
        EXPECT_EQ(log->sink().Texts(),
                  (std::vector<std::string>{"用户已登录！", "实名认证回调：" + std::to_string(c.code), c.line}));
        EXPECT_EQ(store->logoutCount, 1);
        EXPECT_TRUE(Shown("loginButton"));
        // Checked both ways: the panel shows exactly when the case has a reason.
        EXPECT_EQ(Shown("kidExitPanel"), c.reason != nullptr);
        if (c.reason) {
            EXPECT_EQ(Screen().kidExitDescription->text, c.reason);
        }
        EXPECT_FALSE(TapTapManager::instance()->hasCompletedCompliance);
        // Longer than a load takes, so a refusal that started one all the same would show as a
        // change of scene.
        Frames(70);
        EXPECT_EQ(SceneName(), scenes::kStartup);
        EXPECT_FALSE(Screen().hasCompletedLogin);
    }
}

TEST_F(Startup, AnUnknownCodeIsOnlyLogged) {
    Start();
    store->accountRequests[0]->Succeed(eng::FakeStore::Account());
    log->sink().lines.clear();
    // A code with no handling of its own: one log line, no logout, and the login button stays
    // hidden as the signed-in account left it.
    store->DeliverCompliance(4242);
    EXPECT_EQ(log->sink().Texts(), std::vector<std::string>{"实名认证回调：4242"});
    EXPECT_EQ(store->logoutCount, 0);
    EXPECT_FALSE(Shown("loginButton"));
    EXPECT_FALSE(Shown("kidExitPanel"));
}

TEST_F(Startup, AFailedRememberedSignInQueryLeavesTheButtonAsItWas) {
    Start();
    // Of the four fields only the message, "storage unreadable", reaches the log line.
    store->accountRequests[0]->Fail({eng::StoreError::Kind::Failed, "StoreException", "storage unreadable", "Sdk"});
    EXPECT_TRUE(Logged("获取用户信息失败 storage unreadable"));
    EXPECT_TRUE(Shown("loginButton"));  // as the screen began
    EXPECT_TRUE(store->complianceUserIds.empty());
}

TEST_F(Startup, AnswersAfterTheScreenIsGoneOnlyLogAndSignOut) {
    Start();
    // Both requests are kept aside while still open, so that they can be answered after the scene
    // that made them has gone.
    auto account = store->accountRequests[0];
    TapTapManager::instance()->Login();
    auto login = store->loginRequests[0];
    Load("Level");
    Frames(2);
    // Without this the late answers might reach live managers, and the test would show nothing
    // about a screen that is gone.
    ASSERT_EQ(LoadingManager::instance(), nullptr);
    ASSERT_EQ(TapTapManager::instance(), nullptr);

    account->Succeed(eng::FakeStore::Account("late"));
    login->Fail({eng::StoreError::Kind::Cancelled, "", "", ""});
    // This refusal accounts for the single logout expected below; the late account, the cancelled
    // sign-in and the pass add none.
    store->DeliverCompliance(1030);
    store->DeliverCompliance(500);
    EXPECT_TRUE(Logged("用户已登录！"));
    EXPECT_TRUE(Logged("用户取消登录"));
    EXPECT_TRUE(Logged("未成年人当前时间段无法游玩"));
    EXPECT_TRUE(Logged("用户可以无限制玩游戏"));
    EXPECT_EQ(store->logoutCount, 1);
    // Time enough for a load: had the late pass started one, "Level" would have been replaced.
    Frames(70);
    EXPECT_EQ(SceneName(), "Level");
}

TEST_F(Startup, TheKidExitPanelClosesOrQuits) {
    StartSignedOut();
    // The fake delivers a code even with nobody signed in, so the panel can be tested without
    // going through a sign-in.
    store->DeliverCompliance(1050);
    ASSERT_TRUE(Shown("kidExitPanel"));
    Tap(CentreOf("CloseKidExitPanel"));
    EXPECT_FALSE(Shown("kidExitPanel"));
    EXPECT_FALSE(eng::Application::quitRequested());
    store->DeliverCompliance(1100);
    ASSERT_TRUE(Shown("kidExitPanel"));
    Tap(CentreOf("QuitGame"));
    EXPECT_TRUE(eng::Application::quitRequested());
}

TEST_F(Startup, ThePrivacyPageScrollsAgreeClosesItAndDisagreeQuits) {
    StartSignedOut();
    ASSERT_TRUE(Shown("PrivacyPage"));
    // The login button lies under the page: the page takes the press.
    Tap(CentreOf("loginButton"));
    EXPECT_TRUE(store->loginRequests.empty());
    auto* agree = Find("agreeButon")->GetComponent<eng::Button>();
    // With a second listener one press would run the handling twice.
    EXPECT_EQ(agree->onClick.listenerCount(), 1);

    auto* scroll = Find("PrivacyPage")->GetComponentInChildren<eng::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-3);  // the top of the text first
    eng::Vec2 c = CentreOf("Viewport");
    eng::Input::PointerDown(0, c);
    // Drags upward by 600 in ten steps of 60 with a frame before each, so the scroll view sees a
    // moving finger and not one jump. The text follows the finger and the position falls from 1 at
    // the top towards 0.
    for (int i = 1; i <= 10; ++i) {
        Frames(1);
        eng::Input::PointerMove(0, {c.x, c.y + 60.0f * i});
    }
    Frames(1);
    eng::Input::PointerUp(0, {c.x, c.y + 600});
    Frames(1);
    EXPECT_LT(scroll->normalizedPosition().y, 0.9f);

    Tap(CentreOf("agreeButon"));
    EXPECT_FALSE(Shown("PrivacyPage"));
    EXPECT_FALSE(eng::Application::quitRequested());
    Tap(CentreOf("loginButton"));
    EXPECT_EQ(store->loginRequests.size(), 1u);

    // Loaded again, the scene shows its privacy page once more, so the other button can be tried
    // in the same test.
    Start();
    Tap(CentreOf("disagreeButon"));
    EXPECT_TRUE(eng::Application::quitRequested());
}

// The simulated store's note while it checks a remembered sign-in lies over the start-up screen
// with its privacy page: it covers nothing there the player reads, on a phone, a small window,
// a wide one and a phone with a status bar inset.
TEST_F(Startup, TheStoresCheckingNoteCoversNothingOfThePrivacyPage) {
    struct Case {
        int w, h, inset;
    };
    // Screen size, inset and store are all set before Start, so the scene is laid out for this
    // case and its start steps find this store.
    for (const Case& c : {Case{1080, 2400, 0}, Case{540, 1200, 0}, Case{1600, 900, 0}, Case{1080, 2400, 110}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " inset " + std::to_string(c.inset));
        eng::Screen::Set(c.w, c.h, 480);
        eng::Screen::SetSafeInsetTop(c.inset);
        eng::DesktopStoreConfig config;
        config.mode = eng::StoreSimMode::Remembered;
        config.dataDir = dataDir.string();
        auto desktop = std::make_shared<eng::DesktopStore>(config);
        eng::Services::Install<eng::StoreService>(desktop);
        Start();
        eng::GameObject* note = nullptr;
        // Looks after every frame and stops at the first sight of the note, because the note goes
        // away again when the check answers. Sixty frames without it fail the assertion below.
        for (int i = 0; i < 60 && !note; ++i) {
            Frames(1);
            note = Find("ComplianceCheck");
        }
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(Shown("PrivacyPage"));
        eng::Rect n = note->GetComponent<eng::RectTransform>()->screenRect();
        EXPECT_GE(n.x, 0);
        EXPECT_LE(n.xMax(), c.w);
        // y grows upward, so the usable top edge is the height less the inset: 2400 - 110 = 2290
        // in the last case.
        EXPECT_LE(n.yMax(), c.h - c.inset);  // below the status bar
        eng::GameObject* page = Find("PrivacyPage");
        std::vector<eng::GameObject*> read = {page->FindDeep("Title"), page->FindDeep("Viewport"), page->FindDeep("Hint"),
                                              Find("agreeButon"), Find("disagreeButon"), Find("HealthAdvice"),
                                              Find("Version")};
        for (eng::GameObject* obj : read) {
            ASSERT_NE(obj, nullptr);
            eng::Rect r = obj->GetComponent<eng::RectTransform>()->screenRect();
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching edges count as apart: a note ending at x = 300 beside a text starting at
            // 300 passes.
            bool apart = n.xMax() <= r.x || r.xMax() <= n.x || n.yMax() <= r.y || r.yMax() <= n.y;
            EXPECT_TRUE(apart) << obj->name;
        }
        Frames(60);  // the check answers: the note goes
        EXPECT_EQ(Find("ComplianceCheck"), nullptr);
        // The fake is back in place before this test lets go of its desktop store.
        eng::Services::Install<eng::StoreService>(store);
        desktop.reset();
    }
    // The screen settings are shared by the whole process, so later tests would otherwise inherit
    // the last case's inset.
    eng::Screen::SetSafeInsetTop(0);
    eng::Screen::Set(1080, 2400, 480);
}

}  // namespace
