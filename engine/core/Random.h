#pragma once
// The one seeded random source of the game; --seed or a test sets it, so that a
// run with the same seed and input is the same frame by frame.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed) { Engine().seed(seed); }
    // [0, 1]
    static float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }
    // Integers in [min, max); min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Engine());
    }
    // Floats in [min, max].
    static float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(Engine());
    }
    static std::mt19937_64& Engine() {
        static std::mt19937_64 engine{0x5eed};
        return engine;
    }
};

}  // namespace engine
