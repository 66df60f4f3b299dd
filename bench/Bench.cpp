// Hidden Cats benchmark: six figures, each beside a reference measured in the same run, so a
// busy shared machine moves both sides alike. Prints one table; never fails.
//
//   1 cold start      process start to the first drawn level frame (child processes)
//   2 scene switch    LoadScene("Level") to the level's first drawn frame, 下一关 from the
//                     success panel of the level before, and 重试 (in-process)
//   3 busiest frame   600 frames of pan and pinch, then the level left idle; software and GL (in-process)
//   4 frame logic     the frame steps without drawing, 5 / 30 / 300 / 3000 cats (in-process)
//   5 peak memory     one level, and a three-level session, of the game binary (child processes)
//   6 save and load
//
// usage: hiddencats_bench --game FILE --minimal FILE --content DIR [--reps N] [--frames N] [--only NAME]...
//   NAME: coldstart switch frames gl logic memory (for profiling one figure)
#include <cstdlib>
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Physics2D.h"
#include "Engine/Renderer.h"
#include "Engine/Resources.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Texture.h"
#include "Engine/Time.h"
#include "Scenes/Scenes.h"
#include "Scripts/GameInfo/LevelInfo.h"
#include "Scripts/GameManager.h"
#include "Scripts/InGame/Cat.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/Random.h"
#include "Scripts/SaveAndLoad/FileDataHandler.h"
#include "Scripts/SaveAndLoad/SafeFile.h"
#include "bench/BenchUtil.h"

namespace fs = std::filesystem;
using namespace bench;

namespace {

// Size of the target and of the pointer coordinates. The child processes get it as the literal
// 1080x2400 in their argument lists, so both must change together.
constexpr int kW = 1080, kH = 2400;

struct Options {
    std::string game, minimal, minimalLibraries, content, work;
    int reps = 7;
    int frames = 600;  // scripted frames of the busiest-frame figure
    std::set<std::string> only;
    // An empty set means that no --only was given, so every figure is wanted.
    bool Wants(const std::string& name) const { return only.empty() || only.count(name); }
} opt;

// The figures append here while running and main prints both lists at the end, so the table on
// standard output is not mixed with progress lines, which go to standard error.
std::vector<Row> rows;
std::vector<std::string> notes;

void Note(const std::string& s) {
    notes.push_back(s);
    std::fprintf(stderr, "  %s\n", s.c_str());
}
void Progress(const std::string& s) { std::fprintf(stderr, "[bench] %s\n", s.c_str()); }

// A reference of zero or less has no ratio and prints as "-", which avoids a division by zero.
std::string Ratio(double game, double ref) { return ref > 0 ? Fmt("%.2fx", game / ref) : "-"; }
std::string Verdict(bool ok) { return ok ? "meets" : "MISSES"; }

// ---- content ----

struct LevelRef {
    // Chapter 0 serves as "no level": AllLevels starts at chapter 1, and main and PeakMemory test
    // for 0.
    int chapter = 0, level = 0, cats = 0;
    std::string Name() const { return std::to_string(chapter) + "-" + std::to_string(level); }
};

std::vector<LevelRef> AllLevels() {
    std::vector<LevelRef> out;
    // The playable levels: chapter pages hold 1..N (a level 0 in the content is not one of them).
    for (int c = 1; c <= GameManager::TOTAL_CHAPTERS_AMOUNT; ++c)
        for (int l = 1; l <= GameManager::TOTAL_LEVELS_AMOUNT_IN_ONE_CHAPTER; ++l) {
            auto doc = eng::Resources::LoadJson(LevelInfo::ResourcePath(c, l));
            if (!doc || !doc->is_object()) continue;
            LevelRef r{c, l, 0};
            if (doc->contains("requiredCatInfos") && (*doc)["requiredCatInfos"].is_array())
                r.cats = static_cast<int>((*doc)["requiredCatInfos"].size());
            out.push_back(r);
        }
    return out;
}

// Accepts a picture written as a plain string or as an object with a "texture" string. Other
// shapes and paths that do not resolve give an empty string, which callers have to expect.
std::string ResolvePicture(const nlohmann::json& ref) {
    std::string path;
    if (ref.is_string()) path = ref.get<std::string>();
    else if (ref.is_object() && ref.contains("texture") && ref["texture"].is_string()) path = ref["texture"].get<std::string>();
    if (path.empty()) return {};
    auto full = eng::Resources::Resolve(path, {"", ".png", ".jpg", ".jpeg", ".webp"});
    return full ? *full : std::string();
}

struct LevelFiles {
    std::string background, success;
    std::vector<std::string> cats;  // uncaught and found pictures, as listed
};

// A picture used by two cats is listed twice, so DecodeAll also decodes and counts it twice.
LevelFiles FilesOf(const LevelRef& r) {
    LevelFiles f;
    auto doc = eng::Resources::LoadJson(LevelInfo::ResourcePath(r.chapter, r.level));
    if (!doc) return f;
    if (doc->contains("levelBackgroundImage")) f.background = ResolvePicture((*doc)["levelBackgroundImage"]);
    if (doc->contains("levelSuccessImage")) f.success = ResolvePicture((*doc)["levelSuccessImage"]);
    if (doc->contains("requiredCatInfos"))
        for (auto& cat : (*doc)["requiredCatInfos"])
            for (const char* key : {"uncaughtSprite", "caughtSprite"})
                if (cat.contains(key))
                    if (auto p = ResolvePicture(cat[key]); !p.empty()) f.cats.push_back(p);
    return f;
}

// Decodes files; returns seconds and adds the decoded bytes.
double DecodeAll(const std::vector<std::string>& files, double* bytes = nullptr) {
    double t0 = Now();
    for (auto& file : files) {
        SDL_Surface* s = IMG_Load(file.c_str());
        // A file that cannot be decoded adds no bytes and does not stop the run.
        if (!s) continue;
        // The pitch is the real length of a row in bytes, padding included. A 2048x2560 picture
        // with four bytes a pixel adds 8192 * 2560 bytes, which is 20 MiB.
        if (bytes) *bytes += static_cast<double>(s->pitch) * s->h;
        SDL_FreeSurface(s);
    }
    return Now() - t0;
}

// ---- the game in this process ----

class InProcessGame {
public:
    explicit InProcessGame(bool window) {
        eng::ResetEngine();
        eng::Log::SetConsoleEnabled(false);
        eng::Resources::SetContentRoot(opt.content);
        Random::Seed(7);
        eng::AppConfig c;
        c.headless = !window;
        c.width = c.windowWidth = kW;
        c.height = c.windowHeight = kH;
        c.preferAccelerated = true;
        app = std::make_unique<eng::App>(c);
        ok = app->Init();
        if (!ok) return;
        scenes::RegisterAll();
        if (!eng::SceneManager::LoadSceneImmediately(scenes::kStartup)) std::abort();
        eng::World::RunStarts();
    }
    ~InProcessGame() {
        eng::ResetEngine();
        app.reset();
    }
    static void Select(const LevelRef& r) {
        if (GameManager* gm = GameManager::instance()) {
            gm->currentlySelectedChapterNumber = r.chapter;
            gm->currentlySelectedLevelNumber = r.level;
        }
    }
    void LoadLevelNow(const LevelRef& r) {
        Select(r);
        if (!eng::SceneManager::LoadSceneImmediately("Level")) std::abort();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Step();
    }
    static bool LevelIsUp(const LevelRef& r) {
        LevelManager* lm = LevelManager::instance();
        return lm && lm->levelInfo() && lm->currentChapterNumber() == r.chapter && lm->currentLevelNumber() == r.level;
    }

