/*
 * Turns a system clock instant into English date and time text for log lines. Each formatter
 * breaks the instant into local calendar fields through Local, then assembles them with fixed name
 * tables and fmt, so the process locale plays no part.
 */
#include "net/log/LogClock.h"

#include <fmt/format.h>

#include <ctime>

namespace vnet::logclock {
namespace {

std::tm Local(SystemTime t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // The reentrant form fills the caller's own tm, so threads can format times concurrently
    // without sharing a buffer.
    localtime_r(&tt, &tm);
    return tm;
}

constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

int Hour12(const std::tm& tm) {
    // Hours 0 and 12 both give 12, while 13 gives 1.
    return tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
}
const char* AmPm(const std::tm& tm) {
    return tm.tm_hour < 12 ? "AM" : "PM";
}

}  // namespace

std::string LongDate(SystemTime t) {
    const std::tm tm = Local(t);
    // The remainders keep the table indexes within bounds for non-negative fields; tm_year counts
    // from 1900, so 126 prints as 2026.
    return fmt::format("{}, {} {}, {}", kDays[tm.tm_wday % 7], kMonths[tm.tm_mon % 12], tm.tm_mday,
                       tm.tm_year + 1900);
}

std::string LongTime(SystemTime t) {
    const std::tm tm = Local(t);
    return fmt::format("{}:{:02}:{:02} {}", Hour12(tm), tm.tm_min, tm.tm_sec, AmPm(tm));
}

std::string ShortTime(SystemTime t) {
    const std::tm tm = Local(t);
    return fmt::format("{}:{:02} {}", Hour12(tm), tm.tm_min, AmPm(tm));
}

std::string DateTime(SystemTime t) {
    const std::tm tm = Local(t);
    return fmt::format("{}/{}/{} {}", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, LongTime(t));
}

}  // namespace vnet::logclock
