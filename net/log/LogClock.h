// Local-time texts of the library's log lines, in the en-US forms the rest
// of the client uses: long date "Wednesday, December 30, 2026", long time
// "6:05:09 AM", short time "6:05 AM".
#pragma once

#include <chrono>
#include <string>

namespace vnet::logclock {

using SystemTime = std::chrono::system_clock::time_point;

std::string LongDate(SystemTime t);
std::string LongTime(SystemTime t);
std::string ShortTime(SystemTime t);
// "12/30/2026 6:05:09 AM"
std::string DateTime(SystemTime t);

}  // namespace vnet::logclock
