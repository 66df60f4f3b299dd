/*
 * Turns a command line into one run of the game and an exit status. ParseOptions fills
 * DriverOptions, and RunGame builds the engine app from them, installs the simulated services,
 * loads the start-up scene, applies the requested fields and scene, and runs the frames. A
 * ScriptPlayer sits on the app's frame hooks: input goes in before a frame, dumps and screenshots
 * come out after it. What goes wrong along the way is mostly collected in the shared Failures list
 * while the run goes on, and a non-empty list at the end makes the status 1. A recorded run goes
 * the other way: ReplayOptions writes the options that let a headless run repeat it.
 */
#include "App/Driver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <thread>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <ctime>

#include "App/ObjectPaths.h"
#include "App/Recorder.h"
#include "App/StateDump.h"
#include "Engine/App.h"
#include "Engine/Camera.h"
#include "Engine/Input.h"
#include "Engine/Log.h"
#include "Engine/Object.h"
#include "Engine/Platform/DesktopAdService.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/DesktopStore.h"
#include "Engine/PointerEmulation.h"
#include "Engine/Resources.h"
#include "Engine/Routine.h"
#include "Engine/Scene.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UI.h"
#include "Scenes/Scenes.h"
#include "Scripts/DeploymentSettings.h"
#include "Scripts/GameManager.h"
#include "Scripts/GamePaths.h"
#include "Scripts/Random.h"
#include "Scripts/Timestamp.h"
#include "Engine/Platform/Vibrator.h"

using eng::Log;

