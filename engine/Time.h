// Frame time of the current Engine: scaled and unscaled delta and totals, the time scale and
// the frame count. Tests advance it by hand through Engine::Step(dt); the app through RealClock.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // Upper bound on scaled time fed to fixed updates in one frame, so a long stall does not
    // turn into hundreds of fixed steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0.0;
    std::uint64_t frameCount = 0;
    bool inFixedUpdate = false;
};

// Static view of the current engine's clock.
class Time {
public:
    // Inside FixedUpdate this is the fixed step, as physics code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    // Negative and NaN scales are treated as 0.
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

// Measures the wall-clock time between calls, for the app's frame loop.
class RealClock {
public:
    RealClock() : last_(std::chrono::steady_clock::now()) {}
    // Seconds since the previous call (or construction), clamped to [0, maxStep].
    float Tick(float maxStep = 0.25f);

private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace engine
