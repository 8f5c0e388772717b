/*
 * Implements the fixed-advance model, the switch between it and installed metrics, and the UTF-8
 * stepping helpers, which work on byte offsets and do not validate their input.
 */
#include "engine/ui/text/FontMetrics.h"

#include <algorithm>

namespace engine::ui {
namespace {

const FixedFontMetrics kFixed;
const FontMetrics* gMetrics = nullptr;

bool IsContinuation(unsigned char c) {
    // Continuation bytes have the bit pattern 10xxxxxx.
    return (c & 0xC0) == 0x80;
}

}  // namespace

float FixedFontMetrics::Advance(std::string_view utf8, float size, bool bold, bool italic) const {
    // Four code points at size 20 give 40 pixels, or 44 in bold; italic does not change the width.
    return static_cast<float>(CountCodePoints(utf8)) * size * (bold ? kBoldAdvance : kAdvance);
}

const FontMetrics& CurrentFontMetrics() {
    return gMetrics ? *gMetrics : kFixed;
}

void SetFontMetrics(const FontMetrics* metrics) {
    gMetrics = metrics;
}

size_t CountCodePoints(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) {
        if (!IsContinuation(c)) {
            ++n;
        }
    }
    return n;
}

size_t CountUtf16Units(std::string_view utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size(); i += CodePointLength(utf8, i)) {
        // Lead bytes from 0xF0 up start code points beyond U+FFFF, which take a surrogate pair in
        // UTF-16.
        n += static_cast<unsigned char>(utf8[i]) >= 0xF0 ? 2 : 1;
    }
    return n;
}

size_t CodePointLength(std::string_view utf8, size_t pos) {
    if (pos >= utf8.size()) {
        return 0;
    }
    size_t len = 1;
    while (pos + len < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[pos + len])) &&
           len < 4) {
        ++len;
    }
    return len;
}

size_t PreviousCodePoint(std::string_view utf8, size_t pos) {
    if (pos == 0 || utf8.empty()) {
        return 0;
    }
    // Clamping lets a position past the end act as the end.
    pos = std::min(pos, utf8.size()) - 1;
    while (pos > 0 && IsContinuation(static_cast<unsigned char>(utf8[pos]))) {
        --pos;
    }
    return pos;
}

}  // namespace engine::ui
