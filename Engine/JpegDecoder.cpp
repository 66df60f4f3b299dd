#include "Engine/JpegDecoder.h"

#include <SDL.h>

#include "Engine/Platform/Files.h"
#include "Engine/WorkerPool.h"

#if defined(HIDDENCATS_HAVE_LIBJPEG)
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <thread>
#include <vector>

#include <jpeglib.h>
#endif

namespace eng {

#if defined(HIDDENCATS_HAVE_LIBJPEG) && defined(JCS_ALPHA_EXTENSIONS)

namespace {
struct ErrorJump {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};
[[noreturn]] void OnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorJump*>(cinfo->err)->jump, 1); }
void Quiet(j_common_ptr, int) {}  // warnings on a damaged file: the ordinary decoder is asked then

// A picture this tall or more is decoded in horizontal bands on several threads: each band's
// thread skips the rows above it (entropy decoding only, the cheap part) and decodes its own.
constexpr unsigned kBandRows = 640;
constexpr unsigned kMaxBands = 4;

struct Source {
    const std::string& bytes;
    long maxSide;
    J_COLOR_SPACE out;  // JCS_EXT_BGRA (4 bytes a pixel) or JCS_EXT_BGR (3)
};

// Reads the header into `cinfo` (created here); false when the file is not one this decoder takes.
bool Open(jpeg_decompress_struct& cinfo, ErrorJump& err, const Source& src) {
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = Quiet;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(src.bytes.data()), static_cast<unsigned long>(src.bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    const auto max = static_cast<unsigned long>(src.maxSide);
    if ((cinfo.jpeg_color_space != JCS_YCbCr && cinfo.jpeg_color_space != JCS_RGB && cinfo.jpeg_color_space != JCS_GRAYSCALE) ||
        cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > max ||
        cinfo.image_height > max)
        return false;
    cinfo.out_color_space = src.out;  // BGRA's alpha byte comes out 255
    return true;
}

// Decodes rows [first, last) of the picture into `surface`; false on a decoding error.
bool DecodeRows(const Source& src, SDL_Surface* surface, unsigned first, unsigned last) {
    jpeg_decompress_struct cinfo{};
    ErrorJump err{};
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (!Open(cinfo, err, src)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != static_cast<unsigned>(surface->w) || cinfo.output_height != static_cast<unsigned>(surface->h)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    if (first > 0) jpeg_skip_scanlines(&cinfo, first);
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    while (cinfo.output_scanline < last) {
        JSAMPROW row = pixels + static_cast<size_t>(cinfo.output_scanline) * surface->pitch;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (cinfo.output_scanline == cinfo.output_height) jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}
}  // namespace

SDL_Surface* DecodeJpegStraight(const std::string& path, unsigned sdlFormat, long maxSide) {
    // SDL's ARGB8888 is the bytes B, G, R, A in memory on a little-endian machine, its BGR24 the
    // bytes B, G, R on any.
    const bool packed = sdlFormat == SDL_PIXELFORMAT_BGR24;
    if ((sdlFormat != SDL_PIXELFORMAT_ARGB8888 || SDL_BYTEORDER != SDL_LIL_ENDIAN) && !packed) return nullptr;
    auto bytes = Files::Read(path);
    if (!bytes || bytes->size() < 3 || static_cast<unsigned char>((*bytes)[0]) != 0xFF ||
        static_cast<unsigned char>((*bytes)[1]) != 0xD8)
        return nullptr;
    const Source src{*bytes, maxSide, packed ? JCS_EXT_BGR : JCS_EXT_BGRA};

    unsigned width = 0, height = 0;
    bool progressive = false;
    {
        jpeg_decompress_struct cinfo{};
        ErrorJump err{};
        if (setjmp(err.jump)) {
            jpeg_destroy_decompress(&cinfo);
            return nullptr;
        }
        bool ok = Open(cinfo, err, src);
        width = cinfo.image_width, height = cinfo.image_height;
        progressive = cinfo.progressive_mode;
        jpeg_destroy_decompress(&cinfo);
        if (!ok) return nullptr;
    }
    // The pixels are left untouched until the bands write them (SDL would clear them first, one
    // thread touching 20 MB before any decoding starts); the surface frees them as its own.
    // Packed rows follow one another with no padding.
    const int bytesPerPixel = packed ? 3 : 4;
    const int pitch = static_cast<int>(width) * bytesPerPixel;
    void* pixels = SDL_malloc(static_cast<size_t>(pitch) * height);
    SDL_Surface* surface = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, static_cast<int>(width), static_cast<int>(height),
                                                                       8 * bytesPerPixel, pitch, sdlFormat)
                                  : nullptr;
    if (!surface) {
        SDL_free(pixels);
        return nullptr;
    }
    surface->flags &= ~SDL_PREALLOC;

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // A progressive file holds each row in every scan: skipping rows saves nothing there.
    const unsigned bands = progressive ? 1 : std::clamp(height / kBandRows, 1u, std::min(kMaxBands, cores));
    std::vector<char> ok(bands, 0);
    WorkerPool::Shared().ParallelFor(bands, bands, [&](size_t k) {
        const auto b = static_cast<unsigned>(k);
        ok[k] = DecodeRows(src, surface, height * b / bands, height * (b + 1) / bands);
    });
    if (std::find(ok.begin(), ok.end(), 0) != ok.end()) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

#else

SDL_Surface* DecodeJpegStraight(const std::string&, unsigned, long) { return nullptr; }

#endif

}  // namespace eng
