// Draws the loaded scenes: world sprites through the main camera, then the canvases.
// One SDL renderer behind it: a window's (accelerated, or software as the fallback) or a
// software renderer on a memory surface for headless runs and screenshots.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math.h"
#include "Engine/TiledPicture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class TextRenderer;
class SpriteRenderer;
class Graphic;

class Renderer {
public:
    enum class Kind { Window, Headless };
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, bool preferAccelerated);
    static std::unique_ptr<Renderer> Headless(int width, int height);
    ~Renderer();

    void DrawFrame();
    void Present();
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
    void DrawWorld();
    void DrawUi();
    Kind kind_ = Kind::Headless;
    bool accelerated_ = false;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    std::unique_ptr<TextRenderer> text_;
    // Kept across frames so drawing allocates nothing once the scene has settled.
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Graphic*> graphics_;
    std::vector<TiledPicture::Piece> pieces_;
};

}  // namespace eng