    std::unique_ptr<eng::App> app;
    bool ok = false;
};

// ---- scripted pointer input ----

struct PointerEvent {
    // The id tells the fingers apart, and p is a point in screen pixels. In a Script the outer
    // index is the frame and the inner list holds that frame's events.
    enum Kind { Down, Move, Up } kind;
    int id;
    eng::Vec2 p;
};
using Script = std::vector<std::vector<PointerEvent>>;

// Feeds one frame's events in order; call it before the Step that should see them.
void Apply(const std::vector<PointerEvent>& events) {
    for (auto& e : events) {
        if (e.kind == PointerEvent::Down) eng::Input::PointerDown(e.id, e.p);
        if (e.kind == PointerEvent::Move) eng::Input::PointerMove(e.id, e.p);
        if (e.kind == PointerEvent::Up) eng::Input::PointerUp(e.id, e.p);
    }
}

// 150-frame cycles: a one-finger pan along a loop, then a two-finger pinch that zooms all the
// way out and back in, with pauses between.
Script PanAndPinch(int frames) {
    // Frames that get no events stay as empty lists; these are the pauses, frames 60 to 74 and 140
    // to 149 of a cycle.
    Script s(frames);
    const float cx = kW * 0.5f, cy = kH * 0.5f, pi = 3.14159265f;
    for (int f = 0; f < frames; ++f) {
        int k = f % 150, cycle = f / 150;
        // Odd cycles mirror the sideways movement, so the view is not pulled the same way each
        // time.
        float dir = cycle % 2 ? -1.0f : 1.0f;
        if (k <= 59) {
            // Runs from 0 at frame 0 to 1 at frame 59. Both sines in the next line are 0 at either
            // end, so the finger lifts where it went down.
            float t = k / 59.0f;
            eng::Vec2 p{cx + dir * 350 * std::sin(2 * pi * t), cy + 450 * std::sin(pi * t)};
            s[f].push_back({k == 0 ? PointerEvent::Down : k == 59 ? PointerEvent::Up : PointerEvent::Move, 0, p});
        } else if (k >= 75 && k <= 139) {
            float d;
            // The gap shrinks from 1000 pixels at frame 75 to 1000 - 30 * 25 = 250 at frame 105.
            if (k <= 105) d = 1000 - (k - 75) * 25.0f;  // fingers together: zoom out
            else d = 250 + (k - 105) * (550.0f / 33.0f);  // apart: zoom in
            float x = cx + dir * 120 * std::sin(pi * (k - 75) / 64.0f);
            auto kind = k == 75 ? PointerEvent::Down : k == 139 ? PointerEvent::Up : PointerEvent::Move;
            // The fingers sit above and below the centre at equal distance, so their midpoint
            // moves only sideways, by the slow sway in x.
            s[f].push_back({kind, 0, {x, cy - d * 0.5f}});
            s[f].push_back({kind, 1, {x, cy + d * 0.5f}});
        }
    }
    return s;
}

// ---- figure 1: cold start ----

void ColdStart(const std::string& picture2048) {
    Progress("cold start: game binary and the minimal SDL program, headless and in a window");
    const std::string script = opt.work + "/first-frame.txt";
    {
        // Frame 1 is the start-up scene; its end loads the level, whose first frame is frame 2.
        // A headless run draws only the frames its script asks for: this one draws frame 2 and
        // writes nothing (no PNG encoding is timed).
        std::ofstream(script) << "2 draw\n";
    }
    std::vector<std::string> gameHeadless = {opt.game, "--headless", "--frames", "2", "--screen", "1080x2400",
                                             "--content", opt.content, "--script", script};
    std::vector<std::string> gameWindow = {opt.game, "--frames", "2", "--screen", "1080x2400", "--content", opt.content};
    std::vector<std::string> refHeadless = {opt.minimal, "--headless", "--picture", picture2048, "--screen", "1080x2400"};
    std::vector<std::string> refWindow = {opt.minimal, "--window", "--picture", picture2048, "--screen", "1080x2400"};
    const bool display = getenv("DISPLAY") != nullptr;
    std::vector<std::pair<std::string, std::string>> env = {{"SDL_AUDIODRIVER", "dummy"}};

    // A run that exits with an error is left out of its figure and makes the row say so.
    Samples gh, rh, gw, rw;
    int failed = 0;
    std::string lastError;
    const std::string log = opt.work + "/cold-start.log";
    auto run = [&](const std::vector<std::string>& a, Samples& s) {
        ChildResult r = RunChild(a, env, log);
        if (r.ok) return s.Add(r.seconds);
        ++failed;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lastError = line;
    };
    // One untimed round fills the page cache.
    Samples warm;
    run(gameHeadless, warm), run(refHeadless, warm);
    if (display) run(gameWindow, warm), run(refWindow, warm);
    const int reps = opt.reps + 2;
    for (int i = 0; i < reps; ++i) {
        run(gameHeadless, gh);
        run(refHeadless, rh);
        if (display) {
            run(gameWindow, gw);
            run(refWindow, rw);
        }
    }
    if (failed)
        Note("cold start: " + std::to_string(failed) + " run(s) exited with an error and are left out; its last line: " +
             lastError);
    auto row = [&](const std::string& name, const Samples& game, const Samples& ref) {
        if (static_cast<int>(game.v.size()) < reps || static_cast<int>(ref.v.size()) < reps) {
            rows.push_back({name, "n/a (a run failed)", "-", "-", "<= 1.5x", "-"});
            return;
        }
        rows.push_back({name, Ms(game.Median()), Ms(ref.Median()) + " (min. SDL + 2048^2 JPEG)",
                        Ratio(game.Median(), ref.Median()), "<= 1.5x", Verdict(game.Median() <= 1.5 * ref.Median())});
    };
    row("1 cold start, headless software", gh, rh);
    if (display) row("1 cold start, window (Xvfb, GL)", gw, rw);
    else rows.push_back({"1 cold start, window", "n/a (no DISPLAY)", "-", "-", "<= 1.5x", "-"});
}

// ---- figure 2: scene switch ----

void SceneSwitch(const LevelRef& heavy, const LevelRef& light) {
    Progress("scene switch: LoadScene(\"Level\") to the first drawn frame of level " + heavy.Name());
    InProcessGame g(false);
    if (!g.ok) {
        rows.push_back({"2 scene switch", "n/a (no renderer)", "-", "-", "<= 1.3x", "-"});
        return;
    }
    g.app->wantsDraw = [](long) { return true; };  // every frame is drawn, as on a device
    g.LoadLevelNow(light);
    g.Frames(5);

    Samples total, worstFrame, frameCount;
    for (int rep = 0; rep < opt.reps; ++rep) {
        InProcessGame::Select(heavy);
        double t0 = Now();
        eng::SceneManager::LoadScene("Level");
        double worst = 0;
        int n = 0;
        for (; n < 10; ++n) {
            double f0 = Now();
            g.app->Step();
            double dt = Now() - f0;
            worst = std::max(worst, dt);
            if (InProcessGame::LevelIsUp(heavy)) break;
        }
        total.Add(Now() - t0);
        worstFrame.Add(worst);
        frameCount.Add(n + 1);
        // Back to the light level; the heavy level's pictures are released with it.
        InProcessGame::Select(light);
        eng::SceneManager::LoadScene("Level");
        g.Frames(3);
    }
    // Where the switch frame goes: the scene change itself (unload, decode, build), then the
    // frame that starts the level and draws it (uploads included).
    Samples change, firstFrame;
    for (int rep = 0; rep < opt.reps; ++rep) {
        InProcessGame::Select(heavy);
        double t0 = Now();
        if (!eng::SceneManager::LoadSceneImmediately("Level")) return;
        double t1 = Now();
        g.app->Step();
        change.Add(t1 - t0), firstFrame.Add(Now() - t1);
        InProcessGame::Select(light);
        eng::SceneManager::LoadScene("Level");
        g.Frames(3);
    }

    // The reference: decoding the level's background and cat pictures, nothing else.
    LevelFiles files = FilesOf(heavy);
    std::vector<std::string> pictures = files.cats;
    pictures.insert(pictures.begin(), files.background);
    Samples decode, decodeSuccess, levelInfoLoad;
    for (int rep = 0; rep < opt.reps; ++rep) {
        decode.Add(DecodeAll(pictures));
        if (!files.success.empty()) decodeSuccess.Add(DecodeAll({files.success}));
        double t0 = Now();
        auto info = LevelInfo::Load(LevelInfo::ResourcePath(heavy.chapter, heavy.level));
        levelInfoLoad.Add(Now() - t0);
        info.reset();
        eng::Resources::ReleaseUnused();
    }
    double g50 = total.Median(), r50 = decode.Median();
    bool ok = g50 <= 1.3 * r50 && worstFrame.Max() <= 0.100;
    rows.push_back({"2 scene switch to " + heavy.Name() + " (" + std::to_string(heavy.cats) + " cats)",
                    Ms(g50) + ", worst frame " + Ms(worstFrame.Max()),
                    Ms(r50) + " (IMG_Load bg + " + std::to_string(files.cats.size()) + " cat PNGs)", Ratio(g50, r50),
                    "<= 1.3x, frames <= 100 ms", Verdict(ok)});
    Note("scene switch: " + Fmt("%.0f", frameCount.Median()) + " frame(s); the scene change (unload, decode, build) " +
         Ms(change.Median()) + ", then the level's start and first draw (uploads included) " + Ms(firstFrame.Median()) +
         "; LevelInfo::Load alone " +
         Ms(levelInfoLoad.Median()) + "; success picture decode " + Ms(decodeSuccess.Median()));
}

// ---- figure 2b: the 下一关 switch ----

// The switch a player makes most: the level before `target` is won, its success panel stays up
// for a moment (the next level's pictures are fetched meanwhile), then 下一关. Timed from the tap
// to the next level's first drawn frame, beside the pure decode of its pictures.
void NextLevelSwitch(const LevelRef& target) {
    LevelRef before{target.chapter, target.level - 1, 0};
    if (before.level < 3) return;  // levels 1 and 2 of chapter 1 are tutorials; keep to the plain scene
    Progress("next-level switch: win " + before.Name() + ", wait on its success panel, 下一关 to " + target.Name());
    InProcessGame g(false);
    if (!g.ok) return;
    g.app->wantsDraw = [](long) { return true; };
    Samples total, worstFrame, panelWorst, decode;
    int missed = 0;
    for (int rep = 0; rep < opt.reps; ++rep) {
        g.LoadLevelNow(before);
        g.Frames(5);
        LevelManager* lm = LevelManager::instance();
        if (!lm) return;
        lm->setFoundCatAmount(lm->totalCatAmount());  // every cat found: the level is won
        double worstOnPanel = 0;
        double shownAt = 0;
        for (int f = 0; f < 600; ++f) {
            double f0 = Now();
            g.app->Step();
            double dt = Now() - f0;
            bool shown = lm->successPanel && lm->successPanel->activeInHierarchy();
            if (shown && shownAt == 0) shownAt = Now();
            if (shownAt > 0) worstOnPanel = std::max(worstOnPanel, dt);
            if (shownAt > 0 && Now() - shownAt > 0.6) break;  // a player reads the panel this long at least
        }
        panelWorst.Add(worstOnPanel);
        if (GameManager* gm = GameManager::instance()) gm->IncreaseStaminaAmountBy(1);
        double t0 = Now(), worst = 0;
        lm->GoToNextLevel();
        bool up = false;
        for (int n = 0; n < 10 && !up; ++n) {
            double f0 = Now();
            g.app->Step();
            worst = std::max(worst, Now() - f0);
            up = InProcessGame::LevelIsUp(target);
        }
        if (!up) ++missed;
        total.Add(Now() - t0);
        worstFrame.Add(worst);
    }
    LevelFiles files = FilesOf(target);
    std::vector<std::string> pictures = files.cats;
    pictures.insert(pictures.begin(), files.background);
    for (int rep = 0; rep < opt.reps; ++rep) decode.Add(DecodeAll(pictures));
    if (missed) Note("next-level switch: " + std::to_string(missed) + " of the runs did not reach " + target.Name());
    double g50 = total.Median(), r50 = decode.Median();
    bool ok = !missed && g50 <= 1.3 * r50 && worstFrame.Max() <= 0.100;
    rows.push_back({"2 next-level switch " + before.Name() + " -> " + target.Name(), Ms(g50) + ", worst frame " + Ms(worstFrame.Max()),
                    Ms(r50) + " (IMG_Load bg + " + std::to_string(files.cats.size()) + " cat PNGs)", Ratio(g50, r50),
                    "<= 1.3x, frames <= 100 ms", Verdict(ok)});
    Note("next-level switch: worst frame while the success panel is up (the next level decoding beside it) " +
         Ms(panelWorst.Max()));
}

// 重试 (from the pause or failure panel): the same level again, its pictures kept through the switch.
void RetrySwitch(const LevelRef& level) {
    Progress("retry switch: level " + level.Name() + " played again");
    InProcessGame g(false);
    if (!g.ok) return;
    g.app->wantsDraw = [](long) { return true; };
    g.LoadLevelNow(level);
    g.Frames(5);
    Samples total, worstFrame, decode;
    for (int rep = 0; rep < opt.reps; ++rep) {
        LevelManager* lm = LevelManager::instance();
        if (!lm) return;
        if (GameManager* gm = GameManager::instance()) gm->IncreaseStaminaAmountBy(1);
        double t0 = Now(), worst = 0;
        lm->RetryLevel();
        for (int n = 0; n < 10 && LevelManager::instance() == lm; ++n) {
            double f0 = Now();
            g.app->Step();
            worst = std::max(worst, Now() - f0);
        }
        total.Add(Now() - t0);
        worstFrame.Add(worst);
        g.Frames(3);
    }
    LevelFiles files = FilesOf(level);
    std::vector<std::string> pictures = files.cats;
    pictures.insert(pictures.begin(), files.background);
    for (int rep = 0; rep < opt.reps; ++rep) decode.Add(DecodeAll(pictures));
    double g50 = total.Median(), r50 = decode.Median();
    rows.push_back({"2 retry switch " + level.Name(), Ms(g50) + ", worst frame " + Ms(worstFrame.Max()),
                    Ms(r50) + " (IMG_Load bg + " + std::to_string(files.cats.size()) + " cat PNGs)", Ratio(g50, r50),
                    "<= 1.3x, frames <= 100 ms", Verdict(g50 <= 1.3 * r50 && worstFrame.Max() <= 0.100)});
}

// ---- figure 3: busiest frame ----

Samples ColdMemcpy() {
    // 1080 * 2400 * 4 is 10,368,000 bytes, so the 24 buffers take about 249 MB.
    const size_t frame = static_cast<size_t>(kW) * kH * 4;
    const int buffers = 12;  // 12 sources + 12 targets, about 250 MB: far beyond any cache
    std::vector<std::unique_ptr<unsigned char[]>> src, dst;
    for (int i = 0; i < buffers; ++i) {
        src.emplace_back(new unsigned char[frame]);
        dst.emplace_back(new unsigned char[frame]);
        // Writing every page now means that the timed copies do not pay for the first touch of
        // fresh memory.
        std::memset(src.back().get(), i, frame);
        std::memset(dst.back().get(), 0, frame);
    }
    Samples s;
    for (int i = 0; i < 240; ++i) {
        double t0 = Now();
        // A buffer comes round again only after the other eleven pairs, so its data has left the
        // caches by then. The 240 copies make 20 rounds.
        std::memcpy(dst[(i + 5) % buffers].get(), src[i % buffers].get(), frame);
        s.Add(Now() - t0);
    }
    return s;
}

// The scripted frames' times, by what the fingers were doing.
struct FrameTimes {
    Samples pan, pinch, still;
    Samples idle;     // the level left alone once the gestures have settled
    long idleDrawn = 0;  // of those, the frames that drew a new picture
};

FrameTimes ScriptedFrames(InProcessGame& g, const LevelRef& level, int frames, std::function<void()> afterEach = nullptr) {
    g.app->wantsDraw = [](long) { return true; };
    g.LoadLevelNow(level);
    g.Frames(10);  // start, first upload of every picture and string
    Script script = PanAndPinch(frames);
    FrameTimes s;
    for (int f = 0; f < frames; ++f) {
        Apply(script[f]);
        double t0 = Now();
        g.app->Step();
        if (afterEach) afterEach();
        const double dt = Now() - t0;
        const size_t fingers = script[f].size();
        (fingers == 1 ? s.pan : fingers == 2 ? s.pinch : s.still).Add(dt);
    }
    // Then nobody touches it: two seconds to settle, four seconds timed (the countdown ticks).
    g.Frames(120);
    const long drawnBefore = g.app->framesDrawn();
    for (int f = 0; f < 240; ++f) {
        double t0 = Now();
        g.app->Step();
        if (afterEach) afterEach();
        s.idle.Add(Now() - t0);
    }
    s.idleDrawn = g.app->framesDrawn() - drawnBefore;
    return s;
}

// One copy of the level background onto a 1080x2400 software target, at three zooms: drawn as
// the renderer does (the whole picture, mostly off screen) and cropped to the visible part.
void BackgroundCopyProbe(const LevelRef& heavy) {
    // The game's own frame and texture format, so the copy takes the path the game's does.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, eng::Texture::PixelFormat());
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Surface* bg = eng::Texture::Decode(FilesOf(heavy).background).surface;
    // Software drawing decodes opaque pictures packed for its own layer; this copy is SDL's.
    if (bg && bg->format->format != eng::Texture::PixelFormat()) {
        SDL_Surface* frameFormat = SDL_ConvertSurfaceFormat(bg, eng::Texture::PixelFormat(), 0);
        SDL_FreeSurface(bg);
        bg = frameFormat;
    }
    SDL_Texture* t = r && bg ? SDL_CreateTextureFromSurface(r, bg) : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        std::string line = "software background copy (" + std::to_string(bg->w) + "x" + std::to_string(bg->h) +
                           "), whole picture vs cropped to the screen:";
        for (float size : {3.0f, 7.0f, 10.0f}) {
            float ppu = kH / (2 * size), scale = ppu / 100;  // the level pictures are 100 pixels a unit
            SDL_FRect dst{kW * 0.5f - bg->w * scale * 0.5f, kH * 0.5f - bg->h * scale * 0.5f, bg->w * scale, bg->h * scale};
            SDL_FRect vis{std::max(0.0f, dst.x), std::max(0.0f, dst.y), 0, 0};
            vis.w = std::min<float>(kW, dst.x + dst.w) - vis.x;
            vis.h = std::min<float>(kH, dst.y + dst.h) - vis.y;
            SDL_Rect src{static_cast<int>((vis.x - dst.x) / scale), static_cast<int>((vis.y - dst.y) / scale),
                         static_cast<int>(vis.w / scale), static_cast<int>(vis.h / scale)};
            Samples whole, cropped;
            for (int i = 0; i < 5; ++i) {
                double t0 = Now();
                SDL_RenderCopyF(r, t, nullptr, &dst);
                SDL_RenderFlush(r);
                whole.Add(Now() - t0);
                t0 = Now();
                SDL_RenderCopyF(r, t, &src, &vis);
                SDL_RenderFlush(r);
                cropped.Add(Now() - t0);
            }
            line += Fmt(" size %.0f", size) + " (" + std::to_string(static_cast<int>(dst.w)) + "x" +
                    std::to_string(static_cast<int>(dst.h)) + " px) " + Ms(whole.Median()) + " vs " + Ms(cropped.Median()) + ";";
        }
        Note(line);
    }
    if (t) SDL_DestroyTexture(t);
    if (bg) SDL_FreeSurface(bg);
    if (r) SDL_DestroyRenderer(r);
    if (target) SDL_FreeSurface(target);
}

