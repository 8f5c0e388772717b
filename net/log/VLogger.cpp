/*
 * Does two jobs: it routes time-stamped messages to one of three events by level, and it decides
 * where log files live. File writers pass their names through ResolveLogFile, which accepts only
 * plain relative names and joins them to the current folder.
 */
#include "net/log/VLogger.h"

#include <cstdlib>
#include <mutex>

#include "net/log/LogClock.h"

namespace vnet {
namespace {

struct Folder {
    std::mutex mutex;
    // Empty until a folder is set or first asked for.
    std::optional<std::filesystem::path> path;
};

Folder& LogFolderState() {
    static Folder folder;
    return folder;
}

}  // namespace

LogEvent& VLogger::Log() {
    static LogEvent e;
    return e;
}

LogEvent& VLogger::ErrorLog() {
    static LogEvent e;
    return e;
}

LogEvent& VLogger::WarningLog() {
    static LogEvent e;
    return e;
}

void VLogger::Write(const std::string& message, LogType log) {
    const char* prefix;
    LogEvent* event;
    switch (log) {
        case LogType::Error:
            prefix = " [Error] - ";
            event = &ErrorLog();
            break;
        case LogType::Warning:
            prefix = " [Warning] - ";
            event = &WarningLog();
            break;
        case LogType::Normal:
            prefix = " - ";
            event = &Log();
            break;
        default:
            return;
    }
    // Skips building the text when nobody listens.
    if (event->HasSubscribers()) {
        event->Raise(logclock::LongTime(std::chrono::system_clock::now()) + prefix + message);
    }
}

void VLogger::SetLogFolder(const std::filesystem::path& folder) {
    auto& f = LogFolderState();
    std::lock_guard lock(f.mutex);
    // Affects names resolved from now on; files already open stay where they are.
    f.path = folder;
}

std::filesystem::path VLogger::LogFolder() {
    auto& f = LogFolderState();
    std::lock_guard lock(f.mutex);
    if (!f.path) {
        // The default is worked out once and kept, so later changes to the environment have no
        // effect.
        f.path = DefaultLogFolder();
    }
    return *f.path;
}

std::filesystem::path VLogger::DefaultLogFolder() {
    // A relative or empty value is ignored, as it would make the folder depend on the working
    // directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "vclient" / "logs";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "vclient" / "logs";
    }
    std::error_code ec;
    auto temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        temp = "/tmp";
    }
    return temp / "vclient" / "logs";
}

std::optional<std::filesystem::path> VLogger::ResolveLogFile(std::string_view name) {
    // An embedded NUL would cut the name short once it reaches the system as a C string.
    if (name.empty() || name.find('\0') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.has_root_path()) {
        return std::nullopt;
    }
    // Checks components, not text: "a..b.log" passes, while "sub/../x.log" is refused even though
    // it would end up inside the folder.
    for (const auto& part : relative) {
        if (part == ".." || part == ".") {
            return std::nullopt;
        }
    }
    // Refuses names such as "sub/" that end in a separator and so name no file.
    if (!relative.has_filename()) {
        return std::nullopt;
    }
    return LogFolder() / relative;
}

}  // namespace vnet
