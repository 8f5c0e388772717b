/*
 * Builds display texts from numbers, byte counts and times, and parses integers without throwing
 * on bad input. The short-number and megabyte texts are rounded in integer arithmetic, so binary
 * fractions cannot shift a digit. No function keeps state between calls.
 */
#include "core/utils/FormatUtility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace game {
namespace {

std::string TwoDigits(std::int32_t value) {
    std::string sign = value < 0 ? "-" : "";
    // Widened before negating, because the smallest int32 has no positive counterpart in 32 bits.
    std::int64_t magnitude = value < 0 ? -std::int64_t{value} : value;
    std::string digits = std::to_string(magnitude);
    // Padding is applied without the sign, so -5 becomes "-05".
    if (digits.size() < 2)
        digits.insert(0, 2 - digits.size(), '0');
    return sign + digits;
}

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr const char* SuffixText(int exponent) {
    constexpr const char* suffixes[] = {"", "K", "M", "B", "T", "Q"};
    // The exponent must lie in 0-5; the loop in FormatShortNumber keeps to that range.
    return suffixes[exponent];
}

}  // namespace

std::string FormatUtility::FormatClock(std::int32_t seconds, bool withHours) {
    std::int32_t secs = seconds % 60;
    std::int32_t minutes = (seconds / 60) % 60;
    if (!withHours)
        return TwoDigits(minutes) + ":" + TwoDigits(secs);
    // Whole days drop out: 90061 s is one day plus 3661 s and gives "01:01:01".
    std::int32_t hours = (seconds / 3600) % 24;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
}

std::int32_t FormatUtility::ParseIntOrDefault(const char* text, std::int32_t defaultValue) {
    // Null has to be caught here, since building a string_view from it would read through the
    // pointer.
    if (text == nullptr)
        return defaultValue;
    return ParseIntOrDefault(std::string_view(text), defaultValue);
}

std::int32_t FormatUtility::ParseIntOrDefault(std::string_view text, std::int32_t defaultValue) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    if (begin == end)
        return defaultValue;

    bool negative = false;
    if (text[begin] == '+' || text[begin] == '-') {
        negative = text[begin] == '-';
        ++begin;
    }
    // A sign with no digits gives the default. A second sign fails the digit test below.
    if (begin == end)
        return defaultValue;

    std::int64_t value = 0;
    // The negative limit is one larger, so "-2147483648" parses while "2147483648" gives the
    // default.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    for (std::size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return defaultValue;
        value = value * 10 + (c - '0');
        // Checking after every digit also keeps the 64-bit value from overflowing, however long
        // the text is.
        if (value > limit)
            return defaultValue;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::string FormatUtility::FormatShortNumber(std::int64_t value) {
    std::string text = std::to_string(value);
    std::int64_t power = 1;
    for (int exponent = 0; exponent <= 5; ++exponent) {
        if (exponent > 0)
            power *= 1000;
        // Each power that fits overwrites the text of the one before, so the largest wins: 1234567
        // ends with millions as "1.23M". Zero and negative values stop at power 1 and keep the
        // plain text.
        if (power > value)
            break;
        // value / power rounded to two decimals, half to even, in exact integer arithmetic.
        std::int64_t whole = value / power;
        std::int64_t rest = value % power;
        // rest stays below 10^15, so multiplying by 100 fits in 64 bits.
        std::int64_t hundredths = rest * 100 / power;
        std::int64_t remainder = rest * 100 % power;
        if (remainder * 2 > power || (remainder * 2 == power && hundredths % 2 == 1))
            ++hundredths;
        // Rounding can fill up the fraction: 1999 has 99.9 hundredths, which become 100 and carry
        // over to give "2K".
        if (hundredths == 100) {
            ++whole;
            hundredths = 0;
        }
        text = std::to_string(whole);
        // Trailing zeros are left out: 50 hundredths print as ".5", 5 as ".05" and 0 as nothing.
        if (hundredths != 0) {
            text += '.';
            text += static_cast<char>('0' + hundredths / 10);
            if (hundredths % 10 != 0)
                text += static_cast<char>('0' + hundredths % 10);
        }
        text += SuffixText(exponent);
    }
    return text;
}

