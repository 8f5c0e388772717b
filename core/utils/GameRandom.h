// The game's shared random source (random picks from lists, rate gates).
// Tests seed it to make picks reproducible.
#pragma once

#include <cstdint>

namespace game {

class GameRandom {
public:
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
    static void Seed(std::uint32_t seed);
    // Number of values drawn so far (lets tests see that nothing was drawn).
    static std::uint64_t DrawCount();
};

}  // namespace game
