/*
 * Sends lines to a replaceable sink, or to stdout when none is set, with a mutex guarding the
 * shared sink.
 */
#include "net/log/Console.h"

#include <cstdio>
#include <mutex>

namespace vnet {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Console::Sink& CurrentSink() {
    static Console::Sink sink;
    return sink;
}

}  // namespace

void Console::WriteLine(const std::string& line) {
    Sink sink;
    {
        // The sink is copied under the lock but called after its release, so it may itself call
        // WriteLine or SetSink without deadlocking.
        std::lock_guard lock(SinkMutex());
        sink = CurrentSink();
    }
    if (sink) {
        sink(line);
        return;
    }
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

Console::Sink Console::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace vnet
