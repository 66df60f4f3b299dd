/*
 * Turns resource paths into files under the content root and hands out JSON documents, textures
 * and sprites, each path being read once and then served from a cache. A texture request looks in
 * the cache first, then among the pictures being decoded ahead, then decodes the file itself; a
 * path that fails is remembered so it is neither tried nor logged again. The maps, sets and lists
 * here are shared without a lock, so they belong to the main thread, and worker threads touch only
 * the decode slots handed to them. Around a scene change, ReleaseUnused drops what nobody holds
 * and SceneBuilt ends the holds and prefetches made for the new scene.
 */
#include "Engine/Resources.h"

#include <filesystem>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <sstream>

#include <SDL_image.h>

#include "Engine/JsonDepth.h"
#include "Engine/JsonNumbers.h"
#include "Engine/Log.h"
#include "Engine/PictureHeader.h"
#include "Engine/Platform/Files.h"
#include "Engine/WorkerPool.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string& Root() {
    static std::string r = "Content";
    return r;
}
// Keyed by the resource path as asked for, without the root or the extension that was found. The
// cache's own reference is the one ReleaseUnused counts on.
std::map<std::string, std::shared_ptr<Texture>>& TextureCache() {
    static std::map<std::string, std::shared_ptr<Texture>> c;
    return c;
}
// Paths refused, missing or not decodable. Only Reset empties it, so a picture file added after a
// failure is not noticed before then.
std::set<std::string>& FailedPictures() {
    static std::set<std::string> f;
    return f;
}
std::vector<std::string>& KeptFolders() {
    static std::vector<std::string> k;
    return k;
}
// An empty optional is a remembered failure, which differs from a path not in the map at all.
std::map<std::string, std::optional<nlohmann::json>>& JsonCache() {
    static std::map<std::string, std::optional<nlohmann::json>> c;
    return c;
}
// Tried in order. The empty one comes first, so a path that already names its extension matches as
// written, and "ui/logo" goes on to "ui/logo.png".
constexpr std::initializer_list<const char*> kPictureExtensions = {"", ".png", ".jpg", ".jpeg", ".webp"};

// Refuses absolute paths and any ".." component, even in "a/../b.png", which would end up inside
// the root. Whole components are compared, so a name such as "a..b.png" passes.
bool SafeRelative(const std::string& p) {
    // Resource paths come from content files: keep them inside the content root.
    fs::path path(p);
    if (path.is_absolute()) return false;
    for (auto& part : path)
        if (part == "..") return false;
    return true;
}
}  // namespace

// The caches are not cleared here, so a path loaded earlier is still answered with what the former
// root held.
void Resources::SetContentRoot(const std::string& dir) { Root() = dir; }
const std::string& Resources::contentRoot() { return Root(); }

