// A decoded picture. Pixels stay in memory until the renderer first uploads them.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture {
public:
    // Takes the surface; pixels in any other format than PixelFormat() are converted here.
    Texture(SDL_Surface* surface, std::string sourcePath);
    // A picture decoded in PixelFormat() (or an opaque one in PackedFormat()): whether it sees
    // through is told, as the format always has alpha.
    struct Decoded {
        SDL_Surface* surface = nullptr;
        bool seesThrough = false;
    };
    Texture(Decoded decoded, std::string sourcePath);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& sourcePath() const { return path_; }
    bool hasAlpha() const { return hasAlpha_; }
    // Tells this picture from any other made before or after it, even at the same address.
    std::uint64_t serial() const { return serial_; }

    // The texture for this renderer, uploaded on first use. The decoded copy is freed after the
    // upload; a renderer made later (a headless resize) gets the picture decoded again from its file.
    SDL_Texture* ForRenderer(SDL_Renderer* renderer);
    // The decoded pixels while they are held (before the first upload, or for a made-up picture);
    // null once the upload has freed them.
    const SDL_Surface* decodedPixels() const { return surface_; }
    // The same, and held from now on, through uploads too, for whoever reads them every frame
    // (the software renderer's background layer).
    const SDL_Surface* KeepPixels();
    // KeepPixels was asked for: whoever reads the pixels every frame draws this picture.
    bool pixelsKept() const { return keepPixels_; }
    // Frees the decoded pixels kept for that reader while it does not need them (a view at rest);
    // the next KeepPixels decodes them again from the file. Made-up pictures keep theirs.
    void LetGoOfPixels();
    // The one colour every pixel of `area` (whole pixels, top-left origin) has, when they all
    // have the same: a stretched part of that kind draws as a fill, with no scaled copy. Told from
    // the decoded pixels and remembered, so it is known after the upload too; none when the
    // pixels differ, or were freed before it was first asked.
    std::optional<Color> OneColourIn(const Rect& area);
    // A renderer is about to go: drop every texture uploaded to it, before SDL frees them.
    static void ForgetRenderer(SDL_Renderer* renderer);
    // Counts the pictures freed so far: whoever keeps something per serial can tell when to look
    // for pictures that are gone.
    static std::uint64_t freedCount();
    // The serials of the pictures alive now, in increasing order (into `out`, its storage reused).
    static void LiveSerials(std::vector<std::uint64_t>& out);

    // Decodes a picture file; none (with a log line) when it is missing or broken.
    [[nodiscard]] static std::shared_ptr<Texture> LoadFile(const std::string& path);
    // Decodes a picture file straight into PixelFormat() (or PackedFormat(), see PackOpaquePictures;
    // safe on any thread); null when it cannot, with SDL's reason in IMG_GetError().
    [[nodiscard]] static Decoded Decode(const std::string& path);
    // The pixel format of every texture and of the frame: copies between them need no conversion.
    static unsigned PixelFormat();
    // Software drawing reads opaque pictures through its own loops (the background layer): from
    // now on JPEGs decode to PackedFormat(), 3 bytes a pixel, and upload as PixelFormat(). A GPU's
    // renderer asks for PixelFormat() (the default), which its uploads take as they are.
    static void PackOpaquePictures(bool pack);
    static unsigned PackedFormat();
    // Pixels that read as the frame's: PixelFormat(), or PackedFormat() with an opaque alpha.
    static bool ReadsAsFrame(const SDL_Surface* pixels);
    // A plain white texture, for drawing solid rectangles.
    static std::shared_ptr<Texture> White();

private:
    // Brings a decoded surface to PixelFormat(), alpha kept (a colour key becomes alpha).
    static Decoded ToPixelFormat(SDL_Surface* decoded);
    // Pictures from files can be decoded again; made-up ones (a path in <>) keep their pixels.
    bool FromFile() const;
    // The pixels from the file once more (freed after an upload, or let go); a log line if it fails.
    void DecodeAgain();
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    bool hasAlpha_ = false;
    bool keepPixels_ = false;  // KeepPixels() was asked for: an upload keeps the decoded copy
    bool pixelsLetGo_ = false;  // LetGoOfPixels() freed them: KeepPixels() decodes them again
    std::uint64_t serial_ = 0;
    std::string path_;
    std::vector<std::pair<Rect, std::optional<Color>>> oneColour_;  // OneColourIn's answers
};

}  // namespace eng
