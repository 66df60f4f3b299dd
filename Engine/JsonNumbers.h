// Numbers read from outside files, checked before they are narrowed: a whole number must fit
// an int, a fraction must be finite and within the range the caller can live with.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng {

// A whole number that fits an int; false for anything else (a fraction, text, 2^31...).
inline bool ReadInt32(const nlohmann::json& v, int& out) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) return false;
    } else if (!v.is_number_integer() || v.get<std::int64_t>() < lo || v.get<std::int64_t>() > hi) {
        return false;
    }
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
}

// A number within lo..hi (so finite); false for anything else.
inline bool ReadFloatIn(const nlohmann::json& v, double lo, double hi, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace eng
