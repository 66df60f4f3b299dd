// The random player from the command line:
//   monkey [--seed N] [--frames N] [--content DIR]
// prints the seed and the frame count first, so any finding replays with the same two.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "tests/monkey/Monkey.h"

int main(int argc, char** argv) {
    std::uint64_t seed = std::random_device{}();
    long frames = 300000;
    std::string content = HIDDENCATS_CONTENT_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--seed")
            seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--frames")
            frames = std::strtol(v.c_str(), nullptr, 10);
        else if (a == "--content")
            content = v;
        else {
            std::fprintf(stderr, "usage: monkey [--seed N] [--frames N] [--content DIR]\n");
            return 2;
        }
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
        Monkey monkey(seed, content, data.string());
        r = monkey.Run(frames);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ec;
    fs::remove_all(data, ec);
    std::printf("monkey: %ld frames in %.1f s: %ld levels (%ld won, %ld failed), %ld dumps checked, %zu findings\n",
                r.frames, seconds, r.levelsPlayed, r.levelsWon, r.levelsFailed, r.dumpsChecked, r.findings.size());
    for (const MonkeyFinding& f : r.findings)
        std::printf("  frame %ld, %s: %s\n", f.frame, f.scene.c_str(), f.what.c_str());
    if (!r.findings.empty())
        std::printf("replay: monkey --seed %llu --frames %ld\n", static_cast<unsigned long long>(seed), r.findings.back().frame);
    return r.findings.empty() ? 0 : 1;
}
