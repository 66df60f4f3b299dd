// Where the game keeps its files: the private data directory (empty: the platform's own).
#pragma once
#include <string>

#include "Engine/DataDirectory.h"

struct GamePaths {
    static inline std::string dataDir;
    // The directory the save files live in: the one given (--data-dir), else the platform's.
    static std::string DataDirectory() { return dataDir.empty() ? eng::PersistentDataPath() : dataDir; }
};
