// The random player from the command line:
//   monkey [--seed N] [--frames N] [--content DIR] [--broken-content [--focus C-L] [--must-refuse]]
// prints the seed and the frame count first, so any finding replays with the same two.
// --broken-content: the content folder is damaged on purpose (tools/corrupt-content.py makes such
// copies); error lines are counted instead of found, and --focus names the damaged level (C-0 for
// a chapter's challenge), which --must-refuse says must not start.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "tests/monkey/Monkey.h"

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: monkey [--seed N] [--frames N] [--content DIR] [--broken-content [--focus C-L] [--must-refuse]]\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = std::random_device{}();
    long frames = 300000;
    std::string content = HIDDENCATS_CONTENT_DIR;
    BrokenContent broken;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--broken-content") {
            broken.on = true;
            continue;
        }
        if (a == "--must-refuse") {
            broken.focusMustBeRefused = true;
            continue;
        }
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        if (a == "--seed")
            seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--frames")
            frames = std::strtol(v.c_str(), nullptr, 10);
        else if (a == "--content")
            content = v;
        else if (a == "--focus") {
            if (std::sscanf(v.c_str(), "%d-%d", &broken.focusChapter, &broken.focusLevel) != 2 || broken.focusChapter < 1 ||
                broken.focusChapter > 4 || broken.focusLevel < 0 || broken.focusLevel > 12)
                return Usage();
        } else
            return Usage();
    }
    std::printf("monkey: seed %llu, %ld frames\n", static_cast<unsigned long long>(seed), frames);
    std::fflush(stdout);
    namespace fs = std::filesystem;
    // The player sends the game to the background often and every time it saves, waiting for the
    // disk: a memory-backed folder, where the system has one, keeps the run to its own pace.
    std::error_code shm;
    fs::path base = fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path data = base / ("hiddencats-monkey-" + std::to_string(::getpid()));
    fs::create_directories(data);
    auto start = std::chrono::steady_clock::now();
    MonkeyReport r;
    {
        Monkey monkey(seed, content, data.string(), broken);
        r = monkey.Run(frames);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ec;
    fs::remove_all(data, ec);
    std::printf("monkey: %ld frames in %.1f s: %ld levels (%ld won, %ld failed), %ld dumps checked, %zu findings\n",
                r.frames, seconds, r.levelsPlayed, r.levelsWon, r.levelsFailed, r.dumpsChecked, r.findings.size());
    if (broken.on) {
        std::printf("monkey: %ld levels refused, %ld error lines\n", r.levelsRefused, r.errorLines);
        for (const std::string& e : r.firstErrors) std::printf("  error: %s\n", e.c_str());
    }
    for (const MonkeyFinding& f : r.findings)
        std::printf("  frame %ld, %s: %s\n", f.frame, f.scene.c_str(), f.what.c_str());
    if (!r.findings.empty()) {
        std::string others;  // the options besides the seed and the frame count, as given
        for (int i = 1; i < argc; ++i) {
            std::string a = argv[i];
            if (a == "--seed" || a == "--frames") {
                ++i;
                continue;
            }
            others += " " + a;
        }
        std::printf("replay: monkey --seed %llu --frames %ld%s\n", static_cast<unsigned long long>(seed),
                    r.findings.back().frame, others.c_str());
    }
    return r.findings.empty() ? 0 : 1;
}
