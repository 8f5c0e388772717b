/*
 * Draws integers from one Mersenne Twister, created on first use, and counts the draws. Seeding
 * restarts the sequence but leaves the count as it is.
 */
#include "core/utils/GameRandom.h"

#include <random>

namespace game {
namespace {

struct State {
    std::mt19937 engine{std::random_device{}()};
    std::uint64_t draws = 0;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

std::int32_t GameRandom::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    // An empty range returns before the generator is touched or the draw counted.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    State& state = Shared();
    ++state.draws;
    std::uniform_int_distribution<std::int64_t> pick(minInclusive, std::int64_t{maxExclusive} - 1);
    return static_cast<std::int32_t>(pick(state.engine));
}

void GameRandom::Seed(std::uint32_t seed) {
    Shared().engine.seed(seed);
}

std::uint64_t GameRandom::DrawCount() {
    return Shared().draws;
}

}  // namespace game
