#pragma once
// BuildStateDump() is declared in App/Driver.h; this header names its helpers.
#include <nlohmann/json.hpp>

nlohmann::ordered_json DumpGameManager();
nlohmann::ordered_json DumpLevel();
nlohmann::ordered_json DumpObjects();
nlohmann::ordered_json DumpAds();
