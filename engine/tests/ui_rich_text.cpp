/*
 * Checks how markup is turned into styled runs, and how text is escaped or stripped of it. The
 * parse cases flatten the runs into one string and compare that with a table, so text, style and
 * the split between runs are all checked at once. The escape cases go the other way round: they
 * put awkward text between real tags and check that it comes out as typed, in the base style. Each
 * test parses from its own base style, with no state shared between them.
 */
#include <gtest/gtest.h>

#include "engine/ui/text/RichText.h"

namespace engine::ui {
namespace {

// White at size 20, which is why unstyled runs read "20|ffffffff" in the table below; changing it
// means changing those strings.
RunStyle Base() {
    RunStyle s;
    s.color = Color(1.f, 1.f, 1.f, 1.f);
    s.size = 20.f;
    return s;
}

std::string Describe(const std::vector<TextRun>& runs) {
    // A compact picture of the runs: text|flags|size|rgba|link per run.
    std::string out;
    for (const auto& r : runs) {
        // snprintf cuts a run's picture at 127 characters, so table entries need to keep each run
        // shorter than that.
        char buf[128];
        // Adding 0.5 before the cast rounds each channel to the nearest byte: an alpha of 0.5
        // gives 127.5 + 0.5 = 128, printed as 80.
        std::snprintf(buf, sizeof buf, "[%s|%s%s%s|%g|%02x%02x%02x%02x|%s]", r.text.c_str(),
                      r.style.bold ? "b" : "", r.style.italic ? "i" : "", r.style.underline ? "u" : "",
                      r.style.size, static_cast<int>(r.style.color.r * 255 + 0.5f),
                      static_cast<int>(r.style.color.g * 255 + 0.5f),
                      static_cast<int>(r.style.color.b * 255 + 0.5f),
                      static_cast<int>(r.style.color.a * 255 + 0.5f), r.style.link.c_str());
        out += buf;
    }
    return out;
}

struct ParseCase {
    const char* name;
    const char* input;
    const char* expected;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// The input is printed on failure, since the generated test name only hints at it.
TEST_P(RichTextParse, ProducesRuns) {
    EXPECT_EQ(Describe(ParseRichText(GetParam().input, Base())), GetParam().expected) << GetParam().input;
}

// A tag that is not understood stays in the text, its closer too, and does not split the run:
// "<blink>x</blink>" is a single run. Runs split where the style changes, so the text after a
// noparse block joins the block's own text. Empty input gives no runs and so an empty string.
const ParseCase kParseCases[] = {
    {"plain", "hello", "[hello||20|ffffffff|]"},
    {"empty", "", ""},
    {"bold", "a<b>b</b>c", "[a||20|ffffffff|][b|b|20|ffffffff|][c||20|ffffffff|]"},
    {"nested", "<b>x<i>y<u>z</u></i></b>", "[x|b|20|ffffffff|][y|bi|20|ffffffff|][z|biu|20|ffffffff|]"},
    {"colour hex", "<color=#FF000080>r</color>", "[r||20|ff000080|]"},
    {"colour hex six digits", "<color=#00ff00>g</color>", "[g||20|00ff00ff|]"},
    {"colour name", "<color=yellow>y</color>", "[y||20|ffff00ff|]"},
    {"colour name any case", "<COLOR=Red>r</color>", "[r||20|ff0000ff|]"},
    {"colour quoted", "<color=\"#0000ff\">b</color>", "[b||20|0000ffff|]"},
    {"nested colours restore outer", "<color=red>a<color=blue>b</color>c</color>d",
     "[a||20|ff0000ff|][b||20|0000ffff|][c||20|ff0000ff|][d||20|ffffffff|]"},
    {"size", "<size=24>big</size>n", "[big||24|ffffffff|][n||20|ffffffff|]"},
    {"link", "see <link=http://x.y/a>here</link>.",
     "[see ||20|ffffffff|][here||20|ffffffff|http://x.y/a][.||20|ffffffff|]"},
    {"link quoted id", "<link=\"id 1\">t</link>", "[t||20|ffffffff|id 1]"},
    {"linkified address",
     "<link=https://a.b><i><u><color=#FF5566><size=24>https://a.b</size></color></u></i></link>",
     "[https://a.b|iu|24|ff5566ff|https://a.b]"},
    {"open tag applies to the end", "name: <color=yellow>Bob", "[name: ||20|ffffffff|][Bob||20|ffff00ff|]"},
    {"unknown tag is literal", "<blink>x</blink>", "[<blink>x</blink>||20|ffffffff|]"},
    {"bad colour value is literal", "<color=nope>x</color>", "[<color=nope>x</color>||20|ffffffff|]"},
    {"bad hex length is literal", "<color=#12345>x", "[<color=#12345>x||20|ffffffff|]"},
    {"bad size is literal", "<size=abc>x</size>", "[<size=abc>x</size>||20|ffffffff|]"},
    {"negative size is literal", "<size=-3>x", "[<size=-3>x||20|ffffffff|]"},
    {"huge size is clamped", "<size=100000>x", "[x||512|ffffffff|]"},
    {"stray closer is literal", "a</b>c", "[a</b>c||20|ffffffff|]"},
    {"unterminated tag is literal", "a <b c", "[a <b c||20|ffffffff|]"},
    {"less-than in prose", "1 < 2 <b>yes</b>", "[1 < 2 ||20|ffffffff|][yes|b|20|ffffffff|]"},
    {"empty link id is literal", "<link=>x</link>", "[<link=>x</link>||20|ffffffff|]"},
    {"bold with value is literal", "<b=1>x", "[<b=1>x||20|ffffffff|]"},
    {"noparse keeps tags", "<noparse><b>x</b></noparse>y", "[<b>x</b>y||20|ffffffff|]"},
    {"unclosed noparse runs to the end", "<noparse><b>x", "[<b>x||20|ffffffff|]"},
    {"line feeds stay in runs", "a\n<b>b</b>", "[a\n||20|ffffffff|][b|b|20|ffffffff|]"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichTextParse, ::testing::ValuesIn(kParseCases), [](const auto& param_info) {
    // The names contain spaces and hyphens, which GoogleTest does not accept; each becomes an
    // underscore, so "less-than in prose" runs as less_than_in_prose.
    std::string n = param_info.param.name;
    for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return n;
});

// A six-digit colour replaces red, green and blue only, so text that is half faded stays so inside
// a colour tag.
TEST(RichText, TagColourKeepsTheBaseAlpha) {
    RunStyle base = Base();
    base.color.a = 0.5f;
    auto runs = ParseRichText("<color=#ff0000>x", base);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].style.color.a, 0.5f);
    EXPECT_FLOAT_EQ(runs[0].style.color.r, 1.f);
}

// No tag opened the bold here, so "</b>" has nothing to close: it is kept as text and the bold of
// the base style survives.
TEST(RichText, BaseStyleFlagsAreKept) {
    RunStyle base = Base();
    base.bold = true;
    auto runs = ParseRichText("</b>x", base);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].style.bold);
    EXPECT_EQ(runs[0].text, "</b>x");
}