void BusiestFrame(const LevelRef& heavy, bool wantSoftware, bool wantGl) {
    Progress("busiest frame: reference memcpy of one 1080x2400x4 frame from cold memory");
    Samples copy = ColdMemcpy();
    double ref = copy.Median();
    Note("memcpy 1080x2400x4 from cold memory: median " + Ms(ref) + ", p95 " + Ms(copy.Percentile(95)) + " (" +
         Fmt("%.1f GB/s", kW * kH * 4 / ref / 1e9) + ")");
    auto row = [&](const std::string& name, const Samples& s, double factor) {
        if (s.empty()) return;
        double p95 = s.Percentile(95);
        rows.push_back({name, Ms(s.Median()) + " / p95 " + Ms(p95) + " / worst " + Ms(s.Max()),
                        Ms(ref) + " (cold memcpy)", Ratio(p95, ref) + " (p95)", Fmt("p95 <= %.1fx", factor),
                        Verdict(p95 <= factor * ref)});
    };
    // The level left alone is held to the median: it should cost next to nothing.
    auto idleRow = [&](const std::string& name, const Samples& s) {
        if (s.empty()) return;
        double m = s.Median();
        rows.push_back({name, Ms(m) + " / p95 " + Ms(s.Percentile(95)) + " / worst " + Ms(s.Max()), Ms(ref) + " (cold memcpy)",
                        Ratio(m, ref) + " (median)", "median < 0.2x", Verdict(m < 0.2 * ref)});
    };
    // The frames between the gestures (no finger down) include the camera coming to rest after a
    // pan or a pinch: moving frames like a pan's, held to the pan's target.
    auto rowsOf = [&](const std::string& name, const FrameTimes& t, double pan, double pinch) {
        row(name + " pan", t.pan, pan);
        row(name + " pinch", t.pinch, pinch);
        row(name + " between gestures", t.still, pan);
        idleRow(name + " idle", t.idle);
        Note(name + " idle: " + std::to_string(t.idleDrawn) + " of " + std::to_string(t.idle.v.size()) +
             " frames drew a new picture");
    };
    const std::string label = "3 busiest frame " + heavy.Name() + ", ";
    if (wantSoftware) {
        Progress("busiest frame: 600 frames of pan and pinch, software renderer (headless surface)");
        InProcessGame g(false);
        if (g.ok) rowsOf(label + "software", ScriptedFrames(g, heavy, opt.frames), 4, 6);
        BackgroundCopyProbe(heavy);
    }
    if (!wantGl) return;
    if (!getenv("DISPLAY")) {
        rows.push_back({label + "GL", "n/a (no DISPLAY)", "-", "-", "none (llvmpipe)", "-"});
        return;
    }
    Progress("busiest frame: 600 frames of pan and pinch, GL renderer in a window");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // time the work, not the wait for a refresh
    InProcessGame g(true);
    if (!g.ok || !g.app->renderer() || !g.app->renderer()->accelerated()) {
        rows.push_back({label + "GL", "n/a (no accelerated renderer)", "-", "-", "none (llvmpipe)", "-"});
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(g.app->renderer()->sdl(), &info);
    using GetString = const unsigned char* (*)(unsigned);
    using Finish = void (*)();
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto glFinish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    const unsigned char* gpu = glGetString ? glGetString(0x1F01 /* GL_RENDERER */) : nullptr;
    Note(std::string("GL renderer: SDL \"") + (info.name ? info.name : "?") + "\" on " +
         (gpu ? reinterpret_cast<const char*>(gpu) : "?") + ", vsync off; each frame ends with glFinish");
    FrameTimes gl = ScriptedFrames(g, heavy, opt.frames, [&] { if (glFinish) glFinish(); });

    // Where a GL frame goes: an empty frame (clear, present, finish), then the background alone
    // drawn zoomed all the way out, against the median full frame.
    SDL_Renderer* r = g.app->renderer()->sdl();
    LevelManager* lm = LevelManager::instance();
    SDL_Texture* bg = nullptr;
    if (lm && lm->backgroundImage && lm->backgroundImage->sprite && lm->backgroundImage->sprite->texture)
        bg = lm->backgroundImage->sprite->texture->ForRenderer(r);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    auto probe = [&](bool withBackground) {
        Samples s;
        for (int i = 0; i < 40; ++i) {
            double t0 = Now();
            SDL_SetRenderDrawColor(r, 48, 36, 30, 255);
            SDL_RenderClear(r);
            if (withBackground && bg) {
                float scale = oh / 20.0f / 100.0f;  // orthographic size 10: 20 units a screen height
                SDL_FRect dst{ow * 0.5f - 1024 * scale, oh * 0.5f - 1280 * scale, 2048 * scale, 2560 * scale};
                SDL_RenderCopyF(r, bg, nullptr, &dst);
            }
            SDL_RenderPresent(r);
            if (glFinish) glFinish();
            s.Add(Now() - t0);
        }
        return s.Median();
    };
    double empty = probe(false), withBg = probe(true);
    Note("GL frame parts (" + std::to_string(ow) + "x" + std::to_string(oh) + "): clear + present + finish " + Ms(empty) +
         "; + the background zoomed out " + Ms(withBg) + "; the game's full pan frame " + Ms(gl.pan.Median()));
    // On llvmpipe an empty frame (clear, present, finish) alone costs about two memcpys and the
    // background stretched across the window about two more: the moving GL frames are reported
    // beside that floor, with no target of their own here (a phone's GPU is another machine).
    auto glRow = [&](const std::string& name, const Samples& s) {
        if (s.empty()) return;
        const double p95 = s.Percentile(95);
        rows.push_back({name, Ms(s.Median()) + " / p95 " + Ms(p95) + " / worst " + Ms(s.Max()),
                        Ms(ref) + " (cold memcpy); empty frame " + Ms(empty) + " = " + Ratio(empty, ref),
                        Ratio(p95, ref) + " (p95) = empty + " + Ratio(p95 - empty, ref), "none (llvmpipe)", "-"});
    };
    glRow(label + "GL pan", gl.pan);
    glRow(label + "GL pinch", gl.pinch);
    glRow(label + "GL between gestures", gl.still);
    idleRow(label + "GL idle", gl.idle);
    Note(label + "GL idle: " + std::to_string(gl.idleDrawn) + " of " + std::to_string(gl.idle.v.size()) +
         " frames drew a new picture");
}

// ---- figure 4: frame-loop logic ----

struct Circle {
    // A bare copy of a cat's collider in world units, so that the plain loop reads a flat array
    // and touches no engine objects.
    float x, y, r;
};

// Brings the list to n cats by removing or adding, then places them all anew and resets the
// counters. The looks must not be empty, because the index is taken modulo their number.
void SetCatCount(LevelManager& lm, int n, const std::vector<CatInfo>& looks, InProcessGame& g) {
    auto& kids = lm.catList->children();
    if (static_cast<int>(kids.size()) > n) {
        for (int i = static_cast<int>(kids.size()) - 1; i >= n; --i) eng::GameObject::Destroy(kids[i].get());
        // One step lets the destroyed cats leave the list before childCount is read below.
        g.Frames(1);
    }
    for (int i = lm.catList->childCount(); i < n; ++i) {
        eng::GameObject* copy = eng::Instantiate(lm.catPrefab, lm.catList);
        if (auto* cat = copy ? copy->GetComponent<Cat>() : nullptr) {
            // The looks repeat: with 40 of them, cat 45 takes look 5. The info has to be set
            // before SetupCat, which works from it.
            cat->catInfo = looks[i % looks.size()];
            cat->SetupCat();
        }
    }
    // Every cat somewhere on the picture, but none under the screen centre, where the taps go.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> x(-9.5f, 9.5f), y(-12.0f, 12.0f);
    for (auto& kid : lm.catList->children()) {
        auto* col = kid->GetComponent<eng::CircleCollider2D>();
        // The margin is the cat's own radius plus one unit, so a cat with radius 0.5 stays at
        // least 1.5 units from the centre.
        float clear = 1.0f + (col ? col->worldRadius() : 2.0f);
        eng::Vec3 p;
        // Draws again until the point lies outside that distance; squares are compared, which
        // saves the root.
        do p = {x(rng), y(rng), 0};
        while (p.x * p.x + p.y * p.y < clear * clear);
        kid->SetPosition(p);
    }
    lm.setTotalCatAmount(n);
    lm.setFoundCatAmount(0);
    g.Frames(2);
}

void FrameLogic(const LevelRef& heavy) {
    Progress("frame logic: frame steps without drawing, 5 / 30 / 300 / 3000 cats on level " + heavy.Name());
    InProcessGame g(false);
    if (!g.ok) return;
    g.app->wantsDraw = [](long) { return false; };
    g.LoadLevelNow(heavy);
    g.Frames(3);
    LevelManager* lm = LevelManager::instance();
    eng::Camera* cam = eng::Camera::main();
    if (!lm || !lm->catList || !cam || !lm->levelInfo()) {
        Note("frame logic: the level did not come up");
        return;
    }
    const std::vector<CatInfo> looks = lm->levelInfo()->requiredCatInfos;
    const eng::Vec2 tap{kW * 0.5f, kH * 0.5f};
    const int block = 120;  // frames: a tap goes down on even frames and comes up on odd ones

    struct Result {
        int n;
        double game, idle, plain;
    };
    std::vector<Result> results;
    for (int n : {5, 30, 300, 3000}) {
        SetCatCount(*lm, n, looks, g);
        cam->gameObject().SetPosition({0, 0, -10});
        cam->orthographicSize = 7;
        std::vector<Circle> circles;
        for (auto& kid : lm->catList->children())
            if (auto* c = kid->GetComponent<eng::CircleCollider2D>())
                circles.push_back({c->worldCenter().x, c->worldCenter().y, c->worldRadius()});
        const int blocks = n >= 3000 ? 3 : n >= 300 ? 5 : 15;
        Samples game, idle, plain;
        for (int b = 0; b < blocks; ++b) {
            lm->setCountDownTimer(1e6f);  // wrong taps cost time; never run out
            double t0 = Now();
            for (int f = 0; f < block; ++f) {
                if (f % 2 == 0) eng::Input::PointerDown(0, tap);
                else eng::Input::PointerUp(0, tap);
                g.app->Step();
            }
            game.Add((Now() - t0) / block);
            t0 = Now();
            g.Frames(block);
            idle.Add((Now() - t0) / block);
        }
        // The same circle tests in a plain loop: on every frame that ends a touch, each cat tests
        // the point (Cat::Update) and the wrong-tap query tests them all once more.
        const int inner = std::max(1, 200000 / (n * block));
        volatile int sink = 0;
        for (int b = 0; b < 15; ++b) {
            double t0 = Now();
            for (int k = 0; k < inner; ++k)
                for (int f = 0; f < block; ++f) {
                    if (f % 2 == 0) continue;
                    const float ppu = kH / (2 * cam->orthographicSize);
                    const eng::Vec3 c = cam->gameObject().position();
                    const float wx = c.x + (tap.x - kW * 0.5f) / ppu, wy = c.y + (tap.y - kH * 0.5f) / ppu;
                    int hits = 0;
                    for (const Circle& ci : circles) {
                        float dx = wx - ci.x, dy = wy - ci.y;
                        hits += dx * dx + dy * dy <= ci.r * ci.r;
                    }
                    for (const Circle& ci : circles) {
                        float dx = wx - ci.x, dy = wy - ci.y;
                        if (dx * dx + dy * dy <= ci.r * ci.r) {
                            ++hits;
                            break;
                        }
                    }
                    sink = sink + hits;
                }
            plain.Add((Now() - t0) / (static_cast<double>(inner) * block));
        }
        if (lm->foundCatAmount() != 0) Note("frame logic: a tap found a cat at n=" + std::to_string(n) + " (placement)");
        results.push_back({n, game.Median(), idle.Median(), plain.Median()});
    }
    // Linear: a cat added between 300 and 3000 costs what one added between 30 and 300 did.
    double growth = 0;
    if (results.size() == 4) {
        double slope1 = (results[2].game - results[1].game) / (300 - 30);
        double slope2 = (results[3].game - results[2].game) / (3000 - 300);
        growth = slope1 > 0 ? slope2 / slope1 : 0;
        Note("frame logic cost per added cat: 30->300 " + Us(slope1) + ", 300->3000 " + Us(slope2) +
             Fmt(" (ratio %.2f; 1.0 is linear)", growth));
    }
    for (auto& r : results) {
        std::string target = "-", verdict = "-";
        if (r.n == 30) target = "< 50 us/frame", verdict = Verdict(r.game < 50e-6);
        if (r.n == 3000 && growth > 0)
            target = Fmt("linear (added cat %.2fx 30->300's)", growth), verdict = Verdict(growth <= 1.3);
        rows.push_back({"4 frame logic, " + std::to_string(r.n) + " cats",
                        Us(r.game) + "/frame, " + Fmt("%.3f us/cat", r.game / r.n * 1e6), Us(r.plain) + " (plain circle tests)",
                        Ratio(r.game, r.plain), target, verdict});
    }
    std::string lin = "frame logic per frame (tapping / idle): ";
    for (auto& r : results) lin += std::to_string(r.n) + " cats " + Us(r.game) + " / " + Us(r.idle) + "; ";
    Note(lin);
}

// ---- figure 5: peak memory ----

// A forked child's high-water mark starts at this (large) process's, so the peak is read by
// /usr/bin/time, a small process that starts the program itself.
double PeakRssBytes(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env) {
    const std::string timer = "/usr/bin/time";
    if (access(timer.c_str(), X_OK) != 0) {
        static bool warned = false;
        if (!warned) Note("peak memory: no /usr/bin/time; peaks read by wait4 include this program's own");
        warned = true;
        return RunChild(argv, env).peakRssKb * 1024.0;
    }
    const std::string out = opt.work + "/peak.txt";
    std::vector<std::string> a = {timer, "-f", "%M", "-o", out};
    a.insert(a.end(), argv.begin(), argv.end());
    RunChild(a, env);
    // The figure is the last line; a line before it may say the program exited with an error.
    long kb = 0;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) kb = std::atol(line.c_str());
    return kb * 1024.0;
}

