/*
 * Turns text with inline tags into runs that each have one style. ParseRichText scans for "<...>",
 * ReadTag decides whether the inside is a usable tag, and RunBuilder tracks the open tags and
 * stamps the resulting style on the text appended to it. Anything not accepted as a tag stays in
 * the output as typed, so parsing has no failure result. Stripping reuses the same parser, and
 * therefore removes just the tags that parsing would consume.
 */
#include "engine/ui/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine::ui {
namespace {

constexpr float kMinTagSize = 1.f;
constexpr float kMaxTagSize = 512.f;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Only `s` is folded, so `prefix` must already be lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

std::string_view Unquote(std::string_view v) {
    // Only a matching pair is removed, and the length test keeps a lone quote character from
    // counting as both ends.
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\''))) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    // The suffix may be in either case, so a quoted "24PX" gives 24. A bare "px" keeps its letters
    // and then fails as a number.
    if (v.size() > 2 && StartsWithNoCase(v.substr(v.size() - 2), "px")) {
        v.remove_suffix(2);
    }
    if (v.empty()) {
        return std::nullopt;
    }
    float value = 0.f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The number must use up the whole value, so "12abc" is rejected. Zero and negative sizes are
    // refused here rather than raised to the minimum.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value) || value <= 0.f) {
        return std::nullopt;
    }
    // Out-of-range sizes are adjusted, not refused: 900 becomes 512 and 0.5 becomes 1.
    return std::clamp(value, kMinTagSize, kMaxTagSize);
}

enum class TagKind { Bold, Italic, Underline, Color, Size, Link, NoParse };

// One parsed tag. Only the value field matching `kind` is filled, and only on an opening tag;
// closers carry just their kind.
struct Tag {
    TagKind kind;
    bool closing = false;
    Color color{};
    float size = 0.f;
    std::string link;
};

// Reads the inside of "<...>"; nullopt when it is not a tag we know with a valid value.
std::optional<Tag> ReadTag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) {
        body.remove_prefix(1);
    }
    std::string_view name = body;
    std::string_view value;
    bool hasValue = false;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        hasValue = true;
    }
    // Case is ignored but spaces are not trimmed, so "B" is a tag and "b " is not.
    std::string lname = Lower(name);
    // A closer takes no value: "</color=red>" stays visible as text.
    if (closing && hasValue) {
        return std::nullopt;
    }
    Tag tag{};
    tag.closing = closing;
    if (lname == "b" || lname == "i" || lname == "u" || lname == "noparse") {
        if (hasValue) {
            return std::nullopt;
        }
        tag.kind = lname == "b"   ? TagKind::Bold
                   : lname == "i" ? TagKind::Italic
                   : lname == "u" ? TagKind::Underline
                                  : TagKind::NoParse;
        return tag;
    }
    if (lname == "color") {
        tag.kind = TagKind::Color;
        if (closing) {
            return tag;
        }
        if (!hasValue) {
            return std::nullopt;
        }
        std::string_view v = Unquote(value);
        // A leading '#' selects the hex parser; anything else is looked up in the name table,
        // whose entries are lower case.
        auto c = !v.empty() && v.front() == '#' ? ParseHexColor(v) : NamedColor(Lower(v));
        if (!c) {
            return std::nullopt;
        }
        tag.color = *c;
        return tag;
    }
    if (lname == "size") {
        tag.kind = TagKind::Size;
        if (closing) {
            return tag;
        }
        if (!hasValue) {
            return std::nullopt;
        }
        auto s = ParseSize(value);
        if (!s) {
            return std::nullopt;
        }
        tag.size = *s;
        return tag;
    }
    if (lname == "link") {
        tag.kind = TagKind::Link;
        if (closing) {
            return tag;
        }
        // An empty target, quoted or not, makes the whole tag literal text.
        if (!hasValue || Unquote(value).empty()) {
            return std::nullopt;
        }
        tag.link = std::string(Unquote(value));
        return tag;
    }
    return std::nullopt;
}

// Holds the open tags while parsing. Each kind has its own counter or stack, so tags may overlap
// without nesting: in "<b><i>x</b>y</i>" the x is bold and italic and the y is italic only.
class RunBuilder {
public:
    explicit RunBuilder(const RunStyle& base) : base_(base) {}

    void Append(std::string_view text) {
        if (text.empty()) {
            return;
        }
        RunStyle style = Current();
        // Text with an unchanged style joins the previous run, so "a<b></b>c" yields the single
        // run "ac".
        if (!runs_.empty() && runs_.back().style == style) {
            runs_.back().text.append(text);
        } else {
            runs_.push_back(TextRun{std::string(text), std::move(style)});
        }
    }

    // Applies a tag; false when it cannot apply (a closing tag with nothing open of its kind).
    bool Apply(const Tag& tag) {
        switch (tag.kind) {
            case TagKind::Bold:
                return Count(bold_, tag.closing);
            case TagKind::Italic:
                return Count(italic_, tag.closing);
            case TagKind::Underline:
                return Count(underline_, tag.closing);
            case TagKind::Color:
                return Stack(colors_, tag.color, tag.closing);
            case TagKind::Size:
                return Stack(sizes_, tag.size, tag.closing);
            case TagKind::Link:
                return Stack(links_, tag.link, tag.closing);
            case TagKind::NoParse:
                // ParseRichText handles this kind itself, because it changes how the text is
                // scanned rather than its style.
                return false;
        }
        return false;
    }

    // Moves the runs out, so call it once, after the last Append.
    std::vector<TextRun> Take() { return std::move(runs_); }

private:
    // Counts depth instead of setting a flag, so in "<b><b>x</b>y</b>" the y is still bold. A
    // closer at depth 0 is refused, which keeps the count from going negative.
    static bool Count(int& depth, bool closing) {
        if (!closing) {
            ++depth;
            return true;
        }
        if (depth == 0) {
            return false;
        }
        --depth;
        return true;
    }

