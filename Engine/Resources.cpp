/*
 * Turns content paths into files under one root directory and loads them as JSON, textures or
 * sprites. Disk access starts at Resolve, which refuses paths that could leave the root and tries
 * the given extensions in order. Textures sit in one static cache shared by LoadTexture, the
 * sprite loaders and Preload, until ReleaseUnused finds that only the cache still holds them.
 * Preload decodes on several threads, but the calling thread alone reads and fills the cache.
 */
#include "Engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <sstream>

#include <SDL_image.h>

#include "Engine/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string& Root() {
    static std::string r = "Content";
    return r;
}
std::map<std::string, std::shared_ptr<Texture>>& TextureCache() {
    static std::map<std::string, std::shared_ptr<Texture>> c;
    return c;
}
bool SafeRelative(const std::string& p) {
    // Resource paths come from content files: keep them inside the content root.
    fs::path path(p);
    if (path.is_absolute()) return false;
    // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside the root.
    for (auto& part : path)
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetContentRoot(const std::string& dir) { Root() = dir; }
const std::string& Resources::contentRoot() { return Root(); }

std::optional<std::string> Resources::Resolve(const std::string& resourcePath,
                                              std::initializer_list<const char*> extensions) {
    // Without the empty test, an empty path would name a file called just ".json" in the root.
    if (resourcePath.empty() || !SafeRelative(resourcePath)) return std::nullopt;
    std::error_code ec;
    for (const char* ext : extensions) {
        // The extension is appended, not swapped in, so dots in the name survive: "Level.2"
        // becomes "Level.2.json".
        fs::path full = fs::path(Root()) / (resourcePath + ext);
        // The error_code form does not throw when the file system reports an error; such a
        // candidate counts as not found and the next extension is tried.
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& resourcePath) {
    auto full = Resolve(resourcePath, {".json"});
    if (!full) return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        Log::Error("CONTENT: cannot read \"" + resourcePath + "\"");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions switched off, a syntax error comes back as a discarded value, which is
    // tested next.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("CONTENT: \"" + resourcePath + "\" is not valid JSON");
        return std::nullopt;
    }
    return doc;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& resourcePath) {
    auto& cache = TextureCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    // The empty extension comes first, so a path that already ends in ".png" is found as written.
    auto full = Resolve(resourcePath, {"", ".png", ".jpg", ".jpeg", ".webp"});
    if (!full) {
        Log::Error("CONTENT: missing picture \"" + resourcePath + "\"");
        return nullptr;
    }
    auto tex = Texture::LoadFile(*full);
    // A failed load is not cached, so the next request tries the file again.
    if (tex) cache[resourcePath] = tex;
    return tex;
}

void Resources::Preload(const std::vector<std::string>& resourcePaths) {
    auto& cache = TextureCache();
    std::vector<std::pair<std::string, std::string>> jobs;  // resource path, file
    for (const auto& rp : resourcePaths) {
        if (cache.count(rp)) continue;
        // A path listed twice would otherwise be decoded twice for a single cache entry.
        if (std::any_of(jobs.begin(), jobs.end(), [&](auto& j) { return j.first == rp; })) continue;
        if (auto full = Resolve(rp, {"", ".png", ".jpg", ".jpeg", ".webp"})) jobs.emplace_back(rp, *full);
    }
    if (jobs.empty()) return;
    std::vector<SDL_Surface*> decoded(jobs.size(), nullptr);
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Each thread claims an index by bumping the shared counter, so no two write the same slot
        // of decoded. The vector has its full size beforehand and does not move while they run.
        for (size_t i; (i = next++) < jobs.size();) decoded[i] = IMG_Load(jobs[i].second.c_str());
    };
    // hardware_concurrency may return 0, hence the floor of 1. Twelve cores and five pictures give
    // 5 threads: four workers plus the calling thread.
    unsigned threads = std::min<unsigned>({std::max(1u, std::thread::hardware_concurrency()), 8u,
                                           static_cast<unsigned>(jobs.size())});
    std::vector<std::thread> workers;
    // A failed decode leaves SDL's error text in the worker's thread-local storage, which SDL
    // frees only for threads it made itself.
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back([&] { work(); SDL_TLSCleanup(); });
    work();
    // The workers hold references to jobs, decoded and next, so all must have ended before the
    // results are read or these locals go away.
    for (auto& w : workers) w.join();
    // Failures are left out: the ordinary load tries again and says why.
    for (size_t i = 0; i < jobs.size(); ++i)
        if (decoded[i]) cache[jobs[i].first] = std::make_shared<Texture>(decoded[i], jobs[i].second);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& resourcePath, float pixelsPerUnit) {
    return Sprite::FromTexture(LoadTexture(resourcePath), pixelsPerUnit);
}

