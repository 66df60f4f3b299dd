// Writes every sound of the game as a WAV file into the given folder, with the names the
// game's audio manager loads, and prints each one's peak and loudness.
#include <cstdio>
#include <string>

#include "Sounds.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [NAME...]\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    struct Item {
        std::string name;
        // A plain function pointer: the effects that take no number fit it through lambdas without
        // captures, which ignore the argument.
        snd::Buffer (*make)(int);
        int arg;
    };
    std::vector<Item> items;
    for (int i = 1; i <= 9; ++i) items.push_back({"SFX/Meow" + std::to_string(i), snd::Meow, i});
    for (int i = 1; i <= 3; ++i) items.push_back({"SFX/GrumpyMeow" + std::to_string(i), snd::GrumpyMeow, i});
    items.push_back({"SFX/Tick", [](int) { return snd::Tick(); }, 0});
    items.push_back({"SFX/Pop", [](int) { return snd::Pop(); }, 0});
    items.push_back({"SFX/Click", [](int) { return snd::Click(); }, 0});
    items.push_back({"SFX/Victory", [](int) { return snd::Victory(); }, 0});
    items.push_back({"SFX/Failure", [](int) { return snd::Failure(); }, 0});
    // The position is the number handed to Track, so the order must follow its cases: Challenge is
    // 1 and Level1 is 2.
    const char* tracks[] = {"MainMenu", "Challenge", "Level1", "Level2", "Level3", "Level4"};
    for (int i = 0; i < 6; ++i) items.push_back({std::string("Music/") + tracks[i], snd::Track, i});

    int failures = 0;
    for (const Item& it : items) {
        // With just the folder given, everything is rendered. Otherwise a name must match in full,
        // prefix included, as in SFX/Pop.
        bool wanted = argc == 2;
        for (int a = 2; a < argc; ++a) wanted |= it.name == argv[a];
        if (!wanted) continue;
        snd::Buffer b = it.make(it.arg);
        std::string path = dir + "/" + it.name + ".wav";
        if (!snd::WriteWav(path, b)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
            // A failed write doesn't stop the remaining sounds; it is counted and turns the exit
            // code into 1.
            continue;
        }
        // The floor of 1e-9 keeps the logarithm finite for a silent buffer, which then shows as
        // -180 dBFS.
        std::printf("%-22s %6.2f s  peak %6.2f dBFS  %6.1f LUFS\n", it.name.c_str(), b.frames() / snd::kRate,
                    20 * std::log10(std::max(snd::Peak(b), 1e-9)), snd::IntegratedLoudness(b));
    }
    return failures ? 1 : 0;
}
