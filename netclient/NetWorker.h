// Runs the client's blocking network steps (reachability probes, connects) on
// threads of their own, so frames go on while a step waits; each step hands
// its result to the main thread itself (engine::MainThread). Every step run
// here is bounded by its own time-outs, which is why the steps still running
// at exit can be waited for before the I/O threads stop.
#pragma once

#include <cstddef>
#include <functional>

namespace game {

class NetWorker {
public:
    // Starts `step` on a thread of its own. What it throws is logged.
    static void Start(std::function<void()> step);
    // Steps started and not yet ended.
    static std::size_t Running();
    // Waits for every step under way.
    static void WaitAll();
    // True once the process is ending: steps that wait in slices give up, so
    // the exit waits for little more than a connect that is under way.
    static bool Stopping();
};

}  // namespace game
