// Where the game keeps its files: the private data directory (empty: the platform's own).
#pragma once
#include <string>

struct GamePaths {
    static inline std::string dataDir;
};
