// Hands work from any thread to the main thread: Post() is thread-safe, and the engine drains
// the queue at the start of every frame (web requests complete through it).
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far, in posting order, on the calling (main) thread. Work posted
    // while draining waits for the next drain, so a self-reposting task cannot stall a frame.
    static void Drain();
    // Drops everything queued (a fresh engine starts with an empty queue).
    static void Clear();
    static std::size_t PendingCount();
};

}  // namespace engine