// Gives the first candidate that can be read, or none. It logs nothing; callers decide whether a
// missing file is an error.
std::optional<std::string> Resources::Resolve(const std::string& resourcePath,
                                              std::initializer_list<const char*> extensions) {
    if (resourcePath.empty() || !SafeRelative(resourcePath)) return std::nullopt;
    for (const char* ext : extensions) {
        std::string full = (fs::path(Root()) / (resourcePath + ext)).string();
        if (Files::CanRead(full)) return full;
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& resourcePath) {
    auto& cache = JsonCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    // The empty entry goes in before anything can fail, so every early return below leaves a
    // remembered failure. A missing file is the one that stays silent. Map references stay valid,
    // so the entry can be filled at the end.
    auto& entry = cache[resourcePath];
    auto full = Resolve(resourcePath, {".json"});
    if (!full) return entry;
    std::string why;
    auto text = Files::Read(*full, &why);
    if (!text) {
        Log::Error("CONTENT: cannot read \"" + resourcePath + "\": " + why);
        return entry;
    }
    // Checked on the raw text, before a document that deep is built.
    if (JsonNestsDeeperThan(*text)) {
        Log::Error("CONTENT: \"" + resourcePath + "\" nests deeper than " + std::to_string(kMaxJsonNesting) + " levels");
        return entry;
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Log::Error("CONTENT: \"" + resourcePath + "\" is not valid JSON");
        return entry;
    }
    entry = std::move(doc);
    return entry;
}

namespace {
// The file of a picture that may be decoded, or none with the reason logged (and remembered).
std::optional<std::string> PictureFile(const std::string& resourcePath) {
    if (FailedPictures().count(resourcePath)) return std::nullopt;
    auto refuse = [&](const std::string& why) -> std::optional<std::string> {
        Log::Error("CONTENT: picture \"" + resourcePath + "\" " + why);
        FailedPictures().insert(resourcePath);
        return std::nullopt;
    };
    // An empty path skips this refusal and is reported as missing below, since Resolve gives none
    // for it.
    if (!resourcePath.empty() && !SafeRelative(resourcePath)) return refuse("refused: a path must stay inside the content folder");
    auto full = Resources::Resolve(resourcePath, kPictureExtensions);
    if (!full) {
        Log::Error("CONTENT: missing picture \"" + resourcePath + "\"");
        FailedPictures().insert(resourcePath);
        return std::nullopt;
    }
    // The header is checked before decoding, so a small file claiming a huge size never gets its
    // pixels allocated. When no size can be read from it, the decoder is left to judge the file.
    if (auto size = ReadPictureHeader(*full)) {
        const long m = Resources::kMaxPictureSide;
        if (size->width <= 0 || size->height <= 0 || size->width > m || size->height > m)
            return refuse("refused: its header claims " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                          " pixels (at most " + std::to_string(m) + " a side)");
    }
    return full;
}
}  // namespace

namespace {
// One Prefetch call: its pictures, decoded on the engine's workers while the game goes on, in the
// order asked for.
struct PrefetchBatch {
    // The paths are set before the job is submitted and not changed after, so a worker reads them
    // without the lock. The decoded surface is a raw pointer: it belongs to the batch until the
    // job is taken.
    struct Job {
        std::string resourcePath, file;
        Texture::Decoded decoded;
        std::string error;  // SDL's reason, when the decode failed
        bool done = false;  // guarded by `lock`
        bool taken = false;  // main thread only
    };
    // Must not grow once jobs are submitted, as workers index into it and WaitFor keeps a
    // reference to an element.
    std::vector<Job> jobs;
    std::mutex lock;
    std::condition_variable finished;

    // Runs on a worker. SDL keeps its error text per thread, so the reason has to be fetched here
    // and not by whoever waits.
    void Decode(size_t i) {
        Texture::Decoded d = Texture::Decode(jobs[i].file);
        Finish(i, d, d.surface ? "" : IMG_GetError());
    }
    // Must run once for every job, or the waits below never end. Notifying under the lock keeps a
    // waiter from waking and destroying the batch while the condition variable is still in use.
    void Finish(size_t i, Texture::Decoded d, std::string error) {
        std::lock_guard<std::mutex> hold(lock);
        jobs[i].decoded = d;
        jobs[i].error = std::move(error);
        jobs[i].done = true;
        finished.notify_all();
    }
    // Once this returns, the job's result can be read without the lock, because nothing writes to
    // it after done is set.
    void WaitFor(const Job& job) {
        std::unique_lock<std::mutex> hold(lock);
        finished.wait(hold, [&] { return job.done; });
    }
    void WaitForAll() {
        std::unique_lock<std::mutex> hold(lock);
        finished.wait(hold, [&] { return std::all_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.done; }); });
    }
    bool AllTaken() const {
        return std::all_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.taken; });
    }
    // Waits first, since queued jobs hold a plain pointer to this batch. Surfaces of taken jobs
    // are left alone because a Texture was made from them.
    ~PrefetchBatch() {
        WaitForAll();
        for (auto& j : jobs)
            if (!j.taken && j.decoded.surface) SDL_FreeSurface(j.decoded.surface);
    }
};
std::vector<std::unique_ptr<PrefetchBatch>>& Prefetches() {
    static std::vector<std::unique_ptr<PrefetchBatch>> b;
    return b;
}
void SayPrefetchFailed(const PrefetchBatch::Job& job) {
    Log::Error("CONTENT: prefetching picture \"" + job.resourcePath + "\" failed (" + job.error +
               "); it is decoded when its scene needs it");
}
// Moves a prefetched picture into the cache, waiting for its decode if need be. False when the
// path was not prefetched or its decode failed (the caller then loads it the ordinary way).
bool TakePrefetched(const std::string& resourcePath) {
    auto& batches = Prefetches();
    for (auto b = batches.begin(); b != batches.end(); ++b)
        for (auto& job : (*b)->jobs) {
            if (job.taken || job.resourcePath != resourcePath) continue;
            (*b)->WaitFor(job);
            // Marked even when the decode failed, so the path is not found here again and
            // SceneBuilt does not report it twice.
            job.taken = true;
            bool ok = job.decoded.surface != nullptr;
            if (ok) TextureCache()[resourcePath] = std::make_shared<Texture>(job.decoded, job.file);
            else SayPrefetchFailed(job);
            // Erasing destroys the batch along with the job, which is why the result was copied to
            // ok and the function returns right after.
            if ((*b)->AllTaken()) batches.erase(b);
            return ok;
        }
    return false;
}
#ifndef __EMSCRIPTEN__  // only the threaded builds prefetch
bool IsPrefetched(const std::string& resourcePath) {
    for (auto& b : Prefetches())
        for (auto& job : b->jobs)
            if (!job.taken && job.resourcePath == resourcePath) return true;
    return false;
}
#endif
}  // namespace

