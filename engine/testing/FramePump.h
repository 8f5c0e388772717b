// Frame stepping for tests that wait on other threads (sockets, the web
// worker): step the engine until a condition holds or a wall-clock cap
// passes, or advance both clocks by a span of game time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Engine.h"

namespace engine::testing {

// Steps frames of `frameSeconds` until `condition` holds; false once `cap`
// of wall-clock time has passed without it.
inline bool PumpUntil(Engine& engine, const std::function<bool()>& condition, float frameSeconds,
                      std::chrono::milliseconds cap = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + cap;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        engine.Step(frameSeconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Advances both clocks by `seconds` in frames of `frameSeconds`.
inline void Advance(Engine& engine, float seconds, float frameSeconds = 0.05f) {
    for (float t = 0.f; t < seconds - 1e-4f; t += frameSeconds) {
        engine.Step(frameSeconds);
    }
}

}  // namespace engine::testing
