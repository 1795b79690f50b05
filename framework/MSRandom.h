#pragma once
// A seedable pseudo-random generator with its own state: the linear congruential
// generator of the Microsoft C runtime's rand, on a 64-bit seed.
#include <cstdint>

namespace Zorvane {

class MSRandom {
public:
    // Seeded with the current time in whole seconds.
    MSRandom();
    explicit MSRandom(std::int64_t _seed) : seed(_seed) {}

    // 0 to 32767.
    int Next();
    std::int64_t RandomTable() { return Next(); }
    // The value's remainder by max; the value itself for max 0.
    int Next(int max);
    // In [min, max); min when max equals min, and when the range is inverted.
    int Next(int min, int max);

    std::int64_t seed = 0;
};

}  // namespace Zorvane
