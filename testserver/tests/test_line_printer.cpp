#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "testserver/LinePrinter.h"

using testserver::LinePrinter;
using namespace std::chrono_literals;

namespace {

struct ManualClock {
    LinePrinter::Clock::time_point now{};
    LinePrinter::Now Fn() {
        return [this] { return now; };
    }
};

TEST(LinePrinter, KeepsToTheLimitAndSumsUpWhatItDroppedWhenTheNextSecondOpens) {
    ManualClock clock;
    std::vector<std::string> out;
    LinePrinter printer([&](const std::string& l) { out.push_back(l); }, 3, clock.Fn());
    for (int i = 0; i < 10; ++i) {
        printer.Print("line " + std::to_string(i));
    }
    EXPECT_EQ(out, (std::vector<std::string>{"line 0", "line 1", "line 2"}));
    clock.now += 999ms;
    printer.Print("still the same second");
    EXPECT_EQ(out.size(), 3u);

    clock.now += 1ms;
    printer.Print("next second");
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[3], "testserver: 8 lines dropped (more than 3 a second)");
    EXPECT_EQ(out[4], "next second");
    EXPECT_EQ(printer.Dropped(), 8u);

    printer.Print("a");
    printer.Print("b");
    printer.Print("dropped");
    printer.Flush();
    EXPECT_EQ(out.back(), "testserver: 1 lines dropped (more than 3 a second)");
    printer.Flush();
    EXPECT_EQ(out.back(), "testserver: 1 lines dropped (more than 3 a second)") << "summed up once";
}

TEST(LinePrinter, NoLimitPrintsEverything) {
    std::size_t n = 0;
    LinePrinter printer([&](const std::string&) { ++n; }, 0);
    for (int i = 0; i < 5000; ++i) {
        printer.Print("x");
    }
    EXPECT_EQ(n, 5000u);
}

TEST(LinePrinter, LinesOfManyThreadsReachTheSinkWholeAndOneAtATime) {
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    std::vector<std::string> out;
    LinePrinter printer(
        [&](const std::string& l) {
            if (inside.fetch_add(1) != 0) {
                overlapped = true;
            }
            out.push_back(l);
            inside.fetch_sub(1);
        },
        0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&printer, t] {
            for (int i = 0; i < 500; ++i) {
                printer.Print("connection " + std::to_string(t) + ": line " + std::to_string(i));
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(out.size(), 4000u);
    for (const auto& l : out) {
        ASSERT_EQ(l.rfind("connection ", 0), 0u) << l;
    }
}

}  // namespace
