// The game binary as the test driver: options, scripts, the dump, the JSON Lines log, screenshots.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "App/Driver.h"
#include "Engine/App.h"
#include "Engine/Log.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "tests/ScratchDirTest.h"

namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process through the shell, steers it with arguments and a
// frame-numbered script, and judges it by what it leaves behind: the JSON dump, the log, the
// screenshot, stderr and the exit code. A test first writes its script, then calls Run, then reads
// the results back through Json, JsonLines, Text and Object. Runs within one test share the same
// data folder, so saved progress carries over from one to the next. The tests of DriverRun,
// DriverOptions and DriverScript call the driver's functions inside the test process instead.
class Driver : public ScratchDirTest {
protected:
    Driver() : ScratchDirTest("driver") {}
    // Replaces an earlier file of that name. The unnamed stream closes at the end of the
    // statement, so the child process finds the whole text.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    // Runs the game headless with the given arguments; returns its exit code.
    int Run(const std::string& args) const {
        // The line goes through a shell: nothing in args is quoted, so a path or value with a
        // space would split into two arguments. The '' passes an empty argument; without it
        // --time-url would take the next word as its value. Each call overwrites stdout.txt and
        // stderr.txt.
        std::string cmd = std::string(HIDDENCATS_BINARY) + " --headless --content " + HIDDENCATS_CONTENT_DIR + " --data-dir " + Path("data") + " --time-url '' " + args +
                          " >" + Path("stdout.txt") + " 2>" + Path("stderr.txt");
        int rc = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives
        // as 256, and the macro brings it back to 1.
        return WEXITSTATUS(rc);
    }
    std::string Text(const std::string& name) const {
        std::ifstream in(Path(name));
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    nlohmann::json Json(const std::string& name) const {
        std::ifstream in(Path(name));
        // The last argument turns exceptions off, so a missing or broken file gives a discarded
        // value, which tests can check with is_discarded().
        return nlohmann::json::parse(in, nullptr, false);
    }
    std::vector<nlohmann::json> JsonLines(const std::string& name) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(Path(name));
        // A line that does not parse stays in the list as a discarded value, so a damaged log
        // shows up rather than looking shorter.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
        return out;
    }
    // Finds the first object with exactly this path, or null. The pointer points into the dump, so
    // the dump must outlive it. The dump must hold "objects": looking up a missing key in a const
    // json object is not allowed.
    static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path) {
        for (auto& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
};

}  // namespace

TEST_F(Driver, LevelRunsTwoSecondsAndDumpsItsState) {
    ASSERT_EQ(Run("--start-scene Level --set currentlySelectedChapterNumber=1 --set currentlySelectedLevelNumber=3 "
                  "--frames 120 --dump " + Path("d.json") + " --log " + Path("log.jsonl") + " --screenshot " + Path("s.png")),
              0);
    auto d = Json("d.json");
    ASSERT_FALSE(d.is_discarded());
    EXPECT_EQ(d["frame"], 120);
    EXPECT_EQ(d["timeScale"], 1.0);
    EXPECT_EQ(d["scene"], "Level");
    const auto* title = Object(d, "Canvas/topBar/currentLevelTextOnTop");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["text"], "第1章—第3关");
    EXPECT_EQ((*Object(d, "Canvas/successPanel/Card/currentLevelTextOnSuccessPanel"))["text"], "关卡:1-3");
    int countDown = d["level"]["countDown"].get<int>();
    // The 120 frames make two seconds of game time, so a level that starts at 100 s would show
    // "98s".
    EXPECT_EQ((*Object(d, "Canvas/topBar/countdown/countDownUI"))["text"], std::to_string(countDown - 2) + "s");
    EXPECT_TRUE(Object(d, "Level/catList/Cat#0") != nullptr);
    // Only the presence of these keys is checked here and in the level block below; renaming one
    // in the dump breaks the test whatever its value.
    for (const char* key : {"staminaAmount", "chapterProgression", "currentCheckInTime", "currentBejingTime", "lastCheckInTime"})
        EXPECT_TRUE(d["gameManager"].contains(key)) << key;
    for (const char* key : {"countDown", "countDownTimer", "foundCatAmount", "totalCatAmount", "gameIsEnded", "canCatchCat",
                            "correctClickCombo", "lastClickIsCorrect", "magnifierAmount", "hourglassAmount",
                            "hourglassUsedTime", "Plus60UsedTime", "isUsingMagnifier"})
        EXPECT_TRUE(d["level"].contains(key)) << key;
    EXPECT_TRUE(d["camera"].contains("orthographicSize"));

    bool sawLine = false;
    for (auto& l : JsonLines("log.jsonl")) {
        // Must come before the lookup by key, which throws on a discarded value.
        ASSERT_FALSE(l.is_discarded());
        if (l["text"] == "current level number: 3\ncurrent chapter number: 1") {
            sawLine = true;
            EXPECT_EQ(l["kind"], "log");
            // Frames count from 1, so this is a line logged during the very first frame.
            EXPECT_EQ(l["frame"], 1);
        }
    }
    EXPECT_TRUE(sawLine);

    SDL_Surface* png = IMG_Load(Path("s.png").c_str());
    ASSERT_NE(png, nullptr);
    // No --screen was given, so this is also the size a headless run takes by default.
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 2400);
    SDL_FreeSurface(png);
}

