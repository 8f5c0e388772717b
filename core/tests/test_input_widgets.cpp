#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/widgets/DoubleClickDetector.h"
#include "engine/Engine.h"

namespace {

struct TimedClick {
    float at;  // game seconds since the start
    std::uint64_t control;
};

struct DoubleClickCase {
    const char* name;
    std::vector<TimedClick> clicks;
    int doubleClicks;
};

class DoubleClickCases : public ::testing::TestWithParam<DoubleClickCase> {};

TEST_P(DoubleClickCases, CountsPairsOnTheSameControlWithinHalfASecond) {
    engine::Engine eng;
    game::DoubleClickDetector detector;
    int fired = 0;
    float now = 0.0f;
    for (const TimedClick& click : GetParam().clicks) {
        if (click.at > now) {
            eng.Step(click.at - now);
            now = click.at;
        }
        detector.Click(click.control, [&] { ++fired; });
    }
    EXPECT_EQ(fired, GetParam().doubleClicks);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DoubleClickCases,
    ::testing::Values(DoubleClickCase{"QuickPair", {{0.0f, 1}, {0.4f, 1}}, 1},
                      DoubleClickCase{"ExactlyHalfASecond", {{0.0f, 1}, {0.5f, 1}}, 1},
                      DoubleClickCase{"LateSecondEndsThePair", {{0.0f, 1}, {0.7f, 1}, {0.9f, 1}}, 0},
                      DoubleClickCase{"LateThenNewPair", {{0.0f, 1}, {0.7f, 1}, {0.9f, 1}, {1.0f, 1}}, 1},
                      DoubleClickCase{"ThreeQuickClicksOnePair", {{0.0f, 1}, {0.1f, 1}, {0.2f, 1}}, 1},
                      DoubleClickCase{"TwoControlsNeverPair", {{0.0f, 1}, {0.1f, 2}}, 0},
                      DoubleClickCase{"SecondControlStartsItsOwnPair", {{0.0f, 1}, {0.1f, 2}, {0.2f, 2}}, 1},
                      DoubleClickCase{"BackToFirstControlAfterOther", {{0.0f, 1}, {0.1f, 2}, {0.2f, 1}}, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DoubleClickDetector, MissingActionStillEndsThePair) {
    engine::Engine eng;
    game::DoubleClickDetector detector;
    int fired = 0;
    detector.Click(nullptr);
    EXPECT_TRUE(detector.waitingSecondClick());
    detector.Click(nullptr);
    EXPECT_FALSE(detector.waitingSecondClick());
    detector.Click([&] { ++fired; });
    EXPECT_EQ(fired, 0);
}

}  // namespace
