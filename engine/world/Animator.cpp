/*
 * Plays named states as clocks and reports the events their clips pass. Advance drives it all: it
 * enters the first added state if none is current, runs the current clip, runs the incoming clip
 * and the fade if one is active, and then looks for a transition to start. next_ is non-empty
 * exactly while a fade runs, and no transition is tested during that time. Parameters and triggers
 * only matter when conditions are tested, and a trigger is spent by the transition that fires.
 */
#include "engine/world/Animator.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// A negative length becomes 0. The reference points into a vector, so finish setting up a state
// before adding another, which may move it.
AnimatorState& Animator::AddState(std::string name, float lengthSeconds, bool loop) {
    states_.push_back({std::move(name), std::max(0.0f, lengthSeconds), loop, 1.0f, {}});
    return states_.back();
}

bool Animator::HasState(std::string_view name) const {
    return Find(name) != nullptr;
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
}

float Animator::GetFloat(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0.0f : it->second;
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) {
        triggers_.erase(it);
    }
}

const AnimatorState* Animator::Find(std::string_view name) const {
    for (const auto& s : states_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// Ends any running fade as well. Starting at 0.25 in a 2 second clip sets time_ to 0.5, and clip
// events before that point are not raised.
void Animator::Enter(const std::string& state, float normalizedTime) {
    const AnimatorState* s = Find(state);
    current_ = state;
    next_.clear();
    time_ = s ? static_cast<double>(normalizedTime) * s->length : 0.0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!Find(state)) {
        Log::Warning("Animator on '" + name() + "' has no state '" + std::string(state) + "'");
        return;
    }
    Enter(std::string(state), normalizedTime);
}

void Animator::CrossFade(std::string_view state, float durationSeconds) {
    if (!Find(state)) {
        Log::Warning("Animator on '" + name() + "' has no state '" + std::string(state) + "'");
        return;
    }
    // With no duration, or nothing to fade from, the switch is immediate.
    if (durationSeconds <= 0.0f || current_.empty()) {
        Enter(std::string(state), 0.0f);
        return;
    }
    // During a fade this replaces the incoming state and restarts the fade, while current_ stays
    // the source.
    next_ = std::string(state);
    nextTime_ = 0.0;
    fadeElapsed_ = 0.0;
    fadeDuration_ = durationSeconds;
}

// Counts on past 1 for looping clips: 5 seconds into a 2 second loop is 2.5. A clip of no length
// reads as finished, so an exit time of up to 1 does not hold its transition back.
float Animator::normalizedTime() const {
    const AnimatorState* s = Find(current_);
    if (!s || s->length <= 0.0f) {
        return 1.0f;
    }
    return static_cast<float>(time_ / s->length);
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

// Fires clip events and the end event for every point the clip's time passes.
void Animator::RunTime(const AnimatorState& state, double& time, double dt) {
    const double before = time;
    time += dt * state.speed * speed;
    if (state.length <= 0.0f) {
        // A clip of no length ends once, on the first step that moves time above 0.
        if (before <= 0.0 && time > before) {
            clipEnded.Invoke(*this, state.name);
        }
        return;
    }
    const double n0 = before / state.length;
    double n1 = time / state.length;
    // A clip that does not loop is held at its end. The next step then has n0 and n1 both 1 and
    // returns below, so the end is reported once.
    if (!state.loop && n1 > 1.0) {
        n1 = 1.0;
        time = state.length;
    }
    if (n1 <= n0) {
        return;
    }
    // Walk whole cycles so a long step still reports each loop.
    for (double cycle = std::floor(n0); cycle < n1; cycle += 1.0) {
        for (const auto& e : state.events) {
            const double at = cycle + e.normalizedTime;
            // The start of the step is excluded and its end included, so a point where two steps
            // meet fires once. Going from 0.5 to 2.25 in a loop, an event at 0.75 fires at 0.75
            // and 1.75, and the clip ends at 1 and 2.
            if (at > n0 && at <= n1) {
                animationEvent.Invoke(*this, e.name);
            }
        }
        const double end = cycle + 1.0;
        if (end > n0 && end <= n1) {
            clipEnded.Invoke(*this, state.name);
        }
        if (!state.loop) {
            break;
        }
    }
}

// All conditions must hold, and an unset parameter reads as 0. If and IfNot look at both triggers
// and parameters; the other modes compare the parameter value only.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const bool isTrigger = triggers_.count(c.parameter) != 0;
        const float v = GetFloat(c.parameter);
        switch (c.mode) {
            case AnimatorCondition::Mode::If:
                if (!isTrigger && v == 0.0f) {
                    return false;
                }
                break;
            case AnimatorCondition::Mode::IfNot:
                if (isTrigger || v != 0.0f) {
                    return false;
                }
                break;
            case AnimatorCondition::Mode::Greater:
                if (!(v > c.threshold)) {
                    return false;
                }
                break;
            case AnimatorCondition::Mode::Less:
                if (!(v < c.threshold)) {
                    return false;
                }
                break;
            case AnimatorCondition::Mode::Equals:
                if (v != c.threshold) {
                    return false;
                }
                break;
            case AnimatorCondition::Mode::NotEqual:
                if (v == c.threshold) {
                    return false;
                }
                break;
        }
    }
    return true;
}

void Animator::CheckTransitions() {
    if (IsInTransition()) {
        return;
    }
    // Transitions are tried in the order they were added and the first match wins, at most one per
    // call.
    for (const auto& t : transitions_) {
        // canTransitionToSelf matters only for transitions from any state; one that names its
        // source may lead back to it.
        const bool fromHere =
            t.from.empty() ? (t.to != current_ || t.canTransitionToSelf) : t.from == current_;
        if (!fromHere || !Find(t.to)) {
            continue;
        }
        if (t.hasExitTime && normalizedTime() < t.exitTime) {
            continue;
        }
        if (t.conditions.empty() && !t.hasExitTime) {
            continue;  // would fire every frame
        }
        if (!ConditionsHold(t)) {
            continue;
        }
        // Triggers are spent only here, after every condition held, so a failed test leaves them
        // set.
        for (const auto& c : t.conditions) {
            ResetTrigger(c.parameter);
        }
        CrossFade(t.to, t.duration);
        return;
    }
}

void Animator::Advance(float dt) {
    if (current_.empty()) {
        if (states_.empty()) {
            return;
        }
        Enter(states_.front().name, 0.0f);
    }
    if (const AnimatorState* s = Find(current_)) {
        RunTime(*s, time_, dt);
    }
    if (IsInTransition()) {
        const AnimatorState* n = Find(next_);
        if (n) {
            // The incoming clip runs during the fade and can raise its own events. Its time
            // becomes time_ when the fade ends, so it does not start over.
            RunTime(*n, nextTime_, dt);
        }
        // The fade counts plain dt, while the clips are also scaled by the state and animator
        // speeds. The small tolerance keeps rounding from adding a step.
        fadeElapsed_ += dt;
        if (fadeElapsed_ + 1e-6 >= fadeDuration_) {
            current_ = next_;
            next_.clear();
            time_ = nextTime_;
        }
    }
    CheckTransitions();
}

}  // namespace engine
