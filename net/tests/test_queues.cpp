// Worker queues: priority order, guards that are always released, stops
// that never self-join, and no lost wake-ups under concurrent producers.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/PacketReader.h"
#include "net/queue/PrioritableQueue.h"
#include "net/queue/QueueAction.h"
#include "net/queue/SocketPacketQueueAction.h"
#include "net/queue/UserQueryChecker.h"
#include "net/tests/LogFolderFixture.h"

namespace vnet {
namespace {

using vnet::testing::LogFolderTest;

// Level decides first and arrival second. high1 and high2 come out ahead of mid1 although high2
// was added after it, and low1 still precedes low2.
TEST(PrioritableQueueTest, HighestLevelFirstThenArrivalOrder) {
    PrioritableQueue<std::string> q;
    q.Enqueue("low1", PriorityType::Low);
    q.Enqueue("high1", PriorityType::High);
    q.Enqueue("mid1", PriorityType::Medium);
    q.Enqueue("high2", PriorityType::High);
    q.Enqueue("low2", PriorityType::Low);
    EXPECT_EQ(q.Count(), 5u);
    std::vector<std::string> order;
    std::string v;
    while (q.TryDequeue(v)) {
        order.push_back(v);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"high1", "high2", "mid1", "low1", "low2"}));
    // The old text is planted so that the failed call shows its effect. TryDequeue has to reset
    // its argument even when it returns false, or a caller could take the previous entry for a new
    // one.
    v = "stale";
    EXPECT_FALSE(q.TryDequeue(v));
    EXPECT_EQ(v, "") << "an empty queue leaves the default value";
    EXPECT_EQ(q.Count(), 0u);
}

// A key that was never marked counts as free, and marking one key leaves the others alone.
TEST(UserQueryCheckerTest, MarksAndFreesKeys) {
    UserQueryChecker c;
    EXPECT_TRUE(c.CanSqlQuery("never-seen"));
    c.StartQuery("acc");
    EXPECT_FALSE(c.CanSqlQuery("acc"));
    EXPECT_TRUE(c.CanSqlQuery("other"));
    c.StopQuery("acc");
    EXPECT_TRUE(c.CanSqlQuery("acc"));
}

// Holds the worker inside one action until released.
class Gate {
public:
    // The closure keeps a pointer to this Gate, so the Gate must outlive the run. It fits one run
    // only, because a second set_value on the same promise throws.
    std::function<void()> Action() {
        return [this] {
            entered_.set_value();
            release_.get_future().wait();
        };
    }
    // Call once per Gate, since a promise hands out its future a single time.
    void WaitEntered() { entered_.get_future().wait(); }
    // May come before the action reaches its wait. The promise keeps the signal, so the wait then
    // returns at once.
    void Release() { release_.set_value(); }

private:
    std::promise<void> entered_;
    std::promise<void> release_;
};

class QueueActionTest : public LogFolderTest {};

// The worker is held inside the gate action while four entries pile up, so their order is settled
// by the queue. With a free worker, A could run before B was even added.
TEST_F(QueueActionTest, BusyWorkerRunsByPriority) {
    QueueAction worker;
    worker.StartQueueAction();
    Gate gate;
    worker.AddAction(gate.Action(), nullptr, "", PriorityType::Low);
    gate.WaitEntered();

    std::mutex m;
    std::vector<std::string> order;
    // The name is copied into the inner closure because the parameter is gone by the time the
    // worker runs it. The mutex and the vector are held by reference and must outlive the run.
    auto record = [&](std::string name) {
        return [&, name] {
            std::lock_guard lock(m);
            order.push_back(name);
        };
    };
    worker.AddAction(record("A"), nullptr, "", PriorityType::Low);
    worker.AddAction(record("B"), nullptr, "", PriorityType::High);
    worker.AddAction(record("C"), nullptr, "", PriorityType::Medium);
    worker.AddAction(record("D"), nullptr, "", PriorityType::High);
    // Four and not five, because the gate action has already been taken out and is running. The
    // worker is therefore busy whatever the queue holds.
    EXPECT_EQ(worker.QueueCount(), 4u);
    EXPECT_FALSE(worker.IsIdle());
    gate.Release();

    ASSERT_TRUE(Eventually([&] { return worker.IsIdle(); }));
    // B and D share the high level and keep their arrival order, then comes C at medium. A was
    // added first but is low, so it runs last.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "C", "A"}));
}

// An entry given to a worker that was not started is dropped at once. Its key must stay free,
// because no run would ever come to release it.
TEST_F(QueueActionTest, NeverStartedWorkerRunsNothingAndMarksNothing) {
    QueueAction worker;
    auto guard = std::make_shared<UserQueryChecker>();
    bool ran = false;
    worker.AddAction([&] { ran = true; }, guard, "acc", PriorityType::High);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(guard->CanSqlQuery("acc"));
    EXPECT_EQ(worker.QueueCount(), 0u);
}

