#include "Engine/Platform/Files.h"

#include <SDL.h>

#include <filesystem>

namespace eng {

std::optional<std::string> Files::Read(const std::string& path, std::string* why) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        if (why) *why = SDL_GetError();
        return std::nullopt;
    }
    std::string data;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) data.reserve(static_cast<size_t>(size));
    char buf[64 * 1024];
    for (;;) {
        size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
        if (n == 0) break;
        data.append(buf, n);
    }
    // A short read on a file whose size was known is a read error, not an end.
    bool failed = size > 0 && static_cast<Sint64>(data.size()) < size;
    if (failed && why) *why = SDL_GetError();
    SDL_RWclose(rw);
    if (failed) return std::nullopt;
    return data;
}

bool Files::Write(const std::string& path, const std::string& bytes, std::string* why) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "wb");
    if (!rw) {
        if (why) *why = SDL_GetError();
        return false;
    }
    bool ok = SDL_RWwrite(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    if (!ok && why) *why = SDL_GetError();
    // Closing flushes what is still buffered: it can fail too.
    if (SDL_RWclose(rw) != 0 && ok) {
        ok = false;
        if (why) *why = SDL_GetError();
    }
    return ok;
}

bool Files::CanRead(const std::string& path) {
    // A folder opens as a stream on some systems, but is never a file to read.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::string Files::BasePath() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string s = base;
    SDL_free(base);
    return s;
}

}  // namespace eng