// The peak of a headless session of the game binary playing `session` (consecutive levels of one
// chapter): on each a whole pan and pinch, then it is passed (key P) and 下一关 taken once the panel
// is up; every other frame drawn. Notes a session that did not reach its last level.
double SessionPeak(const std::vector<LevelRef>& session) {
    const std::string script = opt.work + "/session.txt";
    const int perLevel = 200, moving = 150, levels = static_cast<int>(session.size());
    {
        std::ofstream out(script);
        Script moves = PanAndPinch(moving);
        for (int lv = 0; lv < levels; ++lv) {
            int base = lv * perLevel + 1;
            for (int f = 0; f < moving; ++f)
                for (auto& e : moves[f])
                    out << base + f << (e.kind == PointerEvent::Down ? " down " : e.kind == PointerEvent::Move ? " move " : " up ")
                        << e.id << " " << e.p.x << " " << e.p.y << "\n";
            if (lv < levels - 1) {
                out << base + moving << " key P\n";
                out << base + moving + 40 << " tap-object goToNextLevelButton\n";
            }
        }
        for (int f = 1; f <= levels * perLevel; f += 2) out << f << " draw\n";
    }
    const std::string dump = opt.work + "/session-dump.json", data = opt.work + "/session-data";
    std::error_code ec;
    fs::remove_all(data, ec);  // a fresh player: full stamina
    std::vector<std::string> args = {opt.game, "--headless", "--frames", std::to_string(levels * perLevel), "--screen",
                                     "1080x2400", "--content", opt.content, "--script", script, "--dump", dump,
                                     "--start-scene", "Level", "--data-dir", data,
                                     "--set", "currentlySelectedChapterNumber=" + std::to_string(session[0].chapter),
                                     "--set", "currentlySelectedLevelNumber=" + std::to_string(session[0].level)};
    double peak = PeakRssBytes(args, {{"SDL_AUDIODRIVER", "dummy"}});
    std::ifstream in(dump);
    auto doc = nlohmann::json::parse(in, nullptr, false);
    int reached = -1;
    if (!doc.is_discarded() && doc.contains("level") && doc["level"].is_object() && doc.contains("gameManager"))
        reached = doc["gameManager"].value("currentlySelectedLevelNumber", -1);
    if (reached != session.back().level)
        Note("peak memory: the session of " + std::to_string(levels) + " level(s) ended on level " + std::to_string(reached) +
             ", not " + std::to_string(session.back().level));
    return peak;
}

