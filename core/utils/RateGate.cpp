/*
 * Decides whether a call under a key may pass, with the run, window start, pass count and spacing
 * count stored in LocalPrefs under that key. TryPass resets them for a new run, then renews an
 * expired window, and only then applies the spacing and the limit.
 */
#include "core/utils/RateGate.h"

#include <unistd.h>

#include <chrono>
#include <limits>

#include "core/prefs/LocalPrefs.h"

namespace game {
namespace {

std::function<std::int64_t()>& Clock() {
    static std::function<std::int64_t()> clock;
    return clock;
}

std::int64_t Now() {
    if (Clock())
        return Clock()();
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool ParseInt64(const std::string& text, std::int64_t& value) {
    if (text.empty())
        return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    __int128 result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        result = result * 10 + (text[i] - '0');
        // Checking at every digit keeps the 128-bit result from overflowing on long text.
        if (result > std::numeric_limits<std::int64_t>::max())
            return false;
    }
    value = static_cast<std::int64_t>(text[0] == '-' ? -result : result);
    return true;
}

// Stops at the largest value, since signed overflow is undefined.
std::int32_t Increment(std::int32_t value) {
    return value == std::numeric_limits<std::int32_t>::max() ? value : value + 1;
}

}  // namespace

void RateGate::SetClock(std::function<std::int64_t()> clock) {
    Clock() = std::move(clock);
}

bool RateGate::TryPass(const std::string& key, std::int32_t windowSeconds, std::int32_t passLimit,
                       std::int32_t spacing) {
    const std::string runKey = key + "s";
    const std::string windowKey = key + "acc";
    const std::string counterKey = key + "counter";
    const std::string spacingKey = key + "sep";
    const bool oncePerRun = windowSeconds == std::numeric_limits<std::int32_t>::max();
    const auto run = static_cast<std::int32_t>(::getpid());

    // The process id stands for the run; a different stored id starts the state afresh.
    if (LocalPrefs::GetInt(runKey, 0) != run) {
        LocalPrefs::SetInt(runKey, run);
        LocalPrefs::SetString(windowKey, std::to_string(Now()));
        LocalPrefs::SetInt(counterKey, 0);
        // Starting at the full spacing lets the first call of a run be considered at once.
        LocalPrefs::SetInt(spacingKey, spacing);
        if (oncePerRun)
            return true;
    } else if (oncePerRun) {
        return false;
    }

    std::int64_t windowStart = 0;
    // A missing or unreadable window start refuses the call.
    if (!ParseInt64(LocalPrefs::GetString(windowKey, ""), windowStart))
        return false;
    std::int32_t passes = LocalPrefs::GetInt(counterKey, 0);
    std::int32_t sinceLastPass = LocalPrefs::GetInt(spacingKey, 0);

    std::int64_t now = Now();
    // The new window starts at the call that finds the old one expired. The product is taken in 64
    // bits because microseconds soon exceed 32.
    if (now - windowStart > std::int64_t{windowSeconds} * 1000000) {
        LocalPrefs::SetInt(counterKey, 0);
        LocalPrefs::SetString(windowKey, std::to_string(now));
        passes = 0;
    }

    std::int32_t calls = Increment(sinceLastPass);
    LocalPrefs::SetInt(spacingKey, calls);
    // With a spacing of 3, two calls are refused after each considered one and the third is
    // considered.
    if (calls < spacing)
        return false;

    LocalPrefs::SetInt(spacingKey, 0);
    LocalPrefs::SetInt(counterKey, Increment(passes));
    // Compares the count before this call: a limit of 2 lets counts 0 and 1 pass and refuses 2.
    return passes < passLimit;
}

}  // namespace game
