// Reward videos and banners through the game binary with the simulated ad service: each --ads
// mode in the level's placements, the clock around a video, and the pause panel's banner.
#include <gtest/gtest.h>

#include "tests/ScratchDirTest.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class AdsDriver : public ScratchDirTest {
protected:
    AdsDriver() : ScratchDirTest("ads") {}
    // Level 1-3 headless with the script; returns the exit code.
    int Play(const std::string& args, const std::string& script) const {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(Path("script.txt")) << script;
        // The runs of one test share the data directory, the script and the output file; the last
        // two are written anew each time. Both output streams go to out.txt, where a test can read
        // the game's messages.
        std::string cmd = std::string(HIDDENCATS_BINARY) + " --headless --content " + HIDDENCATS_CONTENT_DIR +
                          " --data-dir " + Path("data") + " --time-url '' --start-scene Level --set currentlySelectedChapterNumber=1" +
                          " --set currentlySelectedLevelNumber=3 --script " + Path("script.txt") + " " + args + " >" +
                          Path("out.txt") + " 2>&1";
        // std::system returns a wait status, not an exit code, so the code has to be taken out of
        // it.
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    json Dump(const std::string& name) const {
        std::ifstream in(Path(name));
        // With exceptions off, a missing or broken dump gives a discarded value instead of a
        // throw. Where that matters a test asks is_object() first.
        return json::parse(in, nullptr, false);
    }
    // The pointer leads into `dump`, which must outlive it, so don't pass a temporary. Null means
    // that no object has exactly this path. The dump must have an "objects" entry, since a const
    // lookup cannot add one.
    static const json* Object(const json& dump, const std::string& path) {
        for (auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    // A missing object counts as inactive, so a false result does not prove that the object
    // exists.
    static bool Active(const json& dump, const std::string& path) {
        const json* o = Object(dump, path);
        return o && (*o)["active"].get<bool>();
    }
    static bool Floating(const json& dump, const std::string& text) {
        for (auto& t : dump["floatingTexts"])
            if (t == text) return true;
        return false;
    }
};

// Runs the countdown out in long frames, then back to 60 frames a second.
const std::string kFailTheLevel = "2 dt 1\n180 dt 0.0166667\n";
// Tied to the script above, which goes back to short frames at frame 180. From frame 2 on, each
// frame lasts a second, about 178 s in all, which is more than the level's countdown. Change the
// two together.
constexpr int kFailed = 182;  // the first frame after it

}  // namespace

TEST_F(AdsDriver, Plus60RevivesAfterAWatchedVideoAndNotAfterASkippedOne) {
    for (const std::string mode : {"reward", "skip", "fail", "invalid"}) {
        SCOPED_TRACE(mode);
        // The mode is part of the file names, so a run cannot read the dump of an earlier mode by
        // mistake.
        std::string d1 = Path(mode + "-during.json"), d2 = Path(mode + "-after.json");
        // The first dump comes 70 frames after the tap, about 1.2 s, when a video is playing. The
        // second comes after 310 frames, about 5.2 s, when it has closed by itself.
        ASSERT_EQ(Play("--ads " + mode + " --frames " + std::to_string(kFailed + 310),
                       kFailTheLevel + std::to_string(kFailed) + " tap-object countDownPlus60Button\n" +
                           std::to_string(kFailed + 70) + " dump " + d1 + "\n" + std::to_string(kFailed + 310) + " dump " +
                           d2 + "\n"),
                  0);
        json during = Dump(mode + "-during.json"), after = Dump(mode + "-after.json");
        ASSERT_TRUE(after.is_object());
        // A failed load shows no video, so there is nothing to look at halfway.
        if (mode != "fail") {
            EXPECT_EQ(during["ads"]["video"], "rewardAd_CountdownPlus60s");
            EXPECT_EQ(during["timeScale"], 0.0);  // the game stands under the video
            ASSERT_TRUE(Object(during, "AdSdk/RewardVideoOverlay"));
        }
        EXPECT_TRUE(after["ads"]["video"].is_null());
        EXPECT_EQ(after["timeScale"], 1.0);
        if (mode == "reward") {
            EXPECT_FALSE(Active(after, "Canvas/failurePanel"));
            EXPECT_FALSE(after["level"]["gameIsEnded"].get<bool>());
            // The countdown restarts at 60 and loses the play time since the close. All 310 frames
            // are about 5.2 s and the video takes up part of them, so more than 55 must be left.
            EXPECT_GT(after["level"]["countDownTimer"].get<double>(), 55.0);
            EXPECT_LE(after["level"]["countDownTimer"].get<double>(), 60.0);
            EXPECT_EQ(after["level"]["Plus60UsedTime"], 1);
        } else {
            // Skipped, failed and invalid all end alike: the level stays lost and the use is not
            // counted.
            EXPECT_TRUE(Active(after, "Canvas/failurePanel"));
            EXPECT_TRUE(after["level"]["gameIsEnded"].get<bool>());
            EXPECT_EQ(after["level"]["Plus60UsedTime"], 0);
        }
    }
}

TEST_F(AdsDriver, MagnifierVideoStopsTheClockOnlyUntilItCloses) {
    // The tap is at frame 10. Frame 20 falls in the load and frames 100 to 200 in the video, with
    // a drag in between; by frame 260 the video has closed and play goes on.
    ASSERT_EQ(Play("--set magnifierAmount=0 --frames 260",
                   "10 tap-object UseMagnifier\n20 dump " + Path("loading.json") + "\n100 dump " + Path("playing.json") +
                       "\n101 down 0 500 1200\n102 move 0 700 1400\n103 move 0 900 1600\n104 up 0 900 1600\n200 dump " +
                       Path("later.json") + "\n260 dump " + Path("after.json") + "\n"),
              0);
    json loading = Dump("loading.json"), playing = Dump("playing.json"), later = Dump("later.json"),
         after = Dump("after.json");
    // The clock stops with the request, before there is any video to see.
    EXPECT_EQ(loading["timeScale"], 0.0);
    ASSERT_EQ(loading["ads"]["pendingLoads"].size(), 1u);
    EXPECT_EQ(loading["ads"]["pendingLoads"][0]["placement"], "rewardAd_InGameMagnifier");
    EXPECT_EQ(playing["ads"]["video"], "rewardAd_InGameMagnifier");
    // A hundred frames lie between these dumps, so a running clock would have lost more than a
    // second.
    EXPECT_EQ(playing["level"]["countDownTimer"], later["level"]["countDownTimer"]);  // the clock stands
    EXPECT_EQ(playing["camera"]["x"], later["camera"]["x"]);  // a drag over the video moves nothing behind it
    EXPECT_EQ(playing["camera"]["y"], later["camera"]["y"]);
    EXPECT_EQ(after["timeScale"], 1.0);
    // The game's stock and the level's own count must agree, and the magnifier is added without
    // being put to use.
    EXPECT_EQ(after["gameManager"]["magnifierAmount"], 1);
    EXPECT_EQ(after["level"]["magnifierAmount"], 1);
    EXPECT_FALSE(after["level"]["isUsingMagnifier"].get<bool>());
    EXPECT_TRUE(Floating(after, "广告播放完成，获得放大镜x1！"));
    // The countdown is lower than it was under the video, which shows that the clock really runs
    // again.
    EXPECT_LT(after["level"]["countDownTimer"].get<double>(), later["level"]["countDownTimer"].get<double>());

    // A load error gives the clock back at once, with nothing granted.
    ASSERT_EQ(Play("--ads fail --set magnifierAmount=0 --frames 80",
                   "10 tap-object UseMagnifier\n80 dump " + Path("failed.json") + "\n"),
              0);
    // The stock was set to 0 again for this run, because it shares the data directory with the one
    // before.
    json failed = Dump("failed.json");
    EXPECT_EQ(failed["timeScale"], 1.0);
    EXPECT_EQ(failed["gameManager"]["magnifierAmount"], 0);
    EXPECT_FALSE(Active(failed, "Canvas/pausePanel"));
    EXPECT_TRUE(failed["ads"]["pendingLoads"].empty());
}

TEST_F(AdsDriver, HourglassVideoAddsSixtySecondsAndLeavesTheStock) {
    ASSERT_EQ(Play("--set hourglassAmount=0 --frames 300",
                   "9 dump " + Path("before.json") + "\n10 tap-object hourglassButton\n300 dump " + Path("after.json") + "\n"),
              0);
    json before = Dump("before.json"), after = Dump("after.json");
    // The gain goes straight into the countdown, so the stock stays at 0 while the use is still
    // counted.
    EXPECT_EQ(after["gameManager"]["hourglassAmount"], 0);
    EXPECT_EQ(after["level"]["hourglassAmount"], 0);
    EXPECT_EQ(after["level"]["hourglassUsedTime"], 1);
    // 60 s gained; about 1.5 s of play passed outside the video.
    double gained = after["level"]["countDownTimer"].get<double>() - before["level"]["countDownTimer"].get<double>();
    // From frame 9 to frame 300 is about 4.9 s, but the clock stands for most of it. A gain of 57
    // or less would mean that it ran on under the video.
    EXPECT_GT(gained, 57.0);
    EXPECT_LT(gained, 60.0);
    EXPECT_EQ(after["timeScale"], 1.0);
}

TEST_F(AdsDriver, RetryWithoutStaminaFillsItAndTheLevelStays) {
    ASSERT_EQ(Play("--set staminaAmount=0 --frames " + std::to_string(kFailed + 290),
                   kFailTheLevel + std::to_string(kFailed) + " tap-object RetryLevel2\n" + std::to_string(kFailed + 290) +
                       " dump " + Path("after.json") + "\n"),
              0);
    json after = Dump("after.json");
    // The reward fills the stamina from 0 to 5, and the retry itself neither spends any nor
    // reloads the level.
    EXPECT_EQ(after["gameManager"]["staminaAmount"], 5);
    EXPECT_EQ(after["scene"], "Level");
    EXPECT_TRUE(Active(after, "Canvas/failurePanel"));  // the same failed level, not a new one
    EXPECT_TRUE(after["floatingTexts"].empty());
}

TEST_F(AdsDriver, PausePanelBannerSitsInTheLowestEighthAndADislikeRemovesIt) {
    // The banner's top is the height less an eighth of it: 2400 - 300 = 2100 and 1200 - 150 =
    // 1050.
    for (const auto& [screen, y, w, h] : {std::tuple{"1080x2400", 2100, 1080, 300}, std::tuple{"540x1200", 1050, 540, 150}}) {
        SCOPED_TRACE(screen);
        ASSERT_EQ(Play(std::string("--screen ") + screen + " --dpi 480 --frames 80",
                       "5 dump " + Path("armed.json") + "\n6 tap-object OpenPausePanel\n60 dump " + Path("up.json") +
                           "\n61 tap-object DislikeBanner\n63 tap-object AdSdk/BannerAd/DislikeMenu/Reasons/DislikeReason#1\n66 dump " +
                           Path("disliked.json") + "\n"),
                  0);
        json armed = Dump("armed.json"), up = Dump("up.json"), disliked = Dump("disliked.json");
        EXPECT_TRUE(armed["ads"]["pendingLoads"].empty());  // the start's arming showing asks for nothing
        ASSERT_EQ(up["ads"]["banners"].size(), 1u);
        const json& b = up["ads"]["banners"][0];
        EXPECT_EQ(b["placement"], "bannerAd_InGamePausePanel");
        EXPECT_EQ(b["x"], 0);
        EXPECT_EQ(b["y"], y);
        EXPECT_EQ(b["width"], w);
        EXPECT_EQ(b["height"], h);
        ASSERT_TRUE(Object(up, "AdSdk/BannerAd"));
        // This rectangle counts from the bottom of the screen, while the banner's "y" above counts
        // from the top. Both describe the same place.
        EXPECT_EQ((*Object(up, "AdSdk/BannerAd"))["rect"][1], 0);  // on the bottom edge
        EXPECT_TRUE(disliked["ads"]["banners"].empty());
        // The object itself must be gone, not just hidden, while the panel under it stays open.
        EXPECT_FALSE(Object(disliked, "AdSdk/BannerAd"));
        EXPECT_TRUE(Active(disliked, "Canvas/pausePanel"));
    }
}

TEST_F(AdsDriver, RepeatOfferIsTakenHeadlessAndGrantsOnce) {
    ASSERT_EQ(Play("--ads again --set magnifierAmount=0 --frames 600 --log " + Path("log.jsonl"),
                   "10 tap-object UseMagnifier\n250 dump " + Path("offer.json") + "\n600 dump " + Path("after.json") + "\n"),
              0);
    json offer = Dump("offer.json"), after = Dump("after.json");
    // At frame 250 the first video has played and the offer is on screen. No tap follows in the
    // script, so the headless game has to accept it by itself.
    EXPECT_TRUE(Active(offer, "AdSdk/RewardVideoOverlay/PlayAgainOffer"));
    EXPECT_EQ(after["gameManager"]["magnifierAmount"], 1);
    EXPECT_EQ(after["timeScale"], 1.0);
    std::ifstream in(Path("log.jsonl"));
    int closes = 0, rewards = 0;
    for (std::string line; std::getline(in, line);) {
        // A line that is not a JSON object makes value() throw, and the test fails on it.
        json j = json::parse(line, nullptr, false);
        std::string text = j.value("text", "");
        closes += text == "Ad closed";
        // rfind from position 0 is a test for the beginning of the text, needed because the
        // message goes on after these words. The comparison adds 0 or 1.
        rewards += text.rfind("Reward arrived!", 0) == 0;
    }
    EXPECT_EQ(closes, 2);   // the repeat video's and the first one's
    EXPECT_EQ(rewards, 2);  // one each; only the first grants
}

TEST_F(AdsDriver, UnknownModeIsRefused) {
    EXPECT_NE(Play("--ads sometimes --frames 1", ""), 0);
    std::ifstream in(Path("out.txt"));
    // The extra parentheses keep this from being read as a function declaration.
    std::string out((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(out.find("--ads needs one of: reward, skip, fail, invalid, again"), std::string::npos);
}
