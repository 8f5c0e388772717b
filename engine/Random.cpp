/*
 * Draws all values from one process-wide generator, seeded from the system on first use until a
 * caller sets a seed.
 */
#include "engine/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // This distribution includes both ends, hence the - 1: Range(0, 3) draws 0, 1 or 2. The check
    // above rules out overflow in the subtraction.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Generator());
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
