/*
 * Converts a decimal between three forms: a scaled integer, printed text and sixteen wire bytes.
 * PutWord and GetWord fix the byte order for ToBytes and FromBytes, so one reverses the other bit
 * for bit. FromBytes checks nothing, so ToString has to cope with any flags word.
 */
#include "net/Decimal.h"

#include <algorithm>
#include <stdexcept>

namespace vnet {
namespace {

void PutWord(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

uint32_t GetWord(const uint8_t* in) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast comes before the shift because a plain byte promotes to signed int, where a top
        // byte of 0x80 or more would reach the sign bit.
        v |= static_cast<uint32_t>(in[i]) << (8 * i);
    }
    return v;
}

}  // namespace

Decimal Decimal::FromInt64(int64_t value, int scale) {
    if (scale < 0 || scale > kMaxScale) {
        throw std::invalid_argument("decimal scale must be 0 to 28");
    }
    const bool negative = value < 0;
    // Negating INT64_MIN overflows in signed arithmetic; do it unsigned.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // For -1250 with scale 2 the flags become 0x80020000 and the low word 1250, which prints as
    // "-12.50".
    uint32_t flags = static_cast<uint32_t>(scale) << 16;
    if (negative) {
        flags |= 0x80000000u;
    }
    return Decimal(static_cast<uint32_t>(magnitude), static_cast<uint32_t>(magnitude >> 32), 0, flags);
}

std::string Decimal::ToString() const {
    unsigned __int128 magnitude =
        (static_cast<unsigned __int128>(hi_) << 64) | (static_cast<unsigned __int128>(mid_) << 32) | lo_;
    std::string digits;
    // Digits come out lowest first; the do-while gives zero its one digit.
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    // A scale beyond 28 is not a valid decimal; print what the bits say, capped.
    const std::size_t scale = static_cast<std::size_t>(std::min(Scale(), kMaxScale));
    // Leaves at least one digit before the point: 5 with scale 2 grows to "500", reversed "005",
    // then "0.05".
    while (digits.size() <= scale) {
        digits.push_back('0');
    }
    std::reverse(digits.begin(), digits.end());
    if (scale > 0) {
        digits.insert(digits.end() - static_cast<std::ptrdiff_t>(scale), '.');
    }
    const bool isZero = lo_ == 0 && mid_ == 0 && hi_ == 0;
    if (IsNegative() && !isZero) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}

std::array<uint8_t, 16> Decimal::ToBytes() const {
    std::array<uint8_t, 16> out{};
    PutWord(out.data(), lo_);
    PutWord(out.data() + 4, mid_);
    PutWord(out.data() + 8, hi_);
    PutWord(out.data() + 12, flags_);
    return out;
}

Decimal Decimal::FromBytes(const uint8_t* bytes16) {
    return Decimal(GetWord(bytes16), GetWord(bytes16 + 4), GetWord(bytes16 + 8), GetWord(bytes16 + 12));
}

}  // namespace vnet
