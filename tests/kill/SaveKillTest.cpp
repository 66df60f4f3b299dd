// The kill test: a child process saves the progression record in a loop, and is killed with
// SIGKILL at a random moment of it; after every kill the file must parse and hold either the
// record of the last finished save or the one being written. Round after round, the counter
// in the record can only grow.
//
//   save_kill_test [--rounds N] [--seconds S] [--in-place] [--dir DIR] [--seed N]
//
// --rounds stops after N kills (default 2000), --seconds after S seconds, whichever comes
// first. --in-place writes the file the old way (cut to length 0, then written) to show what
// the test catches. Prints the figures; exit status 0 when no file was torn, 1 otherwise.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Log.h"
#include "Scripts/SaveAndLoad/FileDataHandler.h"
#include "Scripts/SaveAndLoad/ProgressionFields.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "gameProgressionData.json";

// The record of save number n: its counter, and a list long enough that a save takes a few
// writes' worth of time.
GameProgressionData RecordNumber(int n) {
    GameProgressionData d;
    d.magnifierAmount = n;
    for (int i = 0; i < 200; ++i) d.UnlockedCatCollectionIDList.push_back(n * 1000 + i);
    return d;
}

// The old way: cut to length 0 and write in place.
void SaveInPlace(const fs::path& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n <= 0) break;
        off += static_cast<size_t>(n);
    }
    ::close(fd);
}

// The child: saves numbers first, first + 1, ... until it is killed.
[[noreturn]] void SaveForever(const fs::path& dir, int first, bool inPlace) {
    eng::Log::SetConsoleEnabled(false);
    FileDataHandler handler(dir.string(), kFileName);
    for (int n = first;; ++n) {
        GameProgressionData d = RecordNumber(n);
        if (inPlace)
            SaveInPlace(dir / kFileName, ProgressionFields::ToJson(d).dump(2) + "\n");
        else
            handler.SaveGameProgressionData(d);
    }
}

// The counter in the file, or -1 when the file is torn (missing, empty, not the record).
int CounterInFile(const fs::path& dir) {
    eng::Log::SetConsoleEnabled(false);
    FileDataHandler handler(dir.string(), kFileName);
    auto d = handler.LoadGameProgressionData();
    if (!d) return -1;
    // The whole record must be one save's: its list belongs to the same number.
    if (d->UnlockedCatCollectionIDList.size() != 200 || d->UnlockedCatCollectionIDList.front() != d->magnifierAmount * 1000)
        return -1;
    return d->magnifierAmount;
}

}  // namespace

int main(int argc, char** argv) {
    long rounds = 2000;
    double seconds = 1e9;
    bool inPlace = false;
    unsigned seed = std::random_device{}();
    fs::path dir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--rounds") rounds = std::atol(next().c_str());
        else if (a == "--seconds") seconds = std::atof(next().c_str());
        else if (a == "--in-place") inPlace = true;
        else if (a == "--dir") dir = next();
        else if (a == "--seed") seed = static_cast<unsigned>(std::atol(next().c_str()));
        else {
            std::fprintf(stderr, "usage: save_kill_test [--rounds N] [--seconds S] [--in-place] [--dir DIR] [--seed N]\n");
            return 2;
        }
    }
    const bool ownDir = dir.empty();
    if (ownDir) dir = fs::temp_directory_path() / ("hiddencats-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    // A first whole save to start from.
    {
        eng::Log::SetConsoleEnabled(false);
        FileDataHandler(dir.string(), kFileName).SaveGameProgressionData(RecordNumber(0));
    }

    std::mt19937 random(seed);
    // Kill moments from 0 to 4 ms after the start: a save here takes about a millisecond, so
    // kills land all over the write, flush and rename of the first few saves.
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    long done = 0, torn = 0, older = 0, stale = 0;
    int last = 0;
    const auto start = std::chrono::steady_clock::now();
    while (done < rounds &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        if (child == 0) SaveForever(dir, last + 1, inPlace);
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++done;
        // What a restart would find: the stale temporary file goes, the save is read.
        if (fs::exists(dir / (std::string(kFileName) + ".tmp"))) ++stale;
        int found = CounterInFile(dir);
        if (found < 0) {
            ++torn;
            if (inPlace) {  // the old way cannot go on from a torn file: start again from a whole one
                FileDataHandler(dir.string(), kFileName).SaveGameProgressionData(RecordNumber(last));
                continue;
            }
            std::fprintf(stderr, "round %ld: torn file\n", done);
            break;
        }
        if (found < last) {
            ++older;
            std::fprintf(stderr, "round %ld: the file went back from save %d to %d\n", done, last, found);
            break;
        }
        last = found;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %ld kills in %.1f s, %ld torn files (%.1f%%), %ld gone back, %ld with a temporary file left, "
                "%d saves finished, seed %u\n",
                inPlace ? "in place" : "temporary file + fsync + rename", done, took, torn,
                done ? 100.0 * torn / done : 0.0, older, stale, last, seed);
    if (ownDir) fs::remove_all(dir);
    return (torn == 0 && older == 0) ? 0 : 1;
}
