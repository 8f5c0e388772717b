// Rich-text markup of UI texts: <b>, <i>, <u>, <color=...>, <size=N>, <link=id> and <noparse>,
// parsed into styled runs, plus the escape helper that keeps other players' text from carrying markup.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

// The style a run of text is drawn with.
struct RunStyle {
    Color color{1.f, 1.f, 1.f, 1.f};
    float size = 14.f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string link;  // empty: not part of a link

    bool operator==(const RunStyle&) const = default;
};

struct TextRun {
    std::string text;
    RunStyle style;

    bool operator==(const TextRun&) const = default;
};

// Splits `text` into runs. Recognised tags with valid values are consumed; a tag left open applies
// to the end of the text. Unknown tags, bad values, stray closing tags and a '<' that never closes
// are kept as literal text, so what the player typed is what the player sees.
// Adjacent runs of the same style are merged; no run is empty.
std::vector<TextRun> ParseRichText(std::string_view text, const RunStyle& base);

// The text of `text` with every recognised tag removed (what ParseRichText would show).
std::string StripRichText(std::string_view text);

// Makes untrusted text (chat lines, other players' names) safe to embed in rich text: every '<' is
// wrapped so that no tag can start inside it. The visible text stays the same.
std::string EscapeRichText(std::string_view untrusted);

// Colour names accepted by <color=name> (lower case).
std::optional<Color> NamedColor(std::string_view name);

// "#rrggbb" or "#rrggbbaa" (hex digits of either case).
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine::ui
