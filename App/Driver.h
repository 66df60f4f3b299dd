// The command-line driver: options, the input script, the state dump, the JSON Lines log
// and screenshots. The same binary plays in a window or runs headless for tests.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct DriverOptions {
    bool headless = false;
    float dt = 1.0f / 60.0f;
    long frames = -1;
    int width = 1080, height = 2400;
    bool screenGiven = false;
    float dpi = 480;
    std::string dataDir;
    std::string contentDir;
    std::optional<unsigned> seed;
    std::string startScene;
    std::vector<std::pair<std::string, std::string>> sets;
    std::string scriptFile;
    std::string dumpFile;
    std::string logFile;
    std::string screenshotFile;
    std::string adsMode;    // the simulated ad service's behaviour (empty: the deployment's, else reward)
    std::string storeMode;  // the simulated store's behaviour (empty: by window or headless)
    bool software = false;
    std::optional<long long> nowUnixMicros;  // --now: where the device clock starts
    std::optional<std::string> timeUrl;      // --time-url: the network time source ("" for none)
    bool realtime = false;
    // Development keys (pass, +60 s, tools): on with --dev, off with --no-dev; by default on
    // headless or with a script, off in a player's window (where P pauses).
    bool dev = false;
    bool noDev = false;
    std::string recordFile;  // --record: the window run as a driver script
    bool help = false;
};

// Parses argv; false with a message for a malformed command line.
[[nodiscard]] bool ParseOptions(int argc, char** argv, DriverOptions& out, std::string& error);
std::string HelpText();

struct ScriptEvent {
    long frame = 0;
    std::string command;
    std::vector<std::string> args;
    int line = 0;
};

// Reads a script; malformed lines are logged and skipped, each with its reason added to
// `problems` when given.
std::vector<ScriptEvent> ParseScript(const std::string& text, std::vector<std::string>* problems = nullptr);

// Everything the dump shows, as one JSON object.
nlohmann::ordered_json BuildStateDump();

// Runs the game as the options say; returns the process exit code: 0 when the run did all it
// was asked, 1 (each reason on stderr) when a script line was malformed, a named scene or
// object did not exist, a field could not be set or an output could not be written.
int RunGame(const DriverOptions& options);
