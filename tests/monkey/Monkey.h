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
    std::vector<MonkeyFinding> findings;
};

class Monkey {
public:
    Monkey(std::uint64_t seed, std::string contentDir, std::string dataDir);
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
    void CheckErrors();
    void Find(const std::string& what);
    int Uniform(int lo, int hiExclusive);
    bool Chance(double p);
    float ScreenX();
    float ScreenY();

    std::mt19937_64 rng_;
    std::string contentDir_, dataDir_;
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
};
