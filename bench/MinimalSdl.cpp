// The least an SDL program does to put one picture on screen: initialise, decode one picture,
// upload it, draw it and present once. The benchmark times this process (start-up reference)
// and reads its peak memory (memory reference, without a picture).
//
// Built a second time with BENCH_GAME_LIBRARIES (bench_minimal_sdl_libraries), it also links and
// starts what the game cannot do without beside SDL and SDL_image: the sound mixer, the text
// library, the HTTP library; and --layer holds a second frame-sized picture, as the software
// background layer does. Its peak says what a level holds before any of its own.
//
// usage: bench_minimal_sdl --headless|--window [--picture FILE] [--screen WxH] [--software] [--layer]
#include <SDL.h>
#include <SDL_image.h>
#ifdef BENCH_GAME_LIBRARIES
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <curl/curl.h>
#include <fontconfig/fontconfig.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    bool headless = true, software = false, layer = false;
    std::string picture;
    int w = 1080, h = 2400;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") headless = true;
        else if (a == "--window") headless = false;
        else if (a == "--software") software = true;
        else if (a == "--layer") layer = true;
        else if (a == "--picture" && i + 1 < argc) picture = argv[++i];
        else if (a == "--screen" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2) return 2;
        } else {
            std::fprintf(stderr, "bench_minimal_sdl: unknown option %s\n", a.c_str());
            return 2;
        }
    }

    SDL_Surface* target = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "bench_minimal_sdl: %s\n", SDL_GetError());
            return 1;
        }
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
        if (window)
            renderer = SDL_CreateRenderer(window, -1,
                                          software ? SDL_RENDERER_SOFTWARE
                                                   : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer) {
        std::fprintf(stderr, "bench_minimal_sdl: no renderer: %s\n", SDL_GetError());
        return 1;
    }
#ifdef BENCH_GAME_LIBRARIES
    // As the game starts them: sound (ogg), text, HTTP.
    bool sound = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    Mix_Init(MIX_INIT_OGG);
    sound = sound && Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
    TTF_Init();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* http = curl_easy_init();
    (void)FcGetVersion();  // linked as the game links it (its fonts are the game's own files now)
#endif
    // The background layer: a frame-sized picture beside the frame, every pixel written.
    SDL_Surface* layerPicture = layer ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (layerPicture) SDL_FillRect(layerPicture, nullptr, 0xff30241e);
    SDL_Texture* texture = nullptr;
    if (!picture.empty()) {
        SDL_Surface* s = IMG_Load(picture.c_str());
        if (!s) {
            std::fprintf(stderr, "bench_minimal_sdl: cannot decode %s: %s\n", picture.c_str(), IMG_GetError());
            return 1;
        }
        texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
    }
    if (window) SDL_PumpEvents();
    SDL_SetRenderDrawColor(renderer, 48, 36, 30, 255);
    SDL_RenderClear(renderer);
    if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (headless) SDL_RenderFlush(renderer);

    if (texture) SDL_DestroyTexture(texture);
    if (layerPicture) SDL_FreeSurface(layerPicture);
#ifdef BENCH_GAME_LIBRARIES
    if (http) curl_easy_cleanup(http);
    curl_global_cleanup();
    TTF_Quit();
    if (sound) Mix_CloseAudio();
    Mix_Quit();
#endif
    SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    return 0;
}
