/*
 * Advances values over time. The manager steps each top-level tween once per Update; the tween
 * turns its elapsed time into a loop index and a position inside that loop and hands both to
 * ApplyCycle, which in a sequence positions the children. Factories add new tweens to the current
 * engine's manager and return weak handles, whose calls do nothing once the tween is gone. A tween
 * put into a sequence drops out of the manager's list and is owned and driven by the sequence.
 * Setting `killed` ends a tween; its removal waits until no loop runs over the list.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/world/Renderer.h"

namespace engine {
namespace {
// Sums of float frame steps must still reach an end that is due.
constexpr double kEndTolerance = 1e-6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A throwing callback is logged and the tween goes on. An exception from ApplyCycle is not caught
// here; it reaches TweenManager::Update, which kills the tween.
void RunCallback(const std::function<void()>& fn, const char* what) {
    if (!fn) {
        return;
    }
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + " callback failed: " + e.what());
    }
}
}  // namespace

TweenTarget::TweenTarget(const Transform& transform) : key(&transform), owner(transform.gameObject().id()) {}

// ----- TweenBase -----

double TweenBase::TotalDuration() const {
    // Infinity makes the end test in Advance fail for any finite elapsed time, so an endless tween
    // needs no special case there.
    if (loops < 0) {
        return kInfinity;
    }
    // The delay counts once, not per loop: delay 0.5, cycle 2 and 3 loops give 6.5.
    return delay + CycleDuration() * std::max(loops, 1);
}

// Applies the state at `position`, which includes the delay, without touching elapsed, playing or
// killed. Advance, Kill and Sequence all go through it.
void TweenBase::Goto(double position) {
    double t = position - delay;
    if (t < 0.0) {
        return;
    }
    // Runs once, when the delay is over rather than at creation, so Capture sees the state of that
    // moment. It must come before the first ApplyCycle.
    if (!started) {
        started = true;
        Capture();
        RunCallback(onStart, "start");
    }
    const double cycle = CycleDuration();
    const int loopCount = loops < 0 ? -1 : std::max(loops, 1);
    int loopIndex;
    double local;
    // A zero-length cycle cannot be divided by; it goes straight to the last loop, or to loop 0
    // when endless.
    if (cycle <= 0.0) {
        loopIndex = loopCount < 0 ? 0 : loopCount - 1;
        local = 0.0;
    } else {
        double index = std::floor(t / cycle);
        // Without this the end would read as the start of a loop that does not exist. With cycle 2
        // and 3 loops, t = 5 is loop 2 at 1, and t = 6 gives index 3, which becomes loop 2 at 2.
        if (loopCount >= 0 && index >= loopCount) {
            loopIndex = loopCount - 1;
            local = cycle;
        } else {
            loopIndex = static_cast<int>(index);
            local = t - index * cycle;
        }
    }
    ApplyCycle(local, loopIndex);
}

void TweenBase::Advance(double dt) {
    if (killed || completed || !playing) {
        return;
    }
    elapsed += dt;
    const double total = TotalDuration();
    // With a total of 1, an elapsed time of 0.9999995 counts as done and is then set to 1, so the
    // end state is applied.
    const bool done = elapsed + kEndTolerance >= total;
    if (done) {
        elapsed = total;
    }
    Goto(elapsed);
    // The update callback stays silent during the delay.
    if (elapsed >= delay) {
        RunCallback(onUpdate, "update");
    }
    // The start or update callback may have killed this tween; Kill has then run the kill callback
    // already, and completing here would run it twice.
    if (done && !killed) {
        // Marked before any callback, so a callback that kills this tween finds it dead already.
        completed = true;
        killed = true;
        RunCallback(onComplete, "complete");
        RunCallback(onKill, "kill");
    }
}

void TweenBase::Kill(bool complete) {
    if (killed) {
        return;
    }
    // Marked before any callback (see Advance); Goto and ApplyCycle do not look at the flag.
    killed = true;
    // Completing writes the end state to the target, so that is done only while the target is
    // alive.
    if (complete && !completed && TargetAlive()) {
        if (loops < 0) {
            // Endless: finish the cycle in progress (the next cycle's start is not an end).
            const double cycle = CycleDuration();
            const double t = std::max(0.0, elapsed - delay);
            const int index = cycle > 0.0 ? static_cast<int>(std::floor(t / cycle)) : 0;
            // A tween killed during its delay has not captured anything yet, and ApplyCycle needs
            // that first.
            if (!started) {
                started = true;
                Capture();
                RunCallback(onStart, "start");
            }
            // With cycle 2 and 5 s elapsed after the delay, this applies the end of loop 2.
            ApplyCycle(cycle, index);
        } else {
            elapsed = TotalDuration();
            Goto(elapsed);
        }
        completed = true;
        RunCallback(onComplete, "complete");
    }
    RunCallback(onKill, "kill");
}

// ----- Sequence -----

class Sequence : public TweenBase {
public:
    // A tween with its start time on the sequence's time line. finishedThisCycle keeps its
    // complete callback to one run per forward cycle.
    struct Child {
        std::shared_ptr<TweenBase> tween;
        double start = 0.0;
        bool finishedThisCycle = false;
    };
    struct Callback {
        double at = 0.0;
        std::function<void()> fn;
    };

    std::vector<Child> children;
    std::vector<Callback> callbacks;
    double length = 0.0;
    // Where the last appended tween begins, which is where Join puts its tween.
    double lastAppendStart = 0.0;
    // Callbacks up to this time have run in the current cycle. It starts below zero so that a
    // callback at 0 still passes the `at > cursor` test.
    double cursor = -1.0;
    int cycle = -1;

    Sequence() { ease = Ease::Linear; }

    double CycleDuration() const override { return length; }
    bool Animates() const override {
        return std::any_of(children.begin(), children.end(),
                           [](const Child& c) { return !c.tween->killed && c.tween->Animates(); });
    }

    // Takes shared ownership. Null, killed or already nested tweens and the sequence itself are
    // ignored without notice. The length is measured now, so set a child's delay and loops before
    // adding it: later changes do not lengthen the sequence.
    void Add(const std::shared_ptr<TweenBase>& tween, double start) {
        if (!tween || tween->killed || tween->inSequence || tween.get() == this) {
            return;
        }
        // From here on the manager skips this tween and Compact drops it; otherwise it would be
        // advanced twice per frame.
        tween->inSequence = true;
        children.push_back({tween, start});
        length = std::max(length, start + ChildLength(*tween));
    }

    static double ChildLength(const TweenBase& t) {
        double total = t.TotalDuration();
        // An endless child would make the sequence endless; play it for one cycle instead.
        return std::isinf(total) ? t.delay + t.CycleDuration() : total;
    }

protected:
    void ApplyCycle(double local, int loopIndex) override {
        // A new loop makes all callbacks and child completions due again.
        if (loopIndex != cycle) {
            cycle = loopIndex;
            cursor = -1.0;
            for (auto& c : children) {
                c.finishedThisCycle = false;
            }
        }
        // In Yoyo mode odd loops run from the end to the start: with length 4, local 1 of loop 1
        // is sequence time 3.
        const bool backwards = loopType == LoopType::Yoyo && loopIndex % 2 == 1;
        const double seqTime = backwards ? length - local : local;
        for (std::size_t i = 0; i < children.size(); ++i) {
            Child& c = children[i];
            TweenBase& t = *c.tween;
            if (t.killed || !t.TargetAlive()) {
                continue;
            }
            const double childLength = ChildLength(t);
            // A child whose turn has not come stays untouched, so it captures its start values
            // only when reached. One that has started is still positioned, at 0, when time lies
            // before it in a backward or repeated loop.
            if (seqTime < c.start && !t.started) {
                continue;
            }
            double pos = std::clamp(seqTime - c.start, 0.0, childLength);
            // Children are placed with Goto, not Advance, so their own playing flag and update
            // callback play no part here; elapsed is set by hand to keep their handles' Elapsed()
            // right.
            t.elapsed = pos;
            t.Goto(pos);
            if (!backwards && pos + kEndTolerance >= childLength && !c.finishedThisCycle) {
                c.finishedThisCycle = true;
                RunCallback(t.onComplete, "complete");
            }
        }
        // Sequence callbacks and child completions run on forward loops only.
        if (!backwards) {
            for (std::size_t i = 0; i < callbacks.size(); ++i) {
                const double at = callbacks[i].at;
                if (at > cursor && at <= seqTime + kEndTolerance) {
                    // Copied, because the callback may add another to this sequence and so
                    // reallocate the vector that holds it.
                    auto fn = callbacks[i].fn;
                    RunCallback(fn, "sequence");
                }
            }
            // Includes the same tolerance as the test above, so a callback run slightly early does
            // not run again next frame.
            cursor = seqTime + kEndTolerance;
        }
    }
};

// ----- DelayedCall -----

namespace {
// Has no cycle of its own, so its total is just the delay, and the work is done by onComplete.
// Animates() is false to keep it out of TransitionCount.
class DelayedCallTween : public TweenBase {
public:
    double CycleDuration() const override { return 0.0; }
    bool Animates() const override { return false; }

protected:
    void ApplyCycle(double, int) override {}
};
}  // namespace

// ----- TweenRef -----

#define VC_WITH_TWEEN(body)       \
    if (auto t = tween_.lock()) { \
        body;                     \
    }                             \
    return *this

// Like the setters below, this does nothing on a tween that is gone but still returns the handle,
// so call chains need no checks.
TweenRef& TweenRef::SetEase(Ease ease, float param, float period) {
    VC_WITH_TWEEN(t->ease = ease; t->easeParam = param; t->easePeriod = period);
}
TweenRef& TweenRef::SetDelay(float seconds) {
    VC_WITH_TWEEN(t->delay = std::max(0.0f, seconds));
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, meaning endless, and 0 becomes 1.
    VC_WITH_TWEEN(t->loops = loops < 0 ? -1 : std::max(loops, 1); t->loopType = type);
}
TweenRef& TweenRef::SetUpdate(bool ignoreTimeScale) {
    VC_WITH_TWEEN(t->ignoreTimeScale = ignoreTimeScale);
}
TweenRef& TweenRef::SetTarget(TweenTarget target) {
    VC_WITH_TWEEN(t->target = target);
}
TweenRef& TweenRef::OnStart(std::function<void()> fn) {
    VC_WITH_TWEEN(t->onStart = std::move(fn));
}
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
    VC_WITH_TWEEN(t->onUpdate = std::move(fn));
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    VC_WITH_TWEEN(t->onComplete = std::move(fn));
}
TweenRef& TweenRef::OnKill(std::function<void()> fn) {
    VC_WITH_TWEEN(t->onKill = std::move(fn));
}

#undef VC_WITH_TWEEN

void TweenRef::Kill(bool complete) {
    if (auto t = tween_.lock()) {
        t->Kill(complete);
    }
}
void TweenRef::Pause() {
    if (auto t = tween_.lock()) {
        // Advance returns early while this is false, so elapsed stands still; Kill works on a
        // paused tween all the same.
        t->playing = false;
    }
}
void TweenRef::Play() {
    if (auto t = tween_.lock()) {
        t->playing = true;
    }
}
bool TweenRef::IsActive() const {
    auto t = tween_.lock();
    return t && !t->killed;
}
bool TweenRef::IsPlaying() const {
    auto t = tween_.lock();
    // Also true while the delay is still running.
    return t && !t->killed && t->playing;
}
double TweenRef::Elapsed() const {
    auto t = tween_.lock();
    return t ? t->elapsed : 0.0;
}
double TweenRef::Duration() const {
    auto t = tween_.lock();
    // Includes delay and loops; infinite for an endless tween and 0 for one that is gone.
    return t ? t->TotalDuration() : 0.0;
}

// ----- SequenceRef -----

SequenceRef::SequenceRef(std::shared_ptr<Sequence> seq) : TweenRef(std::shared_ptr<TweenBase>(seq)) {}

std::shared_ptr<Sequence> SequenceRef::seq() const {
    // The unchecked cast rests on this handle having been built from a Sequence.
    return std::static_pointer_cast<Sequence>(tween_.lock());
}

SequenceRef& SequenceRef::Append(const TweenRef& tween) {
    if (auto s = seq()) {
        // Must be recorded before Add lengthens the sequence. Append 2 s, then Join 3 s: both
        // start at 0, the length becomes 3, and the next Append starts at 3.
        s->lastAppendStart = s->length;
        s->Add(tween.shared(), s->length);
    }
    return *this;
}
SequenceRef& SequenceRef::Join(const TweenRef& tween) {
    if (auto s = seq()) {
        s->Add(tween.shared(), s->lastAppendStart);
    }
    return *this;
}
SequenceRef& SequenceRef::Insert(float at, const TweenRef& tween) {
    if (auto s = seq()) {
        s->Add(tween.shared(), std::max(0.0f, at));
    }
    return *this;
}
SequenceRef& SequenceRef::AppendInterval(float seconds) {
    if (auto s = seq()) {
        s->length += std::max(0.0f, seconds);
    }
    return *this;
}
SequenceRef& SequenceRef::PrependInterval(float seconds) {
    if (auto s = seq()) {
        double shift = std::max(0.0f, seconds);
        // Everything already placed moves by the same amount, lastAppendStart included, so a later
        // Join still lines up with the last appended tween.
        for (auto& c : s->children) {
            c.start += shift;
        }
        for (auto& cb : s->callbacks) {
            cb.at += shift;
        }
        s->lastAppendStart += shift;
        s->length += shift;
    }
    return *this;
}
SequenceRef& SequenceRef::AppendCallback(std::function<void()> fn) {
    if (auto s = seq()) {
        // Placed at the current end without lengthening the sequence, so a tween appended next
        // starts at the same time.
        s->callbacks.push_back({s->length, std::move(fn)});
    }
    return *this;
}
SequenceRef& SequenceRef::InsertCallback(float at, std::function<void()> fn) {
    if (auto s = seq()) {
        s->callbacks.push_back({std::max(0.0f, at), std::move(fn)});
        // A callback beyond the end would never be reached, so the sequence grows to include it.
        s->length = std::max(s->length, static_cast<double>(at));
    }
    return *this;
}

// ----- TweenManager -----

TweenManager::~TweenManager() {
    // Teardown: callbacks of dying tweens must not run against a half-destroyed world.
    tweens_.clear();
}

void TweenManager::Add(std::shared_ptr<TweenBase> tween) {
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float dt, float unscaledDt) {
    // While depth_ is above zero Compact does nothing, so a kill from inside a callback cannot
    // shift the entries this loop indexes.
    ++depth_;
    // The count is taken once, so tweens added by callbacks get their first step in the next
    // Update.
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        // Held by value: callbacks may add tweens and reallocate the list.
        std::shared_ptr<TweenBase> t = tweens_[i];
        if (t->killed || t->inSequence) {
            continue;
        }
        if (!t->TargetAlive()) {
            // Set directly instead of through Kill, so no callback runs for a target that no
            // longer exists.
            t->killed = true;
            continue;
        }
        try {
            t->Advance(t->ignoreTimeScale ? unscaledDt : dt);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween failed and was killed: ") + e.what());
            t->killed = true;
        }
    }
    --depth_;
    Compact();
}

void TweenManager::Compact() {
    if (depth_ > 0) {
        return;
    }
    // Nested tweens leave the list here too; the sequence's shared pointer keeps them alive.
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->inSequence; });
}

int TweenManager::KillTweensOf(const TweenTarget& target, bool complete) {
    if (!target) {
        return 0;
    }
    int count = 0;
    ++depth_;
    // The size is read again each time, so tweens that kill callbacks add are looked at as well.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenBase> t = tweens_[i];
        // Tweens inside a sequence are not matched; they end with their sequence, which is matched
        // by its own target.
        if (!t->killed && !t->inSequence && t->target.Matches(target)) {
            t->Kill(complete);
            ++count;
        }
    }
    --depth_;
    Compact();
    return count;
}

int TweenManager::KillAll(bool complete) {
    int count = 0;
    ++depth_;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenBase> t = tweens_[i];
        if (!t->killed && !t->inSequence) {
            t->Kill(complete);
            ++count;
        }
    }
    --depth_;
    Compact();
    return count;
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed && !t->inSequence && t->target.Matches(target) && t->TargetAlive();
    });
}

// Counts paused and still delayed tweens too; a sequence counts as one.
std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->inSequence; }));
}

std::size_t TweenManager::TransitionCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        // Leaves out delayed calls, which animate nothing, and endless tweens, which have no end
        // to wait for.
        return !t->killed && !t->inSequence && t->Animates() && std::isfinite(t->TotalDuration());
    }));
}

// ----- factories -----

namespace Tweens {

template <typename T>
TweenRef To(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    auto t = std::make_shared<Tweener<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->to = endValue;
    t->duration = std::max(0.0f, duration);
    // Registered before the caller sets delay, ease or target through the handle; those take
    // effect because stepping happens only in a manager update.
    Engine::Get().tweens().Add(t);
    return TweenRef(t);
}

template <typename T>
TweenRef FromTo(T from, T to, float duration, std::function<void(T)> setter) {
    auto t = std::make_shared<Tweener<T>>();
    t->setter = std::move(setter);
    t->from = from;
    // Tells the tweener that `from` is given, as no getter is set here.
    t->hasFrom = true;
    t->to = to;
    t->duration = std::max(0.0f, duration);
    Engine::Get().tweens().Add(t);
    return TweenRef(t);
}

// The templates are defined in this source file, so other files can link only against the types
// listed here; a new value type needs its own line.
template TweenRef To<float>(std::function<float()>, std::function<void(float)>, float, float);
template TweenRef To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template TweenRef To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template TweenRef To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);
template TweenRef FromTo<float>(float, float, float, std::function<void(float)>);
template TweenRef FromTo<Vector2>(Vector2, Vector2, float, std::function<void(Vector2)>);
template TweenRef FromTo<Vector3>(Vector3, Vector3, float, std::function<void(Vector3)>);
template TweenRef FromTo<Color>(Color, Color, float, std::function<void(Color)>);

TweenRef Float(float from, float to, float duration, std::function<void(float)> setter) {
    return FromTo<float>(from, to, duration, std::move(setter));
}
// Plain overloads exist because a lambda is not a std::function, so the template could not deduce
// T from one.
TweenRef To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
            float duration) {
    return To<float>(std::move(getter), std::move(setter), endValue, duration);
}
TweenRef To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
            float duration) {
    return To<Vector2>(std::move(getter), std::move(setter), endValue, duration);
}
TweenRef To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
            float duration) {
    return To<Vector3>(std::move(getter), std::move(setter), endValue, duration);
}
TweenRef To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
            float duration) {
    return To<Color>(std::move(getter), std::move(setter), endValue, duration);
}
TweenRef By(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 by,
            float duration) {
    auto t = std::make_shared<Tweener<Vector3>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->to = by;
    // Marks `to` as an offset from the start value instead of an end value.
    t->relative = true;
    t->duration = std::max(0.0f, duration);
    Engine::Get().tweens().Add(t);
    return TweenRef(t);
}

// The call is dropped without running `fn` if the owner dies first. With 0 seconds it fires in a
// coming Update, not inside this function; Kill(true) runs it early.
TweenRef DelayedCall(TweenTarget owner, float seconds, std::function<void()> fn, bool realtime) {
    auto t = std::make_shared<DelayedCallTween>();
    t->delay = std::max(0.0f, seconds);
    t->target = owner;
    t->ignoreTimeScale = realtime;
    t->onComplete = std::move(fn);
    Engine::Get().tweens().Add(t);
    return TweenRef(t);
}

TweenRef DelayedCall(float seconds, std::function<void()> fn, bool realtime) {
    return DelayedCall(TweenTarget{}, seconds, std::move(fn), realtime);
}

SequenceRef Sequence() {
    // Qualified because this function's name hides the class inside the namespace.
    auto s = std::make_shared<engine::Sequence>();
    Engine::Get().tweens().Add(s);
    return SequenceRef(s);
}

TweenRef LocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    // The lambdas hold a bare pointer. Setting the target lets Update check that it is alive
    // before they run.
    return To<Vector3>([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
                       duration)
        .SetTarget(transform);
}

TweenRef Move(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    // Goes through the world position at each step, so the path stays fixed in the world even if
    // the parent moves.
    return To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration)
        .SetTarget(transform);
}

TweenRef LocalScale(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return To<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end,
                       duration)
        .SetTarget(transform);
}

TweenRef LocalRotateBy(Transform& transform, Vector3 degrees, float duration) {
    Transform* t = &transform;
    // Tweening an offset keeps the start rotation exact and avoids Euler wrap-around jumps.
    auto start = std::make_shared<Quaternion>(t->localRotation());
    auto tween = std::make_shared<Tweener<Vector3>>();
    tween->from = Vector3{};
    tween->hasFrom = true;
    tween->to = degrees;
    tween->duration = std::max(0.0f, duration);
    // Goto runs this before the first ApplyCycle, so the offset builds on the rotation held when
    // the delay ended, not on the one at creation.
    tween->onStart = [t, start] { *start = t->localRotation(); };
    tween->setter = [t, start](Vector3 e) { t->SetLocalRotation(*start * Quaternion::Euler(e)); };
    tween->target = TweenTarget(transform);
    Engine::Get().tweens().Add(tween);
    return TweenRef(tween);
}

TweenRef MaterialAlpha(Material& material, float alpha, float duration) {
    Material* m = &material;
    return To<float>([m] { return m->alpha(); }, [m](float a) { m->SetAlpha(a); }, alpha, duration)
        .SetTarget(material);
}

TweenRef MaterialColor(Material& material, Color color, float duration) {
    Material* m = &material;
    return To<Color>([m] { return m->color(); }, [m](Color c) { m->SetColor(c); }, color, duration)
        .SetTarget(material);
}

int KillTweensOf(const TweenTarget& target, bool complete) {
    return Engine::Get().tweens().KillTweensOf(target, complete);
}
int KillAll(bool complete) {
    return Engine::Get().tweens().KillAll(complete);
}
bool IsTweening(const TweenTarget& target) {
    return Engine::Get().tweens().IsTweening(target);
}

}  // namespace Tweens

}  // namespace engine
