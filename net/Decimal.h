// The 128-bit decimal of the wire format: a 96-bit magnitude, a power-of-ten
// scale (0 to 28) and a sign. Only carried and printed, never computed with.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vnet {

class Decimal {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;
    // Words in wire order: magnitude low, middle, high, then scale and sign.
    constexpr Decimal(uint32_t lo, uint32_t mid, uint32_t hi, uint32_t flags)
        : lo_(lo), mid_(mid), hi_(hi), flags_(flags) {}

    // value / 10^scale; throws std::invalid_argument for a scale above 28.
    static Decimal FromInt64(int64_t value, int scale = 0);

    uint32_t Lo() const { return lo_; }
    uint32_t Mid() const { return mid_; }
    uint32_t Hi() const { return hi_; }
    uint32_t Flags() const { return flags_; }
    int Scale() const { return static_cast<int>((flags_ >> 16) & 0xFF); }
    bool IsNegative() const { return (flags_ & 0x80000000u) != 0; }

    // Invariant-culture text, e.g. "-12.50"; the scale keeps trailing zeros.
    std::string ToString() const;

    std::array<uint8_t, 16> ToBytes() const;
    static Decimal FromBytes(const uint8_t* bytes16);

    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    uint32_t lo_ = 0, mid_ = 0, hi_ = 0, flags_ = 0;
};

}  // namespace vnet
