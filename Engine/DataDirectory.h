// The app's private data directory: the platform's per-app storage (SDL's preference path on
// desktop, the app's internal storage on Android).
#pragma once
#include <string>

namespace eng {

// The directory, created if missing, ending without a separator; empty when the platform has
// none (logged once).
std::string PersistentDataPath();

}  // namespace eng
