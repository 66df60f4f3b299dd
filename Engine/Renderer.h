// Draws the loaded scenes: world sprites through the main camera, then the canvases.
// One SDL renderer behind it: a window's (accelerated, or software as the fallback) or a
// software renderer on a memory surface for headless runs and screenshots.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/BackgroundLayer.h"
#include "Engine/DrawList.h"
#include "Engine/Math.h"
#include "Engine/TiledPicture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_FRect;

namespace eng {

class TextRenderer;
class SpriteRenderer;
class Graphic;
class Texture;
class KeptCopies;
class UiLayer;
class CachedLayer;
struct Sprite;

class Renderer {
public:
    enum class Kind { Window, Headless };
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, bool preferAccelerated);
    static std::unique_ptr<Renderer> Headless(int width, int height);
    ~Renderer();

    // Draws the frame, unless it would draw exactly the picture already shown (`force`: draw
    // anyway). True when it drew, so there is something new to present.
    bool DrawFrame(bool force = false);
    void Present();
    // Draws the frame again if the picture is still settling (a software zoom that came to rest
    // sharpens over a few frames), finished: for a screenshot.
    void Settle();
    // What was shown is gone (the window was uncovered, resized, its renderer reset): the next
    // frame draws in full.
    void Invalidate();
    // Writes what was drawn last as a PNG; false (with a log line) when it cannot.
    bool SavePng(const std::string& path);
    Kind kind() const { return kind_; }
    bool accelerated() const { return accelerated_; }
    // Presenting waits for the display's refresh (otherwise the loop keeps the pace itself).
    bool vsync() const;
    SDL_Renderer* sdl() const { return renderer_; }
    // Headless only: follow a new screen size.
    void Resize(int width, int height);

private:
    Renderer() = default;
    // The scene as draw commands, into frame_.
    void RecordWorld();
    void RecordUi();
    void AddCopy(Texture& tex, const Rect& src, const SDL_FRect& dst, Color c, float opacity, bool world,
                 double angle = 0, int flip = 0);
    void AddSpritePicture(const Sprite& sp, const SDL_FRect& dst, Color c, float opacity, double angle, int flip);
    void Execute();
    void ExecuteCommand(const DrawCommand& c, int ow, int oh);
    // A cached part of the interface: drawn anew into its picture when what it shows changed.
    void DrawUiLayer(UiLayer& layer, std::uint64_t revision, int ow, int oh);
    UiLayer& UiLayerFor(const CachedLayer* owner);
    // The software frame's pixels (none on a GPU).
    SDL_Surface* FramePixels() const;
    // Software: the leading opaque world pictures through the kept layer; how many commands it drew.
    size_t DrawBackgroundLayer();
    void MakeCaches();
    void ExecuteCopy(const DrawCommand& c, int ow, int oh);
    Kind kind_ = Kind::Headless;
    bool accelerated_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Window* window_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
    // Kept across frames so drawing allocates nothing once the scene has settled.
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Graphic*> graphics_;
    std::vector<TiledPicture::Piece> pieces_;
    DrawList frame_;  // this frame's commands
    DrawList* recording_ = &frame_;  // where commands go: the frame, or a cached layer's list
    // The cached parts of the interface, by their CachedLayer (only compared, never followed).
    std::map<const CachedLayer*, std::unique_ptr<UiLayer>> uiLayers_;
    long frameCount_ = 0;
    DrawList shown_;  // the commands of the picture in the frame buffer (when shownValid_)
    bool shownValid_ = false;
    // Copies kept for drawing: reduced ones on any renderer, scaled ones only in software.
    std::unique_ptr<KeptCopies> copies_;
    bool keepsScaled_ = false;
    // Software drawing's layer (none on a GPU).
    std::unique_ptr<BackgroundLayer> layer_;
    std::vector<BackgroundLayer::Piece> layerPieces_;
    bool finishLayer_ = false;  // the layer draws all it still has to this frame
    // A resting camera's view is drawn from the layer as it stands (see Camera::resting).
    struct View {
        const void* camera = nullptr;
        float x = 0, y = 0, size = 0, width = 0, height = 0;
        bool operator==(const View&) const = default;
    };
    View view_;        // this frame's
    View layerView_;   // the view the layer was last drawn for
    bool resting_ = false;
};

}  // namespace eng
