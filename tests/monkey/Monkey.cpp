/*
 * Plays the game headless with random input from one seed and checks after every frame that its
 * rules still hold. The constructor builds a fresh engine and loads the start-up scene, then Run
 * repeats one cycle: Act sends input, Step advances the app, and CheckFrame, CheckErrors and on
 * some frames CheckDump look at the result. Breaches go through Find into the report.
 * EnterRandomLevel sets the baseline that CheckProgress compares with, so a level has to be
 * entered through it before the first check. Engine services and the error sink are global to the
 * process, so only one Monkey can live at a time.
 */
#include "tests/monkey/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "App/Driver.h"
#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/Services.h"
#include "Engine/Resources.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UI.h"
#include "Scenes/Scenes.h"
#include "Scripts/GameIds.h"
#include "Scripts/GameManager.h"
#include "Scripts/GamePaths.h"
#include "Scripts/InGame/LevelBackground.h"
#include "Scripts/InGame/LevelManager.h"
#include "Scripts/Random.h"
#include "tests/FakeServices.h"

using nlohmann::ordered_json;

namespace {

// Handed out by reference so that the constructor can fill the slot and the destructor can empty
// it. The pointer is null outside a Monkey's life.
std::shared_ptr<eng::CaptureSink>& Errors() {
    static std::shared_ptr<eng::CaptureSink> sink;
    return sink;
}

// Looks at the object's own flag only, so a panel under a switched-off parent still counts as
// shown. A null panel counts as hidden.
bool Shown(const eng::GameObject* o) { return o && o->activeSelf(); }

// Gives the first match, as a pointer into the dump, so it is good only while the dump lives. The
// dump is const and must have an "objects" entry, because a const lookup does not create a missing
// key.
const ordered_json* ObjectNamed(const ordered_json& dump, const std::string& name) {
    for (const auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}
// An object absent from the dump counts as inactive, not as an error.
bool ActiveNamed(const ordered_json& dump, const std::string& name) {
    const ordered_json* o = ObjectNamed(dump, name);
    return o && (*o)["active"] == true;
}
// Anything but a number becomes NaN, which fails every range comparison, so a missing or mistyped
// field shows up as a broken rule instead of passing as 0.
double Num(const ordered_json& v) { return v.is_number() ? v.get<double>() : NAN; }

// Error lines that the monkey's own doing explains: none so far. Anything else is a finding.
bool Expected(const std::string&) { return false; }

// What the saves record of the player's progress, one number per record: none may rise while
// a level that cannot be played is up.
std::vector<long> Progress(const GameManager& gm) {
    // Rose compares by position, so the order and length must not depend on the state: three
    // totals, then two entries for each of chapters 1 to 4, 11 numbers in all. A chapter without a
    // record fills its two places with 0.
    std::vector<long> p{gm.highestPassedLevelNumber, gm.highestPassedChapterNumber,
                        static_cast<long>(gm.UnlockedCatCollectionIDList.size())};
    for (int c = 1; c <= 4; ++c) {
        const ChapterInfo* record = gm.ChapterRecord(c);
        p.push_back(record ? record->highestPassedLevelNumber : 0);
        p.push_back(record && record->hasCompletedChallenge ? 1 : 0);
    }
    return p;
}
// One rising entry is enough, whatever the others do: {5, 1, 9} to {4, 2, 9} counts as a rise
// because of the second number.
bool Rose(const std::vector<long>& before, const std::vector<long>& now) {
    for (size_t i = 0; i < before.size() && i < now.size(); ++i)
        if (now[i] > before[i]) return true;
    return false;
}
// An object counts as being under itself. A null object or a null ancestor gives false.
bool Under(const eng::GameObject* o, const eng::GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
// Longer than this for one frame is a freeze (a picture that takes seconds to decode...).
constexpr double kFrozenFrameSeconds = 5;

}  // namespace

Monkey::Monkey(std::uint64_t seed, std::string contentDir, std::string dataDir, BrokenContent broken)
    : rng_(seed), contentDir_(std::move(contentDir)), dataDir_(std::move(dataDir)), broken_(broken) {
    // The order matters: the old engine state goes first, and the canned HTTP client, the error
    // sink and the content root are in place before Init, so start-up already uses them and its
    // error lines are caught.
    eng::ResetEngine();
    // The player never reaches the network: a time source that answers at once, with no date
    // (one that never answered would leave a waiting request behind every foreground).
    eng::Services::Install<eng::HttpClient>(std::make_shared<CannedHttpClient>());
    eng::Log::SetConsoleEnabled(false);
    Errors() = std::make_shared<eng::CaptureSink>();
    eng::Log::AddSink(Errors());
    Random::Seed(static_cast<unsigned>(seed));
    eng::Resources::SetContentRoot(contentDir_);
    GamePaths::dataDir = dataDir_;
    eng::AppConfig config;
    config.headless = true;
    app_ = new eng::App(config);
    if (!app_->Init()) Find("the headless app does not start");
    eng::SceneManager::ResetBuilders();
    scenes::RegisterAll();
    if (!eng::SceneManager::LoadSceneImmediately(scenes::kStartup)) Find("the start-up scene does not load");
    eng::World::RunStarts();
}

Monkey::~Monkey() {
    // The engine is torn down while the app object still exists, and the sink stays registered
    // until both are done. RemoveSink needs the pointer, so the slot is emptied last.
    eng::ResetEngine();
    eng::Services::Install<eng::HttpClient>(nullptr);
    eng::SceneManager::ResetBuilders();
    delete app_;
    eng::Log::RemoveSink(Errors());
    Errors().reset();
}

// The standard distribution includes its upper end, hence the - 1: Uniform(1, 5) gives 1 to 4. lo
// must be below hiExclusive. All random choices here draw from rng_, so an added or removed draw
// changes everything a given seed does afterwards.
int Monkey::Uniform(int lo, int hiExclusive) { return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(rng_); }
bool Monkey::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
float Monkey::ScreenX() { return std::uniform_real_distribution<float>(0, static_cast<float>(eng::Screen::width()))(rng_); }
float Monkey::ScreenY() { return std::uniform_real_distribution<float>(0, static_cast<float>(eng::Screen::height()))(rng_); }

void Monkey::Find(const std::string& what) {
    // Once per level is enough to chase it.
    if (!foundInLevel_.insert(what).second) return;
    eng::Scene* s = eng::SceneManager::activeScene();
    report_.findings.push_back({eng::Time::frameCount(), s ? s->name : "", what});
}

// Every level scene in turn at random: ordinary levels of every chapter, the two tutorial
// levels, the challenge levels; with random tools and stamina, as the game's own entry does.
void Monkey::EnterRandomLevel() {
    GameManager* gm = GameManager::instance();
    if (!gm) {
        Find("no GameManager");
        return;
    }
    // Fingers still down are lifted before the scene changes, otherwise the old gesture would run
    // on into the new scene.
    for (int f : fingers_) eng::Input::PointerUp(f, {ScreenX(), ScreenY()});
    fingers_.clear();
    gestureFrames_ = 0;
    bool focus = broken_.on && broken_.focusLevel >= 0;
    // With a damaged level the menu waits until that level has been played (levelsPlayed is 1);
    // without one it comes before any level (levelsPlayed is 0).
    bool menuFirst = broken_.on && !menuVisited_ && report_.levelsPlayed == (focus ? 1 : 0);
    if (menuFirst || (broken_.on && report_.levelsPlayed > 0 && Chance(0.2))) {
        // The menu reads the chapter list and the album: a visit there between levels (after
        // the damaged level, or first).
        menuVisited_ = true;
        eng::Time::setTimeScale(1);
        if (!eng::SceneManager::LoadSceneImmediately(SceneNames::MAIN_MENU)) Find("the main menu does not load");
        // Zero tells PlayAroundTheLevels to draw a new length of stay. levelsPlayed is left alone,
        // since a menu visit is not a level.
        framesAway_ = 0;
        return;
    }
    int chapter = Uniform(1, 5);
    bool challenge = Chance(0.15);
    // Levels 1 and 2 are favoured so that the tutorials come up often. An ordinary draw gives one
    // of them with chance 0.15 + 0.85 * 2/12, about 29%, and the next line then moves 70% of those
    // to chapter 1.
    int level = challenge ? Uniform(1, 13) : (Chance(0.15) ? Uniform(1, 3) : Uniform(1, 13));
    gm->currentlySelectedChapterNumber = challenge ? chapter : (level <= 2 && Chance(0.7) ? 1 : chapter);
    // The damaged level first, then half the time.
    focusEntered_ = focus && (report_.levelsPlayed == 0 || Chance(0.5));
    if (focusEntered_) {
        challenge = broken_.focusLevel == 0;
        gm->currentlySelectedChapterNumber = broken_.focusChapter;
        level = challenge ? 12 : broken_.focusLevel;
    }
    gm->currentlySelectedLevelNumber = level;
    // The amounts run from -3 to 3, and for stamina from -5 to 5, so they can ask for more than is
    // there. CheckFrame then expects tool counts not below 0 and stamina within 0 to 5.
    if (Chance(0.5)) gm->IncreaseMagnifierAmountBy(Uniform(-3, 4));
    if (Chance(0.5)) gm->IncreaseHourglassAmountBy(Uniform(-3, 4));
    gm->IncreaseStaminaAmountBy(Uniform(-5, 6));  // sometimes none left for a retry
    std::string scene = "Level";
    // The challenge is tested first, so a challenge in chapter 1 with level number 1 or 2 does not
    // land in a tutorial scene.
    if (challenge)
        scene = "ChallengeLevel";
    else if (gm->currentlySelectedChapterNumber == 1 && level <= 2)
        scene = level == 1 ? "Level1-1" : "Level1-2";
    eng::Time::setTimeScale(1);  // whatever the last scene left, as a scene change through the game does
    if (!eng::SceneManager::LoadSceneImmediately(scene)) Find("the level scene \"" + scene + "\" does not load");
    // Noting the new manager here keeps CheckProgress from taking this entry for one made by a
    // button, which would clear focusEntered_ and with it the check that the damaged level is
    // refused. The progress is read after the load, so only what the level itself records counts
    // as a rise.
    levelSeen_ = LevelManager::instance();
    progressAtStart_ = Progress(*gm);
    frameInLevel_ = 0;
    // From 120 to 3999 frames, counted down in Run.
    levelFrames_ = Uniform(120, 4000);
    levelCounted_ = false;
    foundInLevel_.clear();
    // The streaks must not carry over, or frames of the last level would count against this one.
    wonButNotEnded_ = lateButNotEnded_ = 0;
    ++report_.levelsPlayed;
}

void Monkey::TapButton() {
    std::vector<eng::Button*> buttons;
    eng::World::FindAll(buttons);
    // Only buttons a player could press are kept, and only those with a rectangle, because the
    // press needs a screen position.
    std::erase_if(buttons, [](eng::Button* b) {
        return !b->interactable || !b->isActiveAndEnabled() || !b->gameObject().GetComponent<eng::RectTransform>();
    });
    if (buttons.empty()) return;
    eng::Rect r = buttons[Uniform(0, static_cast<int>(buttons.size()))]->gameObject().GetComponent<eng::RectTransform>()->screenRect();
    eng::Vec2 p = r.center();
    eng::Input::PointerDown(0, p);
    fingers_ = {0};
    // The finger stays down for the coming frame, and the next Act ends the gesture.
    gestureFrames_ = 1;
    cancelAtEnd_ = false;
}

// Counts the call that ends the gesture too: with gestureFrames_ at 3, two calls may move the
// fingers and the third lifts or cancels them.
void Monkey::ContinueGesture() {
    if (--gestureFrames_ > 0) {
        for (int f : fingers_)
            if (Chance(0.8)) eng::Input::PointerMove(f, {ScreenX(), ScreenY()});
        return;
    }
    for (int f : fingers_) {
        if (cancelAtEnd_)
            eng::Input::PointerCancel(f);
        else
            eng::Input::PointerUp(f, {ScreenX(), ScreenY()});
    }
    fingers_.clear();
}

void Monkey::Act() {
    // A gesture under way takes the whole turn, so no new press can reuse a finger that is still
    // down.
    if (!fingers_.empty()) {
        // A finger of a two-finger gesture may lift early, leaving one.
        if (fingers_.size() == 2 && Chance(0.05)) {
            eng::Input::PointerUp(fingers_.back(), {ScreenX(), ScreenY()});
            // The last finger goes, so finger 0 stays and finishes the gesture alone.
            fingers_.pop_back();
        }
        ContinueGesture();
        return;
    }
    // The roll is 0 to 999, so each band's width is its share in thousandths: 500 idle, 200 taps,
    // 100 drags, 50 pinches, 20 wheel turns, 80 buttons, 15 to the background, 10 to the
    // foreground, 15 keys and 10 changes of step length.
    int roll = Uniform(0, 1000);
    if (roll < 500) return;  // a frame with no input
    if (roll < 700) {        // a tap, or a short touch that may move a little
        eng::Vec2 p{ScreenX(), ScreenY()};
        eng::Input::PointerDown(0, p);
        fingers_ = {0};
        gestureFrames_ = Uniform(1, 4);
        cancelAtEnd_ = Chance(0.05);
    } else if (roll < 800) {  // a drag
        eng::Input::PointerDown(0, {ScreenX(), ScreenY()});
        fingers_ = {0};
        gestureFrames_ = Uniform(2, 30);
        cancelAtEnd_ = Chance(0.1);
    } else if (roll < 850) {  // a pinch
        eng::Input::PointerDown(0, {ScreenX(), ScreenY()});
        eng::Input::PointerDown(1, {ScreenX(), ScreenY()});
        fingers_ = {0, 1};
        gestureFrames_ = Uniform(2, 30);
        cancelAtEnd_ = Chance(0.1);
    } else if (roll < 870) {
        eng::Input::Wheel({ScreenX(), ScreenY()}, static_cast<float>(Uniform(-40, 41)));
    } else if (roll < 950) {
        TapButton();
    } else if (roll < 965) {
        eng::App::SendBackground(true);
        // In the other 30% the app stays in the background while input goes on, until a later roll
        // brings it back. The next band may also send a foreground event with no background before
        // it.
        if (Chance(0.7)) eng::App::SendBackground(false);
    } else if (roll < 975) {
        eng::App::SendBackground(false);
    } else if (roll < 990) {
        static const eng::Key keys[] = {eng::Key::P, eng::Key::C, eng::Key::M, eng::Key::H,
                                        eng::Key::Digit0, eng::Key::Digit1, eng::Key::A};
        // The bound is the number of keys in the list, and must change with it.
        eng::Input::KeyDown(keys[Uniform(0, 7)]);
    } else {
        // The new step, between 1/240 and 1/20 s, stays in force until another such roll, across
        // level changes too.
        app_->SetFixedDeltaTime(std::uniform_real_distribution<float>(1.0f / 240, 1.0f / 20)(rng_));
    }
}

// What must hold after every frame, read from the objects themselves (cheap).
void Monkey::CheckFrame() {
    LevelManager* lm = LevelManager::instance();
    GameManager* gm = GameManager::instance();
    if (gm) {
        if (gm->staminaAmount() < 0 || gm->staminaAmount() > 5) Find("stamina " + std::to_string(gm->staminaAmount()));
        if (gm->magnifierAmount() < 0 || gm->hourglassAmount() < 0) Find("a tool count below 0");
    }
    if (!lm) return;
    // Runs before the early return for levels that cannot start, because those are the ones whose
    // progress and way back it checks.
    CheckProgress();
    bool paused = Shown(lm->pausePanel);
    bool scaleZero = eng::Time::timeScale() == 0;
    // Holds in both directions: a stopped clock needs the pause panel, and the pause panel needs a
    // stopped clock.
    if (scaleZero != paused)
        Find(scaleZero ? "the game clock stands with no stopping panel shown" : "the pause panel is up while time runs");
    if (Shown(lm->successPanel) && Shown(lm->failurePanel)) Find("both outcome panels shown");
    if (lm->levelCannotStart()) return;
    if (lm->foundCatAmount() < 0 || lm->foundCatAmount() > lm->totalCatAmount()) Find("found cats out of range");
    // A level must end: every cat found, or the time gone, is judged within a frame or two.
    bool running = !scaleZero && !lm->gameIsEnded();
    // The streak grows only over consecutive frames and falls back to 0 as soon as the condition
    // fails. The test below is for exactly 3, so a level that is stuck reports once, not on every
    // later frame.
    wonButNotEnded_ = running && lm->totalCatAmount() > 0 && lm->foundCatAmount() == lm->totalCatAmount() ? wonButNotEnded_ + 1 : 0;
    lateButNotEnded_ = running && lm->countDownTimer() < 0 && lm->hasTutorial() == false ? lateButNotEnded_ + 1 : 0;
    if (wonButNotEnded_ == 3) Find("every cat found but the level does not end");
    if (lateButNotEnded_ == 3) Find("the time is up but the level does not end");
    // A pending Victory call covers the gap between the end of the level and its panel. Tutorial
    // levels are exempt.
    if (lm->gameIsEnded() && !Shown(lm->successPanel) && !Shown(lm->failurePanel) && !lm->IsInvoking("Victory") &&
        !lm->hasTutorial())
        Find("the level ended with no outcome panel and none coming");
    // The panel stays up for many frames, so the flag lets one entry through EnterRandomLevel
    // count one outcome at most.
    if (!levelCounted_ && Shown(lm->successPanel)) {
        ++report_.levelsWon;
        levelCounted_ = true;
    } else if (!levelCounted_ && Shown(lm->failurePanel)) {
        ++report_.levelsFailed;
        levelCounted_ = true;
    }
    // The view inside the picture, the zoom within its limits.
    eng::Camera* cam = eng::Camera::main();
    LevelBackground* bg = LevelBackground::instance();
    if (cam && bg) {
        float h = cam->orthographicSize;
        // Written as "not within" instead of "outside", so that a NaN zoom is reported as well.
        // The position test below does the same.
        if (!(h >= bg->minCameraSize - 1e-4f && h <= bg->maxCameraSize + 1e-4f)) Find("zoom out of its limits");
        eng::Vec3 p = cam->gameObject().position();
        const float eps = 1e-3f;
        if (!(p.x >= bg->minX() - eps && p.x <= bg->maxX() + eps && p.y >= bg->minY() - eps && p.y <= bg->maxY() + eps))
            Find("the camera left its bounds");
    }
}

// A level that cannot be played records nothing and offers the way back; a level entered by a
// button (the next level, a retry) counts from its own first frame.
void Monkey::CheckProgress() {
    // CheckFrame calls this only with a level manager present, so lm is not null here.
    LevelManager* lm = LevelManager::instance();
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    // A different manager means the game changed level by itself. Which level it went to is not
    // looked up, so the demand that the damaged level be refused is dropped.
    if (lm != levelSeen_) {
        levelSeen_ = lm;
        progressAtStart_ = Progress(*gm);
        frameInLevel_ = 0;
        focusEntered_ = false;
    }
    ++frameInLevel_;
    bool refused = lm->levelCannotStart();
    // Judged once per level, on its second frame, so levelsRefused rises by one at most for each.
    if (frameInLevel_ == 2) {
        if (refused) ++report_.levelsRefused;
        if (focusEntered_ && broken_.focusMustBeRefused && !refused) Find("a level with an unusable definition started");
        if (refused) {
            // The way back is a button that can be pressed and sits under the error panel; a live
            // button elsewhere in the scene does not count.
            bool wayBack = false;
            std::vector<eng::Button*> buttons;
            eng::World::FindAll(buttons);
            for (eng::Button* b : buttons)
                wayBack = wayBack || (b->interactable && b->isActiveAndEnabled() && Under(&b->gameObject(), lm->levelErrorPanel));
            if (!Shown(lm->levelErrorPanel) || !wayBack) Find("a refused level offers no way back");
        }
    }
    // Checked on every frame. The second half also covers a damaged level that started although it
    // should have been refused.
    if ((refused || (focusEntered_ && broken_.focusMustBeRefused)) && Rose(progressAtStart_, Progress(*gm)))
        Find("a level that cannot be played recorded progress");
}

void Monkey::CheckErrors() {
    for (const eng::LogLine& l : Errors()->lines) {
        if (l.kind != eng::LogKind::Error || Expected(l.text)) continue;
        // With whole content any error line is a finding. With broken content errors are expected,
        // so they are only counted, and the first five different texts are kept for the report.
        if (!broken_.on) {
            Find("error line: " + l.text);
            continue;
        }
        ++report_.errorLines;
        if (report_.firstErrors.size() < 5 &&
            std::find(report_.firstErrors.begin(), report_.firstErrors.end(), l.text) == report_.firstErrors.end())
            report_.firstErrors.push_back(l.text);
    }
    // Emptied so that each line is judged once. Lines logged before the first frame are judged
    // with that frame.
    Errors()->lines.clear();
}

// Broken content reaches the scenes around the levels too (the menu reads the chapter list and
// the album): a few frames of random play there before the next level.
void Monkey::PlayAroundTheLevels() {
    // Stays 1 to 89 frames. A draw of 1 drops to 0 on the next line and leaves in the same call.
    // If EnterRandomLevel picks the menu again, a new length is drawn.
    if (framesAway_ == 0) framesAway_ = Uniform(1, 90);
    if (--framesAway_ == 0) EnterRandomLevel();
}

// Repeats many of CheckFrame's rules on the dump alone, so a dump that disagrees with the objects
// is caught too. Broken rules are returned as texts, and Run passes them to Find.
std::vector<std::string> Monkey::CheckDump(const ordered_json& d) {
    std::vector<std::string> broken;
    auto rule = [&](bool holds, const std::string& what) {
        if (!holds) broken.push_back(what);
    };
    const auto& gm = d["gameManager"];
    if (gm.is_object()) {
        double stamina = Num(gm["staminaAmount"]);
        rule(stamina >= 0 && stamina <= 5, "dump: stamina out of 0..5");
        rule(Num(gm["magnifierAmount"]) >= 0 && Num(gm["hourglassAmount"]) >= 0, "dump: a tool count below 0");
    }
    if (!d.contains("level") || !d["level"].is_object()) return broken;
    const auto& lv = d["level"];
    double found = Num(lv["foundCatAmount"]), total = Num(lv["totalCatAmount"]);
    rule(found >= 0 && found <= total, "dump: found cats out of 0..total");
    for (const char* k : {"hourglassUsedTime", "Plus60UsedTime", "magnifierAmount", "hourglassAmount"})
        rule(Num(lv[k]) >= 0, std::string("dump: ") + k + " below 0");
    bool paused = ActiveNamed(d, "pausePanel");
    rule((Num(d["timeScale"]) == 0) == paused, "dump: the time scale is 0 exactly while the pause panel is up");
    bool success = ActiveNamed(d, "successPanel"), failure = ActiveNamed(d, "failurePanel");
    rule(!(success && failure), "dump: both outcome panels shown");
    // A level showing its error panel is exempt. Otherwise an ended level needs an outcome panel,
    // a pending Victory or a tutorial step.
    if (lv["gameIsEnded"] == true && !ActiveNamed(d, "levelErrorPanel") && !success && !failure) {
        bool victoryComing = false;
        for (const auto& p : d["pending"]) victoryComing = victoryComing || p["name"] == "Victory";
        rule(victoryComing || lv.contains("tutorialStep"), "dump: the level ended with no outcome panel and none coming");
    }
    if (const ordered_json* label = ObjectNamed(d, "countDownUI"); label && (*label)["text"].is_string()) {
        std::string t = (*label)["text"];
        // The empty test comes first because t[0] is read after it. A label of "--" passes only
        // while the error panel is up.
        rule(t.empty() || t[0] != '-' || (t == "--" && ActiveNamed(d, "levelErrorPanel")), "dump: a negative countdown label " + t);
    }
    // The view stays inside the picture, as the camera bounds promise.
    const auto& cam = d["camera"];
    if (cam.is_object() && cam.contains("bounds") && lv["pictureBounds"].is_object()) {
        const auto& b = cam["bounds"];
        const auto& pic = lv["pictureBounds"];
        double x = Num(cam["x"]), y = Num(cam["y"]), h = Num(cam["orthographicSize"]);
        double eps = 1e-3;
        rule(x >= Num(b["minX"]) - eps && x <= Num(b["maxX"]) + eps && y >= Num(b["minY"]) - eps &&
                 y <= Num(b["maxY"]) + eps,
             "dump: the camera outside its bounds");
        double px = Num(pic["x"]), py = Num(pic["y"]), pw = Num(pic["width"]), ph = Num(pic["height"]);
        // Only a picture at least as tall as the view can contain it. With a height of 10 and h =
        // 4, y must lie from py + 4 to py + 6; with h = 6 the view is 12 tall and the rule is
        // skipped.
        if (ph >= 2 * h) rule(y - h >= py - eps && y + h <= py + ph + eps, "dump: the view leaves the picture vertically");
        rule(std::isfinite(px) && std::isfinite(pw) && pw >= 0, "dump: picture bounds not finite");
    }
    return broken;
}

MonkeyReport Monkey::Run(long frames, int maxFindings) {
    report_ = {};
    EnterRandomLevel();
    // Ends early once maxFindings are collected, so the report can hold fewer frames than asked
    // for.
    for (long i = 0; i < frames && static_cast<int>(report_.findings.size()) < maxFindings; ++i) {
        auto start = std::chrono::steady_clock::now();
        Act();
        app_->Step();
        ++report_.frames;
        CheckFrame();
        CheckErrors();
        // Building a dump is kept to every tenth frame, starting with frame 0: 3000 frames check
        // 300 dumps.
        if (i % 10 == 0) {
            for (const std::string& b : CheckDump(BuildStateDump())) Find(b);
            ++report_.dumpsChecked;
        }
        if (eng::Application::quitRequested()) Find("the game asked to quit");
        eng::Scene* s = eng::SceneManager::activeScene();
        bool inLevel = LevelManager::instance() != nullptr;
        // With broken content a scene without a level is played for a while. With whole content,
        // or with no scene at all, a new level is entered at once. levelFrames_ goes down only in
        // the second branch, so time in the menu does not use it up.
        if (broken_.on && s && !inLevel)
            PlayAroundTheLevels();
        else if (--levelFrames_ <= 0 || !inLevel || !s)
            EnterRandomLevel();
        // A frame and the scene load after it, however long the machine makes them, stay well
        // under this unless something hangs.
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (broken_.on && took > kFrozenFrameSeconds) Find("a frame took " + std::to_string(took) + " s");
    }
    return report_;
}
