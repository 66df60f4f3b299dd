// A seeded random player over every level scene: taps, drags, pinches, cancelled touches, the
// wheel, every button on screen, background and foreground, the development keys, and frame times
// from 1/240 to 1/20 s. After every frame it checks what must always hold of a level; the same
// seed and frame count replay the same run, so a finding can be chased.
#pragma once
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class App;
}  // namespace eng

struct MonkeyFinding {
    long frame = 0;
    std::string scene;
    std::string what;
};

struct MonkeyReport {
    long frames = 0;
    long levelsPlayed = 0;
    long levelsWon = 0;
    long levelsFailed = 0;
    long dumpsChecked = 0;
    long levelsRefused = 0;
    long errorLines = 0;                  // with broken content: the error lines the game gave
    std::vector<std::string> firstErrors;  // the first few different ones, for the record
    std::vector<MonkeyFinding> findings;
};

// Content that is broken on purpose (a corrupted copy): error lines are what it must give, so
// they are counted rather than found; the run also leaves the levels for the scenes around them,
// and may be told which level the damage is in and whether that level must be refused.
struct BrokenContent {
    bool on = false;
    int focusChapter = 0, focusLevel = -1;  // the damaged level (0: the challenge), entered half the time
    bool focusMustBeRefused = false;        // its definition is unusable: it must not start
};

class Monkey {
public:
    Monkey(std::uint64_t seed, std::string contentDir, std::string dataDir, BrokenContent broken = {});
    ~Monkey();
    // Plays `frames` frames (stopping early once `maxFindings` are found).
    MonkeyReport Run(long frames, int maxFindings = 10);

    // Checks a state dump; each broken rule is one line. Public so a test can feed it dumps.
    static std::vector<std::string> CheckDump(const nlohmann::ordered_json& dump);

private:
    void EnterRandomLevel();
    void Act();
    void ContinueGesture();
    void TapButton();
    void CheckFrame();
    void CheckProgress();
    void PlayAroundTheLevels();
    void CheckErrors();
    void Find(const std::string& what);
    int Uniform(int lo, int hiExclusive);
    bool Chance(double p);
    float ScreenX();
    float ScreenY();

    std::mt19937_64 rng_;
    std::string contentDir_, dataDir_;
    BrokenContent broken_;
    eng::App* app_ = nullptr;
    MonkeyReport report_;
    long levelFrames_ = 0;      // frames left in the current level before another is chosen
    bool levelCounted_ = false;  // this level's outcome is already in the report
    std::set<std::string> foundInLevel_;
    // A gesture spread over frames: the fingers down and the frames left.
    std::vector<int> fingers_;
    int gestureFrames_ = 0;
    bool cancelAtEnd_ = false;
    // How long a condition that must end has held, in frames.
    int wonButNotEnded_ = 0, lateButNotEnded_ = 0;
    // The saved progress when the current level began: a refused level must not raise it.
    const void* levelSeen_ = nullptr;
    std::vector<long> progressAtStart_;
    bool focusEntered_ = false;  // the current level is the damaged one
    int frameInLevel_ = 0;
    bool menuVisited_ = false;
    int framesAway_ = 0;  // frames left on a scene that is not a level (broken content only)
};