// The key is taken when the entry is added, not when it starts, and is given back when the action
// ends, by return or by exception. Both endings go through the same steps with a fresh worker and
// guard.
TEST_F(QueueActionTest, GuardIsBusyUntilTheActionEndsEvenWhenItFails) {
    struct Case {
        const char* name;
        bool fails;
    };
    for (const Case c : {Case{"Succeeds", false}, Case{"Fails", true}}) {
        SCOPED_TRACE(c.name);
        QueueAction worker;
        worker.StartQueueAction();
        auto guard = std::make_shared<UserQueryChecker>();
        Gate gate;
        worker.AddAction(gate.Action(), nullptr, "", PriorityType::High);
        gate.WaitEntered();
        worker.AddAction(
            [fails = c.fails] {
                if (fails) {
                    throw std::runtime_error("query failed");
                }
            },
            guard, "acc", PriorityType::Low);
        // The gate still holds the worker, so the guarded action cannot have started and the key
        // can only be busy because of AddAction.
        EXPECT_FALSE(guard->CanSqlQuery("acc")) << "busy while waiting";
        gate.Release();
        EXPECT_TRUE(Eventually([&] { return worker.IsIdle(); }));
        // By the time the worker reports idle, the key must already be free, so there is no
        // further polling here.
        EXPECT_TRUE(guard->CanSqlQuery("acc"));
    }
}

// throw_with_nested wraps "disk full" inside "save failed". The log lists the outer message first
// and its cause on the next line, indented by one space.
TEST_F(QueueActionTest, FailureIsLoggedWithItsCauseAndWorkerGoesOn) {
    QueueAction worker;
    worker.StartQueueAction();
    worker.AddAction(
        [] {
            try {
                throw std::runtime_error("disk full");
            } catch (...) {
                std::throw_with_nested(std::runtime_error("save failed"));
            }
        },
        nullptr, "", PriorityType::Medium);
    bool ranAfter = false;
    worker.AddAction([&] { ranAfter = true; }, nullptr, "", PriorityType::Low);
    ASSERT_TRUE(Eventually([&] { return worker.IsIdle(); }));
    EXPECT_TRUE(ranAfter);
    // An idle worker says nothing about the log writer, so that is waited for separately before
    // the file is read.
    ASSERT_TRUE(LOGWriter::WaitUntilIdle(std::chrono::seconds(5)));
    EXPECT_EQ(Lines("QueueAction_exceptions.log"), (std::vector<std::string>{"save failed", " disk full"}));
}

// The stop is called on the worker's own thread, so it has to return without waiting for that
// thread to end.
TEST_F(QueueActionTest, ActionMayStopItsOwnWorker) {
    QueueAction worker;
    worker.StartQueueAction();
    auto guard = std::make_shared<UserQueryChecker>();
    std::promise<void> stopped;
    Gate gate;
    worker.AddAction(gate.Action(), nullptr, "", PriorityType::High);
    gate.WaitEntered();
    worker.AddAction(
        [&] {
            worker.StopQueueAction();
            stopped.set_value();
        },
        nullptr, "", PriorityType::High);
    // Low priority puts this entry behind the stopping action, so it is still queued when the stop
    // comes and is dropped without running.
    worker.AddAction([] {}, guard, "queued", PriorityType::Low);
    gate.Release();
    // The time limit turns a stop that never returns into a reported failure.
    ASSERT_EQ(stopped.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_TRUE(guard->CanSqlQuery("queued")) << "a dropped entry frees its key";
    bool ran = false;
    worker.AddAction([&] { ran = true; }, nullptr, "", PriorityType::High);
    worker.StartQueueAction();  // a stopped worker stays stopped
    EXPECT_FALSE(ran);
    EXPECT_EQ(worker.QueueCount(), 0u);
}

// Four producers add 500 entries each, so exactly 2000 runs are expected. An entry left behind by
// a missed wake-up would keep the count below that.
TEST_F(QueueActionTest, ConcurrentProducersLoseNothing) {
    QueueAction worker;
    worker.StartQueueAction();
    std::atomic<int> ran{0};
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // The sum modulo 3 cycles through the three levels, and each thread starts at its
                // own offset: thread 0 goes 0, 1, 2 and thread 1 goes 1, 2, 0.
                worker.AddAction([&] { ran.fetch_add(1); }, nullptr, "",
                                 static_cast<PriorityType>((t + i) % 3));
                if (i % 50 == 0) {
                    std::this_thread::yield();  // let the worker drain and wait again
                }
            }
        });
    }
    for (auto& p : producers) {
        p.join();
    }
    EXPECT_TRUE(Eventually([&] { return ran.load() == kThreads * kEach; })) << ran.load();
}