// Each call makes its own Sprite over the shared texture, so the rect, pivot and borders set here
// do not touch other users. Only a missing texture yields null; a malformed optional field is
// logged and keeps its default.
std::shared_ptr<Sprite> Resources::LoadSpriteRef(const nlohmann::json& ref, const std::string& context) {
    if (ref.is_string()) return LoadSprite(ref.get<std::string>());
    if (!ref.is_object() || !ref.contains("texture") || !ref["texture"].is_string()) {
        Log::Error("CONTENT: " + context + ": a sprite needs a \"texture\" path");
        return nullptr;
    }
    float ppu = 100;
    if (ref.contains("pixelsPerUnit")) {
        if (ref["pixelsPerUnit"].is_number() && ref["pixelsPerUnit"].get<float>() > 0)
            ppu = ref["pixelsPerUnit"].get<float>();
        else
            Log::Error("CONTENT: " + context + ": pixelsPerUnit must be a positive number");
    }
    auto sprite = LoadSprite(ref["texture"].get<std::string>(), ppu);
    if (!sprite) return nullptr;
    // Gives none both for an absent key and for a malformed one, but only the second is logged.
    auto numbers = [&](const char* key, size_t n) -> std::optional<std::vector<float>> {
        if (!ref.contains(key)) return std::nullopt;
        const auto& a = ref[key];
        if (!a.is_array() || a.size() != n) {
            Log::Error("CONTENT: " + context + ": \"" + key + "\" must be a list of " + std::to_string(n) + " numbers");
            return std::nullopt;
        }
        std::vector<float> v;
        for (auto& x : a) {
            if (!x.is_number()) {
                Log::Error("CONTENT: " + context + ": \"" + key + "\" must hold numbers");
                return std::nullopt;
            }
            v.push_back(x.get<float>());
        }
        return v;
    };
    if (auto r = numbers("rect", 4)) {
        float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
        Rect rc{(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
        // The rect may touch the right and bottom edges of the picture but not pass them, and an
        // empty one is refused.
        if (rc.x >= 0 && rc.y >= 0 && rc.width > 0 && rc.height > 0 && rc.xMax() <= tw && rc.yMax() <= th)
            sprite->rect = rc;
        else
            Log::Error("CONTENT: " + context + ": \"rect\" lies outside its picture; using the whole picture");
    }
    if (auto p = numbers("pivot", 2)) sprite->pivot = {(*p)[0], (*p)[1]};
    // The list order is left, bottom, right, top.
    if (auto b = numbers("border", 4)) {
        sprite->borderLeft = (*b)[0];
        sprite->borderBottom = (*b)[1];
        sprite->borderRight = (*b)[2];
        sprite->borderTop = (*b)[3];
    }
    return sprite;
}

void Resources::ReleaseUnused() {
    // A count of 1 means that the cache holds the last reference.
    std::erase_if(TextureCache(), [](const auto& kv) { return kv.second.use_count() == 1; });
}

void Resources::Reset() { TextureCache().clear(); }

}  // namespace eng
