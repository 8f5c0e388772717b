/*
 * Runs literal tables of inputs through the conversions in FormatUtility and compares the results
 * with exact text or values. Most tests keep a local Case array and walk it in one loop that
 * streams the input into the message, so a failed row names itself and the later rows still run.
 * The rows sit on the edges where a conversion changes behaviour: wraps, rounding halves, unit
 * steps and the ends of the integer types. No test depends on state left by another.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/utils/FormatUtility.h"

namespace game {
namespace {

TEST(FormatClock, Table) {
    struct Case {
        std::int32_t seconds;
        bool withHours;
        const char* text;
    };
    // Each field wraps. Without hours 3661 drops its hour and gives 01:01; with hours, days drop
    // out, so 90061 = 86400 + 3661 gives 01:01:01. Division truncates toward zero, so -61 gives -1
    // and -1 and the sign shows in both fields.
    const Case cases[] = {
        {0, false, "00:00"},       {59, false, "00:59"},      {61, false, "01:01"},
        {3599, false, "59:59"},    {3661, false, "01:01"},    {3661, true, "01:01:01"},
        {90061, true, "01:01:01"}, {86399, true, "23:59:59"}, {7, true, "00:00:07"},
        {-61, false, "-01:-01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUtility::FormatClock(c.seconds, c.withHours), c.text)
            << c.seconds << " " << c.withHours;
    }
}

TEST(ParseIntOrDefault, Table) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // Whitespace around the number and one leading sign are accepted, but everything left must be
    // decimal digits and fit in 32 bits. One past either limit gives the default, not a clamped
    // value.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-17", -17},
        {"+8", 8},
        {"  12 ", 12},
        {"\t7\n", 7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", -1},
        {"-2147483649", -1},
        {"99999999999999999999", -1},
        {"12a", -1},
        {"1 2", -1},
        {"1.5", -1},
        {"1,000", -1},
        {"", -1},
        {"   ", -1},
        {"-", -1},
        {"+-1", -1},
        {"0x10", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUtility::ParseIntOrDefault(std::string_view(c.text), -1), c.expected)
            << '"' << c.text << '"';
    }
    // The cast gives the null a pointer type, so this call takes a C string where the loop passes
    // a string_view. Null yields the default.
    EXPECT_EQ(FormatUtility::ParseIntOrDefault(static_cast<const char*>(nullptr), 9), 9);
    // A second default shows that the caller's value comes back, not a fixed -1.
    EXPECT_EQ(FormatUtility::ParseIntOrDefault("x", 1000000), 1000000);
}

TEST(FormatShortNumber, Table) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The unit is chosen before rounding, so 999999 becomes 999.999, then 1000K and not 1M. Two
    // decimals are kept and trailing zeros dropped: 1005 is 1.005, rounds to 1.00 and prints 1K.
    // Negative values are printed whole, without a unit.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1K"},
        {1005, "1K"},
        {1015, "1.02K"},  // exactly half: rounds to the even hundredth
        {1025, "1.02K"},
        {1026, "1.03K"},
        {1500, "1.5K"},
        {1550, "1.55K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {2500000000LL, "2.5B"},
        {1000000000000LL, "1T"},
        {1000000000000000LL, "1Q"},
        {std::numeric_limits<std::int64_t>::max(), "9223.37Q"},
        {-5, "-5"},
        {-1500, "-1500"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUtility::FormatShortNumber(c.value), c.text) << c.value;
    }
}

TEST(FormatShortNumber, Int32AndFloatOverloads) {
    EXPECT_EQ(FormatUtility::FormatShortNumber(std::int32_t{2147483647}), "2.15B");
    EXPECT_EQ(FormatUtility::FormatShortNumber(1999.9f), "2K");  // truncated to 1999 first
    EXPECT_EQ(FormatUtility::FormatShortNumber(-0.5f), "0");
    EXPECT_EQ(FormatUtility::FormatShortNumber(std::numeric_limits<float>::quiet_NaN()), "0");
    // Floats beyond the 32-bit range are held at its ends: 2147483647 prints as 2.15B, where a
    // 64-bit limit would print 9223.37Q.
    EXPECT_EQ(FormatUtility::FormatShortNumber(1e20f), "2.15B");
    EXPECT_EQ(FormatUtility::FormatShortNumber(-1e20f), "-2147483648");
}

TEST(FormatMegabytes, Table) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // One megabyte is 1048576 bytes. A tiny negative such as -1 rounds to zero and must not print
    // a minus sign.
    const Case cases[] = {
        {0, "0.00 MB"},
        {1048576, "1.00 MB"},
        {524288, "0.50 MB"},
        {5242, "0.00 MB"},
        {5243, "0.01 MB"},  // 0.005000114... rounds up
        {10485, "0.01 MB"},
        {15728640, "15.00 MB"},
        {838860800, "800.00 MB"},
        {1572864, "1.50 MB"},
        {-1048576, "-1.00 MB"},
        {-1, "0.00 MB"},
        {std::numeric_limits<std::int64_t>::max(), "8796093022208.00 MB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUtility::FormatMegabytes(c.bytes), c.text) << c.bytes;
    }
    EXPECT_EQ(FormatUtility::FormatMegabytes(std::int32_t{2097152}), "2.00 MB");
}

TEST(FormatN0, GroupsThousandsWithCommas) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // The minimum has no positive counterpart in 64 bits, so its digits can't be obtained by plain
    // negation.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUtility::FormatN0(c.value), c.text) << c.value;
    }
}

TEST(FromUnixTime, Table) {
    struct Case {
        std::int32_t seconds;
        DateTime expected;
    };
    // Negative seconds count back from 1970: -1 is the last second of 1969, so days must round
    // down, not toward zero.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}},
        {86399, {1970, 1, 1, 23, 59, 59}},
        {951782400, {2000, 2, 29, 0, 0, 0}},
        {1709622489, {2024, 3, 5, 7, 8, 9}},
        {2147483647, {2038, 1, 19, 3, 14, 7}},
        {-1, {1969, 12, 31, 23, 59, 59}},
        {std::numeric_limits<std::int32_t>::min(), {1901, 12, 13, 20, 45, 52}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatUtility::FromUnixTime(c.seconds), c.expected) << c.seconds;
    }
}

TEST(PercentInRange, MapsBothWays) {
    // The range comes first and the value last: (0.75 - 0.5) / 0.5 is 50 percent. The inverse
    // takes the percent first.
    EXPECT_FLOAT_EQ(FormatUtility::ToPercentInRange(0.5f, 1.0f, 0.75f), 50.0f);
    EXPECT_FLOAT_EQ(FormatUtility::ToPercentInRange(80.0f, 150.0f, 80.0f), 0.0f);
    EXPECT_FLOAT_EQ(FormatUtility::ToPercentInRange(-25.0f, 10.0f, 10.0f), 100.0f);
    EXPECT_EQ(FormatUtility::ToPercentInRange(5.0f, 5.0f, 7.0f), 0.0f) << "an empty range";
    EXPECT_FLOAT_EQ(FormatUtility::FromPercentInRange(50.0f, 0.5f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(FormatUtility::FromPercentInRange(100.0f, 80.0f, 150.0f), 150.0f);
    EXPECT_FLOAT_EQ(FormatUtility::FromPercentInRange(FormatUtility::ToPercentInRange(50.0f, 400.0f, 123.0f),
                                                      50.0f, 400.0f),
                    123.0f);
}

}  // namespace
}  // namespace game
