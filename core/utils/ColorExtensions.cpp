/*
 * Turns float colours into bytes and writes them as hex text or packed integers. The float
 * overloads go through ToColor32 first, so the text and the integer of one colour agree on each
 * channel.
 */
#include "core/utils/ColorExtensions.h"

#include <cmath>

namespace game {
namespace {

std::uint8_t ToByte(float channel) {
    float clamped = channel > 1.0f ? 1.0f : (channel >= 0.0f ? channel : 0.0f);  // NaN ends up as 0
    // In the default rounding mode a tie goes to the even neighbour: 0.5 gives 127.5 and becomes
    // 128.
    return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
}

void AppendHex(std::string& out, std::uint8_t value) {
    static const char digits[] = "0123456789ABCDEF";
    // The high four bits come first, so 10 is written as "0A" and each channel takes two digits.
    out += digits[value >> 4];
    out += digits[value & 15];
}

}  // namespace

Color32 ColorExtensions::ToColor32(const engine::Color& color) {
    return Color32{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

std::string ColorExtensions::ToHexString(const Color32& color) {
    std::string out;
    AppendHex(out, color.r);
    AppendHex(out, color.g);
    AppendHex(out, color.b);
    return out;
}

std::string ColorExtensions::ToHexString(const engine::Color& color) {
    return ToHexString(ToColor32(color));
}

std::string ColorExtensions::ToHexStringRGBA(const engine::Color& color) {
    Color32 c = ToColor32(color);
    std::string out = ToHexString(c);
    AppendHex(out, c.a);
    return out;
}

std::int32_t ColorExtensions::ToHex(const Color32& color) {
    return color.r * 65536 + color.g * 256 + color.b;
}

std::int32_t ColorExtensions::ToHex(const engine::Color& color) {
    return ToHex(ToColor32(color));
}

Color32 ColorExtensions::ConvertAndroidColor(std::uint32_t argb) {
    // The narrowing casts keep the low eight bits, so no masks are needed: 0x80FF0000 gives red
    // 255 and alpha 128.
    return Color32{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                   static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
}

}  // namespace game
