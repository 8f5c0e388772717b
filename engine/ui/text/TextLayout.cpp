/*
 * Turns styled runs into positioned segments in two passes. LayoutText has Split cut the runs into
 * word, space and newline chunks and feeds them to a LineBuilder, which decides the breaks and
 * collects pieces with x counted from the start of their line. The second pass needs the finished
 * line widths and total height, because alignment shifts each line and the whole block, and it
 * writes segments in rectangle coordinates. LinkAt later searches those segments and finds the
 * link through the run index.
 */
#include "engine/ui/text/TextLayout.h"

#include <algorithm>

namespace engine::ui {
namespace {

// Advances are summed as floats, so text that exactly fills the width can come out a hair wider;
// without this slack it would wrap.
constexpr float kFitTolerance = 0.01f;

enum class ChunkKind { Word, Space, Newline };

struct Chunk {
    ChunkKind kind;
    size_t run;
    std::string text;
    float width = 0.f;
};

struct Piece {
    size_t run;
    std::string text;
    float x;
    float width;
};

// cursor counts trailing spaces too and is where the next piece starts; width is what alignment
// uses.
struct Line {
    std::vector<Piece> pieces;
    float width = 0.f;  // without trailing spaces
    float cursor = 0.f;
};

// Keeps references to the runs and metrics, so both must outlive it. One line exists from the
// start, so empty text still lays out as one empty line.
class LineBuilder {
public:
    LineBuilder(const std::vector<TextRun>& runs, const FontMetrics& m, float maxWidth, bool wrap)
        : runs_(runs), metrics_(m), maxWidth_(maxWidth), wrap_(wrap) {
        lines_.emplace_back();
    }

    float Measure(size_t run, std::string_view text) const {
        const RunStyle& s = runs_[run].style;
        return metrics_.Advance(text, s.size, s.bold, s.italic);
    }

    void Newline(bool explicitBreak) {
        lines_.emplace_back();
        wrappedStart_ = !explicitBreak;
    }

    // Spaces never start a new line themselves: they may run past maxWidth, and the next word
    // decides on the break. With maxWidth 50 and 10 per character, "aaaa" and a space bring cursor
    // to 50 but leave width at 40; "bb" would reach 70 and opens a new line.
    void Spaces(const Chunk& c) {
        Line& line = lines_.back();
        if (wrap_ && wrappedStart_ && line.pieces.empty()) {
            return;  // the break consumed them
        }
        Place(c.run, c.text, c.width, false);
    }

    // The group holds the parts of one word, several when the style changes inside it. They are
    // measured together so that a style change is not taken for a place to break.
    void Word(std::vector<Chunk>& group) {
        float total = 0.f;
        for (const auto& c : group) {
            total += c.width;
        }
        // The cursor test keeps a word that already stands at the start of a line from leaving an
        // empty line above it.
        if (wrap_ && lines_.back().cursor > 0.f && lines_.back().cursor + total > maxWidth_ + kFitTolerance) {
            Newline(false);
        }
        if (!wrap_ || total <= maxWidth_ + kFitTolerance) {
            for (const auto& c : group) {
                Place(c.run, c.text, c.width, true);
            }
            return;
        }
        // Longer than a whole line: break inside the word, at least one code point per line. Widths
        // add up per code point so that a very long word costs linear time.
        for (const auto& c : group) {
            size_t start = 0;
            while (start < c.text.size()) {
                size_t end = start;
                float width = 0.f;
                while (end < c.text.size()) {
                    size_t next = end + CodePointLength(c.text, end);
                    float w = width + Measure(c.run, std::string_view(c.text).substr(end, next - end));
                    bool fits = lines_.back().cursor + w <= maxWidth_ + kFitTolerance;
                    // The first code point on an empty line is taken even when it is too wide.
                    // Otherwise a width of 0 would never let start advance and the loop would not
                    // end.
                    if (!fits && (end > start || lines_.back().cursor > 0.f)) {
                        break;
                    }
                    end = next;
                    width = w;
                }
                // Nothing fitted behind an earlier part of the word, so retry on a fresh line,
                // where at least one code point is taken.
                if (end == start) {
                    Newline(false);
                    continue;
                }
                Place(c.run, c.text.substr(start, end - start), width, true);
                start = end;
                if (start < c.text.size()) {
                    Newline(false);
                }
            }
        }
    }

