// The network library's level logger: time-stamped lines handed to whoever
// subscribes, and the folder every library log file is written under.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "net/log/LogEvent.h"

namespace vnet {

enum class LogType : int32_t { Normal = 0, Warning = 1, Error = 2 };

class VLogger {
public:
    static LogEvent& Log();
    static LogEvent& ErrorLog();
    static LogEvent& WarningLog();

    // "<long time> [Error] - message" to ErrorLog, " [Warning] - " to
    // WarningLog, " - " to Log; any other level writes nothing.
    static void Write(const std::string& message, LogType log);

    // The folder library log files go to. The application sets it; until
    // then it is $XDG_DATA_HOME/vclient/logs, ~/.local/share/vclient/logs,
    // or <temp>/vclient/logs when neither is known.
    static void SetLogFolder(const std::filesystem::path& folder);
    static std::filesystem::path LogFolder();
    static std::filesystem::path DefaultLogFolder();

    // The path of a log file name inside the log folder, or none when the
    // name is empty, absolute, or climbs out with "..".
    static std::optional<std::filesystem::path> ResolveLogFile(std::string_view name);
};

}  // namespace vnet
