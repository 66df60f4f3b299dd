/*
 * Shows a picture at a finer resolution by decoding square tiles of it in worker jobs. Prepare
 * turns a view into a range of tiles, queues the missing ones and returns pieces for the ready
 * ones. Workers never touch the picture itself: they post results into its inbox under a mutex,
 * and the picture collects them at the start of its next Prepare or LetGoAll. Jobs hold the inbox
 * weakly, so a picture may go away with work still queued. A tile's bytes count from the request
 * on and are given back when it is skipped, fails or is let go.
 */
#include "Engine/TiledPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <thread>

#include "Engine/JsonNumbers.h"
#include "Engine/Log.h"
#include "Engine/PictureHeader.h"
#include "Engine/Resources.h"
#include "Engine/Texture.h"
#include "Engine/WorkerPool.h"

namespace eng {

namespace {
constexpr int kMaxFineSide = 65536;
constexpr int kMinTileSize = 64, kMaxTileSize = 2048;

// Tiles decoded and waiting to be taken by their picture, across every picture.
std::atomic<int> gWaiting{0};
}  // namespace

// What the workers hand back to a picture. `wanted` is kept up to date by the picture, so a
// worker skips a tile that has left the view before its turn came.
struct TiledPicture::Inbox {
    struct Arrival {
        int index = 0;
        Texture::Decoded decoded;
        bool skipped = false;
        std::string why;  // why it could not be used; empty when it arrived whole
    };
    explicit Inbox(size_t tiles) : wanted(tiles) {}
    // Runs when the last owner lets go, which can be a worker that locked the inbox while the
    // picture was being destroyed. Results nobody took still own their surfaces, and they must
    // leave gWaiting or AnyArrived would stay true.
    ~Inbox() {
        for (Arrival& a : arrived)
            if (a.decoded.surface) SDL_FreeSurface(a.decoded.surface);
        gWaiting -= static_cast<int>(arrived.size());
    }
    std::mutex mutex;
    std::vector<Arrival> arrived;
    std::vector<std::atomic<bool>> wanted;
};

namespace {

struct TileJob {
    std::weak_ptr<TiledPicture::Inbox> inbox;
    int index = 0;
    std::string file;
    int width = 0, height = 0;
};

TiledPicture::Inbox::Arrival DecodeTile(const TileJob& job, TiledPicture::Inbox& inbox) {
    TiledPicture::Inbox::Arrival a;
    a.index = job.index;
    // Checked once, before any file work: a tile that leaves the view after this is still decoded
    // and kept.
    if (!inbox.wanted[job.index]) {
        a.skipped = true;
        return a;
    }
    const std::string expected = std::to_string(job.width) + "x" + std::to_string(job.height);
    // A wrong header size refuses the file before its pixels are decoded. An unreadable header
    // does not refuse it, as the decoded size is checked below in either case.
    if (auto size = ReadPictureHeader(job.file); size && (size->width != job.width || size->height != job.height)) {
        a.why = "its header claims " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                " pixels, its part of the picture is " + expected;
        return a;
    }
    a.decoded = Texture::Decode(job.file);
    if (!a.decoded.surface) {
        a.why = std::string("cannot be decoded: ") + IMG_GetError();
    } else if (a.decoded.surface->w != job.width || a.decoded.surface->h != job.height) {
        a.why = "it holds " + std::to_string(a.decoded.surface->w) + "x" + std::to_string(a.decoded.surface->h) +
                " pixels, its part of the picture is " + expected;
        // TakeArrivals tells a failure by the null surface, so the surface is freed and cleared
        // here.
        SDL_FreeSurface(a.decoded.surface);
        a.decoded = {};
    }
    return a;
}

// Hands a decoded tile (or the news that it was skipped) to its picture, if the picture still is.
void Deliver(const TileJob& job, bool decode) {
    auto inbox = job.inbox.lock();
    if (!inbox) return;
    TiledPicture::Inbox::Arrival arrival;
    if (decode) {
        arrival = DecodeTile(job, *inbox);
    } else {
        arrival.index = job.index;
        arrival.skipped = true;
    }
    std::lock_guard lock(inbox->mutex);
    inbox->arrived.push_back(std::move(arrival));
    // Raised while the mutex is held: TakeArrivals swaps under the same mutex, so it cannot
    // subtract a result that has not been counted yet.
    ++gWaiting;
}

// Tiles decode on the engine's workers (at once in the browser build, which has none), the latest
// asked for first: the view moves on, and what it shows now matters more than what it showed a
// moment ago.
WorkerPool::Lane TileLane() {
    // One lane for all pictures, added at first use. Half the hardware threads, held to 1..2: 8
    // threads give 4, cut to 2, and an unknown count, reported as 0, gives 1.
    static const WorkerPool::Lane lane = WorkerPool::Shared().AddLane(
        {WorkerPool::Order::LatestFirst, WorkerPool::Urgency::Soon, std::clamp(std::thread::hardware_concurrency() / 2, 1u, 2u)});
    return lane;
}

void Push(TileJob job) {
    // A tile the pool gives back (it stopped) is asked for again if its picture is still shown.
    WorkerPool::Shared().Submit(TileLane(), {[job] { Deliver(job, true); }, [job] { Deliver(job, false); }});
}

}  // namespace

std::shared_ptr<TiledPicture> TiledPicture::Load(const std::string& resourcePath, int coarseWidth, int coarseHeight) {
    const std::string folder = resourcePath + "Tiles";
    auto doc = Resources::LoadJson(folder + "/Tiles");
    if (!doc) return nullptr;  // no fine tiles (a broken file has been told of)
    auto refuse = [&](const std::string& why) -> std::shared_ptr<TiledPicture> {
        Log::Error("CONTENT: fine tiles \"" + folder + "\": " + why + "; the picture is drawn at its own resolution");
        return nullptr;
    };
    if (!doc->is_object()) return refuse("Tiles.json must be a JSON object");
    const auto& d = *doc;
    std::shared_ptr<TiledPicture> p(new TiledPicture());
    auto whole = [&](const char* key, int lo, int hi, int& out) {
        return d.contains(key) && ReadInt32(d[key], out) && out >= lo && out <= hi;
    };
    if (!d.contains("scale") || !ReadFloatIn(d["scale"], 1, 8, p->scale_)) return refuse("\"scale\" must be a number in 1..8");
    if (!whole("width", 1, kMaxFineSide, p->width_) || !whole("height", 1, kMaxFineSide, p->height_))
        return refuse("\"width\" and \"height\" must be whole numbers in 1.." + std::to_string(kMaxFineSide));
    if (!whole("tileSize", kMinTileSize, kMaxTileSize, p->tileSize_))
        return refuse("\"tileSize\" must be a whole number in " + std::to_string(kMinTileSize) + ".." + std::to_string(kMaxTileSize));
    // Allows one coarse pixel of rounding: a coarse width of 1001 at scale 2 accepts fine widths
    // from 2000 to 2004.
    if (std::fabs(p->width_ - coarseWidth * p->scale_) > p->scale_ || std::fabs(p->height_ - coarseHeight * p->scale_) > p->scale_)
        return refuse("a " + std::to_string(p->width_) + "x" + std::to_string(p->height_) + " picture is not the " +
                      std::to_string(coarseWidth) + "x" + std::to_string(coarseHeight) + " picture at scale " + nlohmann::json(p->scale_).dump());
    p->columns_ = (p->width_ + p->tileSize_ - 1) / p->tileSize_;
    p->rows_ = (p->height_ + p->tileSize_ - 1) / p->tileSize_;
    if (static_cast<long>(p->columns_) * p->rows_ > kMaxTiles)
        return refuse("more than " + std::to_string(kMaxTiles) + " tiles");
    p->folder_ = folder;
    p->folderFile_ = (std::filesystem::path(Resources::contentRoot()) / folder).string();
    p->tiles_.resize(static_cast<size_t>(p->columns_) * p->rows_);
    p->inbox_ = std::make_shared<Inbox>(p->tiles_.size());
    return p;
}

TiledPicture::~TiledPicture() {
    // inbox_ is still null when Load refuses a description. Clearing the flags lets a worker that
    // already holds the inbox skip a tile it has not started.
    if (inbox_)
        for (auto& w : inbox_->wanted) w = false;
}

// The last column and row hold what is left: 1100 pixels in tiles of 512 make 3 columns, and
// column 2 is 76 wide.
int TiledPicture::TileWidth(int column) const { return std::min(tileSize_, width_ - column * tileSize_); }
int TiledPicture::TileHeight(int row) const { return std::min(tileSize_, height_ - row * tileSize_); }
size_t TiledPicture::TileBytes(int index) const {
    return size_t{4} * TileWidth(index % columns_) * TileHeight(index / columns_);
}
// Tiles are numbered row by row: with 3 columns, index 7 is column 1 of row 2, file c1r2.jpg.
std::string TiledPicture::TileFile(int index) const {
    return folderFile_ + "/c" + std::to_string(index % columns_) + "r" + std::to_string(index / columns_) + ".jpg";
}

int TiledPicture::decodedTiles() const {
    return static_cast<int>(std::count_if(tiles_.begin(), tiles_.end(), [](const Tile& t) { return t.state == State::Ready; }));
}

bool TiledPicture::AnyArrived() { return gWaiting > 0; }

// Results are decoded but still in their inboxes afterwards, so a Prepare must follow to show
// them. AnyArrived also catches those finished before the wait began.
bool TiledPicture::WaitForRequested() {
    bool pending = WorkerPool::Shared().WaitIdle(TileLane());
    return pending || AnyArrived();
}

void TiledPicture::TakeArrivals() {
    std::vector<Inbox::Arrival> arrived;
    {
        std::lock_guard lock(inbox_->mutex);
        arrived.swap(inbox_->arrived);
    }
    gWaiting -= static_cast<int>(arrived.size());
    for (Inbox::Arrival& a : arrived) {
        Tile& t = tiles_[a.index];
        if (t.state != State::Requested) {  // cannot happen: each tile is asked for once at a time
            if (a.decoded.surface) SDL_FreeSurface(a.decoded.surface);
            continue;
        }
        if (a.skipped || !a.decoded.surface) {
            // Gives back the bytes Request counted. A skipped tile returns to None and can be
            // asked for again; a failed one stays Failed, which nothing resets, so its error is
            // logged once.
            decodedBytes_ -= TileBytes(a.index);
            t.state = a.skipped ? State::None : State::Failed;
            if (!a.skipped)
                Log::Error("CONTENT: fine tile \"" + folder_ + "/c" + std::to_string(a.index % columns_) + "r" +
                           std::to_string(a.index / columns_) + "\" " + a.why + "; the picture shows at its own resolution there");
            continue;
        }
        t.texture = std::make_shared<Texture>(a.decoded, TileFile(a.index));
        t.state = State::Ready;
        ++revision_;
    }
}

// Bytes are counted at once, before decoding, so several requests in one Prepare cannot together
// pass the budget.
void TiledPicture::Request(int index) {
    tiles_[index].state = State::Requested;
    decodedBytes_ += TileBytes(index);
    Push({inbox_, index, TileFile(index), TileWidth(index % columns_), TileHeight(index / columns_)});
}

// Drops ready tiles, longest unseen first, until `incoming` fits. Tiles in view (lastSeen equal to
// calls_) and requested ones are not candidates, so it may return with the limit still exceeded;
// Prepare checks again before requesting.
void TiledPicture::LetGoBeyondBudget(size_t budget, size_t incoming) {
    while (decodedBytes_ + incoming > budget) {
        Tile* oldest = nullptr;
        for (Tile& t : tiles_)
            if (t.state == State::Ready && t.lastSeen < calls_ && (!oldest || t.lastSeen < oldest->lastSeen)) oldest = &t;
        if (!oldest) return;
        oldest->texture.reset();
        oldest->state = State::None;
        decodedBytes_ -= TileBytes(static_cast<int>(oldest - tiles_.data()));
        ++revision_;
    }
}

void TiledPicture::LetGoAll() {
    // Finished results are taken first so that they are let go below too. Tiles still Requested
    // keep their state and bytes until their result comes in.
    TakeArrivals();
    for (auto& w : inbox_->wanted) w = false;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        Tile& t = tiles_[i];
        if (t.state != State::Ready) continue;
        t.texture.reset();
        t.state = State::None;
        decodedBytes_ -= TileBytes(static_cast<int>(i));
        ++revision_;
    }
}

