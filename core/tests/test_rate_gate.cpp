/*
 * Tests RateGate::TryPass with a clock the test moves by hand and preferences kept in a temporary
 * folder. The gate stores its state under keys made from its name plus a suffix, which lets tests
 * imitate an earlier run or damaged data by writing those keys directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <limits>
#include <vector>

#include "core/prefs/LocalPrefs.h"
#include "core/utils/RateGate.h"
#include "engine/Paths.h"
#include "engine/Settings.h"
#include "platform/tests/TempFolder.h"

namespace game {
namespace {

class RateGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is set before the settings are closed, so that their next use opens them in
        // the temporary folder.
        engine::Paths::SetDataFolder(data.Path());
        engine::Settings::CloseDefault();
        RateGate::SetClock([this] { return now; });
    }
    void TearDown() override {
        // The clock captures the fixture, so it must be removed before the fixture goes away.
        RateGate::SetClock(nullptr);
        engine::Settings::CloseDefault();
        engine::Paths::SetDataFolder({});
    }
    std::vector<bool> Calls(int count, std::int32_t window, std::int32_t limit, std::int32_t spacing) {
        std::vector<bool> results;
        for (int i = 0; i < count; ++i)
            results.push_back(RateGate::TryPass("gate", window, limit, spacing));
        return results;
    }

    platform::testing::TempFolder data;
    std::int64_t now = 1'700'000'000'000'000;
};

TEST_F(RateGateTest, PassesUpToTheLimitPerWindow) {
    EXPECT_EQ(Calls(4, 60, 2, 1), (std::vector<bool>{true, true, false, false}));
    // The clock counts microseconds and the window seconds: 61 seconds pass a window of 60.
    now += 61'000'000;
    EXPECT_EQ(Calls(3, 60, 2, 1), (std::vector<bool>{true, true, false}));
}

TEST_F(RateGateTest, OnlyEverySpacingThCallIsConsidered) {
    // A new run starts "sep" at the spacing, so the first call is considered.
    EXPECT_EQ(Calls(7, 60, 10, 3), (std::vector<bool>{true, false, false, true, false, false, true}));
}

TEST_F(RateGateTest, WindowOfTheLargestIntPassesOncePerRun) {
    const auto forever = std::numeric_limits<std::int32_t>::max();
    // Although the limit is 5, one pass uses up the run.
    EXPECT_EQ(Calls(3, forever, 5, 1), (std::vector<bool>{true, false, false}));
    LocalPrefs::SetInt("gates", static_cast<std::int32_t>(::getpid()) + 1);  // as if stored by an earlier run
    EXPECT_EQ(Calls(2, forever, 5, 1), (std::vector<bool>{true, false}));
}

TEST_F(RateGateTest, NewRunResetsTheWindow) {
    EXPECT_EQ(Calls(3, 3600, 1, 1), (std::vector<bool>{true, false, false}));
    // An id other than this process's own marks a new run. The clock stands still, so only that
    // can reopen the gate.
    LocalPrefs::SetInt("gates", static_cast<std::int32_t>(::getpid()) + 1);
    EXPECT_EQ(Calls(2, 3600, 1, 1), (std::vector<bool>{true, false}));
}

TEST_F(RateGateTest, DamagedWindowStartKeepsTheGateShut) {
    // Creates valid state first. Even if all four calls below passed, the total would be 5, within
    // the limit, so a refusal can only come from the bad text.
    RateGate::TryPass("gate", 60, 5, 1);
    for (const char* bad : {"", "abc", "12x", "99999999999999999999999"}) {
        LocalPrefs::SetString("gateacc", bad);
        EXPECT_FALSE(RateGate::TryPass("gate", 60, 5, 1)) << bad;
    }
}

TEST_F(RateGateTest, KeysAreIndependent) {
    EXPECT_TRUE(RateGate::TryPass("a", 60, 1, 1));
    EXPECT_TRUE(RateGate::TryPass("b", 60, 1, 1));
    EXPECT_FALSE(RateGate::TryPass("a", 60, 1, 1));
}

}  // namespace
}  // namespace game