struct EscapeCase {
    const char* untrusted;
};

class RichTextEscape : public ::testing::TestWithParam<EscapeCase> {};

// Escaped text, embedded anywhere inside markup, shows exactly as typed and adds no style.
TEST_P(RichTextEscape, NeutralisesMarkup) {
    std::string untrusted = GetParam().untrusted;
    // Real markup on both sides shows leaks in either direction: a tag left open in the middle
    // would change the tail, and one that swallows text would hide the bold tag.
    std::string line = "<color=#00ff00>[Bob]</color> " + EscapeRichText(untrusted) + " <b>!</b>";
    auto runs = ParseRichText(line, Base());
    std::string shown;
    for (const auto& r : runs) {
        shown += r.text;
    }
    EXPECT_EQ(shown, "[Bob] " + untrusted + " !");
    // Exactly three styles: the green name, the untouched middle, the bold tail.
    ASSERT_EQ(runs.size(), 3u) << untrusted;
    // The spaces around the text belong to the same run, so for "<" the middle run is " < ". Any
    // split inside the escaped text would already have failed the count above.
    EXPECT_EQ(runs[1].text, " " + untrusted + " ");
    EXPECT_EQ(runs[1].style, Base());
}

// Covers tags that would open a style, a closer and an opener for noparse itself, doubled brackets
// and a lone "<". An unescaped "<noparse>" would run to the end of the line and show the bold tags
// as text.
const EscapeCase kEscapeCases[] = {
    {"<color=red>free gold</color>"},
    {"<size=200>HUGE"},
    {"<link=http://evil.example>click</link>"},
    {"</noparse><b>x</b>"},
    {"<noparse>"},
    {"a<<b>>b"},
    {"plain words"},
    {"<"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RichTextEscape, ::testing::ValuesIn(kEscapeCases));

TEST(RichText, StripShowsVisibleText) {
    // Only tags the parser accepts are removed; the stray "</i>" stays, just as it does when
    // parsed.
    EXPECT_EQ(StripRichText("<b>a</b><color=red>b</color></i>"), "ab</i>");
}

}  // namespace
}  // namespace engine::ui