// The fine tiles of `background` a whole-screen view shows at the closest zoom (1.5 screen pixels
// per finest pixel: LevelBackground::maxUpscaleOfFinest), in the middle of the picture. The bench
// pinches in to that zoom, where the level draws its picture from them; a program showing that
// view decodes them as well as the picture.
std::vector<std::string> TilesInClosestView(const std::string& background) {
    const fs::path bg(background);
    const fs::path folder = bg.parent_path() / (bg.stem().string() + "Tiles");
    std::ifstream in(folder / "Tiles.json");
    auto d = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> tiles;
    if (d.is_discarded() || !d.is_object()) return tiles;
    const int w = d.value("width", 0), h = d.value("height", 0), side = d.value("tileSize", 0);
    if (w <= 0 || h <= 0 || side <= 0) return tiles;
    constexpr float kClosestUpscale = 1.5f;
    const float vw = std::min<float>(w, kW / kClosestUpscale), vh = std::min<float>(h, kH / kClosestUpscale);
    const float x0 = (w - vw) / 2, y0 = (h - vh) / 2;
    for (int r = static_cast<int>(y0 / side); r * side < y0 + vh; ++r)
        for (int c = static_cast<int>(x0 / side); c * side < x0 + vw; ++c)
            tiles.push_back((folder / ("c" + std::to_string(c) + "r" + std::to_string(r) + ".jpg")).string());
    return tiles;
}

