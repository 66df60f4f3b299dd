#include "Engine/JpegDecoder.h"

#include <SDL.h>

#include "Engine/Platform/Files.h"

#if defined(HIDDENCATS_HAVE_LIBJPEG)
#include <csetjmp>
#include <cstdio>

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
}  // namespace

SDL_Surface* DecodeJpegStraight(const std::string& path, unsigned sdlFormat, long maxSide) {
    // SDL's ARGB8888 is the bytes B, G, R, A in memory on a little-endian machine.
    if (sdlFormat != SDL_PIXELFORMAT_ARGB8888 || SDL_BYTEORDER != SDL_LIL_ENDIAN) return nullptr;
    auto bytes = Files::Read(path);
    if (!bytes || bytes->size() < 3 || static_cast<unsigned char>((*bytes)[0]) != 0xFF ||
        static_cast<unsigned char>((*bytes)[1]) != 0xD8)
        return nullptr;

    jpeg_decompress_struct cinfo{};
    ErrorJump err{};
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = Quiet;
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<unsigned long>(bytes->size()));
    jpeg_read_header(&cinfo, TRUE);
    if ((cinfo.jpeg_color_space != JCS_YCbCr && cinfo.jpeg_color_space != JCS_RGB &&
         cinfo.jpeg_color_space != JCS_GRAYSCALE) ||
        cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > static_cast<unsigned long>(maxSide) ||
        cinfo.image_height > static_cast<unsigned long>(maxSide)) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    cinfo.out_color_space = JCS_EXT_BGRA;  // the alpha byte comes out 255
    jpeg_start_decompress(&cinfo);
    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                                             32, sdlFormat);
    if (!surface) {
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + static_cast<size_t>(cinfo.output_scanline) * surface->pitch;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return surface;
}

#else

SDL_Surface* DecodeJpegStraight(const std::string&, unsigned, long) { return nullptr; }

#endif

}  // namespace eng