    // Closing pops the latest value, so the enclosing tag's value applies again, or the base
    // style's once the stack is empty.
    template <typename T>
    static bool Stack(std::vector<T>& stack, const T& value, bool closing) {
        if (!closing) {
            stack.push_back(value);
            return true;
        }
        if (stack.empty()) {
            return false;
        }
        stack.pop_back();
        return true;
    }

    RunStyle Current() const {
        RunStyle s = base_;
        if (!colors_.empty()) {
            Color c = colors_.back();
            // The base alpha scales the tag's alpha, so a half-transparent label stays so under a
            // tag: base 0.5 with "#ff0000" gives 0.5.
            c.a *= base_.color.a;
            s.color = c;
        }
        if (!sizes_.empty()) {
            s.size = sizes_.back();
        }
        // Tags can add to the base style but not remove from it; a closer in bold base text leaves
        // the text bold.
        s.bold = base_.bold || bold_ > 0;
        s.italic = base_.italic || italic_ > 0;
        s.underline = base_.underline || underline_ > 0;
        if (!links_.empty()) {
            s.link = links_.back();
        }
        return s;
    }

    RunStyle base_;
    int bold_ = 0;
    int italic_ = 0;
    int underline_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<std::string> links_;
    std::vector<TextRun> runs_;
};

constexpr std::string_view kNoParseClose = "</noparse>";

size_t FindNoCase(std::string_view haystack, std::string_view lowerNeedle, size_t from) {
    // Written as a sum because subtracting the sizes would wrap around when the needle is longer
    // than the haystack.
    for (size_t i = from; i + lowerNeedle.size() <= haystack.size(); ++i) {
        if (StartsWithNoCase(haystack.substr(i), lowerNeedle)) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Six digits leave the fourth channel, alpha, at 1. For example, "#ff8000" gives 1, 128/255
    // (about 0.502), 0 and alpha 1.
    float channels[4] = {1.f, 1.f, 1.f, 1.f};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]);
        int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<Color> NamedColor(std::string_view name) {
    struct Entry {
        std::string_view name;
        const char* hex;
    };
    static constexpr Entry kNames[] = {
        {"aqua", "#00ffff"},    {"black", "#000000"},    {"blue", "#0000ff"},      {"brown", "#a52a2a"},
        {"cyan", "#00ffff"},    {"darkblue", "#0000a0"}, {"fuchsia", "#ff00ff"},   {"green", "#008000"},
        {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
        {"magenta", "#ff00ff"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
        {"orange", "#ffa500"},  {"purple", "#800080"},   {"red", "#ff0000"},       {"silver", "#c0c0c0"},
        {"teal", "#008080"},    {"white", "#ffffff"},    {"yellow", "#ffff00"},
    };
    // The comparison is exact, so callers lower-case the name first, as ReadTag does.
    for (const auto& e : kNames) {
        if (e.name == name) {
            return ParseHexColor(e.hex);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const RunStyle& base) {
    RunBuilder out(base);
    // `literalStart` is the first byte not yet emitted and `i` is the scan position. Text between
    // them is pending, and flush sends it out under the style in force at that moment.
    size_t literalStart = 0;
    size_t i = 0;
    auto flush = [&](size_t end) { out.Append(text.substr(literalStart, end - literalStart)); };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // Stopping at another '<' as well lets "a < b <i>c" work: the first '<' meets the second
        // before any '>', stays literal, and the scan goes on to find the real tag.
        size_t close = text.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || text[close] != '>') {
            ++i;  // not a tag: the '<' stays literal
            continue;
        }
        auto tag = ReadTag(text.substr(i + 1, close - i - 1));
        if (!tag) {
            ++i;
            continue;
        }
        if (tag->kind == TagKind::NoParse) {
            if (tag->closing) {
                ++i;  // a stray closer is shown as typed
                continue;
            }
            flush(i);
            size_t bodyStart = close + 1;
            // The search takes the first closer and reads no tags on the way, so the body is
            // copied as typed and noparse does not nest. Without a closer the body runs to the end
            // of the text.
            size_t end = FindNoCase(text, kNoParseClose, bodyStart);
            if (end == std::string_view::npos) {
                out.Append(text.substr(bodyStart));
                literalStart = i = text.size();
            } else {
                out.Append(text.substr(bodyStart, end - bodyStart));
                literalStart = i = end + kNoParseClose.size();
            }
            continue;
        }
        // Text before the tag must go out before Apply changes the style. For "a<b>c", "a" is
        // emitted plain, and "c" later as bold.
        flush(i);
        // If Apply refuses the tag, pending text starts at its '<', so the unmatched closer is
        // shown as typed.
        literalStart = i;
        if (out.Apply(*tag)) {
            literalStart = i = close + 1;
        } else {
            ++i;
        }
    }
    // Emits the tail after the last tag. An empty tail adds no run, because Append ignores empty
    // text.
    flush(text.size());
    return out.Take();
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The base style does not matter, as only the text of the runs is kept. Unknown tags and
    // noparse bodies therefore survive.
    for (const auto& run : ParseRichText(text, RunStyle{})) {
        out += run.text;
    }
    return out;
}

std::string EscapeRichText(std::string_view untrusted) {
    std::string out;
    out.reserve(untrusted.size());
    for (char c : untrusted) {
        if (c == '<') {
            // Wrapping just the '<' is enough, since no tag can begin without one. "<b>" becomes
            // "<noparse><</noparse>b>", which parses back to the literal "<b>".
            out += "<noparse><</noparse>";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace engine::ui