std::string FormatUtility::FormatShortNumber(float value) {
    std::int32_t truncated = 0;
    // Casting NaN or an out-of-range float to int32 is undefined, so these cases are handled
    // before the cast. The upper bound is 2^31 because a float cannot hold 2147483647 exactly.
    if (std::isnan(value)) {
        truncated = 0;
    } else if (value >= 2147483648.0f) {
        truncated = std::numeric_limits<std::int32_t>::max();
    } else if (value <= -2147483648.0f) {
        truncated = std::numeric_limits<std::int32_t>::min();
    } else {
        truncated = static_cast<std::int32_t>(value);
    }
    return FormatShortNumber(truncated);
}

std::string FormatUtility::FormatMegabytes(std::int64_t bytes) {
    // bytes / 2^20 has a finite decimal form, so the rounding is exact: half away from zero.
    const __int128 mebibyte = 1048576;
    // 128 bits leave room for the factor 100 and for negating the smallest int64.
    __int128 magnitude = bytes < 0 ? -static_cast<__int128>(bytes) : bytes;
    __int128 scaled = magnitude * 100;
    __int128 hundredths = scaled / mebibyte;
    // 5243 bytes are just over half a hundredth and give "0.01 MB"; 5242 bytes give "0.00 MB".
    if ((scaled % mebibyte) * 2 >= mebibyte)
        ++hundredths;
    auto whole = static_cast<std::int64_t>(hundredths / 100);
    auto fraction = static_cast<int>(hundredths % 100);
    // No minus sign when the value rounds to zero, so -5242 bytes do not read "-0.00 MB".
    std::string text = (bytes < 0 && hundredths != 0) ? "-" : "";
    text += std::to_string(whole);
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return text + " MB";
}

std::string FormatUtility::ToLower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string FormatUtility::FormatN0(std::int64_t value) {
    // Cutting the sign off the text avoids negating the smallest int64.
    std::string digits = value < 0 ? std::to_string(value).substr(1) : std::to_string(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 1234567 before the 2
        // and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

DateTime FormatUtility::FromUnixTime(std::int32_t seconds) {
    std::int64_t total = seconds;
    std::int64_t days = total / 86400;
    std::int64_t secondOfDay = total % 86400;
    // Division truncates toward zero, so times before 1970 are moved to the previous day: -1
    // becomes day -1, second 86399, that is 1969-12-31 23:59:59.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Civil date from a day count (proleptic Gregorian calendar).
    std::int64_t z = days + 719468;
    // An era is 400 years or 146097 days, after which the calendar repeats.
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days so that dividing by 365 gives a year from 0 to 399.
    std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, which puts the leap day at the end of the year. Day 0 gives
    // dayOfYear 306 and mp 10, so January 1, and the year goes up by one to 1970.
    std::int64_t mp = (5 * dayOfYear + 2) / 153;
    DateTime result;
    result.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    result.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    result.year = static_cast<int>(yearOfEra + era * 400 + (result.month <= 2 ? 1 : 0));
    result.hour = static_cast<int>(secondOfDay / 3600);
    result.minute = static_cast<int>(secondOfDay / 60 % 60);
    result.second = static_cast<int>(secondOfDay % 60);
    return result;
}

float FormatUtility::ToPercentInRange(float min, float max, float value) {
    // An empty range has no share to give: 0, not an infinity that a slider or a text would carry on.
    if (max == min) {
        return 0.0f;
    }
    // The result is not clamped: 75 in the range 0 to 50 gives 150. A reversed range also works.
    return (value - min) * 100.0f / (max - min);
}

float FormatUtility::FromPercentInRange(float percent, float min, float max) {
    // The inverse of ToPercentInRange: 25 percent of 10 to 30 gives 15.
    return (max - min) * percent / 100.0f + min;
}

}  // namespace game