TEST_F(QueueActionTest, LastCompletedQueueMovesWhenQueueEmpties) {
    QueueAction worker;
    const auto before = worker.LastCompletedQueue();
    worker.StartQueueAction();
    worker.AddAction([] {}, nullptr, "", PriorityType::Low);
    // Both conditions are polled together, so the test does not depend on whether the idle state
    // or the completion value changes first.
    ASSERT_TRUE(Eventually([&] { return worker.IsIdle() && worker.LastCompletedQueue() > before; }));
}

// Offers the two flags whose values decide whether a queued entry still runs. They are atomic
// because the test sets them on one thread while the worker has another.
struct FakeSocket {
    std::atomic<bool> SendPacket{true};
    std::atomic<bool> bIsConnected{true};
};

class SocketQueueTest : public LogFolderTest {};

// An entry needs a socket with SendPacket on. A lost connection drops only entries that carry a
// packet, which is why TornDownWithoutPacket still runs.
TEST_F(SocketQueueTest, DropsEntriesForConnectionsThatAreGone) {
    struct Case {
        const char* name;
        bool hasSocket;
        bool sendPacket;
        bool connected;
        bool hasPacket;
        bool runs;
    };
    const Case cases[] = {
        {"Live", true, true, true, true, true},
        {"TornDown", true, true, false, true, false},
        {"TornDownWithoutPacket", true, true, false, false, true},
        {"SendingOff", true, false, true, true, false},
        {"NoSocket", false, true, true, true, false},
    };
    // With true the worker runs from construction on, so no StartQueueAction follows. The default
    // form in the next test has to be started first.
    SocketPacketQueueAction<FakeSocket> worker(true);
    std::mutex m;
    std::vector<std::string> ran;
    for (const auto& c : cases) {
        auto socket = c.hasSocket ? std::make_shared<FakeSocket>() : nullptr;
        if (socket) {
            socket->SendPacket = c.sendPacket;
            socket->bIsConnected = c.connected;
        }
        const std::vector<uint8_t> bytes{0x15, 0x00};
        auto pkt = c.hasPacket ? std::make_shared<PacketReader>(bytes, true) : nullptr;
        // AddAction reports success for the dropped cases as well, so a true result does not
        // promise that the handler will run.
        ASSERT_TRUE(worker.AddAction(
            socket, pkt, [&, name = std::string(c.name), hasPacket = c.hasPacket](PacketReader* r) {
                std::lock_guard lock(m);
                // A handler must get a reader exactly when a packet was queued. A mismatch alters
                // the recorded name, so the final comparison fails and shows which case it was.
                ran.push_back(name + ((r != nullptr) == hasPacket ? "" : " (wrong reader)"));
            }));
    }
    std::promise<void> done;
    // This last entry is a marker. Entries are handled in the order added, so once it has run
    // every case before it was either run or dropped.
    worker.AddAction(std::make_shared<FakeSocket>(), nullptr, [&](PacketReader*) { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        if (c.runs) {
            expected.push_back(c.name);
        }
    }
    EXPECT_EQ(ran, expected);
}

TEST_F(SocketQueueTest, FailingHandlerIsLoggedAndNextRuns) {
    SocketPacketQueueAction<FakeSocket> worker;
    EXPECT_FALSE(worker.AddAction(std::make_shared<FakeSocket>(), nullptr, [](PacketReader*) {}))
        << "nothing to add to before the start";
    worker.StartQueueAction();
    worker.SetThreadName("packet-worker");
    auto socket = std::make_shared<FakeSocket>();
    // The exception must not end the worker thread. The next entry uses the same socket, which
    // shows that the connection also stays usable.
    worker.AddAction(socket, nullptr, [](PacketReader*) { throw std::runtime_error("handler broke"); });
    std::promise<void> done;
    worker.AddAction(socket, nullptr, [&](PacketReader*) { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    ASSERT_TRUE(LOGWriter::WaitUntilIdle(std::chrono::seconds(5)));
    const auto lines = Lines("SocketPacketQueueAction_exceptions.log");
    ASSERT_EQ(lines.size(), 1u);
    // Exactly one line is expected, with a bracketed prefix and then the message, so the handler
    // that succeeded adds nothing to the log.
    EXPECT_EQ(lines[0].front(), '[');
    EXPECT_NE(lines[0].find("] - handler broke"), std::string::npos) << lines[0];
    worker.StopQueueAction();
    EXPECT_EQ(worker.QueueCount(), 0u);
}

}  // namespace
}  // namespace vnet
