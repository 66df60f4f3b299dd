// A picture stored a second time at a finer resolution, in square tiles beside it (see
// docs/content-format.md, "Fine tiles"). The coarse picture is always held and drawn; once the view
// would upscale it too much, the fine tiles in view are drawn over it. A tile is decoded on a worker
// thread when it first comes into view, so no frame waits for one (the coarse picture shows there
// until it arrives), and tiles out of view are let go, least recently seen first, within a budget.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math.h"

namespace eng {

class Texture;

class TiledPicture {
public:
    // Decoded fine tiles a picture may hold on a 1080x2400 frame, in bytes at 4 a pixel (also where
    // software drawing holds them at 3, so either renderer takes the tiles at the same zoom): the most
    // 512-pixel tiles at twice the picture's resolution such a view can touch at the zoom where the
    // fine tiles take over (4 x 8). A larger frame sees more of the picture and scales it by its area.
    static constexpr size_t kDefaultBudgetBytes = size_t{32} << 20;
    static constexpr float kBudgetFramePixels = 1080.0f * 2400.0f;
    // The coarse picture alone is drawn until the view would upscale it more than this.
    static constexpr float kFineFromUpscale = 1.5f;
    static constexpr int kMaxTiles = 4096;

    // The fine tiles of the picture at `resourcePath` (described by `resourcePath`Tiles/Tiles.json),
    // for a coarse picture of the given size. None when there is no description (nothing said), or
    // when it is broken or does not fit the picture (an error line).
    [[nodiscard]] static std::shared_ptr<TiledPicture> Load(const std::string& resourcePath, int coarseWidth, int coarseHeight);
    ~TiledPicture();
    TiledPicture(const TiledPicture&) = delete;
    TiledPicture& operator=(const TiledPicture&) = delete;

    // Fine pixels per coarse pixel.
    float scale() const { return scale_; }
    // The fine picture's size, its tiles' side, and how many across and down.
    int width() const { return width_; }
    int height() const { return height_; }
    int tileSize() const { return tileSize_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

    // A fine tile to draw: its texture, the part of it, and where on the screen (pixels, y down).
    struct Piece {
        Texture* texture = nullptr;
        Rect source;
        Rect target;
    };
    // The coarse picture's part `source` (its pixels, origin top-left) is about to be drawn at `target`
    // (screen pixels, y down) on a frame of frameWidth x frameHeight. False when the coarse picture
    // alone is right: the view does not upscale it enough, or the tiles in view would not fit the
    // budget. Otherwise `pieces` are the fine tiles in view that have arrived, those still missing
    // are asked for, and `covered` tells whether the pieces cover the whole view (then the coarse
    // picture need not be drawn under them). Tiles out of view are let go, least recently seen
    // first, beyond a quarter of the budget over what the view needs.
    bool Prepare(const Rect& source, const Rect& target, float frameWidth, float frameHeight, std::vector<Piece>& pieces,
                 bool& covered);

    // Lets go of every decoded tile and of those asked for, which are skipped if their turn has not
    // come (a view that will not move: what is on screen keeps them). The next Prepare asks again.
    void LetGoAll();

    size_t decodedBytes() const { return decodedBytes_; }
    int decodedTiles() const;
    // The budget on a 1080x2400 frame (or smaller).
    void setBudgetBytes(size_t bytes) { budgetBytes_ = bytes; }
    // Changes whenever the tiles drawn for an unchanged view may differ: a tile arrived or was let go.
    std::uint64_t revision() const { return revision_; }
    // Some tile asked for has been decoded and waits to be taken by the next Prepare, which then
    // draws differently: a frame that would otherwise be skipped should be drawn.
    static bool AnyArrived();

    // Waits until every tile asked for so far has been decoded (for a screenshot of the view as it
    // settles); true when any was still on its way.
    static bool WaitForRequested();

    // What the decoding threads hand back to a picture (TiledPicture.cpp).
    struct Inbox;

private:
    enum class State : unsigned char { None, Requested, Ready, Failed };
    struct Tile {
        State state = State::None;
        std::shared_ptr<Texture> texture;
        std::uint64_t lastSeen = 0;  // the Prepare call that last had it in view
    };
    TiledPicture() = default;
    void TakeArrivals();
    void Request(int index);
    void LetGoBeyondBudget(size_t budget, size_t incoming);
    int TileWidth(int column) const;
    int TileHeight(int row) const;
    size_t TileBytes(int index) const;
    std::string TileFile(int index) const;

    std::string folder_;      // resource path of the tile folder
    std::string folderFile_;  // its file path
    float scale_ = 1;
    int width_ = 0, height_ = 0, tileSize_ = 0, columns_ = 0, rows_ = 0;
    std::vector<Tile> tiles_;
    std::shared_ptr<Inbox> inbox_;
    size_t budgetBytes_ = kDefaultBudgetBytes;
    size_t decodedBytes_ = 0;  // arrived and asked for
    std::uint64_t calls_ = 0, revision_ = 0;
};

}  // namespace eng
