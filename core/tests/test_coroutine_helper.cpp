/*
 * Pins down when CoroutineHelper runs the work handed to it. A test registers actions with
 * DoAfterFrame or WaitUntil, advances the engine with Step(), and compares the shared log with the
 * expected order. The tests cover order within a frame end, work registered while other work runs,
 * exceptions, and a runner object that is switched off or destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/services/CoroutineHelper.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {
namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own engine and an empty
// log.
class CoroutineHelperTest : public ::testing::Test {
protected:
    engine::Engine engine;
    std::vector<std::string> log;
    void Step() { engine.Step(1.0f / 60.0f); }
    // The returned closure keeps a copy of the text and writes when it is called, not when it is
    // registered, so the log shows the order of execution.
    std::function<void()> Note(std::string text) {
        return [this, text] { log.push_back(text); };
    }
};

TEST_F(CoroutineHelperTest, InstanceMakesOneRunnerObject) {
    CoroutineHelper& first = CoroutineHelper::Instance();
    CoroutineHelper& again = CoroutineHelper::Instance();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.gameObject().name(), "CoroutineHelper");
    EXPECT_EQ(engine.FindObjectsOfType<CoroutineHelper>(true).size(), 1u);
}

TEST_F(CoroutineHelperTest, AfterFrameActionsRunAtTheFrameEndInOrderAndOnce) {
    CoroutineHelper::DoAfterFrame(Note("a"));
    CoroutineHelper::DoAfterFrame(Note("b"));
    EXPECT_TRUE(log.empty()) << "never within the call";
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // The second frame shows that finished actions leave the queue: the log stays at two entries.
    Step();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(CoroutineHelperTest, AfterFrameActionsRunAfterTheFramesUpdates) {
    struct Updater : engine::Component {
        std::vector<std::string>* log = nullptr;
        void LateUpdate() override { log->push_back("late-update"); }
    };
    auto* updater = engine::GameObject::Create("u")->AddComponent<Updater>();
    // LateUpdate() uses this pointer unchecked, so it must be set before the first Step().
    updater->log = &log;
    CoroutineHelper::DoAfterFrame(Note("after-frame"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"late-update", "after-frame"}));
}

TEST_F(CoroutineHelperTest, ActionRegisteredDuringTheWalkRunsNextFrame) {
    CoroutineHelper::DoAfterFrame([this] {
        log.push_back("outer");
        // This call comes while the runner is working through its actions. The new one must wait a
        // frame, otherwise an action that registers itself again would keep the frame end from
        // finishing.
        CoroutineHelper::DoAfterFrame(Note("inner"));
    });
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(CoroutineHelperTest, ConditionAlreadyTrueRunsAtTheEndOfTheCurrentFrame) {
    CoroutineHelper::WaitUntil([] { return true; }, Note("done"));
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(CoroutineHelperTest, ConditionIsTestedOncePerFrameUntilTrueThenTheEntryIsGone) {
    int calls = 0;
    // Captured by reference, so changing it between steps changes what the registered condition
    // returns.
    bool ready = false;
    CoroutineHelper::WaitUntil(
        [&] {
            ++calls;
            return ready;
        },
        Note("ready"));
    Step();
    Step();
    EXPECT_EQ(calls, 2);
    ready = true;
    Step();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"ready"}));
    Step();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(CoroutineHelperTest, AfterFrameActionsRunBeforeWaitsOfTheSameFrameEnd) {
    // Registered first but run second: the kind of work decides the order here, not the time of
    // registration.
    CoroutineHelper::WaitUntil([] { return true; }, Note("wait"));
    CoroutineHelper::DoAfterFrame(Note("after-frame"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"after-frame", "wait"}));
}

TEST_F(CoroutineHelperTest, WaitRegisteredFromAWaitIsFirstTestedNextFrame) {
    int innerCalls = 0;
    CoroutineHelper::WaitUntil([] { return true; },
                               [&] {
                                   log.push_back("outer");
                                   CoroutineHelper::WaitUntil(
                                       [&] {
                                           ++innerCalls;
                                           return true;
                                       },
                                       Note("inner"));
                               });
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    // Zero calls means that the inner condition was not even tested in this frame, which the log
    // alone could not show.
    EXPECT_EQ(innerCalls, 0);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(CoroutineHelperTest, ActionWithoutBodyCompletesTheWait) {
    int calls = 0;
    CoroutineHelper::WaitUntil(
        [&] {
            ++calls;
            return true;
        },
        nullptr);
    // Two steps with one condition call show that the entry is dropped after success even though
    // there is no action to run.
    Step();
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineHelperTest, RunnerSurvivesThrowingActionsAndConditions) {
    engine::ScopedLogCapture capture;
    int conditionCalls = 0;
    // Three kinds of failure share one frame: an action, a condition and the action of a wait.
    // Healthy entries stand behind them, so an exception that stopped the pass would leave "after
    // the throw" or "later wait" out of the log.
    CoroutineHelper::DoAfterFrame([] { throw std::runtime_error("boom"); });
    CoroutineHelper::DoAfterFrame(Note("after the throw"));
    CoroutineHelper::WaitUntil(
        [&]() -> bool {
            ++conditionCalls;
            throw std::runtime_error("bad condition");
        },
        Note("never"));
    CoroutineHelper::WaitUntil([] { return true; }, [] { throw std::logic_error("bad action"); });
    CoroutineHelper::WaitUntil([] { return true; }, Note("later wait"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"after the throw", "later wait"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "bad condition"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "bad action"));

    CoroutineHelper::DoAfterFrame(Note("next frame"));
    // A second frame proves that the runner itself outlived the exceptions and did not merely
    // finish its first pass.
    Step();
    EXPECT_EQ(log.back(), "next frame");
    EXPECT_EQ(conditionCalls, 1) << "a throwing condition is dropped";
}

TEST_F(CoroutineHelperTest, ReactivatedRunnerKeepsRunning) {
    CoroutineHelper& runner = CoroutineHelper::Instance();
    runner.gameObject().SetActive(false);
    runner.gameObject().SetActive(true);
    CoroutineHelper::DoAfterFrame(Note("after reactivation"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"after reactivation"}));
}

TEST_F(CoroutineHelperTest, DestroyedRunnerLosesItsWorkAndANewOneStartsEmpty) {
    CoroutineHelper& first = CoroutineHelper::Instance();
    CoroutineHelper::DoAfterFrame(Note("lost"));
    engine::Destroy(&first.gameObject());
    Step();
    // Both outcomes are accepted: the pending action may still run in the frame of the destruction
    // or vanish with its runner. The clear below keeps it out of the next comparison.
    EXPECT_TRUE(log.empty() || log == std::vector<std::string>{"lost"});
    log.clear();
    CoroutineHelper::DoAfterFrame(Note("fresh"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"fresh"}));
    // One match means that the destroyed runner is gone and that a single replacement was made on
    // demand.
    EXPECT_EQ(engine.FindObjectsOfType<CoroutineHelper>(true).size(), 1u);
}

}  // namespace
}  // namespace game