TEST_F(Driver, ScriptTapsObjectsPausesAndDumpsMidRun) {
    // The script's frames go on counting while the game is paused: background stops game time at
    // frame 20, yet the dump at 30, the screenshot at 31 and the resuming tap at 40 still happen.
    // The cat is tapped at 10, before the pause, so the paused dump already counts it.
    Write("script.txt",
          "# find the first cat, then pause and resume\n"
          "10 tap-object Level/catList/Cat#0\n"
          "20 background\n"
          "30 dump " + Path("paused.json") + "\n"
          "31 screenshot " + Path("paused.png") + "\n"
          "40 tap-object ReturnToGame   # resumes\n"
          "50 dump " + Path("resumed.json") + "\n");
    ASSERT_EQ(Run("--start-scene Level --set currentlySelectedLevelNumber=3 --frames 60 --script " + Path("script.txt")), 0);
    auto paused = Json("paused.json");
    EXPECT_EQ(paused["level"]["foundCatAmount"], 1);
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_EQ((*Object(paused, "Canvas/pausePanel"))["active"], true);
    auto resumed = Json("resumed.json");
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_EQ((*Object(resumed, "Canvas/pausePanel"))["active"], false);
    EXPECT_TRUE(fs::exists(Path("paused.png")));
}

TEST_F(Driver, NewPlayerIsGuidedThroughBothTutorialLevels) {
    // The dumps sit between the taps to catch each stage: step 0 at frame 5, step 2 at frame 25
    // after two taps, step 4 at frame 40 after the third. The button to the next level is tapped
    // at 90, well after the key at 45, and by frame 100 the scene has changed.
    Write("script.txt",
          "5 dump " + Path("tap.json") + "\n"
          "10 tap 540 600       # dismisses the tap instruction\n"
          "20 tap 540 600       # ... the pinch instruction\n"
          "25 dump " + Path("drag.json") + "\n"
          "30 tap-object Level/catList/Cat#0   # dismisses the last one and finds the cat\n"
          "40 dump " + Path("playing.json") + "\n"
          "45 key 0\n"
          "90 tap-object goToNextLevelButton\n"
          "100 dump " + Path("second.json") + "\n"
          "110 tap 540 600\n"
          "120 dump " + Path("second-playing.json") + "\n");
    ASSERT_EQ(Run("--start-scene Level1-1 --frames 125 --script " + Path("script.txt")), 0);
    auto tap = Json("tap.json");
    EXPECT_EQ(tap["scene"], "Level1-1");
    EXPECT_EQ(tap["level"]["tutorialStep"], 0);
    EXPECT_EQ((*Object(tap, "Canvas/Tutorial/tutorialText"))["text"], "点击屏幕寻找藏起来的猫猫\n点击空白区域继续");
    EXPECT_EQ((*Object(tap, "Canvas/Tutorial/blackBackground"))["active"], true);
    auto drag = Json("drag.json");
    EXPECT_EQ(drag["level"]["tutorialStep"], 2);
    EXPECT_EQ((*Object(drag, "Canvas/Tutorial/tutorialText"))["text"], "单指滑动屏幕移动视角\n点击空白区域继续");
    // Index 1 is the y coordinate.
    EXPECT_EQ((*Object(drag, "Canvas/Tutorial/tutorialText"))["position"][1], -2.75);
    EXPECT_NE(Object(drag, "Canvas/Tutorial/dragGesture"), nullptr);
    auto playing = Json("playing.json");
    EXPECT_EQ(playing["level"]["foundCatAmount"], 1);
    // One tap lies between step 2 and step 4: the press that dismisses the last instruction also
    // reaches the cat under it, which is why the found count is already 1.
    EXPECT_EQ(playing["level"]["tutorialStep"], 4);
    EXPECT_EQ((*Object(playing, "Canvas/Tutorial/blackBackground"))["active"], false);
    auto second = Json("second.json");
    EXPECT_EQ(second["scene"], "Level1-2");
    EXPECT_EQ(second["level"]["tutorialStep"], 0);
    // Cats cannot be caught while the second level's instruction is showing; the tap at frame 110
    // closes it, and the later dump has the flag back at true.
    EXPECT_EQ(second["level"]["canCatchCat"], false);
    EXPECT_EQ((*Object(second, "Canvas/Tutorial/tutorialText_UI"))["active"], true);
    auto secondPlaying = Json("second-playing.json");
    EXPECT_EQ(secondPlaying["level"]["tutorialStep"], 1);
    EXPECT_EQ(secondPlaying["level"]["canCatchCat"], true);
    EXPECT_EQ((*Object(secondPlaying, "Canvas/Tutorial/tutorialText_UI"))["active"], false);
}

