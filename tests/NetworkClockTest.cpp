// The network clock: a real GET through the HTTP service to a server on 127.0.0.1, the Date
// header moved to Beijing time, the refetch on coming back, the one-second steps, and the
// daily gift's day.
#include <algorithm>
#include <chrono>
#include <vector>

#include "Engine/Routine.h"
#include "tests/GameFixture.h"
#include "tests/TestHttpServer.h"

namespace {

constexpr const char* kServedDate = "Fri, 18 Dec 2026 08:40:06 GMT";

class NetworkClock : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        UseRealHttp();
    }
    // The real HTTP service, talking to the test's own server.
    void UseRealHttp() {
        httpFake = eng::HttpClient::CreateDefault();
        eng::Services::Install<eng::HttpClient>(httpFake);
    }
    void NextCase() {
        ResetEngineKeepingFakes();
        log->sink().lines.clear();
    }
    // The start-up scene with `url` as its time source, then its start steps.
    GameManager& BootWithTimeSource(const std::string& url) {
        EXPECT_TRUE(eng::SceneManager::LoadSceneImmediately(scenes::kStartup));
        GameManager::instance()->baiduUrl = url;
        eng::World::RunStarts();
        if (auto* flow = Find("StartupFlow")) flow->SetActive(false);
        return *GameManager::instance();
    }
    // The GameManager's routines still waiting: its network-time fetches.
    static int FetchesUnderWay() {
        std::vector<eng::Scheduler::Pending> pending;
        eng::Scheduler::ListPending(pending);
        return static_cast<int>(std::count_if(pending.begin(), pending.end(), [](const auto& p) {
            return p.owner == GameManager::instance() && p.name.empty();
        }));
    }
    // Frames until the fetch has ended, for at most `seconds` of real time; returns the longest frame.
    double FramesUntilFetched(double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        double longest = 0;
        while (FetchesUnderWay() > 0 && std::chrono::steady_clock::now() < until) {
            auto t0 = std::chrono::steady_clock::now();
            app->Step();
            longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return longest;
    }
};

}  // namespace

TEST_F(NetworkClock, TheServedDatePlusEightHoursBecomesTheClock) {
    TestHttpServer server(TestHttpServer::Answer(kServedDate), TestHttpServer::Pace::AtOnce);
    ASSERT_TRUE(server.ok());
    GameManager& gm = BootWithTimeSource(server.url());
    FramesUntilFetched(5);
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(gm.currentBejingTime().ToIsoString(), "2026-12-18T16:40:06.0000000Z");
    EXPECT_TRUE(Logged("Server time is: 12/18/2026 08:40:06"));
    EXPECT_TRUE(Logged("Beijing time is: 12/18/2026 16:40:06"));
}

TEST_F(NetworkClock, AFailedExchangeLeavesTheClockOnDeviceTime) {
    struct Case {
        const char* name;
        std::string response;
        const char* errorLine;
    };
    const Case cases[] = {
        {"error status", TestHttpServer::Answer(kServedDate, 500), nullptr},
        {"no Date header", TestHttpServer::Answer(""), nullptr},
        {"a Date that is no date", TestHttpServer::Answer("soon"),
         "Network time: the Date header \"soon\" is no date (not a date)"},
        {"not HTTP at all", "SSH-2.0-OpenSSH\r\n", nullptr},
    };
    for (const auto& c : cases) {
        NextCase();
        TestHttpServer server(c.response, TestHttpServer::Pace::AtOnce);
        ASSERT_TRUE(server.ok());
        GameManager& gm = BootWithTimeSource(server.url());
        const Timestamp before = gm.currentBejingTime();
        FramesUntilFetched(5);
        EXPECT_EQ(FetchesUnderWay(), 0) << c.name;
        EXPECT_EQ(gm.currentBejingTime().kind(), TimeZoneKind::Local) << c.name;
        EXPECT_LT(gm.currentBejingTime().ticks() - before.ticks(), 10 * Timestamp::kTicksPerSecond) << c.name;
        EXPECT_FALSE(Logged("Beijing time is: 12/18/2026 16:40:06")) << c.name;
        if (c.errorLine) {
            EXPECT_TRUE(LoggedError(c.errorLine)) << c.name << ::testing::PrintToString(log->sink().Texts());
        }
    }
}

