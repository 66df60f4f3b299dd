// Small value types shared by the whole engine: vectors, colours, rectangles.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected and lands at depth 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static constexpr Vec3 NegativeInfinity() {
        constexpr float inf = -std::numeric_limits<float>::infinity();
        return {inf, inf, inf};
    }
};

// Moves `current` towards `target` by at most `maxDelta` and lands on it when closer.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Magnitude();
    // The zero test still matters when maxDelta is negative, where it prevents a division by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    // Scales the offset down to maxDelta: from (0, 0) to (10, 0) with maxDelta 3, 3 / 10 of it
    // gives (3, 0).
    return current + d * (maxDelta / dist);
}

// The outer max makes lo win when lo is above hi: Clamp(1, 5, 2) takes min(2, 1) = 1, then max(5,
// 1) = 5.
inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int ClampInt(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
// t is not limited, so values outside 0 to 1 go past the ends: Lerp(2, 6, 1.5) is 2 + 4 * 1.5 = 8.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // The float divisor matters, as integer division would truncate 128 to 0 instead of about
    // 0.502. Values outside 0 to 255 are not limited.
    static constexpr Color Rgb255(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Axis-aligned rectangle; y grows upwards (screen pixels from the bottom-left, or world units).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
};

// World-space bounds of a sprite: centre and half-size.
struct Bounds {
    Vec3 center;
    // Half the size: extents (1, 2) around (5, 5) span (4, 3) to (6, 7).
    Vec3 extents;
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
};

}  // namespace eng
