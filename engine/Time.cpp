/*
 * Reads and sets the clock fields of the current engine, and measures real time between frames for
 * the app's loop.
 */
#include "engine/Time.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

float Time::deltaTime() {
    // With a fixed step of 0.02 and a frame of 0.05, FixedUpdate code sees 0.02 and Update code
    // 0.05.
    const auto& t = Engine::Get().time();
    return t.inFixedUpdate ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Get().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Engine::Get().time().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // NaN and tiny steps would make the fixed-update loop spin; keep a sane floor.
    Engine::Get().time().fixedDeltaTime = seconds >= 0.0001f ? seconds : 0.0001f;
}
double Time::time() {
    const auto& t = Engine::Get().time();
    return t.inFixedUpdate ? t.fixedTime : t.time;
}
double Time::unscaledTime() {
    return Engine::Get().time().unscaledTime;
}
float Time::timeScale() {
    return Engine::Get().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Get().time().timeScale = scale > 0.0f ? scale : 0.0f;  // negative and NaN stop time
}
std::uint64_t Time::frameCount() {
    return Engine::Get().time().frameCount;
}

float RealClock::Tick(float maxStep) {
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last_).count();
    // Stored before clamping, so time above the limit is dropped, not carried over: a 2 s stall
    // with maxStep 0.25 gives 0.25, and the next call measures from now.
    last_ = now;
    return std::clamp(dt, 0.0f, maxStep);
}

}  // namespace engine
