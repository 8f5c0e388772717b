/*
 * Hands each log line to an installed sink or, when none is set, to the library's own loggers. The
 * two sinks are shared by the whole process and guarded by one mutex.
 */
#include "net/socket/SocketLog.h"

#include "net/log/LOGWriter.h"

#include <mutex>
#include <utility>

namespace vnet::socketlog {
namespace {

// Never destroyed: I/O threads may still log while the process exits.
std::mutex& SinkMutex() {
    static auto* m = new std::mutex();
    return *m;
}
LevelSink& LevelHook() {
    static auto* s = new LevelSink();
    return *s;
}
LineSink& RiskedHook() {
    static auto* s = new LineSink();
    return *s;
}

}  // namespace

void Write(SocketLogLevel level, const std::string& message) {
    LevelSink sink;
    {
        // The sink is copied under the lock and called after it, so a sink may itself log or swap
        // sinks without deadlocking.
        std::lock_guard lock(SinkMutex());
        sink = LevelHook();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    VLogger::Write(message, level);
}

void Risked(const std::string& line) {
    LineSink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = RiskedHook();
    }
    if (sink) {
        sink(line);
        return;
    }
    LOGWriter::StaticWrite("RiskedPacketLogs.log", line);
}

void ToFile(const std::string& file, const std::string& line) {
    LineSink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = RiskedHook();
    }
    if (sink) {
        // Shares the flood-line sink, with the file name put in front: "ErrorSocket" and "x"
        // arrive as "ErrorSocket: x".
        sink(file + ": " + line);
        return;
    }
    LOGWriter::StaticWrite(file, line);
}

LevelSink SetLevelSink(LevelSink sink) {
    std::lock_guard lock(SinkMutex());
    // Returning the old sink lets the caller put it back later.
    return std::exchange(LevelHook(), std::move(sink));
}

LineSink SetRiskedSink(LineSink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(RiskedHook(), std::move(sink));
}

}  // namespace vnet::socketlog
