/*
 * Times an action between two readings of a replaceable clock and raises a text line when it ran
 * past the threshold. The clock function is shared by all threads and guarded by one mutex.
 */
#include "net/log/PerformanceAction.h"

#include <mutex>

#include "net/log/LogClock.h"

namespace vnet {
namespace {

std::mutex& ClockMutex() {
    static std::mutex m;
    return m;
}

// An empty function stands for the steady clock.
std::function<PerformanceAction::Clock::time_point()>& ClockFn() {
    static std::function<PerformanceAction::Clock::time_point()> fn;
    return fn;
}

PerformanceAction::Clock::time_point Now() {
    std::function<PerformanceAction::Clock::time_point()> fn;
    {
        std::lock_guard lock(ClockMutex());
        // Copied so that the clock function runs without the mutex held and may itself call
        // SetClock.
        fn = ClockFn();
    }
    return fn ? fn() : PerformanceAction::Clock::now();
}

}  // namespace

std::atomic<bool> PerformanceAction::PerformanceActionActive{true};

LogEvent& PerformanceAction::OnActionLogWriter() {
    static LogEvent e;
    return e;
}

void PerformanceAction::SetClock(std::function<Clock::time_point()> clock) {
    std::lock_guard lock(ClockMutex());
    ClockFn() = std::move(clock);
}

void PerformanceAction::ActionTimer(const std::function<void()>& action, const std::string& name,
                                    int minMiliSec) {
    // When switched off, the action still runs; only the measuring is skipped.
    if (!PerformanceActionActive.load()) {
        action();
        return;
    }
    const auto start = Now();
    action();
    // The cast drops fractions: with a threshold of 100, a run of 100.9 ms counts as 100 and is
    // not reported, while 101 ms is.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Now() - start).count();
    if (minMiliSec > 0 && ms > minMiliSec && OnActionLogWriter().HasSubscribers()) {
        OnActionLogWriter().Raise("[" + logclock::ShortTime(std::chrono::system_clock::now()) + "] " + name +
                                  " - Mili Sec : " + std::to_string(ms));
    }
}

}  // namespace vnet
