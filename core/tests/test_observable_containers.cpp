/*
 * Checks which events the observable list and queue raise, in what order, and that subscribers
 * already see the changed content. For the list, a recorder subscribes to every event and writes
 * each one down with a snapshot of the items, and a table of cases compares the whole record. The
 * remaining tests cover bad ranges, search, the queue and the event type underneath, including a
 * handler that removes itself and use from several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/data/ObservableList.h"
#include "core/data/ObservableQueue.h"

namespace {

using game::ObservableEvent;
using game::ObservableList;
using game::ObservableQueue;

std::string Join(const std::vector<int>& items) {
    std::string out;
    for (int v : items)
        out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

// Records every event of a list as a short line, together with the list's
// content as the subscriber saw it, so order and "after the change" both show.
struct ListRecorder {
    // The handlers capture this and are never removed, so the recorder must not be copied or
    // moved, and the list must raise nothing after the recorder is gone.
    explicit ListRecorder(ObservableList<int>& list) : list_(list) {
        list.OnItemAdded.Add([this](int v) { Note("added " + std::to_string(v)); });
        list.OnItemRemoved.Add([this](int v) { Note("removed " + std::to_string(v)); });
        list.OnRangeAdded.Add([this](const std::vector<int>& v) { Note("range+ [" + Join(v) + "]"); });
        list.OnRangeRemoved.Add([this](const std::vector<int>& v) { Note("range- [" + Join(v) + "]"); });
        list.OnChanged.Add([this] { Note("changed"); });
        list.OnCleared.Add([this] { Note("cleared"); });
    }
    void Note(const std::string& what) {
        // The content is copied while the event is being raised. Adding 2 to {1} must therefore
        // note "added 2 {1,2}"; a list that raised first and changed later would note {1}.
        std::vector<int> now(list_.begin(), list_.end());
        events.push_back(what + " {" + Join(now) + "}");
    }
    ObservableList<int>& list_;
    std::vector<std::string> events;
};

struct ListCase {
    const char* name;
    std::vector<int> start;
    // The operation under test, applied to the list once the recorder is listening.
    std::function<void(ObservableList<int>&)> change;
    std::vector<std::string> events;
    std::vector<int> after;
};

class ObservableListCases : public ::testing::TestWithParam<ListCase> {};

TEST_P(ObservableListCases, RaisesEventsAfterTheChange) {
    const ListCase& c = GetParam();
    ObservableList<int> list;
    // The starting items go in before the recorder subscribes, so their events do not show up in
    // the record.
    for (int v : c.start)
        list.Add(v);
    ListRecorder rec(list);
    c.change(list);
    // Comparing the complete vectors makes an extra, missing or reordered event fail, not just a
    // wrong one.
    EXPECT_EQ(rec.events, c.events);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), c.after);
}

// Two rows are easy to break. Removing a value that is absent still raises both events although
// nothing changes. Removing by a reference into the list itself must still report 5, even though
// that slot holds 6 once the item is erased. The row names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Operations, ObservableListCases,
    ::testing::Values(
        ListCase{"Add", {1}, [](auto& l) { l.Add(2); }, {"added 2 {1,2}", "changed {1,2}"}, {1, 2}},
        ListCase{"RemoveFirstEqual",
                 {3, 4, 3},
                 [](auto& l) { l.Remove(3); },
                 {"removed 3 {4,3}", "changed {4,3}"},
                 {4, 3}},
        ListCase{"RemoveMissingStillRaises",
                 {1, 2},
                 [](auto& l) { l.Remove(9); },
                 {"removed 9 {1,2}", "changed {1,2}"},
                 {1, 2}},
        ListCase{"RemoveOfOwnElementByReference",
                 {5, 6},
                 [](auto& l) { l.Remove(l.ItemAt(0)); },
                 {"removed 5 {6}", "changed {6}"},
                 {6}},
        ListCase{"AddRange",
                 {1},
                 [](auto& l) {
                     l.AddRange(std::vector<int>{7, 8});
                 },
                 {"range+ [7,8] {1,7,8}", "changed {1,7,8}"},
                 {1, 7, 8}},
        ListCase{"AddRangeEmpty",
                 {1},
                 [](auto& l) { l.AddRange(std::vector<int>{}); },
                 {"range+ [] {1}", "changed {1}"},
                 {1}},
        ListCase{"RemoveRangeMiddle",
                 {1, 2, 3, 4, 5},
                 [](auto& l) { l.RemoveRange(1, 3); },
                 {"range- [2,3,4] {1,5}", "changed {1,5}"},
                 {1, 5}},
        ListCase{"RemoveRangeZeroAtEnd",
                 {1, 2},
                 [](auto& l) { l.RemoveRange(2, 0); },
                 {"range- [] {1,2}", "changed {1,2}"},
                 {1, 2}},
        ListCase{"ClearRaisesOnlyCleared", {1, 2}, [](auto& l) { l.Clear(); }, {"cleared {}"}, {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ObservableList, RangeOutsideTheListFailsBeforeAnythingChanges) {
    struct Range {
        int index, count;
    };
    // The list has three items. {2, 2} would end at 4, and {4, 0} is refused although it is empty
    // because it starts past the end. An empty range that starts exactly at the end is allowed, as
    // the RemoveRangeZeroAtEnd row shows.
    for (Range r : {Range{-1, 1}, Range{0, 4}, Range{2, 2}, Range{1, -1}, Range{4, 0}}) {
        ObservableList<int> list;
        list.AddRange(std::vector<int>{1, 2, 3});
        ListRecorder rec(list);
        EXPECT_THROW(list.RemoveRange(r.index, r.count), std::out_of_range) << r.index << "+" << r.count;
        // The range is checked before anything is removed, so a refused call leaves neither events
        // nor a partly changed list.
        EXPECT_TRUE(rec.events.empty());
        EXPECT_EQ(list.Count(), 3);
    }
}

TEST(ObservableList, IndexingAndSearch) {
    ObservableList<std::string> list;
    list.AddRange(std::vector<std::string>{"a", "b", "a"});
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemAt(1), "b");
    // The value occurs twice, and the search returns the first position.
    EXPECT_EQ(list.IndexOf("a"), 0);
    EXPECT_EQ(list.IndexOf("z"), -1);
    EXPECT_THROW(list.ItemAt(3), std::out_of_range);
    EXPECT_THROW(list.ItemAt(-1), std::out_of_range);
}

TEST(ObservableList, ClearWithOnlyChangedSubscriberRaisesNothingItSees) {
    ObservableList<int> list;
    list.Add(1);
    int changed = 0;
    // A subscriber that mirrors the list cannot rely on OnChanged alone: Clear raises OnCleared
    // and nothing else, so it needs both.
    list.OnChanged.Add([&] { ++changed; });
    list.Clear();
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(ObservableList, UnsubscribedHandlerNoLongerRuns) {
    ObservableList<int> list;
    int seen = 0;
    auto token = list.OnItemAdded.Add([&](int) { ++seen; });
    list.Add(1);
    // The first removal reports success and the second reports that the token is no longer known,
    // so removing twice is harmless.
    EXPECT_TRUE(list.OnItemAdded.Remove(token));
    EXPECT_FALSE(list.OnItemAdded.Remove(token));
    list.Add(2);
    EXPECT_EQ(seen, 1);
}

TEST(ObservableQueue, EnqueueDequeueAndClearEvents) {
    ObservableQueue<std::string> queue;
    std::vector<std::string> events;
    queue.OnEnqueued.Add([&](const std::string& s) { events.push_back("enq " + s); });
    queue.OnDequeued.Add([&](const std::string& s) {
        // The count is read inside the handler: with two items queued it must be 1, because the
        // item has already left the queue.
        events.push_back("deq " + s + " left " + std::to_string(queue.Count()));
    });
    queue.OnChanged.Add([&] { events.push_back("changed"); });
    queue.OnCleared.Add([&] { events.push_back("cleared"); });

    queue.Enqueue("A");
    queue.Enqueue("B");
    // Iterating goes from front to back and takes nothing out, so the Dequeue below still returns
    // A.
    EXPECT_EQ(std::vector<std::string>(queue.begin(), queue.end()), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(queue.Dequeue(), "A");
    queue.Clear();
    EXPECT_EQ(events, (std::vector<std::string>{"enq A", "changed", "enq B", "changed", "deq A left 1",
                                                "changed", "cleared"}));
}

TEST(ObservableQueue, DequeueOfEmptyQueueFailsWithoutEvents) {
    ObservableQueue<int> queue;
    int events = 0;
    queue.OnDequeued.Add([&](int) { ++events; });
    queue.OnChanged.Add([&] { ++events; });
    // The failure has to come before any event, or subscribers would hear of an item that never
    // existed.
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    EXPECT_EQ(events, 0);
}

TEST(ObservableEvent, HandlerMayUnsubscribeItselfWhileRaised) {
    ObservableEvent<int> ev;
    std::vector<int> seen;
    // The token must exist before the lambda that captures it. Add fills it in afterwards, and the
    // handler reads it only when the event is raised.
    ObservableEvent<int>::Token self = 0;
    self = ev.Add([&](int v) {
        seen.push_back(v);
        ev.Remove(self);
    });
    ev.Add([&](int v) { seen.push_back(v * 10); });
    // The first handler removes itself during this call, yet the second must still run, giving 1
    // and 10. The next Raise reaches only the second and gives 20.
    ev.Raise(1);
    ev.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(ObservableEvent, SubscribeAndUnsubscribeFromManyThreads) {
    ObservableEvent<> ev;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // Each raise happens while the thread's own handler is subscribed, so it counts at
                // least once.
                auto token = ev.Add([&] { calls.fetch_add(1); });
                ev.Raise();
                ev.Remove(token);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    // This is meaningful only after the joins, when every thread has removed all its tokens.
    EXPECT_FALSE(ev.HasSubscribers());
    // Four threads with 200 raises each give at least 800 calls. The total may be higher, since a
    // raise can also reach handlers that other threads have subscribed at that moment.
    EXPECT_GE(calls.load(), 800);
}

}  // namespace