TEST_F(Driver, BadInputIsLoggedTheRunGoesOnAndItsExitSaysSo) {
    // Each line is wrong in its own way: no frame number, an unknown command, words for
    // coordinates, a missing argument, an unknown object and an unknown key. The last one is due
    // at frame 9, so the run of 12 frames gets to all of them.
    Write("script.txt",
          "abc tap 1 2\n"
          "5 fly 1 2\n"
          "6 tap one two\n"
          "7 down 0 5\n"
          "8 tap-object NoSuchThing\n"
          "9 key NoSuchKey\n");
    ASSERT_EQ(Run("--start-scene Nowhere --set noSuchField=3 --set staminaAmount=lots --frames 12 --script " +
                  Path("script.txt") + " --log " + Path("log.jsonl") + " --dump " + Path("d.json")),
              1);
    int errors = 0;
    for (auto& l : JsonLines("log.jsonl"))
        if (l["kind"] == "error") ++errors;
    // Six script lines plus the unknown scene, the unknown field and the value that is no number
    // make nine; further error lines are allowed.
    EXPECT_GE(errors, 9);
    auto d = Json("d.json");
    // The refused "lots" leaves the field at the value it had.
    EXPECT_EQ(d["gameManager"]["staminaAmount"], 5);
}

TEST_F(Driver, CancelWheelAndFrameTimeCommands) {
    // The wheel turns about the middle of the 1080 x 2400 screen. Down, move and cancel must name
    // the same finger, here 4, to form one gesture.
    Write("script.txt",
          "1 dt 0.05\n"
          "5 wheel 540 1200 40   # zooms in about the centre\n"
          "12 down 4 500 500\n"
          "13 move 4 700 900\n"
          "14 cancel 4\n"
          "20 dump " + Path("d.json") + "\n");
    ASSERT_EQ(Run("--start-scene Level --set currentlySelectedLevelNumber=3 --frames 20 --script " + Path("script.txt")), 0);
    auto d = Json("d.json");
    ASSERT_FALSE(d.is_discarded());
    // If the new step only took hold on the second frame, the sum would fall short of 1.0 by far
    // more than the tolerance.
    EXPECT_NEAR(d["time"].get<double>(), 20 * 0.05, 1e-4);  // the first frame already lasts 0.05 s
    // A smaller orthographic size shows less of the world, so zooming in lowers it.
    EXPECT_LT(d["camera"]["orthographicSize"].get<double>(), 7.0);
    EXPECT_NE(d["camera"]["x"].get<double>(), 0.0);  // the cancelled finger dragged first
    EXPECT_EQ(d["level"]["canCatchCat"], true);      // and its end let taps back in
}

