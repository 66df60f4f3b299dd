// A throw-away content root with level definitions made by the test, so a case can place its
// cats exactly where it needs them.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Math.h"
#include "Engine/Resources.h"

// Builds a content folder in the system's temporary directory and fills it with single-colour PNG
// pictures and level definitions in JSON. A test creates a TempContent, calls Use to point the
// engine's Resources at it, and calls Level with the cats it wants. Level refers to the background
// chosen last, so BackgroundSize has to come before the levels it is meant for. The folder lives
// as long as the object and is deleted with it.
struct TestCat {
    eng::Vec3 position;
    float sizePixels = 100;  // square found picture at 100 pixels per unit
    eng::Vec3 scale{1, 1, 1};
};

class TempContent {
public:
    TempContent() {
        // The process id keeps apart test programs running at the same time, and the counter keeps
        // apart several roots made within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("hiddencats-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        // WritePicture creates no folders, so this one has to exist before the first picture is
        // saved.
        std::filesystem::create_directories(root_ / "Pictures");
        WritePicture("Pictures/Background", 200, 200, {200, 180, 150, 255});  // 20 x 20 units at 10 per unit
        WritePicture("Pictures/Success", 80, 60, {90, 160, 90, 255});
    }
    ~TempContent() {
        std::error_code ec;
        // With an error code passed in, a failed deletion is reported there instead of being
        // thrown out of the destructor.
        std::filesystem::remove_all(root_, ec);
    }
    std::string root() const { return root_.string(); }
    void Use() const { eng::Resources::SetContentRoot(root_.string()); }

    // Writes the definition of chapter C, level L (0: the challenge level).
    // The background of the levels written next, in world units (10 pixels per unit).
    void BackgroundSize(int widthUnits, int heightUnits) {
        // A size of 30 by 40 gives Pictures/Background30x40 with 300 x 400 pixels. Levels already
        // written keep the background they name.
        background_ = "Pictures/Background" + std::to_string(widthUnits) + "x" + std::to_string(heightUnits);
        WritePicture(background_, widthUnits * 10, heightUnits * 10, {200, 180, 150, 255});
    }

    void Level(int chapter, int level, float countDown, const std::vector<TestCat>& cats, int catCollectionID = 0,
               const std::string& collectionName = "") {
        // miniLevelNumber runs through 1, 2, 3 and starts over: level 3 gives 3, level 4 gives 1,
        // and the challenge level gives (0 - 1) % 3 + 1 = 0.
        nlohmann::json j = {{"chapterNumber", chapter},
                            {"levelNumber", level},
                            {"countDown", countDown},
                            {"levelBackgroundImage", {{"texture", background_}, {"pixelsPerUnit", 10}}},
                            {"levelSuccessImage", "Pictures/Success"},
                            {"catCollectionID", catCollectionID},
                            {"catCollectionName", collectionName},
                            {"miniLevelNumber", (level - 1) % 3 + 1},
                            {"requiredCatInfos", nlohmann::json::array()}};
        for (const TestCat& c : cats) {
            // Named by the size cut to whole pixels, so cats of equal size share one file, and
            // 100.6 counts as 100.
            std::string pic = "Pictures/Cat" + std::to_string(static_cast<int>(c.sizePixels));
            if (!std::filesystem::exists(root_ / (pic + ".png")))
                WritePicture(pic, static_cast<int>(c.sizePixels), static_cast<int>(c.sizePixels), {240, 140, 40, 255});
            j["requiredCatInfos"].push_back({{"uncaughtSprite", pic},
                                             {"caughtSprite", pic},
                                             {"position", {c.position.x, c.position.y, c.position.z}},
                                             {"rotation", {0, 0, 0}},
                                             {"scale", {c.scale.x, c.scale.y, c.scale.z}}});
        }
        WriteText(PathOf(chapter, level), j.dump(2));
    }
    void WriteText(const std::string& resourcePathWithExt, const std::string& text) {
        auto p = root_ / resourcePathWithExt;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Chapter 1, level 3 gives Chapters/Chapter1/Level1-3/LevelInfo1-3.json.
    static std::string PathOf(int chapter, int level) {
        std::string c = std::to_string(chapter), l = std::to_string(level);
        return "Chapters/Chapter" + c + "/Level" + c + "-" + l + "/LevelInfo" + c + "-" + l + ".json";
    }

private:
    void WritePicture(const std::string& path, int w, int h, SDL_Color c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
        IMG_SavePNG(s, (root_ / (path + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }
    std::filesystem::path root_;
    std::string background_ = "Pictures/Background";
    static inline int counter_ = 0;
};
