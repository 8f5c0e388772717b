// Animation state model without poses: named states with clip lengths, parameters and
// triggers, transitions with conditions and exit times, cross-fades, clip events at a normalised
// time and a clip-end event. Runs on scaled time in Update, or by hand through Advance().
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

struct AnimationClipEvent {
    float normalizedTime = 1.0f;
    std::string name;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationClipEvent> events;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    Mode mode = Mode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;   // normalised time of the source state
    float duration = 0.25f;  // cross-fade seconds
    bool canTransitionToSelf = false;
};

class Animator : public Component {
public:
    float speed = 1.0f;

    AnimatorState& AddState(std::string name, float lengthSeconds, bool loop = false);
    bool HasState(std::string_view name) const;
    // The state of that name, or null.
    const AnimatorState* GetState(std::string_view name) const { return Find(name); }
    void AddTransition(AnimatorTransition transition);

    void SetFloat(std::string_view name, float value) { parameters_[std::string(name)] = value; }
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }
    // A trigger stays set until a transition that tests it fires.
    void SetTrigger(std::string_view name) { triggers_.insert(std::string(name)); }
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const { return triggers_.count(std::string(name)) != 0; }

    // Jumps to a state; unknown names are logged and ignored.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float durationSeconds);

    const std::string& currentStateName() const { return current_; }
    const std::string& nextStateName() const { return next_; }
    bool IsInTransition() const { return !next_.empty(); }
    float normalizedTime() const;

    // Raised with the state name each time a state's clip reaches its end (every loop).
    Event<Animator&, const std::string&> clipEnded;
    // Raised with the clip event's name.
    Event<Animator&, const std::string&> animationEvent;

    void Advance(float dt);
    void Update() override;

private:
    const AnimatorState* Find(std::string_view name) const;
    void Enter(const std::string& state, float normalizedTime);
    void RunTime(const AnimatorState& state, double& time, double dt);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void CheckTransitions();

    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::map<std::string, float, std::less<>> parameters_;
    std::set<std::string, std::less<>> triggers_;
    std::string current_;
    std::string next_;
    double time_ = 0.0;
    double nextTime_ = 0.0;
    double fadeElapsed_ = 0.0;
    double fadeDuration_ = 0.0;
};

}  // namespace engine
