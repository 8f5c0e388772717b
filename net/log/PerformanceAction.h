// Runs an action and reports it through OnActionLogWriter when it took
// longer than a threshold in milliseconds.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "net/log/LogEvent.h"

namespace vnet {

class PerformanceAction {
public:
    using Clock = std::chrono::steady_clock;

    static std::atomic<bool> PerformanceActionActive;
    static LogEvent& OnActionLogWriter();

    // Reports "[<short time>] <name> - Mili Sec : <ms>" when minMiliSec > 0
    // and the action took more than minMiliSec whole milliseconds. A failure
    // of the action reaches the caller and is not reported.
    static void ActionTimer(const std::function<void()>& action, const std::string& name, int minMiliSec);

    // Tests measure against a clock they drive; an empty function restores
    // the steady clock.
    static void SetClock(std::function<Clock::time_point()> clock);
};

}  // namespace vnet
