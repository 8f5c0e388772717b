#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

struct Runner : Component {};

// Counts live coroutine frames so tests can see that stopping frees them.
struct FrameCounter {
    explicit FrameCounter(int& n) : count(n) { ++count; }
    ~FrameCounter() { --count; }
    int& count;
};

class CoroutineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    int liveFrames = 0;
    Engine engine;
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(CoroutineTest, RunsToFirstSuspensionAtOnceThenOncePerFrame) {
    auto body = [](std::vector<std::string>& out) -> Coroutine {
        out.push_back("a");
        co_await NextFrame{};
        out.push_back("b");
        co_await NextFrame{};
        out.push_back("c");
    };
    runner->StartCoroutine(body(log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    engine.Step(0.1f);
    EXPECT_EQ(log.back(), "b");
    engine.Step(0.1f);
    EXPECT_EQ(log.back(), "c");
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

struct TimedCase {
    const char* name;
    bool realtime;
    float timeScale;
    int stepsUntilResume;  // steps of 0.25 s
};

class TimedWaitTest : public CoroutineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedWaitTest, ResumesWhenItsClockReachesTheWait) {
    const TimedCase& c = GetParam();
    bool resumed = false;
    auto body = [](bool realtime, bool& flag) -> Coroutine {
        if (realtime) {
            co_await WaitForSecondsRealtime(1.0);
        } else {
            co_await WaitForSeconds(1.0);
        }
        flag = true;
    };
    Time::SetTimeScale(c.timeScale);
    runner->StartCoroutine(body(c.realtime, resumed));
    int steps = 0;
    while (!resumed && steps < 20) {
        engine.Step(0.25f);
        ++steps;
    }
    if (c.stepsUntilResume < 0) {
        EXPECT_FALSE(resumed);
    } else {
        EXPECT_EQ(steps, c.stepsUntilResume);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, TimedWaitTest,
    ::testing::Values(TimedCase{"scaled", false, 1.0f, 4}, TimedCase{"scaledHalf", false, 0.5f, 8},
                      TimedCase{"scaledPaused", false, 0.0f, -1}, TimedCase{"realtimePaused", true, 0.0f, 4},
                      TimedCase{"realtimeFast", true, 2.0f, 4}),
    [](const ::testing::TestParamInfo<TimedCase>& tp) { return std::string(tp.param.name); });

TEST_F(CoroutineTest, WaitUntilAndWhileTestFromNextFrame) {
    bool gate = true;
    int stage = 0;
    auto body = [](bool& g, int& s) -> Coroutine {
        co_await WaitUntil([&g] { return g; });
        s = 1;
        co_await WaitWhile([&g] { return g; });
        s = 2;
    };
    runner->StartCoroutine(body(gate, stage));
    EXPECT_EQ(stage, 0) << "an already true condition still waits for the next frame";
    engine.Step(0.1f);
    EXPECT_EQ(stage, 1);
    engine.Step(0.1f);
    EXPECT_EQ(stage, 1);
    gate = false;
    engine.Step(0.1f);
    EXPECT_EQ(stage, 2);
}

TEST_F(CoroutineTest, EndOfFrameRunsAfterLateUpdateAndDraw) {
    struct Late : Component {
        std::vector<std::string>* out;
        void LateUpdate() override { out->push_back("late"); }
    };
    GameObject::Create("late")->AddComponent<Late>()->out = &log;
    engine.SetDrawHook([this] { log.push_back("draw"); });
    auto body = [](std::vector<std::string>& out) -> Coroutine {
        for (int i = 0; i < 2; ++i) {
            co_await EndOfFrame{};
            out.push_back("end");
        }
    };
    runner->StartCoroutine(body(log));
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "draw", "end"}));
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "draw", "end", "late", "draw", "end"}))
        << "waiting again inside the end-of-frame phase waits for the next frame";
}