void PeakMemory(const std::vector<LevelRef>& levels) {
    // The regular level with the most cats, alone and as the end of a three-level session.
    LevelRef last{};
    for (auto& l : levels)
        if (l.level >= 3 && l.cats >= last.cats) last = l;
    if (!last.chapter) return;
    std::vector<LevelRef> session = {{last.chapter, last.level - 2, 0}, {last.chapter, last.level - 1, 0}, last};
    Progress("peak memory: level " + last.Name() + " alone, then a three-level session " + session[0].Name() + ".." +
             session[2].Name() + " of the game binary, headless, every other frame drawn");
    std::vector<std::pair<std::string, std::string>> env = {{"SDL_AUDIODRIVER", "dummy"}};
    double alone = SessionPeak({last}), three = SessionPeak(session);  // one run each: a peak hardly varies
    Samples ref;
    for (int i = 0; i < 3; ++i) ref.Add(PeakRssBytes({opt.minimal, "--headless", "--screen", "1080x2400"}, env));
    // The level's decoded pictures, as SDL_image gives them, the fine tiles of its closest view
    // included; for the session, its largest level.
    size_t tilesInView = 0;
    auto decodedBytes = [&](const LevelRef& l) {
        LevelFiles f = FilesOf(l);
        std::vector<std::string> all = f.cats;
        all.push_back(f.background);
        if (!f.success.empty()) all.push_back(f.success);
        const std::vector<std::string> tiles = TilesInClosestView(f.background);
        tilesInView = tiles.size();
        all.insert(all.end(), tiles.begin(), tiles.end());
        double bytes = 0;
        DecodeAll(all, &bytes);
        return bytes;
    };
    double biggest = 0, lastBytes = 0;  // the session ends on `last`, decoded last
    std::string biggestName;
    for (auto& l : session)
        if ((lastBytes = decodedBytes(l)) > biggest) biggest = lastBytes, biggestName = l.Name();
    const double base = ref.Median();
    Note("peak memory: a level's decoded pictures count the " + std::to_string(tilesInView) +
         " fine tiles a 1080x2400 view shows at the closest zoom (the bench pinches in to it) beside its picture, cats and success picture");
    auto row = [&](const std::string& name, double g, const std::string& level, double bytes) {
        double r = base + bytes;
        rows.push_back({name, MiB(g), MiB(r) + " (min. SDL " + MiB(base) + " + " + level + " decoded " + MiB(bytes) + ")",
                        Ratio(g, r), "<= 1.5x", Verdict(g <= 1.5 * r)});
    };
    row("5 peak memory, level " + last.Name() + " headless", alone, last.Name(), lastBytes);
    row("5 peak memory, session " + session[0].Name() + ".." + session[2].Name(), three, biggestName, biggest);
    // Beside it, what a level holds before anything of its own: the minimal program that also starts
    // the libraries the game links (sound, text, HTTP) and holds the software background layer.
    if (opt.minimalLibraries.empty()) return;
    Samples floor;
    for (int i = 0; i < 3; ++i)
        floor.Add(PeakRssBytes({opt.minimalLibraries, "--headless", "--screen", "1080x2400", "--layer"}, env));
    const double held = floor.Median();
    Note("peak memory: the minimal program with the game's libraries started and a background layer peaks at " +
         MiB(held) + " (" + MiB(held - base) + " over the minimal program), before any picture");
    auto beside = [&](const std::string& name, double g, const std::string& level, double bytes) {
        const double r = held + bytes;
        rows.push_back({name, MiB(g), MiB(r) + " (min. SDL, libraries, layer " + MiB(held) + " + " + level + " decoded)",
                        Ratio(g, r), "none (beside 5)", "-"});
    };
    beside("5 ... beside the libraries and layer, level " + last.Name(), alone, last.Name(), lastBytes);
    beside("5 ... beside the libraries and layer, session", three, biggestName, biggest);
}