namespace {

// std::stof stops at the first character it cannot use, so comparing `used` with the length
// refuses "12px". It also reads "inf" and "nan", which isfinite turns away. Empty or out-of-range
// text throws and ends as false. On false `out` may already have changed: "1.5x" leaves 1.5 in it.
bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}
// Reads base 10 only: "0x10" stops after the 0 and is refused for the unused rest. Empty or
// overflowing text throws, which leaves `out` as it was.
bool ParseLong(const std::string& s, long& out) {
    try {
        size_t used = 0;
        out = std::stol(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Goes through long so that a value such as 3000000000 is refused instead of being cut down by the
// cast; where long is no wider than int, std::stol throws for it already. `out` changes only on
// success.
bool ParseInt(const std::string& s, int& out) {
    long v = 0;
    if (!ParseLong(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

std::string DefaultContentDir() {
#ifdef __ANDROID__
    return "";  // the package's assets: resource paths are asset paths
#endif
    namespace fs = std::filesystem;
    // Tried in order, first match wins: beside the base path, one level above it, then the working
    // directory.
    std::vector<fs::path> candidates;
    if (std::string base = eng::Files::BasePath(); !base.empty()) {
        fs::path b(base);
        candidates.push_back(b / "Content");
        candidates.push_back(b / ".." / "Content");
    }
    candidates.push_back("Content");
    std::error_code ec;
    // A folder counts only if it holds Chapters, so some other folder named Content is passed
    // over. The error_code overload makes a missing or unreadable path a plain "no" instead of an
    // exception.
    for (auto& c : candidates)
        if (fs::is_directory(c / "Chapters", ec)) return fs::weakly_canonical(c, ec).string();
    // Nothing matched: the relative name is returned unchecked, so a missing content root shows up
    // later, when resources are read.
    return "Content";
}

}  // namespace

// The option list is written by hand here and again in ParseOptions, so a new option has to be
// added to both.
std::string HelpText() {
    return R"(usage: hiddencats [options]
  --headless            no window and no audio; every frame lasts --dt seconds
  --dt SECONDS          headless frame time (default 1/60)
  --frames N            stop after N frames (the quit steps run, so saves happen)
  --screen WxH          screen size in pixels (default 1080x2400; window: 540x1200)
  --dpi N               screen density (default 480)
  --data-dir DIR        the private data directory
  --content DIR         the content root (where Chapters/ is)
  --seed N              seeds every random draw
  --start-scene NAME    load NAME right after the start-up load
  --set FIELD=VALUE     set a GameManager field after the start-up load (repeatable)
  --script FILE         input script: FRAME COMMAND ARGS per line
  --dump FILE           write the state dump when the run ends
  --log FILE            also write every log line as JSON Lines
  --screenshot FILE     write the last frame as PNG
  --ads MODE            the simulated ad service: reward, skip, fail, invalid, again (default reward;
                        loads take 0.5 s, videos play 3 s; headless, a played video closes itself)
  --store MODE          the simulated store: adult, minor-outside-hours, minor-no-time, too-young,
                        invalid, switch-account, network-error, closed-dialog, cancel, error,
                        remembered, unknown-code, interactive (default: interactive in a window,
                        remembered headless)
  --software            window mode: draw with the software renderer
  --now ISO             start the device clock there (e.g. 2026-12-18T08:40:06Z); it then runs
                        with the real frame time, also while the game is paused; TZ sets the zone
  --time-url URL        the network time source (http or https; "" for none)
  --realtime            headless: pace the frames to the real clock
  --dev                 development keys (P passes a level, C adds 60 s, M and H tools, 0 1 A 4 5);
                        on by default headless and with --script, off in a player's window
  --no-dev              no development keys (P, Space and Esc pause a level)
  --record FILE         write the run as a script: every touch, mouse-as-touch, wheel, key and
                        focus change with its frame, each frame's time (dt); its first line
                        gives the options that replay it headless to the same dump
  --help                this text
Playing with a mouse: the left button is one finger (tap, drag); the wheel zooms about the
pointer; right-button drag or Ctrl + left drag pinches about the press point (right or up zooms
in). Esc pauses and resumes; F11 or Alt+Enter toggles full screen.
Script commands: down ID X Y | move ID X Y | up ID X Y | tap X Y | tap-object NAME | key K |
cancel ID | wheel X Y STEPS | dt SECONDS | background | foreground | quit | dump FILE |
screenshot FILE | set FIELD=VALUE   (X, Y in pixels from the bottom-left; wheel STEPS > 0 zoom
in; dt: the frame time from that frame on; set changes a GameManager field as --set does)
)";
}

// Works through the arguments once, left to right. A repeated option overwrites its earlier value,
// except --set, which collects. --help only sets a flag, so a bad option after it still fails. On
// false, the options read up to that point stay in `o`. `error` must be empty on entry, because
// the numeric options test it to see whether a message is already there.
bool ParseOptions(int argc, char** argv, DriverOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so "--dump
        // --headless" names a dump file "--headless" and does not switch to headless.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--dt") {
            // Two things can fail here: a missing value, for which value() has already set a
            // message, and a bad number, for which it has not. The test on `error` keeps the first
            // message and fills in the second.
            if (!value(v) || !ParseFloat(v, o.dt) || o.dt <= 0) return error.empty() ? (error = "--dt needs a positive number", false) : false;
        } else if (a == "--frames") {
            // The default of -1 stands for "no limit given", so a negative count is refused and 0
            // is accepted.
            if (!value(v) || !ParseLong(v, o.frames) || o.frames < 0) return error.empty() ? (error = "--frames needs a whole number", false) : false;
        } else if (a == "--screen") {
            if (!value(v)) return false;
            // "1080x2400" splits at index 4 into "1080" and "2400". Both parts must be whole
            // numbers from 16 to 16384, which also makes the casts to int below fit.
            auto x = v.find('x');
            long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 16384 || h > 16384) {
                error = "--screen needs WxH, e.g. 1080x2400";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            // Lets RunGame tell a size that was asked for from the default one; only a given size
            // is passed on to the window.
            o.screenGiven = true;
        } else if (a == "--dpi") {
            if (!value(v) || !ParseFloat(v, o.dpi) || o.dpi <= 0) return error.empty() ? (error = "--dpi needs a positive number", false) : false;
        } else if (a == "--seed") {
            long s = 0;
            if (!value(v) || !ParseLong(v, s)) return error.empty() ? (error = "--seed needs a whole number", false) : false;
            o.seed = static_cast<unsigned>(s);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return false;
        } else if (a == "--start-scene") {
            if (!value(o.startScene)) return false;
        } else if (a == "--set") {
            if (!value(v)) return false;
            // Splits at the first '=', so the value may hold more of them: "a=b=c" sets field "a"
            // to "b=c". An empty value is accepted, an empty field name is not.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs FIELD=VALUE";
                return false;
            }
            o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--now") {
            if (!value(v)) return false;
            std::string why;
            auto t = Timestamp::Parse(v, &why);
            if (!t) {
                error = "--now needs an ISO time, e.g. 2026-12-18T08:40:06Z (" + why + ")";
                return false;
            }
            o.nowUnixMicros = t->ToUnixMicroseconds();
        } else if (a == "--time-url") {
            if (!value(v)) return false;
            // Set even for an empty string: an unset optional leaves the game's own address alone,
            // while an empty one replaces it with nothing.
            o.timeUrl = v;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--no-dev") {
            o.noDev = true;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return false;
        } else if (a == "--script") {
            if (!value(o.scriptFile)) return false;
        } else if (a == "--dump") {
            if (!value(o.dumpFile)) return false;
        } else if (a == "--log") {
            if (!value(o.logFile)) return false;
        } else if (a == "--ads") {
            // Parsed here only to refuse an unknown name early. The text is what is kept, and
            // MakeAdService parses it again.
            eng::AdSimMode mode;
            if (!value(o.adsMode)) return false;
            if (!eng::ParseAdSimMode(o.adsMode, mode)) {
                error = "--ads needs one of: " + eng::AdSimModeNames();
                return false;
            }
        } else if (a == "--store") {
            eng::StoreSimMode mode;
            if (!value(o.storeMode)) return false;
            if (!eng::ParseStoreSimMode(o.storeMode, mode)) {
                error = "--store needs one of: " + eng::StoreSimModeNames();
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Checked after the loop so that the order of the options on the command line does not matter.
    if (o.dev && o.noDev) {
        error = "--dev and --no-dev exclude each other";
        return false;
    }
    if (!o.recordFile.empty() && o.headless) {
        error = "--record records a window run (a headless run is its script already)";
        return false;
    }
    return true;
}

std::vector<ScriptEvent> ParseScript(const std::string& text, std::vector<std::string>* problems) {
    // The number of arguments after the command word. The table is also the list of known
    // commands: a name not in it is refused below.
    static const std::map<std::string, int> argCount = {
        {"down", 3}, {"move", 3}, {"up", 3}, {"tap", 2}, {"tap-object", 1}, {"key", 1}, {"cancel", 1},
        {"wheel", 3}, {"dt", 1}, {"background", 0}, {"foreground", 0}, {"quit", 0}, {"dump", 1}, {"screenshot", 1},
        {"draw", 0}, {"set", 1}};
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before anything is skipped, so blank and comment lines count too and the number
        // matches what an editor shows.
        ++lineNo;
        // A comment starts with a '#' that begins a word; "Cat#3" in a path is no comment.
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) {
                // Cut before the line is split, so "5 tap 10 20 # open" keeps its two arguments.
                // It also means that no argument can begin with '#'.
                line.resize(i);
                break;
            }
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting on whitespace also drops the carriage return of a file with Windows line ends.
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        // Logs the reason and hands it to the caller's list. RunGame passes Failures(), so one
        // malformed line is enough for a non-zero exit status, though the other lines still play.
        auto bad = [&](const std::string& why) {
            std::string reason = "script line " + std::to_string(lineNo) + ": " + why;
            Log::Error("DRIVER: " + reason + "; skipped");
            if (problems) problems->push_back(reason);
        };
        ScriptEvent e;
        e.line = lineNo;
        if (!ParseLong(w[0], e.frame) || e.frame < 1) {
            bad("\"" + w[0] + "\" is not a frame number (frames count from 1)");
            continue;
        }
        if (w.size() < 2) {
            bad("no command");
            continue;
        }
        e.command = w[1];
        auto it = argCount.find(e.command);
        if (it == argCount.end()) {
            bad("unknown command \"" + e.command + "\"");
            continue;
        }
        e.args.assign(w.begin() + 2, w.end());
        // A name may contain spaces ("Main Camera"): join the rest for one-argument commands.
        if (it->second == 1 && e.args.size() > 1) {
            // "3 tap-object Main Camera" arrives as two arguments and becomes "Main Camera". The
            // words are joined with single spaces, so a name with a double space in it cannot be
            // written.
            std::string joined;
            for (auto& a : e.args) joined += (joined.empty() ? "" : " ") + a;
            e.args = {joined};
        }
        if (static_cast<int>(e.args.size()) != it->second) {
            bad(e.command + " takes " + std::to_string(it->second) + " argument(s)");
            continue;
        }
        std::string problem;
        const std::string& c = e.command;
        if (c == "down" || c == "move" || c == "up" || c == "tap" || c == "wheel") {
            float f;
            // down, move and up carry a touch id first, which is checked as a whole number below,
            // so their numbers start at index 1. tap and wheel have no id and start at 0.
            for (size_t i = (c == "tap" || c == "wheel") ? 0 : 1; i < e.args.size(); ++i)
                if (!ParseFloat(e.args[i], f)) problem = "arguments must be numbers";
        }
        if (c == "down" || c == "move" || c == "up" || c == "cancel") {
            int id;
            if (!ParseInt(e.args[0], id)) problem = "the touch id must be a whole number within the int range";
        }
        if (c == "dt") {
            float f;
            // The upper bound of one second is included, zero is not. ParseFloat has already
            // refused nan and infinity.
            if (!ParseFloat(e.args[0], f) || f <= 0 || f > 1) problem = "the frame time must be a number of seconds in (0, 1]";
        }
        // Rejecting bad numbers here is what lets ScriptPlayer convert the arguments later without
        // looking at the result. A new command with numbers needs its check above.
        if (!problem.empty()) {
            bad(problem);
            continue;
        }
        // Only the form is checked. Whether the field exists and takes the value is found out by
        // SetGameField when the event plays.
        if (e.command == "set" && (e.args[0].find('=') == std::string::npos || e.args[0].front() == '=')) {
            bad("set needs FIELD=VALUE");
            continue;
        }
        events.push_back(std::move(e));
    }
    return events;
}

namespace {

// What this run failed to do as asked; any entry makes the exit status non-zero.
std::vector<std::string>& Failures() {
    // One list for the whole process, made on first use. It is handed out by reference so that
    // ParseScript can add to it directly; it has logged its lines itself and does not go through
    // Fail.
    static std::vector<std::string> f;
    return f;
}
// Records the reason and returns, so the caller carries on with the run. RunGame prints the
// collected reasons at the end.
void Fail(const std::string& reason) {
    Log::Error("DRIVER: " + reason);
    Failures().push_back(reason);
}

// A GameManager field by name, as --set and the script's set do; a refusal is a failure.
void SetGameField(const std::string& field, const std::string& value, const std::string& where) {
    std::string error;
    GameManager* gm = GameManager::instance();
    if (!gm)
        Fail(where + ": set " + field + ": no GameManager");
    else if (!gm->SetFieldFromText(field, value, error))
        Fail(where + ": set " + field + ": " + error);
}

// Screen point of an object: a widget's rectangle centre, or a world object through the camera.
std::optional<eng::Vec2> ScreenPointOf(eng::GameObject* obj) {
    if (auto* rt = obj->GetComponent<eng::RectTransform>()) return rt->screenRect().center();
    if (eng::Camera* cam = eng::Camera::main()) return cam->WorldToScreenPoint(obj->position());
    // A world object has no screen point without a main camera. tap-object reports this with the
    // same message as an object that was not found.
    return std::nullopt;
}

// --now: the device clock starts at the given instant and moves on with the real frame time
// (unscaled, so a paused game does not stop it).
class DeviceClock {
public:
    // The override is set on construction and not at the first frame, so code that reads the clock
    // while scenes load already sees the start instant. Without a start the object does nothing.
    explicit DeviceClock(std::optional<long long> startMicros) : start_(startMicros) {
        if (start_) Timestamp::SetDeviceClockOverride(*start_);
    }
    // Takes the override back only if this object set one.
    ~DeviceClock() {
        if (start_) Timestamp::SetDeviceClockOverride(std::nullopt);
    }
    void Advance(float seconds) {
        if (!start_) return;
        // The time is summed as seconds and added to the fixed start, so rounding does not pile
        // up: three frames of 1/60 s give 50000 microseconds, where rounding each frame to 16667
        // would give 50001.
        elapsed_ += seconds;
        Timestamp::SetDeviceClockOverride(*start_ + static_cast<long long>(std::llround(elapsed_ * 1e6)));
    }

private:
    std::optional<long long> start_;
    double elapsed_ = 0;
};

// --realtime: a headless frame lasts its frame time on the wall clock too.
class FramePacer {
public:
    FramePacer(bool on, float dt) : on_(on), dt_(dt), start_(std::chrono::steady_clock::now()) {}
    void Wait(long frame) const {
        if (!on_) return;
        // Waits for a point counted from the start, not for a length of time: with a frame time of
        // 0.02 s, frame 50 is due 1 s after the start. A late frame therefore does not push back
        // the following ones; a due time already past returns at once.
        std::this_thread::sleep_until(start_ + std::chrono::duration<double>(frame * static_cast<double>(dt_)));
    }

private:
    bool on_;
    float dt_;
    std::chrono::steady_clock::time_point start_;
};

// Plays parsed events at their frame numbers. RunGame's hooks call BeforeFrame, WantsDraw and
// AfterFrame, and each picks out of the same sorted list the commands it handles. The app is held
// by reference and must outlive the player.
class ScriptPlayer {
public:
    // The sort is stable because events of the same frame must stay in file order: a "down"
    // followed by an "up" would otherwise be free to swap.
    ScriptPlayer(std::vector<ScriptEvent> events, eng::App& app) : events_(std::move(events)), app_(app) {
        // In frame order, so each frame finds its events without scanning the others.
        std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    }

    // Input events of this frame, before touches are formed.
    void BeforeFrame(long frame) {
        // Releases owed by earlier taps go first, so with taps on two successive frames finger 0
        // is lifted before it is pressed again.
        for (auto& p : pendingUps_)
            if (p.first == frame) eng::Input::PointerUp(0, p.second);
        // Has to come before the events below, which may add releases for the next frame.
        std::erase_if(pendingUps_, [&](auto& p) { return p.first <= frame; });
        for (const ScriptEvent& e : EventsOf(frame)) {
            const std::string& c = e.command;
            if (c == "down" || c == "move" || c == "up") {
                int id = Int(e.args[0]);
                eng::Vec2 p{Float(e.args[1]), Float(e.args[2])};
                if (c == "down") eng::Input::PointerDown(id, p);
                if (c == "move") eng::Input::PointerMove(id, p);
                if (c == "up") eng::Input::PointerUp(id, p);
            } else if (c == "cancel") {
                eng::Input::PointerCancel(Int(e.args[0]));
            } else if (c == "wheel") {
                eng::Input::Wheel({Float(e.args[0]), Float(e.args[1])}, Float(e.args[2]));
            } else if (c == "dt") {
                // Stays in force for later frames until another dt event changes it.
                app_.SetFixedDeltaTime(Float(e.args[0]));
            } else if (c == "tap") {
                Tap({Float(e.args[0]), Float(e.args[1])}, frame);
            } else if (c == "tap-object") {
                // Looked up when the event plays, so the script can name an object that appears
                // only during the run.
                eng::GameObject* obj = FindObjectByNameOrPath(e.args[0]);
                auto p = obj ? ScreenPointOf(obj) : std::nullopt;
                if (!p) {
                    Fail("script line " + std::to_string(e.line) + ": no active object \"" + e.args[0] + "\"");
                    continue;
                }
                Tap(*p, frame);
            } else if (c == "key") {
                // Key names are not checked by ParseScript, so a wrong one is reported only if the
                // run reaches its frame.
                eng::Key k = eng::KeyFromName(e.args[0]);
                if (k == eng::Key::None)
                    Fail("script line " + std::to_string(e.line) + ": unknown key \"" + e.args[0] + "\"");
                eng::Input::KeyDown(k);
            } else if (c == "background" || c == "foreground") {
                eng::App::SendBackground(c == "background");
            } else if (c == "quit") {
                eng::Application::Quit();
            } else if (c == "set") {
                const std::string& a = e.args[0];
                // ParseScript has made sure there is a '=' with a name in front of it. The first
                // one splits, as with --set.
                SetGameField(a.substr(0, a.find('=')), a.substr(a.find('=') + 1), "script line " + std::to_string(e.line));
            }
        }
    }

    // A screenshot is saved from the frame just drawn, so its frame must ask for drawing
    // beforehand. "draw" asks for the same without saving anything.
    bool WantsDraw(long frame) const {
        for (const ScriptEvent& e : EventsOf(frame))
            if (e.command == "screenshot" || e.command == "draw") return true;
        return false;
    }

    // Runs after the frame, so a dump sees the effect of input that BeforeFrame fed in for the
    // same frame number.
    void AfterFrame(long frame) {
        for (const ScriptEvent& e : EventsOf(frame)) {
            if (e.command == "dump") WriteDump(e.args[0]);
            if (e.command == "screenshot" && !app_.SaveScreenshot(e.args[0]))
                Fail("cannot write the screenshot \"" + e.args[0] + "\"");
        }
    }

    // Static because RunGame also uses it for --dump, without an event.
    static void WriteDump(const std::string& path) {
        std::ofstream out(path, std::ios::binary);
        if (out) out << BuildStateDump().dump(2) << "\n";
        // Closed before the test because a full disk may show up only when the buffer is flushed.
        // A file that did not open leaves the stream failed as well, so the one test covers both.
        out.close();
        if (!out) Fail("cannot write the dump \"" + path + "\"");
    }

private:
    using Iter = std::vector<ScriptEvent>::const_iterator;
    // The begin and end members let a range-for walk the slice without copying it. The iterators
    // stay valid because events_ does not change after construction.
    struct Range {
        Iter b, e;
        Iter begin() const { return b; }
        Iter end() const { return e; }
    };
    // The events of one frame (the list is in frame order).
    Range EventsOf(long frame) const {
        // Two binary searches over the sorted list. For events at frames 1, 3, 3, 7, frame 3 gives
        // indices 1 up to but not including 3; frame 4 gives two equal iterators, an empty range.
        auto lo = std::lower_bound(events_.begin(), events_.end(), frame,
                                   [](const ScriptEvent& e, long f) { return e.frame < f; });
        auto hi = std::upper_bound(lo, events_.end(), frame, [](long f, const ScriptEvent& e) { return f < e.frame; });
        return {lo, hi};
    }
    // The script was checked when read: these cannot fail here.
    static int Int(const std::string& s) {
        int v = 0;
        ParseInt(s, v);
        return v;
    }
    static float Float(const std::string& s) {
        float v = 0;
        ParseFloat(s, v);
        return v;
    }
    // A tap in frame 5 presses now and is released at the same point in frame 6, so the press and
    // the release fall into different frames.
    void Tap(eng::Vec2 p, long frame) {
        eng::Input::PointerDown(0, p);
        pendingUps_.push_back({frame + 1, p});
    }
    std::vector<ScriptEvent> events_;
    std::vector<std::pair<long, eng::Vec2>> pendingUps_;
    eng::App& app_;
};

// The desktop store: the mode asked for, else a person's dialog in a window and a
// remembered account headless (so a plain headless start reaches the game).
std::shared_ptr<eng::DesktopStore> MakeStore(const DriverOptions& o) {
    eng::DesktopStoreConfig config;
    config.autoPick = o.headless;
    config.dataDir = GamePaths::DataDirectory();
    // The result of the parse is not needed: ParseOptions has already refused unknown names.
    if (!o.storeMode.empty())
        eng::ParseStoreSimMode(o.storeMode, config.mode);
    else
        config.mode = o.headless ? eng::StoreSimMode::Remembered : eng::StoreSimMode::Interactive;
    // Applies whether the interactive mode was asked for or is the window default. Without a
    // configured code the config keeps its own.
    if (config.mode == eng::StoreSimMode::Interactive)
        config.interactiveCode = DeploymentSettings::SimulatedComplianceCode().value_or(config.interactiveCode);
    return std::make_shared<eng::DesktopStore>(config);
}

// The desktop ad service: the mode asked for, else the deployment's "ads.simulationMode",
// else videos that play and reward. Headless, a played video closes itself.
std::shared_ptr<eng::DesktopAdService> MakeAdService(const DriverOptions& o) {
    eng::DesktopAdConfig config;
    config.closesByItself = o.headless;
    // The command line wins over the deployment settings. Only the settings' text can still be
    // wrong here, since ParseOptions has checked the other.
    std::string mode = o.adsMode.empty() ? DeploymentSettings::Ads().Text("simulationMode", "reward") : o.adsMode;
    // A wrong mode in the settings is logged but not passed to Fail, so it does not change the
    // exit status.
    if (!eng::ParseAdSimMode(mode, config.mode))
        Log::Error("DRIVER: ads.simulationMode \"" + mode + "\" is none of " + eng::AdSimModeNames() + "; using reward");
    return std::make_shared<eng::DesktopAdService>(config);
}

// An instant as ISO text in UTC with microseconds, as --now reads it.
std::string IsoUtc(long long unixMicros) {
    std::time_t secs = static_cast<std::time_t>(unixMicros / 1000000);
    long long micros = unixMicros % 1000000;
    // Division rounds toward zero, so an instant before 1970 leaves a negative remainder. For -1
    // microsecond, 0 s and -1 become -1 s and 999999, printed as 1969-12-31T23:59:59.999999Z.
    if (micros < 0) {
        micros += 1000000;
        --secs;
    }
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[64];
    // tm counts years from 1900 and months from 0. The fraction is padded to six digits: 5
    // microseconds must read .000005, not .5.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, micros);
    return buf;
}

// A word of the replay line, quoted for a shell when it needs it.
std::string ShellWord(const std::string& w) {
    // An empty word is not plain: unquoted it would vanish from the command line and the next word
    // would take its place.
    bool plain = !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '/' || c == '=' || c == ':' || c == 'x';
    });
    if (plain) return w;
    std::string q = "'";
    // Inside single quotes a shell takes everything literally except the quote itself, so each one
    // ends the quoting, is escaped, and opens it again: it's becomes 'it'\''s'.
    for (char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The options that replay a recorded window run headless: the same seed, screen, density,
// clock start, scene and settings.
std::string ReplayOptions(const DriverOptions& o, unsigned seed, long long nowMicros) {
    // The size and density are read from the running screen, not from the options, since the
    // window need not have the size asked for. This makes the call valid only after the app's
    // Init.
    std::string r = "--headless --seed " + std::to_string(seed) + " --screen " + std::to_string(eng::Screen::width()) +
                    "x" + std::to_string(eng::Screen::height());
    char dpi[32];
    // Nine significant digits are enough for a float to be read back as exactly the same value.
    std::snprintf(dpi, sizeof dpi, "%.9g", static_cast<double>(eng::Screen::dpi()));
    r += std::string(" --dpi ") + dpi + " --now " + IsoUtc(nowMicros);
    r += o.dev ? " --dev" : " --no-dev";
    if (!o.startScene.empty()) r += " --start-scene " + ShellWord(o.startScene);
    for (auto& [field, value] : o.sets) r += " --set " + ShellWord(field + "=" + value);
    if (o.timeUrl) r += " --time-url " + (o.timeUrl->empty() ? std::string("''") : ShellWord(*o.timeUrl));
    if (!o.storeMode.empty()) r += " --store " + o.storeMode;
    if (!o.adsMode.empty()) r += " --ads " + o.adsMode;
    if (o.frames >= 0) r += " --frames " + std::to_string(o.frames);
    return r;
}

}  // namespace

int RunGame(const DriverOptions& options) {
    // A copy, because the options are const and a recording fills in the seed and the clock start.
    DriverOptions o = options;
    // A recorded run is replayed from its seed and clock start: pick them now when not given.
    if (!o.recordFile.empty()) {
        if (!o.seed) o.seed = std::random_device{}();
        if (!o.nowUnixMicros)
            o.nowUnixMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    }
    std::shared_ptr<eng::JsonLinesSink> jsonLog;
    if (!o.logFile.empty()) {
        // Added ahead of the rest of the setup so that messages from loading and from the script
        // reach the file too.
        jsonLog = std::make_shared<eng::JsonLinesSink>(o.logFile);
        if (!jsonLog->IsOpen()) Fail("cannot write the log \"" + o.logFile + "\"");
        eng::Log::AddSink(jsonLog);
    }
    // Must come before the scenes are built, or draws made while loading would differ between runs
    // with the same seed.
    if (o.seed) Random::Seed(*o.seed);
    // Set first because the icon path below and the scenes read from this root.
    eng::Resources::SetContentRoot(o.contentDir.empty() ? DefaultContentDir() : o.contentDir);
    // Must precede the DataDirectory() calls below, for the window state file and in MakeStore.
    GamePaths::dataDir = o.dataDir;

    eng::AppConfig config;
    config.headless = o.headless;
    config.fixedDeltaTime = o.dt;
    config.width = o.width;
    config.height = o.height;
    if (o.screenGiven) {
        config.windowWidth = o.width;
        config.windowHeight = o.height;
    }
    config.dpi = o.dpi;
    config.preferAccelerated = !o.software;
    config.title = GameIdentity::DISPLAY_NAME;
    config.windowSizeGiven = o.screenGiven;
    // The window's size and place are remembered beside the saves.
    if (std::string dir = GamePaths::DataDirectory(); !dir.empty()) config.windowStateFile = dir + "/window.txt";
    config.iconPath = (std::filesystem::path(eng::Resources::contentRoot()) / "UI/IconCat.png").string();
    // Held by a pointer so that the browser build can let go of it at the end. It is declared
    // before playerOwner and so is destroyed after it, as the player's reference to the app
    // requires.
    auto appOwner = std::make_unique<eng::App>(config);
    eng::App& app = *appOwner;
    if (!app.Init()) return 1;
    // --dev decides first, then --no-dev, then the kind of run. With neither flag, a window with a
    // script has the keys and a window without one does not.
    eng::Application::SetDevelopmentKeys(o.dev || (!o.noDev && (o.headless || !o.scriptFile.empty())));
    // Made even when nothing is recorded, so the after-frame hook can call it without a test. The
    // observer and the hook share ownership.
    auto recorder = std::make_shared<Recorder>();
    if (!o.recordFile.empty()) {
        // The seed and clock start can be dereferenced because the top of the function fills both
        // in whenever a record file is named. Events are filed under frameCount() + 1, the frame
        // they will take part in, so that a replay feeds them before that same frame.
        if (recorder->Open(o.recordFile, ReplayOptions(o, *o.seed, *o.nowUnixMicros)))
            eng::Input::SetObserver([recorder](const eng::InputEvent& e) { recorder->Event(eng::Time::frameCount() + 1, e); });
        else
            Fail("cannot write the recording \"" + o.recordFile + "\"");
    }
    std::vector<ScriptEvent> events;
    if (!o.scriptFile.empty()) {
        // A folder is no script, though it opens as a stream on some systems.
        auto text = eng::Files::CanRead(o.scriptFile) ? eng::Files::Read(o.scriptFile) : std::nullopt;
        if (!text)
            Fail("cannot read the script \"" + o.scriptFile + "\"");
        else
            events = ParseScript(*text, &Failures());
    }
    auto playerOwner = std::make_unique<ScriptPlayer>(std::move(events), app);
    // The hooks capture this plain pointer, so playerOwner has to stay alive for as long as frames
    // run.
    ScriptPlayer* player = playerOwner.get();
    // The final screenshot is saved after Run returns, so with --frames N the hook below has frame
    // N drawn for it.
    const bool screenshotAtEnd = !o.screenshotFile.empty();
    const long lastFrame = o.frames;
    // Owned by the frame hook, which the browser keeps after this function returns.
    auto clock = std::make_shared<DeviceClock>(o.nowUnixMicros);
    auto pacer = std::make_shared<FramePacer>(o.headless && o.realtime, o.dt);
    // Headless there is no device to buzz: every vibration request is kept for the dump.
    if (o.headless) eng::Services::Install<eng::Vibrator>(std::make_shared<eng::RecordingVibrator>());
    app.beforeFrame = [player](long f) { player->BeforeFrame(f); };
    // The order matters: the script's dump and screenshot come before the clock moves on, so they
    // still see the device time that frame ran with. The wait is last, so that the time spent on
    // all the other work counts toward the frame.
    app.afterFrame = [player, clock, pacer, recorder](long f) {
        recorder->FrameTime(f, eng::Time::unscaledDeltaTime());
        player->AfterFrame(f);
        clock->Advance(eng::Time::unscaledDeltaTime());
        pacer->Wait(f);
    };
    app.wantsDraw = [=](long f) { return player->WantsDraw(f) || (screenshotAtEnd && f == lastFrame); };

    // Both services are in place before the first scene is built, so whatever looks them up while
    // loading finds the simulated ones.
    eng::Services::Install<eng::StoreService>(MakeStore(o));
    eng::Services::Install<eng::ads::AdService>(MakeAdService(o));
    scenes::RegisterAll();
    // The scenes must be registered first, as loading goes by name. A failure is noted and the run
    // goes on.
    if (!eng::SceneManager::LoadSceneImmediately(scenes::kStartup)) Fail("cannot build the start-up scene");
    if (o.timeUrl) {
        // The manager can be reached only once the start-up scene is built, and the address is
        // changed before the RunStarts calls below.
        if (GameManager* gm = GameManager::instance()) gm->baiduUrl = *o.timeUrl;
    }
    if (!o.startScene.empty()) {
        // The start-up load runs as at start-up, then the named scene replaces the start-up screen.
        eng::World::RunStarts();
        // Only the name is checked at this point. The scene itself is loaded after the --set
        // fields have been applied.
        if (!eng::SceneManager::IsRegistered(o.startScene))
            Fail("no scene \"" + o.startScene + "\"; staying on the start-up scene");
    }
    if (!o.sets.empty()) {
        eng::World::RunStarts();  // the start-up load comes first; a second call does nothing
        for (auto& [field, value] : o.sets) SetGameField(field, value, "--set");
    }
    // Comes after --set so that the named scene is built with the changed fields. An unknown name
    // was reported above and is passed over here without a second message.
    if (!o.startScene.empty() && eng::SceneManager::IsRegistered(o.startScene))
        if (!eng::SceneManager::LoadSceneImmediately(o.startScene)) Fail("cannot build the scene \"" + o.startScene + "\"");

#ifdef __EMSCRIPTEN__
    // The browser runs the frames after this returns: what they use lives on.
    appOwner.release();
    playerOwner.release();
#endif
    app.Run(o.frames);

    // Written before the scheduler and the services are torn down, so the dump shows the game as
    // the last frame left it.
    if (!o.dumpFile.empty()) ScriptPlayer::WriteDump(o.dumpFile);
    if (!o.screenshotFile.empty() && !app.SaveScreenshot(o.screenshotFile))
        Fail("cannot write the screenshot \"" + o.screenshotFile + "\"");
    // Stops further recording and drops the observer's share of the recorder.
    eng::Input::SetObserver(nullptr);
    // Routines still waiting when the game ends are given back, not left to the process exit.
    eng::Scheduler::Reset();
    if (jsonLog) eng::Log::RemoveSink(jsonLog);
    // Lets go of the services while the app still exists; appOwner is destroyed only on return.
    eng::Services::Install<eng::StoreService>(nullptr);
    eng::Services::Install<eng::ads::AdService>(nullptr);
    // Asked last, since a write may fail at any point of the run. The sink is already removed, so
    // this message does not go to the log it is about.
    if (jsonLog && jsonLog->writeFailed()) Fail("cannot write the log \"" + o.logFile + "\"");
    for (const std::string& reason : Failures()) std::fprintf(stderr, "hiddencats: %s\n", reason.c_str());
    return Failures().empty() ? 0 : 1;
}

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The page reads the same state dump as the driver writes (the browser test uses it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* hiddencats_state_dump() {
    // Static so that the returned pointer outlives the call. The next call overwrites the text, so
    // the page has to copy it before asking again.
    static std::string text;
    text = BuildStateDump().dump();
    return text.c_str();
}
// The page going out of sight is the app going to the background: the saves are written then.
extern "C" EMSCRIPTEN_KEEPALIVE void hiddencats_background(int background) {
    eng::App::SendBackground(background != 0);
}
#endif
