// Engine-wide log: one line per message with a level prefix, on stderr by default.
// A sink can be installed (thread-safe) so tests and the app can redirect or record lines.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; an empty function restores stderr. Returns the previous sink.
    static Sink SetSink(Sink sink);

    // Message listeners (screens that show the last error, controllers that forward errors):
    // called on the main thread with the message, a stack trace (empty when none is known) and
    // the level. Lines written on other threads reach them through the main-thread queue.
    // A listener that logs does not hear its own lines.
    using Listener =
        std::function<void(std::string_view message, std::string_view stackTrace, LogLevel level)>;
    static std::size_t AddListener(Listener listener);
    static void RemoveListener(std::size_t id);
    // The thread that counts as main for listeners; the engine sets it when it is created.
    static void SetMainThread();
};

// Records every line written while it lives (and still forwards nothing to stderr).
// Restores the previous sink on destruction.
class ScopedLogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    std::vector<Line> Lines() const;
    // True when some recorded line contains `fragment` (at `level`, if given).
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace engine
