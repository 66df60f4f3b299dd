/*
 * Asks SDL for the directory on the first call and keeps the answer for the whole run, even the
 * empty one after a failure.
 */
#include "Engine/DataDirectory.h"

#include <SDL.h>

#include "Engine/Log.h"

namespace eng {

std::string PersistentDataPath() {
    static const std::string path = [] {
        char* p = SDL_GetPrefPath("HiddenCats", "HiddenCats");
        if (!p) {
            Log::Error(std::string("PLATFORM: no private data directory: ") + SDL_GetError());
            return std::string();
        }
        // Copied before SDL_free releases it.
        std::string s(p);
        SDL_free(p);
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    }();
    return path;
}

}  // namespace eng
