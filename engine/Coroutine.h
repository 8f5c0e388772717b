// C++20 coroutines run by the engine on behalf of a component (Component::StartCoroutine).
// A coroutine returns engine::Coroutine and suspends with co_await on NextFrame, EndOfFrame,
// WaitForSeconds (scaled time), WaitForSecondsRealtime, WaitUntil / WaitWhile, or another
// engine::Coroutine (which then runs to its end first). Stopping a coroutine frees its frames.
// Write coroutines as member functions or capture-less lambdas: a lambda's captures live in the
// lambda object, which is usually gone long before the coroutine resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
struct Routine;

struct CoroutineId {
    std::uint64_t value = 0;
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const CoroutineId&) const = default;
};

class [[nodiscard]] Coroutine {
public:
    struct promise_type {
        Routine* routine = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a coroutine from another runs it as a nested step of the same routine.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    explicit Coroutine(Handle h) : handle_(h) {}
    Routine* awaitingIn_ = nullptr;
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, While };

// Scheduler record of one started coroutine: the stack of nested frames and what it waits for.
class CoroutineScheduler;

struct Routine {
    CoroutineScheduler* scheduler = nullptr;
    CoroutineId id;
    ObjectId owner;
    std::vector<Coroutine::Handle> stack;  // root first; the last one is running or suspended
    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitEndPass = 0;
    double waitUntilTime = 0.0;
    std::function<bool()> predicate;
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;

    ~Routine();
    void DestroyFrames();
};

namespace detail {
// Records the wait on the routine that owns the suspending frame.
void SetWait(Routine& routine, WaitKind kind, double seconds, std::function<bool()> predicate);
}  // namespace detail

template <WaitKind Kind>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const { detail::SetWait(*h.promise().routine, Kind, 0.0, {}); }
    void await_resume() const noexcept {}
};

// Resumes in the coroutine phase of the next frame.
using NextFrame = SimpleWait<WaitKind::NextFrame>;
// Resumes at the end of the current frame, after drawing.
using EndOfFrame = SimpleWait<WaitKind::EndOfFrame>;

struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(*h.promise().routine, WaitKind::Seconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// Counts unscaled time, so it runs on while the game's time scale is 0.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(*h.promise().routine, WaitKind::SecondsRealtime, seconds, {});
    }
    void await_resume() const noexcept {}
};

// Tested once per frame from the next frame on; resumes when the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        detail::SetWait(*h.promise().routine, WaitKind::Until, 0.0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Resumes once the predicate stops holding.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) {
        detail::SetWait(*h.promise().routine, WaitKind::While, 0.0, std::move(predicate));
    }
    void await_resume() const noexcept {}
};

// Owns every running routine of one engine.
class CoroutineScheduler {
public:
    struct Clock {
        std::uint64_t frame = 0;
        double time = 0.0;
        double unscaledTime = 0.0;
    };

    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    CoroutineId Start(Component& owner, Coroutine routine);
    void Stop(CoroutineId id);
    void StopAllOf(ObjectId owner);
    void StopAll();

    // Resumes routines whose frame, time or condition wait is over.
    void RunFramePhase();
    // Resumes routines that wait for the end of the frame.
    void RunEndOfFramePhase();

    std::size_t RunningCount() const;
    const Clock& clock() const { return clock_; }
    Clock& clock() { return clock_; }

private:
    friend void detail::SetWait(Routine&, WaitKind, double, std::function<bool()>);
    void Resume(Routine& r);
    void Finish(Routine& r);
    bool Ready(const Routine& r) const;
    void Compact();

    std::vector<std::unique_ptr<Routine>> routines_;
    std::uint64_t nextId_ = 1;
    std::uint64_t endPass_ = 0;
    int depth_ = 0;
    bool needsCompact_ = false;
    Clock clock_;
};

}  // namespace engine
