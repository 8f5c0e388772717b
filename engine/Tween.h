// Tweens animate a value through a setter over time with an easing curve: delay, loops
// (Restart, Yoyo, Incremental), scaled or real time, completion callbacks, sequences and
// delayed calls. A tween is tied to a target (an engine object, a Transform, or any key) so
// all tweens of a target can be killed at once; tweens whose target object is destroyed die
// quietly. Factories return a TweenRef, a weak handle that is safe to keep after the tween ends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Material;
class Transform;

enum class LoopType { Restart, Yoyo, Incremental };

struct TweenTarget {
    const void* key = nullptr;
    ObjectId owner;  // when set, the tween dies with this object

    TweenTarget() = default;
    TweenTarget(const Object& object) : key(&object), owner(object.id()) {}
    TweenTarget(const Transform& transform);
    // Any other identity (a plain struct, a material held elsewhere); no lifetime link.
    static TweenTarget Key(const void* key) {
        TweenTarget t;
        t.key = key;
        return t;
    }
    explicit operator bool() const { return key != nullptr; }
    // Same key and same owner: an address reused by a newer object names another target.
    bool Matches(const TweenTarget& other) const { return key == other.key && owner == other.owner; }
};

class TweenManager;

class TweenBase : public std::enable_shared_from_this<TweenBase> {
public:
    virtual ~TweenBase() = default;

    Ease ease = Ease::OutQuad;
    float easeParam = kDefaultEaseParam;
    float easePeriod = 0.0f;
    double delay = 0.0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    TweenTarget target;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool killed = false;
    bool completed = false;
    bool playing = true;
    bool started = false;
    bool inSequence = false;
    double elapsed = 0.0;

    // One cycle, without delay.
    virtual double CycleDuration() const = 0;
    // Whether it changes something over time; a delayed call only waits.
    virtual bool Animates() const { return true; }
    // Delay plus every loop; infinite for endless loops.
    double TotalDuration() const;
    bool TargetAlive() const { return !target.owner || Object::IsAlive(target.owner); }

    // Shows the state at `position` seconds from the tween's start (delay included).
    void Goto(double position);
    // Advances by dt; completes and kills itself at the end.
    void Advance(double dt);
    void Kill(bool complete);

protected:
    virtual void Capture() {}
    // `local` in [0, CycleDuration()], `loopIndex` from 0.
    virtual void ApplyCycle(double local, int loopIndex) = 0;
    virtual void ResetCycle(int loopIndex) {}
};

class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(std::shared_ptr<TweenBase> tween) : tween_(std::move(tween)) {}

    TweenRef& SetEase(Ease ease, float overshootOrAmplitude = kDefaultEaseParam, float period = 0.0f);
    TweenRef& SetDelay(float seconds);
    TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time, unaffected by the time scale.
    TweenRef& SetUpdate(bool ignoreTimeScale);
    TweenRef& SetTarget(TweenTarget target);
    TweenRef& OnStart(std::function<void()> fn);
    TweenRef& OnUpdate(std::function<void()> fn);
    TweenRef& OnComplete(std::function<void()> fn);
    TweenRef& OnKill(std::function<void()> fn);

    // Ends the tween; with complete=true it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Alive: neither killed nor completed.
    bool IsActive() const;
    bool IsPlaying() const;
    double Elapsed() const;
    double Duration() const;
    explicit operator bool() const { return IsActive(); }

    std::shared_ptr<TweenBase> shared() const { return tween_.lock(); }

protected:
    std::weak_ptr<TweenBase> tween_;
};

class Sequence;

class SequenceRef : public TweenRef {
public:
    SequenceRef() = default;
    explicit SequenceRef(std::shared_ptr<Sequence> seq);

    // After everything added so far.
    SequenceRef& Append(const TweenRef& tween);
    // Together with the last appended or joined tween.
    SequenceRef& Join(const TweenRef& tween);
    SequenceRef& Insert(float atSeconds, const TweenRef& tween);
    SequenceRef& AppendInterval(float seconds);
    SequenceRef& PrependInterval(float seconds);
    SequenceRef& AppendCallback(std::function<void()> fn);
    SequenceRef& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    std::shared_ptr<Sequence> seq() const;
};

template <typename T>
class Tweener : public TweenBase {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from{};
    T to{};
    double duration = 0.0;
    bool hasFrom = false;
    bool relative = false;

    double CycleDuration() const override { return duration; }

protected:
    void Capture() override {
        if (!hasFrom && getter) {
            from = getter();
        }
        if (relative) {
            to = from + to;
            relative = false;
        }
    }
    void ApplyCycle(double local, int loopIndex) override {
        double p = duration > 0.0 ? local / duration : 1.0;
        if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) {
            p = 1.0 - p;
        }
        float e = EvaluateEase(ease, static_cast<float>(p), easeParam, easePeriod);
        T delta = to - from;
        T value = from + delta * e;
        if (loopType == LoopType::Incremental) {
            value = value + delta * static_cast<float>(loopIndex);
        }
        if (setter) {
            setter(value);
        }
    }
};

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<TweenBase> tween);
    // Called by the engine once per frame.
    void Update(float dt, float unscaledDt);
    // Returns how many tweens were killed.
    int KillTweensOf(const TweenTarget& target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    std::size_t ActiveCount() const;
    // Live tweens that change a value and come to an end: none means whatever was moving into place
    // has got there. Delayed calls only wait and endless loops (a pulsing button) are part of a
    // settled look, so neither counts.
    std::size_t TransitionCount() const;

private:
    void Compact();
    std::vector<std::shared_ptr<TweenBase>> tweens_;
    int depth_ = 0;
};

// Factories on the current engine's tween manager.
namespace Tweens {

template <typename T>
TweenRef To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
template <typename T>
TweenRef FromTo(T from, T to, float duration, std::function<void(T)> setter);

TweenRef Float(float from, float to, float duration, std::function<void(float)> setter);
TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
TweenRef To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
            float duration);
TweenRef To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
            float duration);
TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
// Adds `by` to the value read at start.
TweenRef By(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 by, float duration);

// Calls `fn` after `seconds`; dies with `owner` when that is an engine object.
TweenRef DelayedCall(TweenTarget owner, float seconds, std::function<void()> fn, bool realtime = false);
TweenRef DelayedCall(float seconds, std::function<void()> fn, bool realtime = false);

SequenceRef Sequence();

// Shortcuts that target what they animate, so KillTweensOf(transform / material) stops them.
TweenRef LocalMove(Transform& transform, Vector3 end, float duration);
TweenRef Move(Transform& transform, Vector3 end, float duration);
TweenRef LocalScale(Transform& transform, Vector3 end, float duration);
// Adds `degrees` (about the local axes) to the local rotation's Euler angles over the duration.
TweenRef LocalRotateBy(Transform& transform, Vector3 degrees, float duration);
TweenRef MaterialAlpha(Material& material, float alpha, float duration);
TweenRef MaterialColor(Material& material, Color color, float duration);

int KillTweensOf(const TweenTarget& target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const TweenTarget& target);

}  // namespace Tweens

}  // namespace engine
