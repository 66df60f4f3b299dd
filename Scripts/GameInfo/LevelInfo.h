// A level definition and its cat placements, read from the content folder.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Math.h"
#include "Engine/Sprite.h"

struct CatInfo {
    std::shared_ptr<eng::Sprite> uncaughtSprite;
    std::shared_ptr<eng::Sprite> caughtSprite;
    eng::Vec3 position;
    eng::Vec3 rotation;  // Euler degrees
    eng::Vec3 scale{1, 1, 1};
};

struct LevelInfo {
    int chapterNumber = 0;
    int levelNumber = 0;   // 0: a challenge level
    float countDown = 0;   // seconds; -1: no time limit
    std::shared_ptr<eng::Sprite> levelBackgroundImage;
    // The success picture is decoded when the success panel first shows it, not with the level.
    std::string levelSuccessImagePath;  // its resource path (empty: none)
    [[nodiscard]] std::shared_ptr<eng::Sprite> LoadSuccessImage() const;
    int catCollectionID = 0;  // 0 or less: unlocks nothing
    std::string catCollectionName;
    int miniLevelNumber = 0;
    std::vector<CatInfo> requiredCatInfos;

private:
    nlohmann::json successImageRef_;
    std::string successImageContext_;

public:

    // "Chapters/Chapter{0}/Level{1}-{2}/LevelInfo{3}-{4}" and the challenge form.
    static std::string ResourcePath(int chapter, int level);
    static std::string ChallengeResourcePath(int chapter);

    // Loads the definition at a resource path. None when there is no such file or it is not
    // a level definition; each problem is logged with the field it concerns.
    static std::shared_ptr<const LevelInfo> Load(const std::string& resourcePath);
    // The pictures the level needs to start (the success picture is not one), from the definition
    // at a resource path (none when it cannot be read), so a scene can decode them with its own art.
    static std::vector<std::string> PictureResourcePaths(const std::string& resourcePath);
};
