// A plain dated line writer for applications: each line starts with
// "[<long date> - <long time>]". Meant to be closed after a minute and
// replaced, so one file handle never stays open for long.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace vnet {

class FileWriteData {
public:
    using Clock = std::chrono::steady_clock;

    // `file` is a name inside VLogger::LogFolder(); throws
    // std::invalid_argument for a name that would leave it, std::runtime_error
    // when the file cannot be opened.
    explicit FileWriteData(const std::string& file, Clock::time_point now = Clock::now());

    void Write(const std::string& log);
    // False while fewer than 60 seconds have passed since opening; otherwise
    // closes the file and returns true.
    bool CloseStreamAfterAMinute(Clock::time_point now = Clock::now());

    bool IsOpen() const { return sw.is_open(); }
    const std::filesystem::path& File() const { return file_; }
    Clock::time_point DtCreateTime() const { return createTime_; }

private:
    std::ofstream sw;
    Clock::time_point createTime_;
    std::filesystem::path file_;
};

}  // namespace vnet
