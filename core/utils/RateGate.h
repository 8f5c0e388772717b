// Lets an action through at most a given number of times per time window,
// considering only one call in every `spacing` calls. Its state lives in the
// stored settings, so it spans screens; a new run of the game resets it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class RateGate {
public:
    // With windowSeconds at the largest int32 the gate passes once per run.
    static bool TryPass(const std::string& key, std::int32_t windowSeconds, std::int32_t passLimit,
                        std::int32_t spacing);

    // Microseconds since 1970; tests install a manual clock (null restores the system clock).
    static void SetClock(std::function<std::int64_t()> clock);
};

}  // namespace game
