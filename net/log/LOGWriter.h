// Appends lines to one named log file inside VLogger::LogFolder(), on a
// worker thread of its own so callers never wait for the disk. StaticWrite
// keeps at most one writer per file name; a sweep thread closes writers that
// have had nothing to do for two minutes, and the next line reopens the file.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "net/queue/QueueAction.h"

namespace vnet {

class LOGWriter : public QueueAction {
public:
    static constexpr std::chrono::milliseconds kSweepInterval{120000};
    static constexpr std::chrono::milliseconds kIdleTimeout{120000};

    // `file` is a name inside the log folder. A refused name or a file that
    // cannot be opened leaves the writer closed and without a worker.
    explicit LOGWriter(const std::string& file);
    ~LOGWriter() override;

    // The shared writer for that name (made when there is none), then Write.
    static void StaticWrite(const std::string& file, const std::string& log);

    // Queues the line at Low priority.
    void Write(const std::string& log);
    // Closes the file and stops the worker; queued lines are dropped.
    void Close();

    bool IsOpen() const;
    const std::filesystem::path& FilePath() const { return filePath; }

    // Closes and forgets the registered writers whose worker has been idle
    // for longer than idleFor at `now`; a writer with lines waiting or being
    // written is kept. Returns the names closed.
    static std::vector<std::string> SweepIdle(Clock::time_point now,
                                              std::chrono::milliseconds idleFor = kIdleTimeout);
    // Waits until every registered writer has written what it was given.
    static bool WaitUntilIdle(std::chrono::milliseconds timeout);
    // Writes out what is queued (bounded wait), then closes every writer and
    // stops the sweep. Registered to run at exit.
    static void CloseAll();
    static std::size_t RegisteredWriterCount();
    // How often the sweep thread runs and how long a writer must have been
    // idle to be closed (defaults kSweepInterval and kIdleTimeout).
    static void SetSweepTiming(std::chrono::milliseconds interval, std::chrono::milliseconds idleFor);

protected:
    std::string WorkerName() const override { return "LOGWriter"; }

private:
    static void LogWriterMainThread();
    void WriteLine(const std::string& line);

    std::filesystem::path filePath;
    mutable std::mutex fileMutex_;
    std::ofstream writer;
    bool opened_ = false;
};

}  // namespace vnet