TEST_F(Driver, DumpShowsLooksBoundsTimingsAndWhatIsPending) {
    // The hourglass is used at frame 3 and the dump taken at 30, so its effect is caught while
    // still under way.
    Write("script.txt",
          "2 key H\n"
          "3 tap-object hourglassButton\n"
          "30 dump " + Path("d.json") + "\n");
    ASSERT_EQ(Run("--start-scene Level --set currentlySelectedLevelNumber=3 --frames 30 --script " + Path("script.txt")), 0);
    auto d = Json("d.json");
    ASSERT_FALSE(d.is_discarded());
    const auto& level = d["level"];
    EXPECT_EQ(level["controller"], "LevelManager");
    for (const char* key : {"comboTimer", "seconds", "hasEnteredEmergentState", "isPlayingCountdownIncreaseFX",
                            "originalCountdownValue", "lastWrongClickTime", "timeLeft", "magnifierTargetCatPosition"})
        EXPECT_TRUE(level.contains(key)) << key;
    EXPECT_EQ(level["isPlayingCountdownIncreaseFX"], true);
    const auto& picture = level["pictureBounds"];
    // The picture is centred on the origin: a width of 40 puts its left edge, x, at -20.
    EXPECT_NEAR(picture["x"].get<double>(), -picture["width"].get<double>() / 2, 1e-3);
    // As the level file stores it, or twice that where the background has fine tiles.
    const bool tiles = fs::exists(fs::path(HIDDENCATS_CONTENT_DIR) / "Chapters/Chapter1/Level1-3/Background1-3Tiles/Tiles.json");
    EXPECT_EQ(level["pictureFinestPixelsPerUnit"].get<double>(), tiles ? 200 : 100);
    const auto& bounds = d["camera"]["bounds"];
    EXPECT_NEAR(bounds["maxX"].get<double>(), -bounds["minX"].get<double>(), 1e-4);
    // The bounds limit the camera's centre, so the highest one lies below the picture's top edge.
    EXPECT_LT(bounds["maxY"].get<double>(), picture["height"].get<double>() / 2);
    const auto* label = Object(d, "Canvas/topBar/countdown/countDownUI");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["fontSize"].get<double>() > 0, true);
    EXPECT_EQ((*label)["color"].size(), 4u);
    // Drawn at its real size, in the style of the other counts of the top bar.
    EXPECT_NEAR((*label)["scale"][0].get<double>(), 1, 1e-6);
    const auto* found = Object(d, "Canvas/topBar/foundCounter/foundCatText");
    ASSERT_NE(found, nullptr);
    // The hourglass's gain swells it from the counts' size.
    EXPECT_GT((*label)["fontSize"].get<double>(), (*found)["fontSize"].get<double>());
    const auto* cat = Object(d, "Level/catList/Cat#0");
    ASSERT_NE(cat, nullptr);
    EXPECT_GT((*cat)["radius"].get<double>(), 0);
    EXPECT_TRUE((*cat)["rotation"].is_array());
    const auto* look = Object(d, "Level/catList/Cat#0/uncaughtSprite");
    ASSERT_NE(look, nullptr);
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ((*look)["picture"].get<std::string>().rfind("Chapters/Chapter1/Level1-3/", 0), 0u) << (*look)["picture"];
    EXPECT_EQ((*Object(d, "Canvas/topBar"))["picture"], "UI/TopBar");
    // The routine lasts 3 s and started about 27 frames before the dump, 0.45 s at 60 frames a
    // second, so some 2.55 s should be left. The owner is checked to be a string first, because
    // get would throw on another type.
    bool increase = false;
    for (auto& p : d["pending"])
        if (p["owner"].is_string() && p["owner"].get<std::string>().find("LevelManager") != std::string::npos &&
            p["name"] == "routine")
            increase = p["secondsLeft"].get<double>() > 2 && p["secondsLeft"].get<double>() < 3;
    EXPECT_TRUE(increase) << d["pending"].dump();
}

TEST_F(Driver, HostileScriptLinesAreRefusedAndTheRunEndsWithAFailure) {
    // The numbers sit at the edges of what the driver can hold: 99999999999 and 2147483648 do not
    // fit a 32-bit int, the second by just one, and 1e40 is beyond the largest float, about
    // 3.4e38. A zero frame time, a word and a negative finger with nan complete the list.
    Write("script.txt",
          "2 down 99999999999 10 10\n"
          "3 cancel 2147483648\n"
          "4 dt 0\n"
          "5 dt 1e40\n"
          "6 wheel 1 2 lots\n"
          "7 move -1 nan 3\n");
    fs::create_directories(Path("folder"));
    ASSERT_EQ(Run("--start-scene Level --set currentlySelectedLevelNumber=3 --frames 10 --script " + Path("script.txt") +
                  " --log " + Path("log.jsonl") + " --dump " + Path("d.json")),
              1);
    EXPECT_EQ(Json("d.json")["frame"], 10);
    int refused = 0;
    for (auto& l : JsonLines("log.jsonl"))
        if (l["kind"] == "error" && l["text"].get<std::string>().find("skipped") != std::string::npos) ++refused;
    // Exactly one refusal for each of the six lines, while the run still reaches frame 10.
    EXPECT_EQ(refused, 6);

    // A folder reads as no script at all, not as an empty one.
    Run("--frames 2 --script " + Path("folder") + " --log " + Path("log2.jsonl"));
    bool said = false;
    for (auto& l : JsonLines("log2.jsonl"))
        said = said || (l["kind"] == "error" && l["text"].get<std::string>().find("cannot read the script") != std::string::npos);
    EXPECT_TRUE(said);
}