TEST_F(CoroutineTest, NestedCoroutineRunsToItsEndFirst) {
    auto inner = [](std::vector<std::string>& out) -> Coroutine {
        out.push_back("inner1");
        co_await NextFrame{};
        out.push_back("inner2");
    };
    auto outer = [inner](std::vector<std::string>& out) -> Coroutine {
        out.push_back("outer1");
        co_await inner(out);
        out.push_back("outer2");
    };
    runner->StartCoroutine(outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner1"}));
    engine.Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer2"}));
}

enum class Ending { Deactivate, DestroyObject, DestroyComponent, StopAll, StopById };

class CoroutineStopTest : public CoroutineTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(CoroutineStopTest, StopsAndFreesItsFrames) {
    int ticks = 0;
    auto forever = [](int& n, int& frames) -> Coroutine {
        FrameCounter guard(frames);
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    };
    auto inner = [forever](int& n, int& frames) -> Coroutine {
        FrameCounter guard(frames);
        co_await forever(n, frames);
    };
    CoroutineId id = runner->StartCoroutine(inner(ticks, liveFrames));
    engine.Step(0.1f);
    ASSERT_EQ(ticks, 1);
    ASSERT_EQ(liveFrames, 2);
    switch (GetParam()) {
        case Ending::Deactivate:
            runner->gameObject().SetActive(false);
            break;
        case Ending::DestroyObject:
            Destroy(&runner->gameObject());
            engine.Step(0.1f);  // the doomed object is not updated; it goes at the end of the frame
            break;
        case Ending::DestroyComponent:
            Destroy(runner);
            engine.Step(0.1f);
            break;
        case Ending::StopAll:
            runner->StopAllCoroutines();
            break;
        case Ending::StopById:
            runner->StopCoroutine(id);
            break;
    }
    const int before = ticks;
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_LE(ticks, before + 1);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_EQ(engine.coroutines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Endings, CoroutineStopTest,
                         ::testing::Values(Ending::Deactivate, Ending::DestroyObject,
                                           Ending::DestroyComponent, Ending::StopAll, Ending::StopById));

TEST_F(CoroutineTest, ReactivatedObjectDoesNotResumeOldCoroutine) {
    int ticks = 0;
    auto body = [](int& n) -> Coroutine {
        for (;;) {
            co_await NextFrame{};
            ++n;
        }
    };
    runner->StartCoroutine(body(ticks));
    runner->gameObject().SetActive(false);
    runner->gameObject().SetActive(true);
    engine.Step(0.1f);
    EXPECT_EQ(ticks, 0);
}

// Deactivation stops coroutines at once, even where a build scope holds back the hooks.
TEST_F(CoroutineTest, DeactivationInsideABuildScopeStopsCoroutines) {
    struct Case {
        const char* name;
        bool reactivate;
    };
    for (const Case& c : {Case{"off and on again", true}, Case{"left off", false}}) {
        int ticks = 0;
        auto body = [](int& n) -> Coroutine {
            for (;;) {
                co_await NextFrame{};
                ++n;
            }
        };
        GameObject* holder = GameObject::Create("holder");
        GameObject* child = GameObject::Create("child", holder);
        child->AddComponent<Runner>()->StartCoroutine(body(ticks));
        {
            Engine::BuildScope scope;
            holder->SetActive(false);
            EXPECT_EQ(engine.coroutines().RunningCount(), 0u) << c.name;
            if (c.reactivate) {
                holder->SetActive(true);
            }
        }
        engine.Step(0.1f);
        EXPECT_EQ(ticks, 0) << c.name;
        Destroy(holder);
        engine.Step(0.0f);
    }
}

TEST_F(CoroutineTest, StartOnInactiveObjectIsRefused) {
    ScopedLogCapture capture;
    runner->gameObject().SetActive(false);
    bool ran = false;
    auto body = [](bool& r) -> Coroutine {
        r = true;
        co_return;
    };
    CoroutineId id = runner->StartCoroutine(body(ran));
    EXPECT_FALSE(id);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(CoroutineTest, CoroutineThatStopsItselfOrThrowsEndsCleanly) {
    ScopedLogCapture capture;
    auto selfStop = [](Runner& r, int& frames) -> Coroutine {
        FrameCounter guard(frames);
        co_await NextFrame{};
        r.StopAllCoroutines();
        co_await NextFrame{};
    };
    auto thrower = [](int& frames) -> Coroutine {
        FrameCounter guard(frames);
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    runner->StartCoroutine(selfStop(*runner, liveFrames));
    engine.Step(0.1f);
    EXPECT_EQ(liveFrames, 0);
    runner->StartCoroutine(thrower(liveFrames));
    engine.Step(0.1f);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad step"));
}

TEST_F(CoroutineTest, EngineTeardownFreesSuspendedFrames) {
    int frames = 0;
    {
        Engine local;
        auto* r = GameObject::Create("r")->AddComponent<Runner>();
        auto body = [](int& f) -> Coroutine {
            FrameCounter guard(f);
            co_await WaitForSeconds(100.0);
        };
        r->StartCoroutine(body(frames));
        EXPECT_EQ(frames, 1);
    }
    EXPECT_EQ(frames, 0);
}

}  // namespace
}  // namespace engine
