/*
 * Writes each log line to the current sink or stderr, then passes it to the listeners on the main
 * thread. Sink and listeners have a mutex each, and the two are never held together. A line from
 * another thread is queued through MainThread::Post, so its listeners run later than its sink.
 */
#include "engine/Log.h"

#include <cstdio>
#include <thread>
#include <utility>

#include "engine/MainThread.h"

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

// Until SetMainThread is called, the thread that first touches this state counts as main. Ids
// start at 1 and are not reused.
struct Listeners {
    std::mutex mutex;
    std::vector<std::pair<std::size_t, Log::Listener>> items;
    std::size_t nextId = 1;
    std::thread::id mainThread = std::this_thread::get_id();
};

Listeners& TheListeners() {
    static Listeners l;
    return l;
}

// One flag per thread, so a listener at work does not keep other threads' lines from being queued.
thread_local bool insideListener = false;

void Deliver(LogLevel level, const std::string& message) {
    // Listeners run from a copy with the mutex released, so they can add or remove listeners
    // without deadlock. One removed during the delivery may still hear this line.
    std::vector<Log::Listener> copy;
    {
        auto& l = TheListeners();
        std::lock_guard lock(l.mutex);
        for (const auto& item : l.items) {
            copy.push_back(item.second);
        }
    }
    insideListener = true;
    for (auto& fn : copy) {
        try {
            fn(message, std::string_view{}, level);
        } catch (...) {
            // A failing listener must not turn one log line into a crash.
        }
    }
    insideListener = false;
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
    {
        // The sink runs under this lock, so calls never overlap, and a sink must not log or call
        // SetSink itself.
        std::lock_guard lock(SinkMutex());
        auto& sink = CurrentSink();
        if (sink) {
            sink(level, message);
        } else {
            // A string_view need not end in a null character, so the length is passed explicitly.
            std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                         message.data());
        }
    }
    // The sink already has the line; going on would let a listener that logs call itself without
    // end.
    if (insideListener) {
        return;
    }
    bool onMain;
    {
        auto& l = TheListeners();
        std::lock_guard lock(l.mutex);
        if (l.items.empty()) {
            return;
        }
        onMain = std::this_thread::get_id() == l.mainThread;
    }
    if (onMain) {
        Deliver(level, std::string(message));
    } else {
        // The text is copied because the caller's view may be gone when the queue runs. Listeners
        // are looked up then, not now.
        MainThread::Post([level, text = std::string(message)] { Deliver(level, text); });
    }
}

std::size_t Log::AddListener(Listener listener) {
    auto& l = TheListeners();
    std::lock_guard lock(l.mutex);
    std::size_t id = l.nextId++;
    l.items.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(std::size_t id) {
    auto& l = TheListeners();
    std::lock_guard lock(l.mutex);
    std::erase_if(l.items, [id](const auto& item) { return item.first == id; });
}

void Log::SetMainThread() {
    auto& l = TheListeners();
    std::lock_guard lock(l.mutex);
    l.mainThread = std::this_thread::get_id();
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

// The sink holds this, so the capture must stay at its address until the destructor swaps the sink
// out.
ScopedLogCapture::ScopedLogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

// Nested captures must end in reverse order, since each puts back the sink it found.
ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(std::move(previous_));
}

// Returns a copy, so the caller can read it while other threads go on logging.
std::vector<ScopedLogCapture::Line> ScopedLogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// An empty fragment matches any recorded line, but the result is still false when nothing was
// recorded.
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