TEST_F(Driver, ExitStatusSaysWhatCouldNotBeDone) {
    struct Case {
        const char* name;
        std::string script;  // "" for none
        std::string args;
        int code;
        std::string reason;  // on stderr
    };
    // The folder is never created, so opening a file in it fails whatever rights the test runs
    // with.
    const std::string nowhere = Path("no-such-folder") + "/out";
    const Case cases[] = {
        {"everything done", "2 tap-object OpenPausePanel\n4 dump " + Path("mid.json") + "\n", "--dump " + Path("d.json"), 0, ""},
        {"unknown scene", "", "--start-scene Nope", 1, "no scene \"Nope\""},
        {"dump not writable", "", "--dump " + nowhere + ".json", 1, "cannot write the dump"},
        {"dump from the script not writable", "3 dump " + nowhere + ".json\n", "", 1, "cannot write the dump"},
        {"screenshot not writable", "", "--screenshot " + nowhere + ".png", 1, "cannot write the screenshot"},
        {"log not writable", "", "--log " + nowhere + ".jsonl", 1, "cannot write the log"},
        {"log on a full disk", "", "--log /dev/full", 1, "cannot write the log"},
        {"no object of that name", "2 tap-object NoSuchThing\n", "", 1, "script line 1: no active object \"NoSuchThing\""},
        {"only an inactive one", "2 tap-object ReturnToGame\n", "", 1, "no active object \"ReturnToGame\""},
        {"malformed line", "# fine\n2 tap 1\n", "", 1, "script line 2: tap takes 2 argument(s)"},
        {"unreadable script", "", "--script " + nowhere, 1, "cannot read the script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string args = "--start-scene Level --set currentlySelectedLevelNumber=3 --frames 5 " + c.args;
        // script.txt from an earlier row stays in the folder; a row without a script does not pass
        // --script and so does not read it.
        if (!c.script.empty()) {
            Write("script.txt", c.script);
            args += " --script " + Path("script.txt");
        }
        EXPECT_EQ(Run(args), c.code);
        std::string err = Text("stderr.txt");
        if (c.reason.empty())
            EXPECT_EQ(err.find("hiddencats:"), std::string::npos) << err;
        else
            EXPECT_NE(err.find("hiddencats: "), std::string::npos) << err;
        // Holds at once for a row with no reason, since an empty string is found at position 0.
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

// Runs the game inside the test process, so that engine state can be examined after the run ends,
// which a child process would not allow.
class DriverRun : public ScratchDirTest {
protected:
    DriverRun() : ScratchDirTest("driver-run") {}
};

TEST_F(DriverRun, RoutinesStillWaitingAtTheEndAreGivenBack) {
    eng::Log::SetConsoleEnabled(false);
    std::ofstream(dir / "script.txt") << "2 key H\n3 tap-object hourglassButton\n";
    DriverOptions o;
    o.headless = true;
    // Ten frames are far less than the 3 s the routine waits, so it cannot finish by itself before
    // RunGame returns.
    o.frames = 10;
    o.startScene = "Level";
    o.sets = {{"currentlySelectedLevelNumber", "3"}};
    o.contentDir = HIDDENCATS_CONTENT_DIR;
    o.dataDir = (dir / "data").string();
    o.scriptFile = (dir / "script.txt").string();
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_EQ(eng::Scheduler::RunningRoutineCount(), 0);  // the 3 s time-gain routine was still waiting
    // The run took place in this process, so the engine and the scene builders are reset for the
    // tests that follow.
    eng::ResetEngine();
    eng::SceneManager::ResetBuilders();
}

TEST(DriverOptions, MalformedCommandLinesAreRefused) {
    // Null pads the rows to equal length and is left out of argv, so the last row is --dump with
    // its value missing.
    const char* bad[][3] = {{"--frames", "x", nullptr}, {"--screen", "1080", nullptr}, {"--dt", "-1", nullptr},
                            {"--set", "novalue", nullptr}, {"--store", "bogus", nullptr}, {"--bogus", nullptr, nullptr}, {"--dump", nullptr, nullptr}};
    for (auto& args : bad) {
        // The first entry takes the place of the program name, as in main. The casts are needed
        // because argv holds non-const pointers.
        std::vector<char*> argv{const_cast<char*>("hiddencats")};
        for (const char* a : args)
            if (a) argv.push_back(const_cast<char*>(a));
        DriverOptions o;
        std::string error;
        EXPECT_FALSE(ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(DriverScript, ParsesEventsAndSkipsBadLines) {
    eng::Log::SetConsoleEnabled(false);
    std::vector<std::string> problems;
    // Eight lines give five events: one is a comment and two are refused. A # after a space starts
    // a comment, but the one inside Cat#3 belongs to the name, and "Main Camera" stays one
    // argument despite its space.
    auto events = ParseScript(
        "1 tap 10 20\n"
        "  # a comment line\n"
        "2 down 3 1.5 2.5  # trailing comment\n"
        "3 tap-object Level/catList/Cat#3\n"
        "4 tap-object Main Camera\n"
        "0 tap 1 1\n"
        "5 up 1\n"
        "6 draw\n",
        &problems);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(problems, (std::vector<std::string>{"script line 6: \"0\" is not a frame number (frames count from 1)",
                                                  "script line 7: up takes 3 argument(s)"}));
    EXPECT_EQ(events[0].command, "tap");
    EXPECT_EQ(events[1].args, (std::vector<std::string>{"3", "1.5", "2.5"}));
    EXPECT_EQ(events[2].args[0], "Level/catList/Cat#3");
    EXPECT_EQ(events[3].args[0], "Main Camera");
    EXPECT_EQ(events[4].command, "draw");
}

TEST_F(Driver, MenuSettingsAndTheClaimedGiftSurviveARestart) {
    // Turns music and sound effects off and claims the gift; vibration is left alone, so its true
    // in the second dump shows that only the tapped switches changed.
    Write("first.txt",
          "3 tap-object OpenSettings\n"
          "6 tap-object musicToggle\n"
          "9 tap-object soundFXToggle\n"
          "12 tap-object CloseMainMenuPopupPanels\n"
          "15 tap-object dailyGiftButton\n");
    ASSERT_EQ(Run("--start-scene MainMenu --set hasEnteredMainMenuBefore=true --frames 20 --script " + Path("first.txt")), 0);
    // This run gets no script and no --set, so the checked settings, the gift and the finished
    // tutorial can come only from what the first run saved in the shared data folder.
    ASSERT_EQ(Run("--start-scene MainMenu --frames 5 --dump " + Path("second.json")), 0);
    nlohmann::json dump = Json("second.json");
    EXPECT_EQ(dump["scene"], "MainMenu");
    EXPECT_EQ(dump["mainMenu"]["isInTutorialMode"], false);
    EXPECT_GT(dump["mainMenu"]["toolsPackagePopupButtonShowTimer"], 29.0);
    EXPECT_EQ(dump["settings"]["Music"], false);
    EXPECT_EQ(dump["settings"]["SoundFX"], false);
    EXPECT_EQ(dump["settings"]["Vibration"], true);
    EXPECT_EQ(dump["sounds"]["levels"]["Music"], -80.0);  // silent from the start of the second run
    EXPECT_EQ(dump["sounds"]["levels"]["SFX"], -80.0);
    EXPECT_EQ(dump["sounds"]["bgm"][0]["index"], 0);  // the menu's music plays, silenced
    const nlohmann::json* music = Object(dump, "Canvas/settings/Card/musicRow/switch/musicToggle");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ((*music)["value"], false);
    EXPECT_EQ(dump["gameManager"]["magnifierAmount"], 3);  // a new game's 2 and the gift's 1
    const nlohmann::json* gift = Object(dump, "Canvas/mainMenu/column/body/roundButtons/dailyGift/dailyGiftButton");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ((*gift)["interactable"], false);  // claimed today, also after the restart
    const nlohmann::json* magnifiers = Object(dump, "Canvas/mainMenu/column/topRow/tools/magnifier/OpenToolsDetailPanel/magnifierAmountOnMainMenu");
    ASSERT_NE(magnifiers, nullptr);
    EXPECT_EQ((*magnifiers)["text"], "3");
}
