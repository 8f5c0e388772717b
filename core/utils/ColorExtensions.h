// Colour conversions shared by the network layer and the screens: colours to
// hexadecimal text or packed integers, and Android's ARGB integers to colours.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace game {

// A colour with 8-bit channels, as servers and colour tags carry it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

class ColorExtensions {
public:
    // Each channel clamped to 0-1, times 255, rounded half to even.
    static Color32 ToColor32(const engine::Color& color);

    // "RRGGBB" in upper-case digits; alpha is not written.
    static std::string ToHexString(const Color32& color);
    static std::string ToHexString(const engine::Color& color);
    // "RRGGBBAA" in upper-case digits, as colour tags use it.
    static std::string ToHexStringRGBA(const engine::Color& color);

    // red * 65536 + green * 256 + blue.
    static std::int32_t ToHex(const Color32& color);
    static std::int32_t ToHex(const engine::Color& color);

    // Reads Android's 0xAARRGGBB.
    static Color32 ConvertAndroidColor(std::uint32_t argb);
};

}  // namespace game
