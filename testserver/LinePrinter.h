// Writes the test servers' report lines whole and one at a time (lines of
// different connections never tear into each other), and at most a set
// number a second: what comes beyond that is counted and summed up in one
// line when the next second opens, so a flood of connections cannot flood
// the output.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

namespace testserver {

class LinePrinter {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(const std::string& line)>;
    using Now = std::function<Clock::time_point()>;

    // linesPerSecond 0 prints every line. `sink` gets one whole line per call
    // (no line feed), never two at once.
    explicit LinePrinter(Sink sink, std::size_t linesPerSecond = kDefaultLinesPerSecond,
                         Now now = Clock::now);

    void Print(const std::string& line);
    // Writes the summary of lines dropped in the current second, if any.
    void Flush();
    std::size_t Dropped() const;

    // Standard output, each line with its line feed in one write.
    static Sink Stdout();

    static constexpr std::size_t kDefaultLinesPerSecond = 200;

private:
    void FlushLocked();

    Sink sink_;
    std::size_t limit_;
    Now now_;
    mutable std::mutex mutex_;
    Clock::time_point windowStart_{};
    bool started_ = false;
    std::size_t printed_ = 0;
    std::size_t droppedInWindow_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace testserver
