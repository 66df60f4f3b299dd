// Scripts played through the game: the bytes are a driver script, played for a second of a small
// level in a scratch content root, with every frame drawn, so whatever a script can reach (touches
// anywhere, cancelled ones, the wheel, frame times, panels, the development keys) meets the
// level's rules and the renderer too.
#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "App/Driver.h"
#include "Engine/App.h"
#include "Engine/Scene.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kFrames = 60;

void WritePicture(const std::filesystem::path& file, int w, int h, Uint32 rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) fuzz::Fail("cannot make a picture");
    SDL_FillRect(s, nullptr, rgba);
    std::filesystem::create_directories(file.parent_path());
    if (IMG_SavePNG(s, file.string().c_str()) != 0) fuzz::Fail("cannot save a picture");
    SDL_FreeSurface(s);
}

// Level 1-3: a 30 x 40 unit picture with two cats, one near an edge.
const std::filesystem::path& ContentRoot() {
    static const std::filesystem::path root = [] {
        auto r = fuzz::ScratchDir() / "PlayContent";
        WritePicture(r / "Pictures/Background.png", 300, 400, 0xff96b4c8);
        WritePicture(r / "Pictures/Cat.png", 40, 40, 0xff2080c0);
        nlohmann::json level = {
            {"chapterNumber", 1}, {"levelNumber", 3}, {"countDown", 20},
            {"levelBackgroundImage", {{"texture", "Pictures/Background"}, {"pixelsPerUnit", 10}}},
            {"levelSuccessImage", "Pictures/Background"}, {"catCollectionID", 1}, {"catCollectionName", "fuzz"},
            {"miniLevelNumber", 3},
            {"requiredCatInfos",
             {{{"uncaughtSprite", "Pictures/Cat"}, {"caughtSprite", "Pictures/Cat"}, {"position", {0.5, 0.5, 0}}},
              {{"uncaughtSprite", "Pictures/Cat"}, {"caughtSprite", "Pictures/Cat"}, {"position", {14, -19, 0}},
               {"rotation", {0, 0, 30}}}}}};
        fuzz::WriteFile(r / "Chapters/Chapter1/Level1-3/LevelInfo1-3.json", level.dump());
        return r;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    ContentRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = fuzz::ScratchDir();
    std::string script(fuzz::AsText(data, size));
    // Every frame drawn: a screenshot of each one after the input's own lines.
    script += "\n";
    for (int f = 1; f <= kFrames; ++f) script += std::to_string(f) + " screenshot " + (dir / "frame.png").string() + "\n";
    fuzz::WriteFile(dir / "play.txt", script);
    DriverOptions o;
    o.headless = true;
    o.frames = kFrames;
    o.width = 108;
    o.height = 240;
    o.startScene = "Level";
    o.sets = {{"currentlySelectedChapterNumber", "1"}, {"currentlySelectedLevelNumber", "3"}};
    o.contentDir = ContentRoot().string();
    o.dataDir = (dir / "data").string();
    o.scriptFile = (dir / "play.txt").string();
    o.seed = 1;
    RunGame(o);
    eng::ResetEngine();
    eng::SceneManager::ResetBuilders();
    return 0;
}
