// Start-up through the game binary with the simulated store: each --store mode, the
// remembered account across runs, the deployment settings and the client token's secrecy.
#include <gtest/gtest.h>

#include "tests/ScratchDirTest.h"
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Runs the game as a separate process and judges it from outside: a script of timed taps goes in,
// and a log with one JSON object per line and JSON dumps of the scene come out. The data folder
// outlives a run, so a second run in the same test is the player's next start; deleting the folder
// makes it a first start again.
class StoreDriver : public ScratchDirTest {
protected:
    StoreDriver() : ScratchDirTest("store") {}
    void SetUp() override {
        ScratchDirTest::SetUp();
        // The default content root; UseDeploymentFile replaces it for all later runs of the same
        // test.
        content = HIDDENCATS_CONTENT_DIR;
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // game starts. It creates no folders: a name such as "data/x" needs its folder first.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    // A content root of our own: the game's content and a deployment settings file.
    void UseDeploymentFile(const std::string& text) {
        fs::path root = dir / "content";
        // The links are made once per test. A later call finds the root in place and only rewrites
        // the settings file.
        if (!fs::exists(root)) {
            fs::create_directories(root);
            for (auto& entry : fs::directory_iterator(HIDDENCATS_CONTENT_DIR))
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
        std::ofstream(root / "deployment.json") << text;
        content = root.string();
    }
    // `env` stands before the program as NAME=value and so holds for this one run. Output is
    // appended, so one file gathers the output of all runs of a test. The shell splits the line at
    // spaces, and the arguments are not quoted here.
    int Run(const std::string& args, const std::string& env = "") const {
        std::string cmd = env + " " + HIDDENCATS_BINARY + " --headless --content " + content + " --data-dir " +
                          Path("data") + " --time-url '' " + args + " >>" + Path("out.txt") + " 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    // Runs a script; the log and the end-of-run dump go to files named after `tag`.
    int RunScript(const std::string& tag, const std::string& args, const std::string& script, long frames,
                  const std::string& env = "") {
        // A script line is a frame number, a command and its arguments: "20 tap-object agreeButon"
        // taps at frame 20. With the tag "first" the run leaves first.txt, first.jsonl and
        // first.json, so a tag used twice in one test mixes up its runs.
        Write(tag + ".txt", script);
        return Run(args + " --frames " + std::to_string(frames) + " --script " + Path(tag + ".txt") + " --log " +
                       Path(tag + ".jsonl") + " --dump " + Path(tag + ".json"),
                   env);
    }
    std::vector<nlohmann::json> LogLines(const std::string& tag) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(Path(tag + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            // With exceptions off, a line that is not JSON comes back as discarded and is skipped.
            // A missing log gives an empty list.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(j);
        }
        return out;
    }
    std::vector<std::string> Texts(const std::string& tag) const {
        std::vector<std::string> out;
        for (auto& l : LogLines(tag)) out.push_back(l["text"]);
        return out;
    }
    // The frame of the first line with exactly this text, or -1 if there is none; check for that
    // before doing sums with it.
    long FrameOf(const std::string& tag, const std::string& text) const {
        for (auto& l : LogLines(tag))
            if (l["text"] == text) return l["frame"];
        return -1;
    }
    nlohmann::json Dump(const std::string& name) const {
        std::ifstream in(Path(name));
        // A missing or broken dump gives a discarded value here instead of an exception.
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Returns a pointer into the dump, so the dump must outlive it. Null if no object has the
    // name; with several, the first one counts.
    static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& name) {
        for (auto& o : dump["objects"])
            if (o["name"] == name) return &o;
        return nullptr;
    }
    // An object missing from the dump counts as inactive. Where it must not exist at all, tests
    // compare Object with null instead.
    static bool Active(const nlohmann::json& dump, const std::string& name) {
        auto* o = Object(dump, name);
        return o && (*o)["active"].get<bool>();
    }
    bool Remembered() const { return fs::exists(dir / "data" / "store_account.json"); }

    std::string content;
};

// Compares whole lines, so part of a message does not match.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// Agree to the privacy page, then press the login button once it is there.
const char* kSignIn = "20 tap-object agreeButon\n40 tap-object loginButton\n";

TEST_F(StoreDriver, AFirstStartSignsInToTheFirstLevelAndTheNextStartGoesToTheMenu) {
    // The extra dump at frame 50 comes ten frames after the login tap, while the dialog is still
    // waiting for a choice. That is why the login is not yet complete in it.
    ASSERT_EQ(RunScript("first", "--store adult", std::string(kSignIn) + "50 dump " + Path("dialog.json") + "\n", 240), 0);
    auto lines = Texts("first");
    EXPECT_TRUE(Has(lines, "用户未登录！"));
    EXPECT_TRUE(Has(lines, "登录成功，当前用户 ID：sim-union-52c1e8d0"));
    EXPECT_TRUE(Has(lines, "实名认证回调：500"));
    EXPECT_TRUE(Has(lines, "用户可以无限制玩游戏"));
    auto dialog = Dump("dialog.json");
    EXPECT_TRUE(Active(dialog, "SignInDialog"));
    EXPECT_TRUE(Active(dialog, "CancelSignIn"));
    EXPECT_EQ(dialog["loading"]["hasCompletedLogin"], false);
    // The scene follows about one second after loading starts.
    long allowed = FrameOf("first", "用户可以无限制玩游戏");
    // One log entry holding a line break, not two entries.
    long level = FrameOf("first", "current level number: 1\ncurrent chapter number: 1");
    ASSERT_GT(allowed, 0);
    // Both frames come from the game's own log, so the distance does not depend on how fast the
    // machine is: 59 to 63 frames pass.
    EXPECT_NEAR(level - allowed, 61, 2);
    EXPECT_EQ(Dump("first.json")["scene"], "Level1-1");
    EXPECT_TRUE(Remembered());

    // The account is remembered and the progress was saved: straight to the menu.
    ASSERT_EQ(RunScript("second", "--store adult", "", 150), 0);
    lines = Texts("second");
    EXPECT_TRUE(Has(lines, "用户已登录！"));
    EXPECT_FALSE(Has(lines, "STORE: sign-in asked for scopes basic_info"));
    EXPECT_EQ(Dump("second.json")["scene"], "MainMenu");
}

TEST_F(StoreDriver, ARememberedAccountNeverShowsTheDialogOrTheLoginButton) {
    // Starts with an empty data folder: this mode supplies the account itself. The dump at frame
    // 30 catches the start-up screen before the level replaces it.
    ASSERT_EQ(RunScript("run", "--store remembered", "30 dump " + Path("early.json") + "\n", 140), 0);
    auto early = Dump("early.json");
    EXPECT_FALSE(Active(early, "loginButton"));
    EXPECT_EQ(Object(early, "SignInDialog"), nullptr);
    EXPECT_TRUE(Has(Texts("run"), "用户已登录！"));
    EXPECT_FALSE(Has(Texts("run"), "STORE: sign-in asked for scopes basic_info"));
    EXPECT_EQ(Dump("run.json")["scene"], "Level1-1");
    // A plain headless start behaves the same, so it reaches the game.
    fs::remove_all(dir / "data");
    // No --store argument at all; the data of the run before is gone, so nothing carries over.
    ASSERT_EQ(RunScript("plain", "", "", 140), 0);
    EXPECT_EQ(Dump("plain.json")["scene"], "Level1-1");
}

TEST_F(StoreDriver, EveryRefusingModeSignsOutAndOffersTheLoginButtonAgain) {
    // The mode doubles as the tag for the run's files. Cancel and error end the sign-in itself, so
    // they have no compliance code line; the other modes sign in first and are refused afterwards.
    struct Case {
        const char* mode;
        std::vector<std::string> lines;
        const char* reason;  // the kid-exit panel's text; null: no panel
        bool signedOut;
    } cases[] = {
        {"invalid", {"实名认证回调：1000", "认证信息无效或EXIT，登出"}, nullptr, true},
        {"switch-account", {"实名认证回调：1001", "用户点击了切换账号"}, nullptr, true},
        {"minor-outside-hours", {"实名认证回调：1030", "未成年人当前时间段无法游玩"}, "当前不在未成年人可游玩时间段", true},
        {"minor-no-time", {"实名认证回调：1050", "未成年人当前没有可游戏时长"}, "当前没有剩余的可游玩时长！", true},
        {"too-young", {"实名认证回调：1100", "未成年人年龄太小无法游玩"}, "用户年龄未达到最低游玩年龄限制！", true},
        {"network-error", {"实名认证回调：1200", "数据请求失败，检查网络"}, nullptr, true},
        {"closed-dialog", {"实名认证回调：9002", "关闭了实名认证弹窗，登出账号"}, nullptr, true},
        {"cancel", {"用户取消登录"}, nullptr, true},
        {"error", {"登录失败，出现异常：StoreNetworkException: 登录服务暂时不可用 (HTTP 503)", "Exception source: StoreSdk.Login"},
         nullptr, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each mode begins as a first start, with no account or progress left by the one before.
        fs::remove_all(dir / "data");
        ASSERT_EQ(RunScript(c.mode, std::string("--store ") + c.mode, kSignIn, 150), 0);
        auto lines = Texts(c.mode);
        for (auto& l : c.lines) EXPECT_TRUE(Has(lines, l)) << l;
        EXPECT_FALSE(Has(lines, "用户可以无限制玩游戏"));
        auto dump = Dump(std::string(c.mode) + ".json");
        EXPECT_EQ(dump["scene"], "Loading");
        EXPECT_EQ(dump["loading"]["hasCompletedLogin"], false);
        EXPECT_TRUE(Active(dump, "loginButton"));
        // Must match both ways, so a panel shown without a reason fails as well.
        EXPECT_EQ(Active(dump, "kidExitPanel"), c.reason != nullptr);
        if (c.reason) {
            EXPECT_EQ((*Object(dump, "kidExitDescription"))["text"], c.reason);
        }
        // After a refusal the stored account must be gone; after a cancelled or failed sign-in
        // none may have been stored.
        EXPECT_EQ(Remembered(), !c.signedOut);
    }
}

TEST_F(StoreDriver, AnUnknownCodeLeavesTheScreenWaiting) {
    ASSERT_EQ(RunScript("run", "--store unknown-code", kSignIn, 150), 0);
    auto lines = Texts("run");
    auto at = std::find(lines.begin(), lines.end(), "实名认证回调：1500");
    // Asserted before the next line steps past the match, which would be invalid from the end of
    // the list.
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(at + 1, lines.end());  // nothing after it
    auto dump = Dump("run.json");
    EXPECT_FALSE(Active(dump, "loginButton"));
    EXPECT_FALSE(Active(dump, "kidExitPanel"));
    // No sign-out follows an unknown code, so the stored account stays, unlike after a refusal.
    EXPECT_TRUE(Remembered());
}

TEST_F(StoreDriver, AScriptMayPickAnAccountAndTheDialogCanBeCancelled) {
    // Frame 45 falls between the login tap at 40 and the dialog's own choice. The #1 picks an
    // account other than the one a run without this tap signs in with, as the different id below
    // shows.
    std::string pick = std::string(kSignIn) + "45 tap-object StoreSdk/SignInDialog/Card/Accounts/SignInAccount#1\n";
    ASSERT_EQ(RunScript("pick", "--store adult", pick, 90), 0);
    EXPECT_TRUE(Has(Texts("pick"), "登录成功，当前用户 ID：sim-union-9e06aa3f"));
    // Otherwise the account just picked would be remembered, and the second run would have no
    // dialog to cancel.
    fs::remove_all(dir / "data");
    std::string cancel = std::string(kSignIn) + "45 tap-object CancelSignIn\n";
    ASSERT_EQ(RunScript("cancel", "--store adult", cancel, 90), 0);
    EXPECT_TRUE(Has(Texts("cancel"), "用户取消登录"));
    EXPECT_TRUE(Active(Dump("cancel.json"), "loginButton"));
    EXPECT_FALSE(Remembered());
}

TEST_F(StoreDriver, AnUnreadableRememberedSignInLeavesTheLoginButtonToThePlayer) {
    // The game has not run yet, so its data folder has to be made before the cut-off account file
    // can be written there.
    fs::create_directories(dir / "data");
    Write("data/store_account.json", "{\"openId\": ");
    ASSERT_EQ(RunScript("run", "--store adult", kSignIn, 150), 0);
    auto lines = Texts("run");
    EXPECT_TRUE(Has(lines, "获取用户信息失败 the remembered sign-in in store_account.json cannot be read"));
    EXPECT_TRUE(Has(lines, "登录成功，当前用户 ID：sim-union-52c1e8d0"));
    EXPECT_TRUE(Has(lines, "用户可以无限制玩游戏"));
}

TEST_F(StoreDriver, DisagreeQuitsAtOnceWithTheSavesWritten) {
    // The run is allowed 600 frames, so a last frame below 30 shows that the tap at 20 ended it.
    ASSERT_EQ(RunScript("run", "--store adult", "20 tap-object disagreeButon\n", 600), 0);
    EXPECT_LT(Dump("run.json")["frame"].get<long>(), 30);
    EXPECT_TRUE(fs::exists(dir / "data" / "gameProgressionData.json"));
    EXPECT_TRUE(fs::exists(dir / "data" / "settingsData.json"));
}

TEST_F(StoreDriver, ABrokenDeploymentFileIsReportedAndTheStoreRefusesTheClient) {
    // The text breaks off inside the object. The remembered mode would otherwise reach the game,
    // so the refusal below comes from the settings.
    UseDeploymentFile("{ \"store\": { \"clientId\": \"abc\", ");
    ASSERT_EQ(RunScript("run", "--store remembered", "", 120), 0);
    auto lines = LogLines("run");
    bool reported = false;
    for (auto& l : lines)
        reported |= l["kind"] == "error" && l["text"].get<std::string>().starts_with("SETTINGS: deployment.json is not valid JSON");
    EXPECT_TRUE(reported);
    EXPECT_TRUE(Has(Texts("run"), "数据请求失败，检查网络"));
    EXPECT_TRUE(Active(Dump("run.json"), "loginButton"));
}

TEST_F(StoreDriver, TheClientTokenAppearsNowhere) {
    // Long and unusual enough not to turn up by chance, so finding it in an output file means that
    // the game wrote it.
    const std::string token = "CanaryTokenZ9Q8W7E6R5T4Y3U2I1O0P9A8S7D6";
    const std::string env = "HIDDENCATS_CLIENT_ID=canaryclient000001 HIDDENCATS_CLIENT_TOKEN=" + token;
    std::string script = std::string(kSignIn) + "70 screenshot " + Path("shot.png") + "\n90 dump " + Path("mid.json") + "\n";
    // Numbered tags keep the files of every mode for the search below; run0 is the adult mode.
    int run = 0;
    for (const char* mode : {"adult", "remembered", "too-young", "cancel", "error", "network-error", "unknown-code"}) {
        std::string tag = "run" + std::to_string(run++);
        // In some modes a button the script taps is gone by then: that tap fails (exit 1) and the run goes on.
        EXPECT_LE(RunScript(tag, std::string("--store ") + mode, script, 150, env), 1) << mode;
    }
    // The token from the file, and from a broken file.
    UseDeploymentFile("{\"store\": {\"clientId\": \"canaryclient000002\", \"clientToken\": \"" + token + "\"}}");
    EXPECT_LE(RunScript("file", "--store adult", script, 150), 1);
    UseDeploymentFile("{\"store\": {\"clientToken\": \"" + token + "\" \"clientId\": 5}}");
    // The comma after the token is missing, so the parser stops right behind it, where an error
    // message quoting the text nearby would give the token away. These two runs get no environment
    // settings.
    EXPECT_LE(RunScript("broken", "--store adult", script, 150), 1);
    // Shows that the token did reach the store. Had it been lost on the way, the search below
    // would pass without proving anything.
    EXPECT_TRUE(Has(Texts("run0"), "STORE: started for client canaryclient000001, token (set, hidden), with the compliance module"));

    int searched = 0;
    // By default the iterator does not enter linked folders, so the game's own content is not
    // searched. The settings file is left out because it holds the token on purpose.
    for (auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().filename() == "deployment.json") continue;
        // Read as raw bytes, because the screenshots are searched along with the text files.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        ++searched;
        EXPECT_EQ(ss.str().find(token), std::string::npos) << entry.path();
    }
    // Guards against a search that found nothing to read: nine runs with a script, a log and a
    // dump each make 27 files before screenshots and saves.
    EXPECT_GT(searched, 20);
}

}  // namespace
