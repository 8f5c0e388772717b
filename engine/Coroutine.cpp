/*
 * Drives coroutines as Routine records, each holding a stack of nested frames. Start pushes the
 * root frame and resumes it at once; a co_await on a wait type stores the condition through
 * SetWait, and a later frame or end-of-frame pass resumes the innermost frame. Awaiting another
 * Coroutine pushes its frame, and its end hands control straight back to the parent. Because
 * running code can start or stop routines, finished records stay listed until no resume or pass is
 * active (depth_ is 0).
 */
#include "engine/Coroutine.h"

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {
namespace {
// Frame times are sums of float steps; a wait that is due "now" must not slip a frame.
constexpr double kTimeTolerance = 1e-6;

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // Returning the parent's handle resumes it directly, without growing the call stack. A root
    // frame has no parent, so the no-op handle gives control back to Resume().
    auto next = h.promise().continuation;
    if (next) {
        return next;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) {
    Routine* routine = parent.promise().routine;
    // The routine takes over the child frame and the awaited Coroutine object is left empty, so
    // the frame is destroyed only once. Returning the handle starts the child at once.
    Handle child = Release();
    child.promise().routine = routine;
    child.promise().continuation = parent;
    routine->stack.push_back(child);
    awaitingIn_ = routine;
    return child;
}

void Coroutine::await_resume() {
    // Null when the awaited Coroutine was empty: await_ready() then skipped the suspension and
    // nothing was pushed.
    if (!awaitingIn_) {
        return;
    }
    Routine* routine = std::exchange(awaitingIn_, nullptr);
    Handle child = routine->stack.back();
    routine->stack.pop_back();
    // The error lives in the child's frame, so it is copied out before destroy() and then rethrown
    // in the parent.
    std::exception_ptr error = child.promise().error;
    child.destroy();
    if (error) {
        std::rethrow_exception(error);
    }
}

Routine::~Routine() {
    DestroyFrames();
}

void Routine::DestroyFrames() {
    // Innermost first: an outer frame suspended in `co_await inner()` no longer owns the inner one.
    while (!stack.empty()) {
        stack.back().destroy();
        stack.pop_back();
    }
}

void detail::SetWait(Routine& routine, WaitKind kind, double seconds, std::function<bool()> predicate) {
    const auto& clock = routine.scheduler->clock();
    routine.wait = kind;
    routine.waitFrame = clock.frame;
    routine.waitEndPass = routine.scheduler->endPass_;
    routine.predicate = std::move(predicate);
    if (kind == WaitKind::Seconds) {
        routine.waitUntilTime = clock.time + seconds;
    } else if (kind == WaitKind::SecondsRealtime) {
        routine.waitUntilTime = clock.unscaledTime + seconds;
    }
}

CoroutineScheduler::~CoroutineScheduler() {
    StopAll();
}

CoroutineId CoroutineScheduler::Start(Component& owner, Coroutine routine) {
    if (!routine) {
        return {};
    }
    auto record = std::make_unique<Routine>();
    record->scheduler = this;
    record->id = CoroutineId{nextId_++};
    record->owner = owner.id();
    auto handle = routine.Release();
    handle.promise().routine = record.get();
    record->stack.push_back(handle);
    Routine* raw = record.get();
    // The id is copied because Compact() may free the record if the routine has already run to its
    // end.
    CoroutineId id = raw->id;
    routines_.push_back(std::move(record));
    Resume(*raw);
    if (depth_ == 0) {
        Compact();
    }
    return id;
}

void CoroutineScheduler::Stop(CoroutineId id) {
    for (auto& r : routines_) {
        if (r->id == id && !r->finished) {
            // A running frame cannot be destroyed, so it is only marked; Resume() finishes it at
            // its next suspension.
            if (r->executing) {
                r->stopRequested = true;
            } else {
                Finish(*r);
            }
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

void CoroutineScheduler::StopAllOf(ObjectId owner) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Routine& r = *routines_[i];
        if (r.owner == owner && !r.finished) {
            if (r.executing) {
                r.stopRequested = true;
            } else {
                Finish(r);
            }
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

void CoroutineScheduler::StopAll() {
    for (auto& r : routines_) {
        if (r->executing) {
            r->stopRequested = true;
        } else if (!r->finished) {
            Finish(*r);
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

bool CoroutineScheduler::Ready(const Routine& r) const {
    // No wait tested here ends in the frame it began, so WaitForSeconds(0) still lasts until the
    // next frame.
    if (clock_.frame <= r.waitFrame) {
        return false;
    }
    switch (r.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::Seconds:
            return clock_.time + kTimeTolerance >= r.waitUntilTime;
        case WaitKind::SecondsRealtime:
            return clock_.unscaledTime + kTimeTolerance >= r.waitUntilTime;
        case WaitKind::Until:
            return !r.predicate || r.predicate();
        case WaitKind::While:
            return !r.predicate || !r.predicate();
    }
    return false;
}

void CoroutineScheduler::RunFramePhase() {
    ++depth_;
    // Routines started during this pass land beyond count and are left for the next one; raising
    // depth_ keeps Compact() from shifting the indices.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *routines_[i];
        if (r.finished || r.executing || !Object::IsAlive(r.owner)) {
            if (!r.finished && !r.executing) {
                Finish(r);
            }
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(r);
        } catch (const std::exception& e) {
            Log::Error(std::string("Coroutine wait condition failed: ") + e.what());
            Finish(r);
            continue;
        }
        // The predicate may have stopped this very routine, so finished is read again.
        if (ready && !r.finished) {
            Resume(r);
        }
    }
    --depth_;
    if (depth_ == 0) {
        Compact();
    }
}

void CoroutineScheduler::RunEndOfFramePhase() {
    const std::uint64_t pass = ++endPass_;
    ++depth_;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = *routines_[i];
        // With the counter at 4, a wait stores 4 and is met by pass 5; a routine that waits again
        // during pass 5 stores 5 and is left for pass 6.
        if (r.finished || r.executing || r.wait != WaitKind::EndOfFrame || r.waitEndPass >= pass) {
            continue;
        }
        if (!Object::IsAlive(r.owner)) {
            Finish(r);
            continue;
        }
        Resume(r);
    }
    --depth_;
    if (depth_ == 0) {
        Compact();
    }
}

std::size_t CoroutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->finished; }));
}

void CoroutineScheduler::Resume(Routine& r) {
    r.executing = true;
    // The old wait is cleared before resuming, because the coroutine records its next one while it
    // runs.
    r.wait = WaitKind::None;
    r.predicate = nullptr;
    ++depth_;
    r.stack.back().resume();
    --depth_;
    r.executing = false;
    Coroutine::Handle root = r.stack.front();
    if (root.done()) {
        if (root.promise().error) {
            Log::Error("Coroutine failed: " + Describe(root.promise().error));
        }
        Finish(r);
    } else if (r.stopRequested) {
        Finish(r);
    }
}

// Frees the frames now but keeps the record, so callers up the stack still hold a valid Routine.
void CoroutineScheduler::Finish(Routine& r) {
    r.DestroyFrames();
    r.finished = true;
    needsCompact_ = true;
}

void CoroutineScheduler::Compact() {
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    std::erase_if(routines_, [](const auto& r) { return r->finished; });
}

}  // namespace engine
