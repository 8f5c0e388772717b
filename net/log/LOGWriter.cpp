/*
 * Lines go from StaticWrite through a process-wide registry to one writer per file name, and from
 * there to that writer's own worker thread, which appends and flushes them. A background sweep
 * removes writers that have been idle too long, and an exit hook drains and closes the rest. The
 * registry mutex is taken before a writer's queue mutex, never the other way round. Stopping a
 * worker may mean joining it, so writers are taken out of the map under the lock and closed after
 * it is released.
 */
#include "net/log/LOGWriter.h"

#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>

#include "net/log/Console.h"
#include "net/log/VLogger.h"

namespace vnet {
namespace {

// Process-wide writers and the sweep thread. Never destroyed: lines may be
// written from other static destructors; CloseAll runs at exit instead.
struct Registry {
    // Guards the other fields here. A worker that logs a failure through StaticWrite needs it too,
    // so it must not be held while a worker is joined.
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<LOGWriter>> _logWriters;
    std::thread _mainThread;
    std::condition_variable sweepWake;
    bool sweepStop = false;
    std::chrono::milliseconds sweepInterval = LOGWriter::kSweepInterval;
    std::chrono::milliseconds idleTimeout = LOGWriter::kIdleTimeout;
    // Stays true after CloseAll, so the exit hook is registered once per process.
    bool exitHookSet = false;
};

Registry& Writers() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

LOGWriter::LOGWriter(const std::string& file) {
    const auto path = VLogger::ResolveLogFile(file);
    if (!path) {
        Console::WriteLine("LOGWriter: refused log file name \"" + file +
                           "\" (must stay inside the log folder)");
        return;
    }
    filePath = *path;
    std::error_code ec;
    // The error_code overload keeps a failure here from throwing; it shows up as the open below
    // failing.
    std::filesystem::create_directories(filePath.parent_path(), ec);
    writer.open(filePath, std::ios::app | std::ios::binary);
    if (!writer.is_open()) {
        Console::WriteLine("LOGWriter: cannot open " + filePath.string());
        return;
    }
    opened_ = true;
    StartQueueAction();
}

LOGWriter::~LOGWriter() {
    // Has to happen here and not only in the base destructor: queued actions capture this and use
    // the file members, which are gone by the time the base destructor runs.
    Close();
}

bool LOGWriter::IsOpen() const {
    std::lock_guard lock(fileMutex_);
    return opened_;
}

void LOGWriter::Write(const std::string& log) {
    // There is no key to guard, hence the null checker and empty key. A writer that never opened
    // has no worker, so AddAction drops the line.
    AddAction([this, log] { WriteLine(log); }, nullptr, std::string(), PriorityType::Low);
}

void LOGWriter::WriteLine(const std::string& line) {
    // Serialises the worker's use of the stream with Close and IsOpen, which run on other threads.
    std::lock_guard lock(fileMutex_);
    if (!writer.is_open()) {
        writer.clear();
        writer.open(filePath, std::ios::app | std::ios::binary);
        if (!writer.is_open()) {
            return;  // nowhere to write; the line is lost, the worker goes on
        }
    }
    writer << line << '\n';
    // Flushing per line hands the text to the system at once, so lines already written outlive a
    // crash of the process.
    writer.flush();
}

void LOGWriter::Close() {
    // Stop first: the worker may be inside WriteLine.
    StopQueueAction();
    std::lock_guard lock(fileMutex_);
    if (writer.is_open()) {
        writer.close();
    }
    opened_ = false;
}

void LOGWriter::StaticWrite(const std::string& file, const std::string& log) {
    auto& r = Writers();
    std::unique_lock lock(r.mutex);
    auto it = r._logWriters.find(file);
    if (it == r._logWriters.end()) {
        auto created = std::make_shared<LOGWriter>(file);
        if (!created->IsOpen()) {
            return;  // the next line to this name tries again
        }
        it = r._logWriters.emplace(file, std::move(created)).first;
        // Reached only when a new name is registered. A joinable handle means a sweep thread
        // already exists, and sweepStop holds back a new one while CloseAll is retiring the old.
        if (!r._mainThread.joinable() && !r.sweepStop) {
            r._mainThread = std::thread(&LOGWriter::LogWriterMainThread);
        }
        if (!r.exitHookSet) {
            r.exitHookSet = true;
            std::atexit(&LOGWriter::CloseAll);
        }
    }
    // Queued under the registry lock, so the sweep cannot close this writer
    // between the lookup and the line being queued.
    it->second->Write(log);
}

std::vector<std::string> LOGWriter::SweepIdle(Clock::time_point now, std::chrono::milliseconds idleFor) {
    auto& r = Writers();
    std::vector<std::string> names;
    std::vector<std::shared_ptr<LOGWriter>> closing;
    {
        std::lock_guard lock(r.mutex);
        for (auto it = r._logWriters.begin(); it != r._logWriters.end();) {
            LOGWriter& w = *it->second;
            // IsIdle comes first because the timestamp alone says nothing about a line now waiting
            // or being written. The comparison is strict: a writer idle for exactly idleFor is
            // kept.
            if (w.IsIdle() && now - w.LastCompletedQueue() > idleFor) {
                names.push_back(it->first);
                // The moved pointer keeps the writer alive after its map entry is erased. A line
                // arriving for the same name meanwhile creates a second writer, and both open the
                // file in append mode.
                closing.push_back(std::move(it->second));
                it = r._logWriters.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock: a worker being stopped may itself be logging.
    for (auto& w : closing) {
        w->Close();
    }
    return names;
}

void LOGWriter::LogWriterMainThread() {
    auto& r = Writers();
    std::unique_lock lock(r.mutex);
    while (!r.sweepStop) {
        // Waits before the first sweep as well. With both defaults at 120 s and sweeps at 120 s
        // and 240 s, a writer last busy at 10 s is kept at the first (110 s idle) and closed at
        // the second (230 s idle).
        r.sweepWake.wait_for(lock, r.sweepInterval, [&] { return r.sweepStop; });
        if (r.sweepStop) {
            break;
        }
        const auto idleFor = r.idleTimeout;
        // SweepIdle takes the same non-recursive mutex, so it must be released around the call.
        lock.unlock();
        SweepIdle(Clock::now(), idleFor);
        lock.lock();
    }
}

// Polls every millisecond. Idleness is tested before the deadline, so a zero timeout still makes
// one check, and an empty registry counts as idle.
bool LOGWriter::WaitUntilIdle(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        bool idle = true;
        {
            auto& r = Writers();
            std::lock_guard lock(r.mutex);
            for (const auto& [name, w] : r._logWriters) {
                idle = idle && w->IsIdle();
            }
        }
        if (idle) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LOGWriter::CloseAll() {
    // Gives queued lines up to two seconds to reach the disk; whatever is still waiting after that
    // is dropped by Close.
    WaitUntilIdle(std::chrono::seconds(2));
    auto& r = Writers();
    std::thread sweep;
    std::map<std::string, std::shared_ptr<LOGWriter>> writers;
    {
        std::lock_guard lock(r.mutex);
        r.sweepStop = true;
        // Thread and writers are moved out under the lock but joined and closed outside it, since
        // the sweep thread and the workers may need this mutex to finish.
        sweep = std::move(r._mainThread);
        writers.swap(r._logWriters);
    }
    r.sweepWake.notify_all();
    if (sweep.joinable()) {
        sweep.join();
    }
    for (auto& [name, w] : writers) {
        w->Close();
    }
    // Later lines start a fresh sweep thread.
    std::lock_guard lock(r.mutex);
    r.sweepStop = false;
}

void LOGWriter::SetSweepTiming(std::chrono::milliseconds interval, std::chrono::milliseconds idleFor) {
    auto& r = Writers();
    {
        std::lock_guard lock(r.mutex);
        r.sweepInterval = interval;
        r.idleTimeout = idleFor;
    }
    r.sweepWake.notify_all();
}

std::size_t LOGWriter::RegisteredWriterCount() {
    auto& r = Writers();
    std::lock_guard lock(r.mutex);
    return r._logWriters.size();
}

}  // namespace vnet
