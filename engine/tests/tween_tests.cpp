/*
 * Checks easing curves as plain functions first, then whole tweens run by an engine that the tests
 * step by hand. A test builds a tween, advances the engine by chosen amounts of time and reads
 * back what the setter stored, so results depend on the steps given and not on the wall clock. The
 * fixture owns the engine and one float that many of the tweens write. Later cases cover loops,
 * sequences, delayed calls and the ways a tween can end: running out, being completed, being
 * killed or losing its target.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/world/Renderer.h"

namespace engine {
namespace {

class EaseEndsTest : public ::testing::TestWithParam<Ease> {};

// Both ends matter because a tween starts on its start value at 0 and lands on its end value at 1.
// The tolerance leaves room for rounding in curves built on sines and powers.
TEST_P(EaseEndsTest, StartsAtZeroAndEndsAtOne) {
    Ease e = GetParam();
    EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-5f) << EaseName(e);
    EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-5f) << EaseName(e);
}

INSTANTIATE_TEST_SUITE_P(All, EaseEndsTest, ::testing::ValuesIn(kAllEases),
                         [](const ::testing::TestParamInfo<Ease>& p) {
                             // GoogleTest puts this text into the test name, so each ease needs a
                             // unique name made of letters, digits and underscores.
                             return std::string(EaseName(p.param));
                         });

// Samples the curve at 1001 evenly spaced points, both ends included, and returns the largest or
// smallest value found. A peak between two samples is slightly underestimated, so callers compare
// against loose bounds and not against an exact peak.
float Extreme(Ease e, bool max) {
    float best = EvaluateEase(e, 0.0f);
    for (int i = 1; i <= 1000; ++i) {
        float v = EvaluateEase(e, i / 1000.0f);
        best = max ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(EaseShapeTest, OvershootingFamiliesLeaveTheRangeAndOthersDoNot) {
    EXPECT_GT(Extreme(Ease::OutBack, true), 1.05f);
    EXPECT_LT(Extreme(Ease::InBack, false), -0.05f);
    EXPECT_GT(Extreme(Ease::InOutBack, true), 1.0f);
    EXPECT_LT(Extreme(Ease::InOutBack, false), 0.0f);
    EXPECT_GT(Extreme(Ease::OutElastic, true), 1.0f);
    EXPECT_LT(Extreme(Ease::InElastic, false), 0.0f);
    // These curves must stay within 0 to 1. The small margin admits rounding error only, far less
    // than the overshoot asked of the Back curves above.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBounce, Ease::InCirc,
                   Ease::InOutExpo}) {
        EXPECT_GE(Extreme(e, false), -1e-5f) << EaseName(e);
        EXPECT_LE(Extreme(e, true), 1.0f + 1e-5f) << EaseName(e);
    }
}

TEST(EaseShapeTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Values that can be worked out by hand. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75 and InCubic is
    // 0.5 cubed = 0.125. OutBounce first touches 1 at t = 1 / 2.75, long before its end.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},         {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f}, {Ease::InSine, 1.0f, 1.0f},    {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(EaseShapeTest, FlashBlinksAndEvenCountsEndAtStart) {
    // Three legs: up, down, up.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-4f);
    // Stays just short of the end of the second leg. The leg falls from 1 to 0 over a third of the
    // time, so 1e-4 before its end the value is about 3e-4, within the wider tolerance used here.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 2.0f / 3.0f - 1e-4f), 0.0f, 1e-3f);
    // The third argument sets the number of legs. With two, the curve goes up and comes back down,
    // so it ends at 0 and not at 1.
    EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f, 2.0f), 0.0f, 1e-5f);
    // One sixth is half way through the first of three legs. InFlash squares that half to 0.25,
    // and OutFlash mirrors it to 1 - 0.25 = 0.75.
    EXPECT_NEAR(EvaluateEase(Ease::InFlash, 1.0f / 6.0f), 0.25f, 1e-4f);
    EXPECT_NEAR(EvaluateEase(Ease::OutFlash, 1.0f / 6.0f), 0.75f, 1e-4f);
}

// GoogleTest builds a new fixture for each test, so each starts with its own engine and with the
// value at 0.
class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    float value = 0.0f;
    // Both functions capture the fixture and not a copy of the value, so a test can change the
    // value directly and the getter will see it.
    std::function<void(float)> set = [this](float v) { value = v; };
    std::function<float()> get = [this] { return value; };
};

// Four steps of 0.25 add up to exactly 1 in binary floating point, so the tween ends on the fourth
// step. The fifth step shows that a finished tween does not report completion again.
TEST_F(TweenTest, FloatTweenReachesEndAndCompletesOnce) {
    int completions = 0;
    auto t = Tweens::To(get, set, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine.Step(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    for (int i = 0; i < 3; ++i) {
        engine.Step(0.25f);
    }
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    engine.Step(0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayHoldsTheValueAndReadsStartWhenItBegins) {
    auto t = Tweens::To(get, set, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    value = 4.0f;  // changed before the tween starts: it tweens from here
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    // The time is now 0.75, which is 0.25 past the delay. The part of the step left over after the
    // delay counts towards the tween, so it has covered a quarter of the way from 4 to 10 and
    // reads 5.5.
    engine.Step(0.5f);
    EXPECT_NEAR(value, 4.0f + 6.0f * 0.25f, 1e-4f);
}

// Runs two equal tweens side by side and stops scaled time. The one with SetUpdate(true) follows
// real time and gets half way, while the other must not move.
TEST_F(TweenTest, RealTimeTweenRunsAtTimeScaleZero) {
    float scaledValue = 0.0f;
    Tweens::Float(0.0f, 1.0f, 1.0f, set).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { scaledValue = v; }).SetEase(Ease::Linear);
    Time::SetTimeScale(0.0f);
    engine.Step(0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(scaledValue, 0.0f);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    GameObject* go = GameObject::Create("target");
    int completions = 0;
    Tweens::Float(0.0f, 1.0f, 1.0f, set).SetTarget(*go).OnComplete([&] { ++completions; });
    engine.Step(0.25f);
    // The return value is the number of tweens killed. Without the second argument the value stays
    // where the last step left it and the completion callback does not run.
    EXPECT_EQ(Tweens::KillTweensOf(*go), 1);
    float frozen = value;
    engine.Step(0.25f);
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(completions, 0);

    Tweens::Float(0.0f, 5.0f, 1.0f, set).SetTarget(*go).OnComplete([&] { ++completions; });
    engine.Step(0.25f);
    // Passing true finishes the tween before it is removed: the value jumps from a quarter of the
    // way to 5 and completion is reported once.
    EXPECT_EQ(Tweens::KillTweensOf(*go, true), 1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(*go));
}

// The target is the object's transform, so destroying the object must also end tweens aimed at its
// parts.
TEST_F(TweenTest, TweenOfDestroyedObjectDiesWithoutCallbacks) {
    GameObject* go = GameObject::Create("target");
    int completions = 0;
    Tweens::Float(0.0f, 1.0f, 1.0f, set).SetTarget(go->transform()).OnComplete([&] { ++completions; });
    Destroy(go);
    engine.Step(0.25f);
    // Read only after the first step that follows Destroy, so the test does not say whether that
    // step still writes a value. The five later steps last 1.25 s, longer than the tween, so one
    // that had survived would both move the value and complete.
    float frozen = value;
    for (int i = 0; i < 5; ++i) {
        engine.Step(0.25f);
    }
    EXPECT_EQ(value, frozen);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> expected;  // value after each 0.5 s step of a 1 s linear 0 -> 10 tween
};

// Joins the engine fixture with the parameter interface, which lets a single test body use the
// shared setter and run once per LoopCase.
class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesFollowTheLoopType) {
    const LoopCase& c = GetParam();
    Tweens::Float(0.0f, 10.0f, 1.0f, set).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        engine.Step(0.5f);
        EXPECT_NEAR(value, c.expected[i], 1e-4f) << "step " << i;
    }
}

// A step that lands on a cycle boundary shows the start of the next cycle, so Restart reads 0 at 1
// s, and only its last cycle ends on 10. Yoyo turns round there and reads 10. Incremental starts
// each cycle where the last one ended, so three cycles reach 30. The repeated last value in the
// finite cases shows that an ended tween leaves its value alone. A count of -1 loops without end.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"restart", LoopType::Restart, 2, {5, 0, 5, 10, 10}},
                      LoopCase{"yoyo", LoopType::Yoyo, 2, {5, 10, 5, 0, 0}},
                      LoopCase{"incremental", LoopType::Incremental, 3, {5, 10, 15, 20, 25, 30, 30}},
                      LoopCase{"yoyoForever", LoopType::Yoyo, -1, {5, 10, 5, 0, 5, 10}}),
    [](const ::testing::TestParamInfo<LoopCase>& p) { return std::string(p.param.name); });

TEST_F(TweenTest, SequenceAppendJoinInsertAndCallbacks) {
    float a = 0, b = 0, c = 0;
    std::vector<std::string> events;
    // The timeline is: a and b from 0 to 1, "mid" at 1, a pause until 1.5, then c until 2.5.
    // InsertCallback takes a time from the start of the sequence, so "early" runs at 0.25 although
    // it is added last.
    auto seq = Tweens::Sequence();
    seq.Append(Tweens::Float(0, 1, 1.0f, [&](float v) { a = v; }).SetEase(Ease::Linear))
        .Join(Tweens::Float(0, 2, 1.0f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .AppendCallback([&] { events.push_back("mid"); })
        .AppendInterval(0.5f)
        .Append(Tweens::Float(0, 3, 1.0f, [&](float v) { c = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { events.push_back("early"); });
    seq.OnComplete([&] { events.push_back("done"); });
    // 1 + 0.5 + 1. The joined tween runs beside the first one and adds nothing, and neither do the
    // callbacks.
    EXPECT_NEAR(seq.Duration(), 2.5, 1e-6);
    engine.Step(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"early"}));
    engine.Step(0.75f);  // 1.25: first pair done, interval running
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "mid"}));
    engine.Step(0.75f);  // 2.0: third half way
    EXPECT_NEAR(c, 1.5f, 1e-4f);
    // Goes to 3.0, past the end at 2.5. The last tween must stop at its end value, and "done" must
    // come after the other events.
    engine.Step(1.0f);
    EXPECT_FLOAT_EQ(c, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"early", "mid", "done"}));
}

// Each call adds a different amount, 100, 10 or 1, so the sum tells which of them fired.
TEST_F(TweenTest, DelayedCallsCanBeKilledAndDieWithOwner) {
    GameObject* owner = GameObject::Create("owner");
    int fired = 0;
    auto killed = Tweens::DelayedCall(1.0f, [&] { fired += 100; });
    Tweens::DelayedCall(*owner, 1.0f, [&] { fired += 10; });
    Tweens::DelayedCall(
        1.0f, [&] { fired += 1; }, true);
    killed.Kill();
    Destroy(owner);
    Time::SetTimeScale(0.0f);
    engine.Step(1.0f);
    EXPECT_EQ(fired, 1) << "only the real-time call fires while time is stopped";
    // With time running again, a full second would be enough to fire the two scaled calls if the
    // kill or the destroyed owner had left either of them alive.
    Time::SetTimeScale(1.0f);
    engine.Step(1.0f);
    EXPECT_EQ(fired, 1);
}

// The getters and setters work on locals captured by reference. Alpha goes from the 1 of opaque
// black to 0, so half way it is 0.5, as is red, which rises from 0 to 1.
TEST_F(TweenTest, VectorAndColourTweensInterpolateEachChannel) {
    Vector3 pos;
    Color col = Color::black();
    Tweens::To([&] { return pos; }, [&](Vector3 v) { pos = v; }, Vector3{2, 4, 6}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return col; }, [&](Color v) { col = v; }, Color{1, 0.5f, 0, 0}, 1.0f)
        .SetEase(Ease::Linear);
    engine.Step(0.5f);
    EXPECT_NEAR(pos.y, 2.0f, 1e-4f);
    EXPECT_NEAR(pos.z, 3.0f, 1e-4f);
    EXPECT_NEAR(col.r, 0.5f, 1e-4f);
    EXPECT_NEAR(col.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TweenTest, TransformShortcutsTargetTheTransform) {
    GameObject* go = GameObject::Create("panel");
    Transform& t = go->transform();
    Tweens::LocalScale(t, {2, 2, 2}, 1.0f).SetEase(Ease::Linear);
    // Turns by an amount relative to the rotation at the start, so half of 90 degrees reads as 45
    // here.
    Tweens::LocalRotateBy(t, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    engine.Step(0.5f);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(t.localRotation().eulerAngles().y, 45.0f, 1e-2f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_FALSE(Tweens::IsTweening(*go)) << "the object and its transform are different targets";
    // Both tweens share the transform as their target, so a single call ends the two of them and,
    // because of the second argument, moves scale and rotation to their end values.
    EXPECT_EQ(Tweens::KillTweensOf(t, true), 2);
    EXPECT_NEAR(t.localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.localRotation().eulerAngles().y, 90.0f, 1e-2f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(TweenTest, MaterialFadeStopsWhenTheMaterialGoes) {
    auto material = std::make_shared<Material>();
    int completions = 0;
    Tweens::MaterialAlpha(*material, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    engine.Step(0.5f);
    EXPECT_NEAR(material->alpha(), 0.5f, 1e-4f);
    // Drops the test's reference to the material half way through the fade. The next step would
    // carry the tween past its end, so a count of 0 shows that it was dropped and not completed.
    material.reset();
    engine.Step(1.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An endless tween has no last value to jump to, so Complete goes to the end of the cycle that is
// running. At 1.5 s that is the second cycle: Yoyo is on its way back and ends at 0, while
// Incremental runs from 10 to 20 and ends at 20.
TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentCycle) {
    struct Case {
        LoopType type;
        float stepTo;  // seconds run before completing
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 1.5f, 10.0f},
        {LoopType::Yoyo, 0.5f, 10.0f},
        {LoopType::Yoyo, 1.5f, 0.0f},
        {LoopType::Incremental, 1.5f, 20.0f},
    };
    for (const auto& c : cases) {
        // The cases share one engine and one value. Each tween is inactive before the next case
        // starts, so an earlier one cannot overwrite the new result.
        value = 0.0f;
        auto t = Tweens::Float(0.0f, 10.0f, 1.0f, set).SetEase(Ease::Linear).SetLoops(-1, c.type);
        engine.Step(c.stepTo);
        t.Complete();
        EXPECT_NEAR(value, c.expected, 1e-4f) << static_cast<int>(c.type) << " at " << c.stepTo;
        EXPECT_FALSE(t.IsActive());
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Each way a completion callback can end its own tween must run the kill callback once.
TEST_F(TweenTest, KillingFromTheCompletionCallbackRunsTheKillCallbackOnce) {
    enum class Finish { Naturally, CompleteCall };
    enum class KillBy { Ref, RefCompleting, Target, TargetCompleting };
    struct Case {
        const char* name;
        Finish finish;
        KillBy kill;
    };
    const Case cases[] = {
        {"natural end, Kill()", Finish::Naturally, KillBy::Ref},
        {"natural end, Complete()", Finish::Naturally, KillBy::RefCompleting},
        {"natural end, KillTweensOf", Finish::Naturally, KillBy::Target},
        {"natural end, KillTweensOf completing", Finish::Naturally, KillBy::TargetCompleting},
        {"Complete(), Kill()", Finish::CompleteCall, KillBy::Ref},
        {"Complete(), KillTweensOf", Finish::CompleteCall, KillBy::Target},
        {"Complete(), KillTweensOf completing", Finish::CompleteCall, KillBy::TargetCompleting},
    };
    for (const auto& c : cases) {
        GameObject* go = GameObject::Create("target");
        int completions = 0;
        int kills = 0;
        // Declared before the tween is built because the completion callback captures it by
        // reference. By the time the callback runs, in a later step or in Complete, the handle has
        // been assigned.
        TweenRef tween;
        tween = Tweens::Float(0.0f, 1.0f, 1.0f, set)
                    .SetTarget(*go)
                    .OnComplete([&] {
                        ++completions;
                        switch (c.kill) {
                            case KillBy::Ref:
                                tween.Kill();
                                break;
                            case KillBy::RefCompleting:
                                // Completes the tween from inside its own completion callback.
                                // This must not call the callback again, or the count would go
                                // above 1.
                                tween.Complete();
                                break;
                            case KillBy::Target:
                                Tweens::KillTweensOf(*go);
                                break;
                            case KillBy::TargetCompleting:
                                Tweens::KillTweensOf(*go, true);
                                break;
                        }
                    })
                    .OnKill([&] { ++kills; });
        if (c.finish == Finish::Naturally) {
            engine.Step(1.0f);
        } else {
            engine.Step(0.25f);
            tween.Complete();
        }
        EXPECT_EQ(completions, 1) << c.name;
        EXPECT_EQ(kills, 1) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
        // One more step catches a kill callback that is put off and then run a second time.
        engine.Step(0.25f);
        EXPECT_EQ(kills, 1) << c.name;
        Destroy(go);
        // Destroyed objects are freed at the end of a frame, so a frame of zero length clears this
        // case's target before the next case creates its own.
        engine.Step(0.0f);
    }
}

TEST_F(TweenTest, KillByTargetSparesTweensOfAnEarlierObjectAtTheSameAddress) {
    GameObject* old = GameObject::Create("old");
    int kills = 0;
    Tweens::Float(0.0f, 1.0f, 1.0f, set).SetTarget(*old).OnKill([&] { ++kills; });
    const void* address = old;
    Destroy(old);
    engine.Step(0.1f);  // freed at the end of this frame; the tween has not noticed yet

    // A new object that the allocator placed where the old one was.
    GameObject* fresh = GameObject::Create("fresh");
    // Builds the clash by hand, with the old address and the new object's id, so the test does not
    // depend on the allocator reusing memory. The old pointer serves only as a key and is not
    // followed.
    TweenTarget sameAddress = TweenTarget::Key(address);
    sameAddress.owner = fresh->id();
    // The addresses match but the owner ids differ, so the old tween must be neither counted nor
    // killed, and its kill callback stays silent.
    EXPECT_EQ(Tweens::KillTweensOf(sameAddress), 0);
    EXPECT_FALSE(Tweens::IsTweening(sameAddress));
    EXPECT_EQ(kills, 0);

    // Plain keys without an owner still match plain keys.
    int keyed = 0;
    int key = 0;
    Tweens::Float(0.0f, 1.0f, 1.0f, set).SetTarget(TweenTarget::Key(&key)).OnKill([&] { ++keyed; });
    EXPECT_EQ(Tweens::KillTweensOf(TweenTarget::Key(&key)), 1);
    EXPECT_EQ(keyed, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// What is still moving into place, as opposed to what only waits or loops for ever: delayed calls,
// sequences of calls and endless loops do not count; a sequence with a tween in it does, and each
// counts until it ends.
TEST_F(TweenTest, OnlyTweensThatChangeAValueAndEndAreTransitions) {
    Tweens::DelayedCall(5.f, [] {});
    Tweens::Sequence().AppendInterval(1.f).AppendCallback([] {});
    Tweens::Float(1.f, 2.f, 0.5f, [](float) {}).SetLoops(-1, LoopType::Yoyo);
    // All three are active, which shows that the zero on the next line comes from what they are
    // and not from their having ended.
    EXPECT_EQ(engine.tweens().ActiveCount(), 3u);
    EXPECT_EQ(engine.tweens().TransitionCount(), 0u);

    // Still counts while it waits out its delay. It ends at 1.5 s and the sequence below at 0.7 s,
    // so one is left after the first full second and none after the next. The tween inside the
    // sequence is not counted apart from it, which is why the total is 2.
    Tweens::Float(0.f, 1.f, 1.f, set).SetDelay(0.5f);
    Tweens::Sequence().AppendInterval(0.2f).Append(Tweens::Float(0.f, 1.f, 0.5f, [](float) {}));
    EXPECT_EQ(engine.tweens().TransitionCount(), 2u);
    engine.Step(1.f);
    EXPECT_EQ(engine.tweens().TransitionCount(), 1u);
    engine.Step(1.f);
    EXPECT_EQ(engine.tweens().TransitionCount(), 0u);
    EXPECT_FLOAT_EQ(value, 1.f);
}

}  // namespace
}  // namespace engine