// ---- figure 6: save and load ----

// The save as the game writes it (temporary file, fsync, rename, fsync of the folder) beside
// a raw write + fsync of the same bytes in place; the load beside a raw read.
void SaveAndLoad() {
    Progress("save and load");
    GameProgressionData record;
    record.highestPassedLevelNumber = 7;
    record.chapterProgression[0]->highestPassedLevelNumber = 12;
    record.chapterProgression[1]->highestPassedLevelNumber = 7;
    for (int id = 1; id <= 6; ++id) record.UnlockedCatCollectionIDList.push_back(id);
    const std::string dir = opt.work + "/saves";
    FileDataHandler handler(dir, "gameProgressionData.json");
    handler.SaveGameProgressionData(record);
    std::string error;
    const std::string bytes = SafeFile::Read(handler.FullPath(), error).value_or("");
    const std::string rawPath = dir + "/raw.json";

    Samples save, raw, load, rawRead;
    const int n = std::max(30, opt.reps * 10);
    for (int i = 0; i < n; ++i) {
        double t0 = Now();
        handler.SaveGameProgressionData(record);
        save.Add(Now() - t0);

        t0 = Now();
        int fd = ::open(rawPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) Note("raw write cut short");
            ::fsync(fd);
            ::close(fd);
        }
        raw.Add(Now() - t0);

        t0 = Now();
        auto back = handler.LoadGameProgressionData();
        load.Add(Now() - t0);
        if (!back) Note("the saved record did not load");

        t0 = Now();
        std::string e;
        auto text = SafeFile::Read(rawPath, e);
        rawRead.Add(Now() - t0);
    }
    rows.push_back({"6 save (" + std::to_string(bytes.size()) + " bytes)", Ms(save.Median()) + " median, " + Ms(save.Max()) + " max",
                    Ms(raw.Median()) + " raw write+fsync", Ratio(save.Median(), raw.Median()),
                    "median < 1 frame (16.7 ms)", Verdict(save.Median() < 1.0 / 60)});
    Note("the save flushes twice (the file, then its folder for the rename) where the raw write flushes once");
    rows.push_back({"6 load", Us(load.Median()) + " median", Us(rawRead.Median()) + " raw read",
                    Ratio(load.Median(), rawRead.Median()), "-", "-"});
}