bool TiledPicture::Prepare(const Rect& source, const Rect& target, float frameWidth, float frameHeight,
                           std::vector<Piece>& pieces, bool& covered) {
    pieces.clear();
    covered = false;
    TakeArrivals();
    auto wantNone = [&] {
        for (auto& w : inbox_->wanted) w = false;
        return false;
    };
    if (!(source.width > 0 && source.height > 0 && target.width > 0 && target.height > 0)) return wantNone();
    const float kx = target.width / source.width, ky = target.height / source.height;  // screen pixels per coarse pixel
    if (!(kx > kFineFromUpscale && ky > kFineFromUpscale) || !std::isfinite(kx) || !std::isfinite(ky)) return wantNone();
    // The part of the picture in view, in fine pixels.
    const float s = scale_;
    // The rightmost of three left edges wins: picture, source part and frame. With source.x 100,
    // target.x -300, kx 3 and scale 2, the frame edge falls at (100 + 300 / 3) * 2 = 400, past the
    // source edge at 200.
    const float x0 = std::max({0.0f, source.x * s, (source.x + std::max(0.0f, -target.x) / kx) * s});
    const float x1 = std::min({static_cast<float>(width_), source.xMax() * s, (source.x + (frameWidth - target.x) / kx) * s});
    const float y0 = std::max({0.0f, source.y * s, (source.y + std::max(0.0f, -target.y) / ky) * s});
    const float y1 = std::min({static_cast<float>(height_), source.yMax() * s, (source.y + (frameHeight - target.y) / ky) * s});
    if (!(x1 > x0 && y1 > y0)) return wantNone();
    const int c0 = std::clamp(static_cast<int>(x0 / tileSize_), 0, columns_ - 1);
    // The end is exclusive: with tiles of 512, x1 = 1024 gives column 1 and x1 = 1025 gives column
    // 2.
    const int c1 = std::clamp(static_cast<int>(std::ceil(x1 / tileSize_)) - 1, c0, columns_ - 1);
    const int r0 = std::clamp(static_cast<int>(y0 / tileSize_), 0, rows_ - 1);
    const int r1 = std::clamp(static_cast<int>(std::ceil(y1 / tileSize_)) - 1, r0, rows_ - 1);
    auto inView = [&](int i) {
        int c = i % columns_, r = i / columns_;
        return c >= c0 && c <= c1 && r >= r0 && r <= r1;
    };
    size_t needed = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) needed += TileBytes(r * columns_ + c);
    // Grows with the frame's area but never shrinks: a 2160x4800 frame has 4 times the area, so 32
    // MiB becomes 128 MiB.
    const size_t budget = static_cast<size_t>(budgetBytes_ * std::max(1.0f, frameWidth * frameHeight / kBudgetFramePixels));
    if (needed > budget) return wantNone();  // a view this wide is not worth the memory
    // Tiles just left behind stay for a pan back, up to a quarter of the budget beyond the view.
    const size_t keep = std::min(budget, needed + budget / 4);

    ++calls_;
    for (size_t i = 0; i < tiles_.size(); ++i) {
        const bool seen = inView(static_cast<int>(i));
        // Must be set before Request below, since DecodeTile skips a tile whose flag is false.
        inbox_->wanted[i] = seen;
        if (seen) tiles_[i].lastSeen = calls_;  // before any is let go: none in view may be
    }
    covered = true;
    // Screen edge of a fine pixel edge, in whole pixels, so neighbouring tiles meet without a seam.
    auto screenX = [&](float fx) { return std::round(target.x + (fx / s - source.x) * kx); };
    auto screenY = [&](float fy) { return std::round(target.y + (fy / s - source.y) * ky); };
    const float sx0 = std::floor(source.x * s), sx1 = std::ceil(source.xMax() * s);
    const float sy0 = std::floor(source.y * s), sy1 = std::ceil(source.yMax() * s);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const int i = r * columns_ + c;
            Tile& t = tiles_[i];
            if (t.state == State::None) {
                LetGoBeyondBudget(keep, TileBytes(i));
                // Letting go aims at `keep`, but the hard limit is `budget`. A tile that does not
                // fit stays None and is tried again at the next Prepare that has it in view.
                if (decodedBytes_ + TileBytes(i) <= budget) Request(i);
            }
            if (t.state != State::Ready) {
                covered = false;
                continue;
            }
            const float tx = static_cast<float>(c * tileSize_), ty = static_cast<float>(r * tileSize_);
            const float px0 = std::max(tx, sx0), px1 = std::min(tx + TileWidth(c), sx1);
            const float py0 = std::max(ty, sy0), py1 = std::min(ty + TileHeight(r), sy1);
            if (px1 <= px0 || py1 <= py0) continue;
            const float left = screenX(px0), top = screenY(py0);
            // Holds a plain texture pointer, good until the picture next lets tiles go; letting go
            // later in this loop spares tiles in view. The width is the difference of rounded
            // edges: 10.4 and 20.6 give 10 and 21, so 11.
            pieces.push_back({t.texture.get(), {px0 - tx, py0 - ty, px1 - px0, py1 - py0},
                              {left, top, screenX(px1) - left, screenY(py1) - top}});
        }
    return true;
}

}  // namespace eng
