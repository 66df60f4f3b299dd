// Every random draw of the game, from one seedable generator.
#pragma once
#include <cmath>
#include <cstdint>
#include <random>

class Random {
public:
    static void Seed(std::uint32_t seed) { engine() = std::mt19937(seed); }
    // Whole number in [min, max): the upper bound is never drawn.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(engine());
    }
    // Fraction in [min, max], both ends possible.
    static float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(engine());
    }

private:
    static std::mt19937& engine() {
        static std::mt19937 e{std::random_device{}()};
        return e;
    }
};
