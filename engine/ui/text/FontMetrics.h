// Text measurement used by layout and link hit tests. Headless runs use a fixed-advance model so
// results are deterministic; the presenter installs metrics of the real font it draws with.
#pragma once

#include <memory>
#include <string_view>

namespace engine::ui {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Width in pixels of a UTF-8 string drawn at `size` pixels.
    virtual float Advance(std::string_view utf8, float size, bool bold, bool italic) const = 0;
    // Distance from the top of a line to its baseline, and the whole line's height.
    virtual float Ascent(float size) const = 0;
    virtual float LineHeight(float size) const = 0;
};

// Every code point advances by a fixed share of the size (bold a little wider).
class FixedFontMetrics final : public FontMetrics {
public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kBoldAdvance = 0.55f;
    static constexpr float kAscent = 0.9f;
    static constexpr float kLineHeight = 1.2f;

    float Advance(std::string_view utf8, float size, bool bold, bool italic) const override;
    float Ascent(float size) const override { return size * kAscent; }
    float LineHeight(float size) const override { return size * kLineHeight; }
};

// The metrics in use; the fixed model until something else is installed.
const FontMetrics& CurrentFontMetrics();
// Installs metrics (nullptr restores the fixed model). The caller keeps `metrics` alive while installed.
void SetFontMetrics(const FontMetrics* metrics);

// Number of code points in a UTF-8 string (bytes that do not start a sequence are not counted).
size_t CountCodePoints(std::string_view utf8);
// Length in UTF-16 units, as character limits count them.
size_t CountUtf16Units(std::string_view utf8);
// Byte length of the code point starting at `pos` (1 for a stray byte).
size_t CodePointLength(std::string_view utf8, size_t pos);
// Byte offset of the code point before `pos` (0 at the start).
size_t PreviousCodePoint(std::string_view utf8, size_t pos);

}  // namespace engine::ui