    std::vector<Line> Take() { return std::move(lines_); }

private:
    // Adjacent text of one run joins into a single piece, so a link of several words is one
    // segment per line.
    void Place(size_t run, std::string text, float width, bool solid) {
        Line& line = lines_.back();
        if (!line.pieces.empty() && line.pieces.back().run == run) {
            line.pieces.back().text += text;
            line.pieces.back().width += width;
        } else {
            line.pieces.push_back(Piece{run, std::move(text), line.cursor, width});
        }
        line.cursor += width;
        if (solid) {
            line.width = line.cursor;
        }
    }

    const std::vector<TextRun>& runs_;
    const FontMetrics& metrics_;
    float maxWidth_;
    bool wrap_;
    bool wrappedStart_ = false;
    std::vector<Line> lines_;
};

// Chunks end at run boundaries, so each has one style to be measured with. A carriage return is
// dropped, which makes "\r\n" a single break.
std::vector<Chunk> Split(const std::vector<TextRun>& runs, const LineBuilder& b) {
    std::vector<Chunk> chunks;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                chunks.push_back({ChunkKind::Newline, r, "", 0.f});
                ++i;
                continue;
            }
            if (t[i] == '\r') {
                ++i;
                continue;
            }
            bool space = t[i] == ' ' || t[i] == '\t';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && t[j] != '\r' && ((t[j] == ' ' || t[j] == '\t') == space)) {
                ++j;
            }
            std::string text = t.substr(i, j - i);
            if (space) {
                // Done before measuring, so a tab is as wide as one space.
                std::replace(text.begin(), text.end(), '\t', ' ');
            }
            float w = b.Measure(r, text);
            chunks.push_back({space ? ChunkKind::Space : ChunkKind::Word, r, std::move(text), w});
            i = j;
        }
    }
    return chunks;
}

}  // namespace

std::string TextLayout::LinkAt(Vector2 p) const {
    for (const auto& s : segments) {
        if (s.rect.Contains(p)) {
            return runs[s.run].style.link;
        }
    }
    return "";
}

TextLayout LayoutText(std::vector<TextRun> runs, const Rect& rect, const TextLayoutSettings& settings,
                      const FontMetrics& metrics) {
    TextLayout out;
    // Moved first because the builder keeps a reference to out.runs, and the segments index into
    // it.
    out.runs = std::move(runs);
    LineBuilder builder(out.runs, metrics, std::max(rect.width, 0.f), settings.wrap);
    std::vector<Chunk> chunks = Split(out.runs, builder);
    std::vector<Chunk> group;
    // The extra pass at i == chunks.size() flushes a word that ends the text.
    for (size_t i = 0; i <= chunks.size(); ++i) {
        if (i < chunks.size() && chunks[i].kind == ChunkKind::Word) {
            group.push_back(std::move(chunks[i]));
            continue;
        }
        if (!group.empty()) {
            builder.Word(group);
            group.clear();
        }
        if (i == chunks.size()) {
            break;
        }
        if (chunks[i].kind == ChunkKind::Newline) {
            builder.Newline(true);
        } else {
            builder.Spaces(chunks[i]);
        }
    }
    std::vector<Line> lines = builder.Take();

    struct Metrics {
        float height, ascent;
    };
    std::vector<Metrics> lineMetrics;
    float total = 0.f;
    for (const auto& line : lines) {
        // The largest style on a line sets its height and baseline, so mixed sizes share one
        // baseline.
        float size = 0.f;
        for (const auto& p : line.pieces) {
            size = std::max(size, out.runs[p.run].style.size);
        }
        if (size <= 0.f) {
            size = settings.baseSize;
        }
        Metrics m{metrics.LineHeight(size) * settings.lineSpacing, metrics.Ascent(size)};
        lineMetrics.push_back(m);
        total += m.height;
        out.width = std::max(out.width, line.width);
    }
    out.height = total;
    out.lineCount = lines.size();

    // y grows upwards, so lines are laid from the top edge down. With 60 units of spare height and
    // a factor of 0.5, the block starts 30 below yMax.
    float top = rect.yMax() - (rect.height - total) * AnchorFromTop(settings.alignment);
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const Metrics& m = lineMetrics[li];
        float x0 = rect.x + (rect.width - line.width) * AnchorX(settings.alignment);
        float baseline = top - m.ascent;
        for (const auto& p : line.pieces) {
            out.segments.push_back(
                TextSegment{p.text, p.run, Rect(x0 + p.x, top - m.height, p.width, m.height), baseline});
        }
        top -= m.height;
    }
    return out;
}

}  // namespace engine::ui
