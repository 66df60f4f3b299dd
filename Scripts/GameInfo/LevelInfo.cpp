/*
 * Builds a level's definition from a JSON resource, checking it before the game relies on it.
 * Load() first reads the plain fields through a Reader and gives up if one is wrong, then preloads
 * the pictures, and last builds the background and the cats. A bad cat is skipped with an error
 * line, while a bad plain field or cat list refuses the level. The success picture is only noted
 * by reference and loaded when LoadSuccessImage() is called.
 */
#include "Scripts/GameInfo/LevelInfo.h"

#include "Engine/JsonNumbers.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"

using nlohmann::json;

// Chapter 2, level 5 gives "Chapters/Chapter2/Level2-5/LevelInfo2-5".
std::string LevelInfo::ResourcePath(int chapter, int level) {
    std::string c = std::to_string(chapter), l = std::to_string(level);
    return "Chapters/Chapter" + c + "/Level" + c + "-" + l + "/LevelInfo" + c + "-" + l;
}

// The challenge takes the place of level 0: chapter 3 gives
// "Chapters/Chapter3/Level3-0/LevelInfo3-0".
std::string LevelInfo::ChallengeResourcePath(int chapter) {
    std::string c = std::to_string(chapter);
    return "Chapters/Chapter" + c + "/Level" + c + "-0/LevelInfo" + c + "-0";
}

namespace {

// Reads typed fields and remembers in `ok` whether one of them failed. Reading goes on after a
// failure, so one load reports all the wrong plain fields. It holds a reference to the document,
// which must outlive it.
struct Reader {
    const json& doc;
    std::string where;
    bool ok = true;

    void Fail(const std::string& what) {
        eng::Log::Error("LEVEL: " + where + ": " + what);
        ok = false;
    }
    int Int(const char* key, int fallback) {
        // An absent key is no error and gives the fallback silently; only a present but wrong
        // value clears `ok`.
        if (!doc.contains(key)) return fallback;
        int v = fallback;
        if (!eng::ReadInt32(doc[key], v)) {
            Fail(std::string("\"") + key + "\" must be a whole number within the int range");
            return fallback;
        }
        return v;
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

// Where a cat may sit and how it may be turned and sized: generous, but finite, so that no
// later sum of them overflows into infinity.
constexpr double kMaxCoordinate = 100000;
// A hundred full turns either way.
constexpr double kMaxDegrees = 36000;
constexpr double kMaxScale = 1000;
// The longest time limit a level may have (about 27 hours); -1 means none.
constexpr double kMaxCountDown = 100000;

// An absent key gives the fallback, a malformed one gives nullopt, so the caller can tell the two
// apart. The third number may be left out and then comes from the fallback: a scale of [2, 2]
// becomes (2, 2, 1), a position of [3, 4] becomes (3, 4, 0).
std::optional<eng::Vec3> ReadVec3(const json& cat, const char* key, eng::Vec3 fallback, double limit,
                                  const std::string& where) {
    if (!cat.contains(key)) return fallback;
    const json& v = cat[key];
    eng::Vec3 out = fallback;
    bool ok = v.is_array() && v.size() >= 2 && v.size() <= 3 && eng::ReadFloatIn(v[0], -limit, limit, out.x) &&
              eng::ReadFloatIn(v[1], -limit, limit, out.y) &&
              (v.size() == 2 || eng::ReadFloatIn(v[2], -limit, limit, out.z));
    if (!ok) {
        eng::Log::Error("LEVEL: " + where + ": \"" + key + "\" must be a list of three numbers within +-" +
                        std::to_string(static_cast<long>(limit)));
        return std::nullopt;
    }
    return out;
}

// The picture path of a sprite reference (a plain path or { "texture": ... }); empty when none.
std::string PictureOf(const json& ref) {
    if (ref.is_string()) return ref.get<std::string>();
    if (ref.is_object() && ref.contains("texture") && ref["texture"].is_string()) return ref["texture"].get<std::string>();
    return {};
}

// Every picture a definition names that the level needs to start, so they can be decoded together.
std::vector<std::string> PicturesOf(const json& doc) {
    // Entries of the wrong shape are passed over without a word, as Load() reports them itself. A
    // picture shared by several cats is listed once for each use. The success picture is left out
    // because it is loaded later.
    std::vector<std::string> paths;
    auto add = [&](const json& ref) {
        if (std::string p = PictureOf(ref); !p.empty()) paths.push_back(std::move(p));
    };
    if (doc.contains("levelBackgroundImage")) add(doc["levelBackgroundImage"]);
    if (doc.contains("requiredCatInfos") && doc["requiredCatInfos"].is_array())
        for (const json& cat : doc["requiredCatInfos"])
            if (cat.is_object())
                for (const char* key : {"uncaughtSprite", "caughtSprite"})
                    if (cat.contains(key)) add(cat[key]);
    return paths;
}

}  // namespace

// Reads the definition without validating it or loading a picture; an unreadable one gives an
// empty list.
std::vector<std::string> LevelInfo::PictureResourcePaths(const std::string& resourcePath) {
    auto doc = eng::Resources::LoadJson(resourcePath);
    if (!doc || !doc->is_object()) return {};
    return PicturesOf(*doc);
}

std::shared_ptr<eng::Sprite> LevelInfo::LoadSuccessImage() const {
    // Still null when the definition named no success picture.
    if (successImageRef_.is_null()) return nullptr;
    return eng::Resources::LoadSpriteRef(successImageRef_, successImageContext_);
}

// Null means the level cannot be used: no document, not an object, a wrong plain field, or cats
// that are not a list. A missing background is only logged, and the list of cats may come back
// shorter than the file's, or empty.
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
    // The range check alone would let -0.5 through, since it lies between -1 and the limit; the
    // second test leaves -1 as the only negative value allowed.
    if (!doc->contains("countDown"))
        r.Fail("no \"countDown\"");
    else if (!eng::ReadFloatIn((*doc)["countDown"], -1, kMaxCountDown, info->countDown) ||
             (info->countDown < 0 && info->countDown != -1))
        r.Fail("\"countDown\" must be -1 (no limit) or 0.." + std::to_string(static_cast<long>(kMaxCountDown)) + " seconds");
    if (!doc->contains("requiredCatInfos")) r.Fail("no \"requiredCatInfos\"");
    info->catCollectionID = r.Int("catCollectionID", 0);
    info->catCollectionName = r.String("catCollectionName");
    info->miniLevelNumber = r.Int("miniLevelNumber", 0);
    if (!r.ok) return nullptr;  // a wrongly typed field means the file is not what we think it is
    // Has to come before the LoadSpriteRef() calls below, which ask for these same pictures one by
    // one.
    eng::Resources::Preload(PicturesOf(*doc));