// A server that never answers, or answers a byte at a time, holds no frame up: the frames go
// on while the request waits. (A blocking GET would stall one frame for its whole time-out.)
TEST_F(NetworkClock, ASilentOrSlowServerHoldsNoFrameUp) {
    for (auto pace : {TestHttpServer::Pace::Never, TestHttpServer::Pace::ByteByByte}) {
        NextCase();
        TestHttpServer server(TestHttpServer::Answer(kServedDate), pace);
        ASSERT_TRUE(server.ok());
        GameManager& gm = BootWithTimeSource(server.url());
        const double longest = FramesUntilFetched(0.6);
        EXPECT_EQ(server.connections(), 1);
        EXPECT_EQ(FetchesUnderWay(), 1) << "still waiting for the answer";
        EXPECT_LT(longest, 1.0) << "the time-out is 5 s; a frame that waited for it would take that long";
        EXPECT_EQ(gm.currentBejingTime().kind(), TimeZoneKind::Local);
    }
}

TEST_F(NetworkClock, ComingBackFromTheBackgroundFetchesAgain) {
    TestHttpServer server(TestHttpServer::Answer(kServedDate), TestHttpServer::Pace::AtOnce);
    ASSERT_TRUE(server.ok());
    GameManager& gm = BootWithTimeSource(server.url());
    FramesUntilFetched(5);
    eng::App::SendBackground(true);
    FramesUntilFetched(0.2);
    EXPECT_EQ(server.connections(), 1) << "going to the background fetches nothing";
    eng::App::SendBackground(false);
    FramesUntilFetched(5);
    EXPECT_EQ(server.connections(), 2);
    EXPECT_EQ(gm.currentBejingTime().ToIsoString(), "2026-12-18T16:40:06.0000000Z");
}

TEST_F(NetworkClock, TheClockStepsOncePerSecondOfGameTimeAndStandsWhilePaused) {
    GameManager& gm = Boot();  // the fixture's time source never answers
    std::string err;
    ASSERT_TRUE(gm.SetFieldFromText("currentBejingTime", "2026-12-18T16:40:06Z", err));
    const Timestamp start = gm.currentBejingTime();
    Frames(60 * 10 + 1);  // 10 s at 1/60 s a frame
    // The part of a frame below zero is dropped, so the clock runs a little slow.
    const int64_t stepped = (gm.currentBejingTime().ticks() - start.ticks()) / Timestamp::kTicksPerSecond;
    EXPECT_GE(stepped, 9);
    EXPECT_LE(stepped, 10);
    eng::Time::setTimeScale(0);
    const Timestamp paused = gm.currentBejingTime();
    Frames(60 * 30);
    EXPECT_EQ(gm.currentBejingTime(), paused);
    eng::Time::setTimeScale(1);
}

TEST_F(NetworkClock, TheDailyGiftTurnsAtMidnightOfTheNetworkClock) {
    GameManager& gm = Boot();
    std::string err;
    ASSERT_TRUE(gm.SetFieldFromText("currentBejingTime", "2026-12-18T23:59:58Z", err));
    gm.lastClaimDailyGiftTime = Timestamp();  // never claimed
    EXPECT_TRUE(gm.CanClaimDailyGiftToday());
    EXPECT_TRUE(Logged("Current Date: 12/18/2026 00:00:00"));
    EXPECT_TRUE(Logged("LastClaimDate: 01/01/0001 00:00:00"));
    gm.lastClaimDailyGiftTime = gm.currentBejingTime();
    log->sink().lines.clear();
    EXPECT_FALSE(gm.CanClaimDailyGiftToday());
    EXPECT_TRUE(log->sink().lines.empty()) << "no lines when the gift is not available";
    Frames(60 * 3 + 2);  // past midnight, without restarting
    EXPECT_TRUE(gm.CanClaimDailyGiftToday());
}
