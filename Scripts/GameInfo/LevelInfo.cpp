/*
 * Turns a level's JSON definition into a LevelInfo with its sprites loaded. Load checks the plain
 * fields through Reader, preloads all named pictures, then resolves the sprites and builds the
 * list of cats one by one. Faults in the overall structure reject the whole level, while a fault
 * in one cat costs only that cat. PictureResourcePaths uses the same picture search, but returns
 * the paths without loading any picture.
 */
#include "Scripts/GameInfo/LevelInfo.h"

#include "Engine/Log.h"
#include "Engine/Resources.h"

using nlohmann::json;

// Chapter 2, level 5 gives "Chapters/Chapter2/Level2-5/LevelInfo2-5".
std::string LevelInfo::ResourcePath(int chapter, int level) {
    std::string c = std::to_string(chapter), l = std::to_string(level);
    return "Chapters/Chapter" + c + "/Level" + c + "-" + l + "/LevelInfo" + c + "-" + l;
}

// The challenge level is stored as level 0 of its chapter: chapter 3 gives the same path as
// ResourcePath(3, 0).
std::string LevelInfo::ChallengeResourcePath(int chapter) {
    std::string c = std::to_string(chapter);
    return "Chapters/Chapter" + c + "/Level" + c + "-0/LevelInfo" + c + "-0";
}

namespace {

// Reads optional typed fields. A missing key quietly yields the fallback; a wrong type is logged
// and clears `ok`, which is never set again, so the caller can read every field first and check
// once. It keeps only a reference, so the document must outlive it.
struct Reader {
    const json& doc;
    std::string where;
    bool ok = true;

    void Fail(const std::string& what) {
        eng::Log::Error("LEVEL: " + where + ": " + what);
        ok = false;
    }
    int Int(const char* key, int fallback) {
        if (!doc.contains(key)) return fallback;
        // A number written as 3.0 is parsed as floating point and is refused here, though Float
        // would take it. The contains check above must come first, because indexing a const json
        // with a missing key is undefined.
        if (!doc[key].is_number_integer()) {
            Fail(std::string("\"") + key + "\" must be a whole number");
            return fallback;
        }
        return doc[key].get<int>();
    }
    float Float(const char* key, float fallback) {
        if (!doc.contains(key)) return fallback;
        if (!doc[key].is_number()) {
            Fail(std::string("\"") + key + "\" must be a number");
            return fallback;
        }
        return doc[key].get<float>();
    }
    std::string String(const char* key) {
        if (!doc.contains(key)) return {};
        if (!doc[key].is_string()) {
            Fail(std::string("\"") + key + "\" must be text");
            return {};
        }
        return doc[key].get<std::string>();
    }
};

// Has three outcomes: the fallback when the key is missing, the vector when it is well formed, and
// nullopt when it is malformed, which tells the caller to drop the cat.
std::optional<eng::Vec3> ReadVec3(const json& cat, const char* key, eng::Vec3 fallback, const std::string& where) {
    if (!cat.contains(key)) return fallback;
    const json& v = cat[key];
    // The size is tested before any element is indexed; the order of these conditions matters.
    if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
        (v.size() == 3 && !v[2].is_number())) {
        eng::Log::Error("LEVEL: " + where + ": \"" + key + "\" must be a list of three numbers");
        return std::nullopt;
    }
    // Two numbers are accepted as well, with z taken from the fallback: a scale of [2, 3] becomes
    // (2, 3, 1), so the depth is not flattened to 0.
    return eng::Vec3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fallback.z};
}

// Every picture a definition names, so they can be decoded together.
std::vector<std::string> PicturesOf(const json& doc) {
    std::vector<std::string> paths;
    // A picture is named either by a plain string or by an object with a "texture" string. Other
    // shapes are passed over without a message, and a picture named twice is listed twice.
    auto add = [&](const json& ref) {
        if (ref.is_string()) paths.push_back(ref.get<std::string>());
        else if (ref.is_object() && ref.contains("texture") && ref["texture"].is_string())
            paths.push_back(ref["texture"].get<std::string>());
    };
    for (const char* key : {"levelBackgroundImage", "levelSuccessImage"})
        if (doc.contains(key)) add(doc[key]);
    if (doc.contains("requiredCatInfos") && doc["requiredCatInfos"].is_array())
        for (const json& cat : doc["requiredCatInfos"])
            if (cat.is_object())
                for (const char* key : {"uncaughtSprite", "caughtSprite"})
                    if (cat.contains(key)) add(cat[key]);
    return paths;
}

}  // namespace

