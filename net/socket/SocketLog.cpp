#include "net/socket/SocketLog.h"

#include <fstream>
#include <iostream>
#include <mutex>
#include <utility>

namespace vnet::socketlog {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
LevelSink& LevelHook() {
    static LevelSink s;
    return s;
}
LineSink& RiskedHook() {
    static LineSink s;
    return s;
}

}  // namespace

void Write(SocketLogLevel level, const std::string& message) {
    LevelSink sink;
    {
        std::lock_guard lock(SinkMutex());
        sink = LevelHook();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    const char* prefix = level == SocketLogLevel::Error     ? " [Error] - "
                         : level == SocketLogLevel::Warning ? " [Warning] - "
                                                            : " - ";
    std::cerr << "vnet" << prefix << message << '\n';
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
    static std::mutex fileMutex;
    std::lock_guard lock(fileMutex);
    std::ofstream out("RiskedPacketLogs.log", std::ios::app);
    out << line << '\n';
}

LevelSink SetLevelSink(LevelSink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(LevelHook(), std::move(sink));
}

LineSink SetRiskedSink(LineSink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(RiskedHook(), std::move(sink));
}

}  // namespace vnet::socketlog
