#include "engine/Log.h"

#include <cstdio>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARN";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(SinkMutex());
    auto& sink = CurrentSink();
    if (sink) {
        sink(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                 message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

ScopedLogCapture::ScopedLogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(std::move(previous_));
}

std::vector<ScopedLogCapture::Line> ScopedLogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool ScopedLogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool ScopedLogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void ScopedLogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
