// Places styled runs into lines inside a rectangle: explicit line feeds, word wrap, alignment.
// Drawing and link hit tests share this one layout so a link is hit where it is drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiMath.h"
#include "engine/ui/text/FontMetrics.h"
#include "engine/ui/text/RichText.h"

namespace engine::ui {

struct TextLayoutSettings {
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;         // break lines at spaces to fit the width
    float lineSpacing = 1.f;  // multiplier of the line height
    float baseSize = 14.f;    // height of empty lines
};

struct TextSegment {
    std::string text;
    size_t run = 0;        // index into TextLayout::runs
    Rect rect;             // in the coordinates of the rectangle given to LayoutText
    float baseline = 0.f;  // y of the baseline, same coordinates
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<TextSegment> segments;
    size_t lineCount = 0;
    float width = 0.f;   // widest line
    float height = 0.f;  // all lines

    // The link id of the segment containing `p` (same coordinates as the segments), or "".
    std::string LinkAt(Vector2 p) const;
};

TextLayout LayoutText(std::vector<TextRun> runs, const Rect& rect, const TextLayoutSettings& settings,
                      const FontMetrics& metrics = CurrentFontMetrics());

}  // namespace engine::ui