void Resources::Prefetch(const std::vector<std::string>& resourcePaths) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: its pictures decode with the scene that needs them.
    (void)resourcePaths;
#else
    auto batch = std::make_unique<PrefetchBatch>();
    for (const auto& rp : resourcePaths) {
        // Skips a path that is loaded, known to fail or already on its way, so at most one untaken
        // job exists for it.
        if (TextureCache().count(rp) || FailedPictures().count(rp) || IsPrefetched(rp)) continue;
        if (std::any_of(batch->jobs.begin(), batch->jobs.end(), [&](auto& j) { return j.resourcePath == rp; })) continue;
        if (auto full = PictureFile(rp)) batch->jobs.push_back({rp, *full, {}, {}, false, false});
    }
    if (batch->jobs.empty()) return;
    // One core stays with the game: the frames go on while these decode.
    static const WorkerPool::Lane lane = WorkerPool::Shared().AddLane(
        {WorkerPool::Order::FirstComeFirst, WorkerPool::Urgency::Later, std::min(std::max(2u, std::thread::hardware_concurrency()) - 1, 4u)});
    // Moving the unique_ptr into the list leaves the batch itself where it is, so this pointer
    // stays good.
    PrefetchBatch* b = batch.get();
    Prefetches().push_back(std::move(batch));
    // The batch waits for its jobs before it goes (SceneBuilt, Reset), so they may hold it plainly.
    for (size_t i = 0; i < b->jobs.size(); ++i)
        WorkerPool::Shared().Submit(lane, {[b, i] { b->Decode(i); }, [b, i] { b->Finish(i, {}, "the engine's workers have stopped"); }});
#endif
}

// Counts pictures nobody has taken yet, whether still decoding, ready or failed.
size_t Resources::prefetchedCount() {
    size_t n = 0;
    for (auto& b : Prefetches())
        n += static_cast<size_t>(std::count_if(b->jobs.begin(), b->jobs.end(), [](auto& j) { return !j.taken; }));
    return n;
}

namespace {
std::vector<std::shared_ptr<Texture>>& HeldForNextScene() {
    static std::vector<std::shared_ptr<Texture>> h;
    return h;
}
}  // namespace

// The extra reference lifts a cached picture's use count above 1, so ReleaseUnused passes over it
// until SceneBuilt lets go. Null entries are skipped.
void Resources::HoldForNextScene(std::vector<std::shared_ptr<Texture>> pictures) {
    for (auto& p : pictures)
        if (p) HeldForNextScene().push_back(std::move(p));
}

void Resources::SceneBuilt() {
    HeldForNextScene().clear();
    // Moved into a local, so the batches and their untaken surfaces go when this function returns.
    auto batches = std::move(Prefetches());
    Prefetches().clear();
    for (auto& b : batches) {
        b->WaitForAll();
        for (auto& job : b->jobs)
            if (!job.taken && !job.decoded.surface) SayPrefetchFailed(job);
    }
    // The batches free the decoded pictures nobody took.
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& resourcePath) {
    auto& cache = TextureCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    // A failed prefetch falls through to an ordinary decode, which gives the picture a second
    // chance before it is marked as failed.
    if (TakePrefetched(resourcePath)) return cache[resourcePath];
    auto full = PictureFile(resourcePath);
    if (!full) return nullptr;
    auto tex = Texture::LoadFile(*full);
    if (tex)
        cache[resourcePath] = tex;
    else
        FailedPictures().insert(resourcePath);
    return tex;
}

void Resources::Preload(const std::vector<std::string>& resourcePaths) {
    auto& cache = TextureCache();
    std::vector<std::pair<std::string, std::string>> jobs;  // resource path, file
    for (const auto& rp : resourcePaths) {
        // TakePrefetched does work here: it may wait for a decode and puts the picture in the
        // cache. If it fails, the picture joins the jobs below.
        if (cache.count(rp) || FailedPictures().count(rp) || TakePrefetched(rp)) continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](auto& j) { return j.first == rp; })) continue;
        if (auto full = PictureFile(rp)) jobs.emplace_back(rp, *full);
    }
    if (jobs.empty()) return;
    // Sized beforehand so each worker writes only its own slot. The textures and cache entries are
    // then made on the calling thread.
    std::vector<Texture::Decoded> decoded(jobs.size());
    WorkerPool::Shared().ParallelFor(jobs.size(), std::min(std::max(1u, std::thread::hardware_concurrency()), 8u),
                                     [&](size_t i) { decoded[i] = Texture::Decode(jobs[i].second); });
    // Failures are left out: the ordinary load tries once more, on this thread, and says why.
    for (size_t i = 0; i < jobs.size(); ++i)
        if (decoded[i].surface) cache[jobs[i].first] = std::make_shared<Texture>(decoded[i], jobs[i].second);
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& resourcePath, float pixelsPerUnit) {
    return Sprite::FromTexture(LoadTexture(resourcePath), pixelsPerUnit);
}

