// Number, size, clock and date texts the screens show, and the tolerant
// integer parsing used on table columns and input fields. Texts follow the
// en-US culture regardless of the machine's locale.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Suffixes of FormatShortNumber by power of a thousand; p (no suffix) is the plain number.
enum class NumberSuffix { p = 0, K = 1, M = 2, B = 3, T = 4, Q = 5 };

// A calendar date and time of day with no time zone attached.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    auto operator<=>(const DateTime&) const = default;
};

class FormatUtility {
public:
    // "mm:ss", or "HH:mm:ss" with hours; larger units are dropped (3661 s -> "01:01").
    static std::string FormatClock(std::int32_t seconds, bool withHours);

    // The text as a decimal int32 (surrounding white space and a sign allowed), else the default.
    static std::int32_t ParseIntOrDefault(std::string_view text, std::int32_t defaultValue);
    static std::int32_t ParseIntOrDefault(const char* text, std::int32_t defaultValue);

    // 1500 -> "1.5K", 1234567 -> "1.23M"; negative numbers stay plain.
    static std::string FormatShortNumber(std::int64_t value);
    static std::string FormatShortNumber(std::int32_t value) {
        return FormatShortNumber(std::int64_t{value});
    }
    // Truncated toward zero first; out-of-range values saturate and NaN counts as 0.
    static std::string FormatShortNumber(float value);

    // Bytes as mebibytes with two decimals: 1048576 -> "1.00 MB".
    static std::string FormatMegabytes(std::int64_t bytes);
    static std::string FormatMegabytes(std::int32_t bytes) { return FormatMegabytes(std::int64_t{bytes}); }

    // "N0" in en-US: no decimals, thousands grouped with ",".
    static std::string FormatN0(std::int64_t value);

    // The text with its ASCII letters in lower case, as the searches compare names.
    static std::string ToLower(std::string text);

    static DateTime FromUnixTime(std::int32_t seconds);

    // The share of value in [min, max] in percent; 0 for an empty range.
    static float ToPercentInRange(float min, float max, float value);
    static float FromPercentInRange(float percent, float min, float max);
};

}  // namespace game