    if (doc->contains("levelBackgroundImage")) {
        const json& ref = (*doc)["levelBackgroundImage"];
        info->levelBackgroundImage = eng::Resources::LoadSpriteRef(ref, resourcePath + " levelBackgroundImage");
        // The background may be stored finer too, in tiles beside it, for the closest zooms.
        if (auto& bg = info->levelBackgroundImage; bg && bg->texture)
            bg->fine = eng::TiledPicture::Load(ref.is_string() ? ref.get<std::string>() : ref["texture"].get<std::string>(),
                                               bg->texture->width(), bg->texture->height());
    } else
        eng::Log::Error("LEVEL: " + resourcePath + ": no \"levelBackgroundImage\"");
    if (doc->contains("levelSuccessImage")) {
        // The reference is kept with the text that names its place, so that LoadSuccessImage() can
        // still say where it came from once the document is gone.
        info->successImageRef_ = (*doc)["levelSuccessImage"];
        info->successImageContext_ = resourcePath + " levelSuccessImage";
        info->levelSuccessImagePath = PictureOf(info->successImageRef_);
    }

    if (doc->contains("requiredCatInfos")) {
        const json& cats = (*doc)["requiredCatInfos"];
        if (!cats.is_array()) {
            eng::Log::Error("LEVEL: " + resourcePath + ": \"requiredCatInfos\" must be a list");
            return nullptr;
        }
        for (size_t i = 0; i < cats.size(); ++i) {
            // The number is the position in the file, counted from 0. After a skipped cat it no
            // longer matches the index in requiredCatInfos.
            std::string where = resourcePath + " cat " + std::to_string(i);
            const json& c = cats[i];
            if (!c.is_object()) {
                eng::Log::Error("LEVEL: " + where + ": a cat must be a JSON object; skipped");
                continue;
            }
            CatInfo cat;
            // All three are read before the test, so a cat with several bad fields gets an error
            // line for each.
            auto pos = ReadVec3(c, "position", {0, 0, 0}, kMaxCoordinate, where);
            auto rot = ReadVec3(c, "rotation", {0, 0, 0}, kMaxDegrees, where);
            auto scl = ReadVec3(c, "scale", {1, 1, 1}, kMaxScale, where);
            if (!pos || !rot || !scl) {
                eng::Log::Error("LEVEL: " + where + ": skipped");
                continue;
            }
            cat.position = *pos;
            cat.rotation = *rot;
            cat.scale = *scl;
            // A cat without this picture is still kept; only the found picture below is required.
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