// Takes either a plain path, for the whole picture, or an object with a "texture" and optional
// numbers. Bad optional numbers are logged and leave the default; only a missing texture path or
// picture gives null.
std::shared_ptr<Sprite> Resources::LoadSpriteRef(const nlohmann::json& ref, const std::string& context) {
    if (ref.is_string()) return LoadSprite(ref.get<std::string>());
    if (!ref.is_object() || !ref.contains("texture") || !ref["texture"].is_string()) {
        Log::Error("CONTENT: " + context + ": a sprite needs a \"texture\" path");
        return nullptr;
    }
    float ppu = 100;
    if (ref.contains("pixelsPerUnit")) {
        float v = 0;
        if (ReadFloatIn(ref["pixelsPerUnit"], 1e-3, 1e5, v) && v > 0)
            ppu = v;
        else
            Log::Error("CONTENT: " + context + ": pixelsPerUnit must be a number in 0.001..100000; using 100");
    }
    auto sprite = LoadSprite(ref["texture"].get<std::string>(), ppu);
    if (!sprite) return nullptr;
    // Every number of a sprite lies within +-limit (so it is finite); otherwise the default stands.
    auto numbers = [&](const char* key, size_t n, double limit) -> std::optional<std::vector<float>> {
        if (!ref.contains(key)) return std::nullopt;
        const auto& a = ref[key];
        if (!a.is_array() || a.size() != n) {
            Log::Error("CONTENT: " + context + ": \"" + key + "\" must be a list of " + std::to_string(n) + " numbers");
            return std::nullopt;
        }
        std::vector<float> v(n);
        for (size_t i = 0; i < n; ++i)
            if (!ReadFloatIn(a[i], -limit, limit, v[i])) {
                Log::Error("CONTENT: " + context + ": \"" + key + "\" must hold numbers within +-" +
                           std::to_string(static_cast<long>(limit)) + "; using the default");
                return std::nullopt;
            }
        return v;
    };
    if (auto r = numbers("rect", 4, kMaxPictureSide)) {
        float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
        Rect rc{(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
        // The rect must fit entirely: in a picture 256 wide, x 200 with width 64 reaches 264 and
        // is rejected.
        if (rc.x >= 0 && rc.y >= 0 && rc.width > 0 && rc.height > 0 && rc.xMax() <= tw && rc.yMax() <= th)
            sprite->rect = rc;
        else
            Log::Error("CONTENT: " + context + ": \"rect\" lies outside its picture; using the whole picture");
    }
    if (auto p = numbers("pivot", 2, 100)) sprite->pivot = {(*p)[0], (*p)[1]};
    // The list order is left, bottom, right, top.
    if (auto b = numbers("border", 4, kMaxPictureSide)) {
        sprite->borderLeft = (*b)[0];
        sprite->borderBottom = (*b)[1];
        sprite->borderRight = (*b)[2];
        sprite->borderTop = (*b)[3];
    }
    return sprite;
}

void Resources::KeepAcrossScenes(const std::string& folder) {
    // The closing slash makes "ui" match "ui/a.png" but not "uikit/a.png". An empty folder stays
    // empty and matches every path.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    if (std::find(KeptFolders().begin(), KeptFolders().end(), prefix) == KeptFolders().end()) KeptFolders().push_back(prefix);
}

void Resources::ReleaseUnused() {
    // LoadJson returns copies, so documents in use are unaffected. Files are read afresh next
    // time, including those that failed.
    JsonCache().clear();
    auto kept = [](const std::string& path) {
        return std::any_of(KeptFolders().begin(), KeptFolders().end(),
                           [&](const std::string& prefix) { return path.compare(0, prefix.size(), prefix) == 0; });
    };
    // A screen-sized background under a kept folder (the loading or menu backdrop) goes with its
    // scene all the same: 10 MB held through every level is worth more than its decode on return.
    auto small = [](const Texture& t) { return 4LL * t.width() * t.height() <= kKeptPictureBytes; };
    // A use count of 1 means only the cache holds the picture. Anything a scene or
    // HoldForNextScene still holds stays, whatever its folder or size.
    std::erase_if(TextureCache(), [&](const auto& kv) {
        return kv.second.use_count() == 1 && !(kept(kv.first) && small(*kv.second));
    });
}

// Clearing the prefetches waits for decodes still running. The content root is kept, while failed
// pictures are forgotten and may be tried again.
void Resources::Reset() {
    Prefetches().clear();
    HeldForNextScene().clear();
    TextureCache().clear();
    KeptFolders().clear();
    FailedPictures().clear();
    JsonCache().clear();
}

}  // namespace eng
