#include "testserver/LinePrinter.h"

#include <cstdio>

namespace testserver {

LinePrinter::LinePrinter(Sink sink, std::size_t linesPerSecond, Now now)
    : sink_(std::move(sink)), limit_(linesPerSecond), now_(std::move(now)) {}

void LinePrinter::Print(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (limit_ > 0) {
        const Clock::time_point t = now_();
        if (!started_ || t - windowStart_ >= std::chrono::seconds(1)) {
            FlushLocked();
            started_ = true;
            windowStart_ = t;
            printed_ = 0;
        }
        if (printed_ >= limit_) {
            ++droppedInWindow_;
            ++dropped_;
            return;
        }
        ++printed_;
    }
    if (sink_) {
        sink_(line);
    }
}

void LinePrinter::Flush() {
    std::lock_guard lock(mutex_);
    FlushLocked();
}

void LinePrinter::FlushLocked() {
    if (droppedInWindow_ == 0) {
        return;
    }
    const std::string summary = "testserver: " + std::to_string(droppedInWindow_) +
                                " lines dropped (more than " + std::to_string(limit_) + " a second)";
    droppedInWindow_ = 0;
    if (sink_) {
        sink_(summary);
    }
}

std::size_t LinePrinter::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

LinePrinter::Sink LinePrinter::Stdout() {
    return [](const std::string& line) {
        const std::string whole = line + "\n";
        std::fwrite(whole.data(), 1, whole.size(), stdout);
        std::fflush(stdout);
    };
}

}  // namespace testserver
