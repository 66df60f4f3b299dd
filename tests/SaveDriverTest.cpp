// Saves through the game binary: a level won in one run is there in the next, and the
// script's set changes a field in the middle of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Scripts/Timestamp.h"
#include "tests/SaveFilesFixture.h"
#include "tests/TestHttpServer.h"

namespace {
class SaveDriver : public ::testing::Test {
protected:
    void SetUp() override { dir = TestFolder("savedriver"); }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    int Run(const std::string& args) const {
        std::string cmd = std::string(HIDDENCATS_BINARY) + " --headless --content " + HIDDENCATS_CONTENT_DIR +
                          " --data-dir " + Path("data") + " --time-url '' " + args + " >" + Path("out.txt") + " 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    std::vector<std::string> LogTexts(const std::string& name) const {
        std::vector<std::string> out;
        std::ifstream in(Path(name));
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(j["text"].get<std::string>());
        }
        return out;
    }
    std::filesystem::path dir;
};

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}
}  // namespace

TEST_F(SaveDriver, ALevelWonBeforeQuittingIsStillWonAtTheNextStart) {
    WriteWhole(dir / "win.txt", "5 key P\n");
    ASSERT_EQ(Run("--start-scene Level --set currentlySelectedLevelNumber=3 --frames 90 --script " + Path("win.txt") +
                  " --log " + Path("first.jsonl")),
              0);
    EXPECT_TRUE(Has(LogTexts("first.jsonl"), "No game progression savedata found, entering new game"));

    WriteWhole(dir / "set.txt", "3 set magnifierAmount=11\n4 set staminaAmount=lots\n5 dump " + Path("mid.json") + "\n");
    // The refused set makes the run's exit status 1; the rest of it goes on.
    ASSERT_EQ(Run("--frames 6 --script " + Path("set.txt") + " --log " + Path("second.jsonl") + " --dump " +
                  Path("end.json")),
              1);
    auto lines = LogTexts("second.jsonl");
    EXPECT_FALSE(Has(lines, "No game progression savedata found, entering new game"));
    EXPECT_TRUE(Has(lines, "DRIVER: script line 2: set staminaAmount: \"lots\" is not a whole number"));
    std::ifstream in(Path("mid.json"));
    auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["gameManager"]["chapterProgression"][0]["highestPassedLevelNumber"], 3);
    EXPECT_EQ(dump["gameManager"]["highestPassedLevelNumber"], 3);
    EXPECT_EQ(dump["gameManager"]["currentlySelectedLevelNumber"], 4);
    EXPECT_EQ(dump["gameManager"]["magnifierAmount"], 11);
    EXPECT_EQ(dump["loading"]["nextSceneName"], "MainMenu");
}

TEST_F(SaveDriver, AFoundCatVibratesUnlessTheSettingIsOff) {
    WriteWhole(dir / "find.txt", "10 tap-object Level/catList/Cat#0\n");
    const std::string run = "--start-scene Level --set currentlySelectedLevelNumber=3 --frames 20 --script " +
                            Path("find.txt") + " --dump " + Path("d.json");
    ASSERT_EQ(Run(run), 0);
    std::ifstream in(Path("d.json"));
    auto on = nlohmann::json::parse(in);
    ASSERT_EQ(on["vibrations"].size(), 1u);
    EXPECT_EQ(on["vibrations"][0]["ms"], 50);
    EXPECT_EQ(on["vibrations"][0]["frame"], 11);  // the finger lifts on the frame after the tap

    // The setting is switched off in the saved settings of the first run.
    auto settings = nlohmann::json::parse(ReadWhole(dir / "data" / "settingsData.json"));
    settings["settingsDictionary"]["values"][2] = false;
    WriteWhole(dir / "data" / "settingsData.json", settings.dump());
    ASSERT_EQ(Run(run), 0);
    std::ifstream again(Path("d.json"));
    auto off = nlohmann::json::parse(again);
    EXPECT_EQ(off["settings"]["Vibration"], false);
    EXPECT_EQ(off["level"]["foundCatAmount"], 1);
    EXPECT_TRUE(off["vibrations"].empty());
}

// The device clock set by --now in the zone TZ names: stamina refills on the first start of a
// later UTC day, not on another start the same day.
TEST_F(SaveDriver, AStartOnALaterDayRefillsStaminaAndOneOnTheSameDayDoesNot) {
    struct Start {
        const char* now;
        bool newDay;
        int stamina;
    };
    const Start starts[] = {
        {"2026-12-18T07:30:00+08:00", true, 5},   // first start: a new game
        {"2026-12-18T07:59:00+08:00", false, 1},  // still 17 December in UTC
        {"2026-12-18T08:30:00+08:00", true, 5},   // 00:30 UTC on the 18th
        {"2026-12-18T23:00:00+08:00", false, 1},
        {"2026-12-17T12:00:00+08:00", false, 1},  // the device clock set back
    };
    // A device in Beijing's zone, where the UTC day turns at 08:00.
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    setenv("TZ", "Asia/Shanghai", 1);
    WriteWhole(dir / "spend.txt", "1 dump " + Path("start.json") + "\n2 set staminaAmount=1\n");
    int n = 0;
    for (const auto& s : starts) {
        const std::string log = "log" + std::to_string(++n) + ".jsonl";
        // Each run ends with one stamina left, which its quit saves.
        ASSERT_EQ(Run(std::string("--now ") + s.now + " --frames 3 --dump " + Path("d.json") + " --log " + Path(log) +
                      " --script " + Path("spend.txt")),
                  0)
            << s.now;
        auto lines = LogTexts(log);
        EXPECT_TRUE(Has(lines, s.newDay ? "Is a new day!" : "not a new day!")) << s.now;
        std::ifstream in(Path("d.json"));
        auto d = nlohmann::json::parse(in);
        EXPECT_EQ(d["gameManager"]["staminaAmount"], 1) << s.now;
        EXPECT_EQ(d["gameManager"]["currentCheckInTime"].get<std::string>().substr(0, 10),
                  Timestamp::Parse(s.now)->ToUniversalTime().ToIsoString().substr(0, 10))
            << s.now;
        // What the start found, before the script spent it.
        std::ifstream first(Path("start.json"));
        EXPECT_EQ(nlohmann::json::parse(first)["gameManager"]["staminaAmount"], s.stamina) << s.now;
    }
    if (oldTz)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
}

TEST_F(SaveDriver, TheNetworkClockTakesTheServedDateFromTheTimeUrl) {
    TestHttpServer server(TestHttpServer::Answer("Fri, 18 Dec 2026 08:40:06 GMT"), TestHttpServer::Pace::AtOnce);
    ASSERT_TRUE(server.ok());
    // Real-time frames, so the exchange has time to finish within the run.
    ASSERT_EQ(Run("--time-url " + server.url() + " --realtime --frames 30 --dump " + Path("d.json") + " --log " +
                  Path("log.jsonl")),
              0);
    std::ifstream in(Path("d.json"));
    auto d = nlohmann::json::parse(in);
    const std::string clock = d["gameManager"]["currentBejingTime"];
    EXPECT_EQ(clock.substr(0, 16), "2026-12-18T16:40") << clock;
    EXPECT_EQ(clock.back(), 'Z');
    EXPECT_TRUE(Has(LogTexts("log.jsonl"), "Beijing time is: 12/18/2026 16:40:06"));
}
