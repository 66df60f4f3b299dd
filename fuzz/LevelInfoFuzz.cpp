// Level definitions: the bytes become a level file in a scratch content root that holds a few
// small pictures, then LevelInfo::Load reads it the way the game does. Every value of the
// parsed document is also tried as a sprite reference.
#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "Engine/Resources.h"
#include "Scripts/GameInfo/LevelInfo.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr const char* kLevelPath = "Levels/Level1-1/LevelInfo1-1";

void WritePicture(const std::filesystem::path& root, const std::string& name, int w, int h, Uint32 rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) fuzz::Fail("cannot make a picture");
    SDL_FillRect(s, nullptr, rgba);
    std::filesystem::create_directories((root / name).parent_path());
    if (IMG_SavePNG(s, (root / (name + ".png")).string().c_str()) != 0) fuzz::Fail("cannot save a picture");
    SDL_FreeSurface(s);
}

const std::filesystem::path& ContentRoot() {
    static const std::filesystem::path root = [] {
        auto r = fuzz::ScratchDir() / "Content";
        // The names the hand-written seeds use.
        WritePicture(r, "Pictures/Background", 40, 30, 0xff96b4c8);
        WritePicture(r, "Pictures/Success", 16, 12, 0xff5aa05a);
        WritePicture(r, "Pictures/Cat", 8, 8, 0xff202020);
        WritePicture(r, "Pictures/CatFound", 8, 8, 0xff2020c0);
        // Something that claims to be a picture and is not.
        fuzz::WriteFile(r / "Pictures/Broken.png", "\x89PNG\r\n\x1a\n not really");
        // A tiny stand-in under every name the real level files use, so their seeds load whole.
        const auto stand_in = r / "Pictures/Cat.png";
        auto place = [&](const std::filesystem::path& rel) {
            std::filesystem::create_directories((r / rel).parent_path());
            std::filesystem::copy_file(stand_in, r / rel, std::filesystem::copy_options::overwrite_existing);
        };
        for (int c = 1; c <= 4; ++c)
            for (int l = 0; l <= 12; ++l) {
                const std::string cl = std::to_string(c) + "-" + std::to_string(l);
                const std::string dir = "Chapters/Chapter" + std::to_string(c) + "/Level" + cl + "/";
                place(dir + "Background" + cl + ".png");
                place(dir + "Success" + cl + ".png");
                for (int n = 0; n < 16; ++n) {
                    place(dir + "Cat" + std::to_string(n) + ".png");
                    place(dir + "Cat" + std::to_string(n) + "Found.png");
                }
            }
        return r;
    }();
    return root;
}

void CheckSprite(const std::shared_ptr<eng::Sprite>& s) {
    if (!s) return;
    if (!s->texture) fuzz::Fail("a sprite without a texture");
    const auto& r = s->rect;
    if (!(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= s->texture->width() &&
          r.y + r.height <= s->texture->height()))
        fuzz::Fail("a sprite rect outside its picture");
    if (!(s->pixelsPerUnit > 0)) fuzz::Fail("a sprite with pixelsPerUnit not above zero");
}

// Tries the value and the values inside it, breadth first, up to a fixed number.
void TrySpriteRefs(const nlohmann::json& doc) {
    std::vector<const nlohmann::json*> queue{&doc};
    for (size_t i = 0; i < queue.size() && i < 64; ++i) {
        const nlohmann::json& v = *queue[i];
        CheckSprite(eng::Resources::LoadSpriteRef(v, "fuzz"));
        if (v.is_object() || v.is_array())
            for (const auto& child : v) queue.push_back(&child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    eng::Resources::SetContentRoot(ContentRoot().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    fuzz::WriteFile(ContentRoot() / (std::string(kLevelPath) + ".json"), text);
    eng::Resources::Reset();  // every input starts with nothing decoded

    if (auto info = LevelInfo::Load(kLevelPath)) {
        CheckSprite(info->levelBackgroundImage);
        CheckSprite(info->LoadSuccessImage());
        for (const CatInfo& cat : info->requiredCatInfos) {
            if (!cat.caughtSprite) fuzz::Fail("a cat without a found picture was kept");
            CheckSprite(cat.caughtSprite);
            CheckSprite(cat.uncaughtSprite);
        }
    }

    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_discarded()) TrySpriteRefs(doc);
    eng::Resources::Reset();
    return 0;
}