std::vector<std::string> LevelInfo::PictureResourcePaths(const std::string& resourcePath) {
    auto doc = eng::Resources::LoadJson(resourcePath);
    // An empty list can therefore mean an unreadable definition as well as one that names no
    // pictures.
    if (!doc || !doc->is_object()) return {};
    return PicturesOf(*doc);
}

// Returns null if the document is unavailable or not an object, a plain field has the wrong type,
// or the cats are not a list. A missing background is logged but the level still loads, so callers
// must allow for a null sprite.
std::shared_ptr<const LevelInfo> LevelInfo::Load(const std::string& resourcePath) {
    auto doc = eng::Resources::LoadJson(resourcePath);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        eng::Log::Error("LEVEL: " + resourcePath + ": a level definition must be a JSON object");
        return nullptr;
    }
    auto info = std::make_shared<LevelInfo>();
    Reader r{*doc, resourcePath};
    info->chapterNumber = r.Int("chapterNumber", 0);
    info->levelNumber = r.Int("levelNumber", 0);
    info->countDown = r.Float("countDown", 0);
    info->catCollectionID = r.Int("catCollectionID", 0);
    info->catCollectionName = r.String("catCollectionName");
    info->miniLevelNumber = r.Int("miniLevelNumber", 0);
    if (!r.ok) return nullptr;  // a wrongly typed field means the file is not what we think it is
    // Placed after the type check so that a rejected file costs no decoding, and before the
    // LoadSpriteRef calls that need these pictures.
    eng::Resources::Preload(PicturesOf(*doc));

    if (doc->contains("levelBackgroundImage"))
        info->levelBackgroundImage = eng::Resources::LoadSpriteRef((*doc)["levelBackgroundImage"], resourcePath + " levelBackgroundImage");
    else
        eng::Log::Error("LEVEL: " + resourcePath + ": no \"levelBackgroundImage\"");
    if (doc->contains("levelSuccessImage"))
        info->levelSuccessImage = eng::Resources::LoadSpriteRef((*doc)["levelSuccessImage"], resourcePath + " levelSuccessImage");

    // Without this key the level loads with no cats and no error.
    if (doc->contains("requiredCatInfos")) {
        const json& cats = (*doc)["requiredCatInfos"];
        if (!cats.is_array()) {
            eng::Log::Error("LEVEL: " + resourcePath + ": \"requiredCatInfos\" must be a list");
            return nullptr;
        }
        for (size_t i = 0; i < cats.size(); ++i) {
            // The number is the entry's position in the file, starting at 0. Skipped entries make
            // requiredCatInfos shorter, so it may differ from the index there.
            std::string where = resourcePath + " cat " + std::to_string(i);
            const json& c = cats[i];
            if (!c.is_object()) {
                eng::Log::Error("LEVEL: " + where + ": a cat must be a JSON object; skipped");
                continue;
            }
            CatInfo cat;
            // All three vectors are read before any is tested, so one pass logs every malformed
            // one.
            auto pos = ReadVec3(c, "position", {0, 0, 0}, where);
            auto rot = ReadVec3(c, "rotation", {0, 0, 0}, where);
            auto scl = ReadVec3(c, "scale", {1, 1, 1}, where);
            if (!pos || !rot || !scl) {
                eng::Log::Error("LEVEL: " + where + ": skipped");
                continue;
            }
            cat.position = *pos;
            cat.rotation = *rot;
            cat.scale = *scl;
            // The uncaught picture may be missing and stays null; only the caught one is required.
            if (c.contains("uncaughtSprite")) cat.uncaughtSprite = eng::Resources::LoadSpriteRef(c["uncaughtSprite"], where + " uncaughtSprite");
            if (c.contains("caughtSprite")) cat.caughtSprite = eng::Resources::LoadSpriteRef(c["caughtSprite"], where + " caughtSprite");
            if (!cat.caughtSprite) {
                // Its found picture sizes its tap area: without one it could never be found.
                eng::Log::Error("LEVEL: " + where + ": no usable \"caughtSprite\"; skipped");
                continue;
            }
            info->requiredCatInfos.push_back(std::move(cat));
        }
    }
    return info;
}