// A 2048 x 2048 JPEG cut from a level background, for the start-up reference.
std::string MakeReferencePicture(const LevelRef& level) {
    std::string out = opt.work + "/reference-2048.jpg";
    LevelFiles f = FilesOf(level);
    SDL_Surface* bg = IMG_Load(f.background.c_str());
    if (!bg) return {};
    SDL_Surface* sq = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 24, SDL_PIXELFORMAT_RGB24);
    // A background smaller than 2048 in either direction fills only part of the square, starting
    // at the top left.
    SDL_Rect src{0, 0, std::min(2048, bg->w), std::min(2048, bg->h)};
    SDL_BlitSurface(bg, &src, sq, nullptr);
    int rc = IMG_SaveJPG(sq, out.c_str(), 90);
    SDL_FreeSurface(sq);
    SDL_FreeSurface(bg);
    // An empty string tells main that the picture could not be written, and cold start is then
    // skipped with a note.
    return rc == 0 ? out : std::string();
}

// Gives the children a path that does not depend on the current folder; if it cannot be worked
// out, the text is used as typed.
std::string Absolute(const std::string& p) {
    std::error_code ec;
    auto a = fs::absolute(p, ec);
    return ec ? p : a.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--game") opt.game = Absolute(next());
        else if (a == "--minimal") opt.minimal = Absolute(next());
        else if (a == "--minimal-libraries") opt.minimalLibraries = Absolute(next());
        else if (a == "--content") opt.content = Absolute(next());
        else if (a == "--reps") opt.reps = std::max(3, std::atoi(next().c_str()));
        else if (a == "--only") opt.only.insert(next());
        else if (a == "--frames") opt.frames = std::max(10, std::atoi(next().c_str()));
        else {
            std::fprintf(stderr, "usage: hiddencats_bench --game FILE --minimal FILE [--minimal-libraries FILE] --content DIR [--reps N] [--only NAME]\n");
            return 2;
        }
    }
    if (opt.game.empty() || opt.minimal.empty() || opt.content.empty()) {
        std::fprintf(stderr, "hiddencats_bench: --game, --minimal and --content are required\n");
        return 2;
    }
    std::string tmpl = (fs::temp_directory_path() / "hiddencats-bench.XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return 1;
    opt.work = tmpl;

    eng::Log::SetConsoleEnabled(false);
    eng::Resources::SetContentRoot(opt.content);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    std::vector<LevelRef> levels = AllLevels();
    if (levels.empty()) {
        std::fprintf(stderr, "hiddencats_bench: no levels under %s\n", opt.content.c_str());
        return 1;
    }
    // The heaviest level has the most cats; the light one, the fewest (the switch starts there).
    LevelRef heavy = levels.front(), light{};
    for (auto& l : levels) {
        if (l.cats > heavy.cats) heavy = l;
        if (l.cats > 0 && (light.chapter == 0 || l.cats < light.cats)) light = l;
    }
    Progress("heaviest level " + heavy.Name() + " (" + std::to_string(heavy.cats) + " cats); light level " +
             light.Name() + "; " + std::to_string(opt.reps) + " repetitions");

    if (opt.Wants("coldstart")) {
        std::string pic = MakeReferencePicture(heavy);
        if (pic.empty()) Note("cold start: could not write the 2048x2048 reference picture");
        else ColdStart(pic);
    }
    if (opt.Wants("switch")) SceneSwitch(heavy, light);
    if (opt.Wants("switch")) NextLevelSwitch(heavy);
    if (opt.Wants("switch")) RetrySwitch(heavy);
    if (opt.Wants("frames") || opt.Wants("gl")) BusiestFrame(heavy, opt.Wants("frames"), opt.Wants("gl"));
    if (opt.Wants("logic")) FrameLogic(heavy);
    if (opt.Wants("memory")) PeakMemory(levels);
    if (opt.Wants("save")) SaveAndLoad();

    std::puts("");
    std::puts("Hidden Cats benchmark (1080x2400; ratios are game / reference, both measured in this run)");
    PrintTable(rows);
    if (!notes.empty()) {
        std::puts("\nnotes:");
        for (auto& n : notes) std::printf("  - %s\n", n.c_str());
    }
    std::error_code ec;
    fs::remove_all(opt.work, ec);
    return 0;
}
