// Conversions between the program's UTF-8 text and the UTF-16 / UTF-32 /
// single-byte forms used on the wire. Malformed input becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace vnet::text {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view utf32);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace vnet::text
