// Content by resource path: "Chapters/Chapter2/Level2-7/LevelInfo2-7" names a file under
// the content root, without its extension. A missing file reads as none.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Sprite.h"
#include "Engine/Texture.h"

namespace eng {

class Resources {
public:
    // The largest picture side decoded: a bigger one would take gigabytes.
    static constexpr long kMaxPictureSide = 8192;
    static constexpr long long kKeptPictureBytes = 2LL << 20;

    static void SetContentRoot(const std::string& dir);
    static const std::string& contentRoot();

    // Full path of the first existing file for the path with one of the extensions.
    [[nodiscard]] static std::optional<std::string> Resolve(const std::string& resourcePath,
                                              std::initializer_list<const char*> extensions);
    // A JSON document; none when missing (no log) or broken (an error line that says why).
    // Read once until the next scene change, so its errors are told once.
    [[nodiscard]] static std::optional<nlohmann::json> LoadJson(const std::string& resourcePath);
    // A picture, decoded once and shared while anything uses it. A picture that failed
    // (missing, refused, too large, broken) is not tried again until Reset.
    [[nodiscard]] static std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath);
    // Decodes the pictures not yet loaded, several at once on worker threads, so a scene's
    // pictures cost about the time of the largest. Later loads of these paths find them ready.
    static void Preload(const std::vector<std::string>& resourcePaths);
    // Starts decoding the pictures not yet loaded on worker threads and returns at once (the next
    // scene's pictures, decoded while the player looks at a panel). A later load or Preload of such
    // a path takes the decoded picture, waiting for it if need be; one that failed is said in an
    // error line and loaded the ordinary way. Prefetched pictures the next scene built does not
    // take are dropped.
    static void Prefetch(const std::vector<std::string>& resourcePaths);
    // Prefetched pictures not yet taken (still decoding or waiting).
    [[nodiscard]] static size_t prefetchedCount();
    // These pictures stay loaded through the next scene change (a level played again needs them
    // all, already uploaded), and are held no longer once the scene after it is built.
    static void HoldForNextScene(std::vector<std::shared_ptr<Texture>> pictures);
    // A scene has been built: the prefetched pictures it did not take are dropped, and the pictures
    // held for it are let go (those it uses stay with it).
    static void SceneBuilt();
    // A sprite over a whole picture.
    [[nodiscard]] static std::shared_ptr<Sprite> LoadSprite(const std::string& resourcePath, float pixelsPerUnit = 100);
    // A sprite from a reference { "texture", "pixelsPerUnit", "rect", "pivot", "border" } or a plain path.
    [[nodiscard]] static std::shared_ptr<Sprite> LoadSpriteRef(const nlohmann::json& ref, const std::string& context);

    // Drops pictures nothing uses any more (called when a scene is unloaded), except those under
    // a folder kept across scenes.
    static void ReleaseUnused();
    // Pictures under this folder (e.g. the interface art every scene shares) stay decoded and
    // uploaded from scene to scene, so a switch does not decode them again; those over
    // kKeptPictureBytes decoded (a screen-sized backdrop) go with their scene as any other.
    static void KeepAcrossScenes(const std::string& folder);
    static void Reset();
};

}  // namespace eng
