// The engine's random numbers: one seedable generator for game code (tests seed it).
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1].
    static float value();
};

}  // namespace engine
