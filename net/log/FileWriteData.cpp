/*
 * Opens one log file for appending, stamps each line with the local date and time, and flushes it
 * at once. The owner polls CloseStreamAfterAMinute; once that has closed the stream, Write
 * silently drops its lines.
 */
#include "net/log/FileWriteData.h"

#include <stdexcept>

#include "net/log/LogClock.h"
#include "net/log/VLogger.h"

namespace vnet {

FileWriteData::FileWriteData(const std::string& file, Clock::time_point now) : createTime_(now) {
    const auto path = VLogger::ResolveLogFile(file);
    if (!path) {
        throw std::invalid_argument("log file name \"" + file + "\" must stay inside the log folder");
    }
    file_ = *path;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    sw.open(file_, std::ios::app | std::ios::binary);
    if (!sw.is_open()) {
        throw std::runtime_error("cannot open log file " + file_.string());
    }
}

void FileWriteData::Write(const std::string& log) {
    if (!sw.is_open()) {
        return;
    }
    // One instant feeds both texts, so a line written around midnight cannot pair the old date
    // with the new time.
    const auto now = std::chrono::system_clock::now();
    sw << '[' << logclock::LongDate(now) << " - " << logclock::LongTime(now) << ']' << log << '\n';
    sw.flush();
}

bool FileWriteData::CloseStreamAfterAMinute(Clock::time_point now) {
    // At 59.9 seconds the file stays open; at exactly 60 it is closed.
    if (now - createTime_ < std::chrono::seconds(60)) {
        return false;
    }
    sw.close();
    return true;
}

}  // namespace vnet
