#include "Engine/WindowTitle.h"

#include <SDL.h>
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define HIDDENCATS_X11_TITLE 1
#include <SDL_syswm.h>

#include <cstring>
#endif

namespace eng {

#ifdef HIDDENCATS_X11_TITLE
// SDL writes the legacy X title (WM_NAME) as Latin-1 text holding UTF-8 bytes, which window
// managers and tools that read it show garbled: set it as UTF-8 text, through the X library
// SDL itself loaded.
void SetUtf8LegacyTitle(SDL_Window* window, const std::string& title) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    static void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) return;
    // SDL's X11 window record, read without the X headers: the display, then the window id.
    struct X11Window {
        void* display;
        unsigned long window;
    } x{};
    std::memcpy(&x, &info.info, sizeof x);
    using InternAtom = unsigned long (*)(void*, const char*, int);
    using ChangeProperty = int (*)(void*, unsigned long, unsigned long, unsigned long, int, int, const unsigned char*, int);
    auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(x11, "XInternAtom"));
    auto change = reinterpret_cast<ChangeProperty>(SDL_LoadFunction(x11, "XChangeProperty"));
    auto flush = reinterpret_cast<int (*)(void*)>(SDL_LoadFunction(x11, "XFlush"));
    if (!intern || !change || !flush) return;
    void* d = x.display;
    const unsigned long utf8 = intern(d, "UTF8_STRING", 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(title.data());
    const unsigned long kWmName = 39, kWmIconName = 37;  // the predefined atoms XA_WM_NAME, XA_WM_ICON_NAME
    change(d, x.window, kWmName, utf8, 8, 0 /* PropModeReplace */, bytes, static_cast<int>(title.size()));
    change(d, x.window, kWmIconName, utf8, 8, 0, bytes, static_cast<int>(title.size()));
    flush(d);
}
#else
void SetUtf8LegacyTitle(SDL_Window*, const std::string&) {}
#endif

}  // namespace eng
