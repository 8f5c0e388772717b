/*
 * Checks where text is broken into lines, where the lines are placed, and which link lies under a
 * point. The wrap and alignment tests call the layout directly on parsed runs and need no canvas;
 * the link tests go through a Text element on a canvas. All expected numbers follow from the fixed
 * headless metrics, so they can be worked out by hand.
 */
#include <string>
#include <vector>

#include "engine/tests/ui_fixture.h"
#include "engine/ui/text/TextLayout.h"

namespace engine::ui {
namespace {

using testing::UiTest;

// Headless metrics: a code point advances half the size; a line is 1.2 sizes tall.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    // Higher than any real line, so the first segment always opens a line and lines.back() below
    // has something to refer to.
    float lastTop = 1e9f;
    for (const auto& s : layout.segments) {
        // y grows upwards, so a lower top means a new line. Segments whose tops differ by less
        // than half a pixel are joined, which puts runs of different style back together.
        if (s.rect.yMax() < lastTop - 0.5f) {
            lines.emplace_back();
            lastTop = s.rect.yMax();
        }
        lines.back() += s.text;
    }
    return lines;
}

struct WrapCase {
    const char* text;
    float width;
    // Spaces at a break stay at the end of the upper line, as in "hello ".
    std::vector<std::string> lines;
};

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

// At width 40 eight characters fit: "hello " takes 30 pixels and "world" would bring it to 55, so
// it wraps.
TEST_P(TextWrap, BreaksWhereItShould) {
    RunStyle style;
    style.size = 10.f;  // 5 pixels per character
    TextLayoutSettings settings;
    auto layout =
        LayoutText(ParseRichText(GetParam().text, style), Rect(0, 0, GetParam().width, 100), settings);
    EXPECT_EQ(Lines(layout), GetParam().lines) << GetParam().text;
}

// In the mixed-style case six characters fit. "cdef" would make seven after "ab ", and it moves
// down whole, because a change of style inside a word is no place to break. A word wider than the
// box is cut: four letters to a line at width 20.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrap,
                         ::testing::Values(WrapCase{"hello world", 100, {"hello world"}},
                                           WrapCase{"hello world", 40, {"hello ", "world"}},
                                           WrapCase{"a\nb", 100, {"a", "b"}},
                                           WrapCase{"abcdefghij", 20, {"abcd", "efgh", "ij"}},
                                           WrapCase{"ab <b>cd</b>ef gh", 30, {"ab ", "cdef ", "gh"}},
                                           WrapCase{"one  two", 100, {"one  two"}}, WrapCase{"", 100, {}}));

TEST(TextLayoutTest, AlignmentPlacesLines) {
    RunStyle style;
    style.size = 10.f;
    TextLayoutSettings settings;
    settings.alignment = TextAnchor::MiddleCenter;
    auto layout = LayoutText(ParseRichText("abcd", style), Rect(0, 0, 100, 48), settings);
    ASSERT_EQ(layout.segments.size(), 1u);
    EXPECT_NEAR(layout.segments[0].rect.x, 40.f, 1e-3f);  // (100 - 20) / 2
    EXPECT_NEAR(layout.segments[0].rect.y, 18.f, 1e-3f);  // (48 - 12) / 2
    settings.alignment = TextAnchor::LowerRight;
    layout = LayoutText(ParseRichText("abcd", style), Rect(0, 0, 100, 48), settings);
    // 100 - 20 = 80 from the left, and a y of 0 is the bottom of the box.
    EXPECT_NEAR(layout.segments[0].rect.x, 80.f, 1e-3f);
    EXPECT_NEAR(layout.segments[0].rect.y, 0.f, 1e-3f);
}

TEST(TextLayoutTest, LineHeightFollowsTheLargestRun) {
    RunStyle style;
    style.size = 10.f;
    auto layout = LayoutText(ParseRichText("a<size=30>B</size>\nc", style), Rect(0, 0, 200, 100), {});
    EXPECT_EQ(layout.lineCount, 2u);
    // The first line takes its height from the size 30 run, 30 x 1.2 = 36, and the second from
    // size 10, which is 12.
    EXPECT_NEAR(layout.height, 36.f + 12.f, 1e-3f);
}

class TextLinks : public UiTest {};

TEST_F(TextLinks, LinkAtFindsTheLinkUnderThePoint) {
    GameObject* canvas = MakeCanvas();
    Text* t =
        MakeLabel(canvas, "Chat", {100, 100, 400, 50}, "see <link=a>here</link> or <link=b>there</link>");
    t->SetFontSize(20);  // 10 pixels per character, line from y 126 to 150
    struct Probe {
        Vector2 point;
        const char* link;
    };
    // With "see " taking 40 pixels, link a spans x 140 to 180 and link b 220 to 270. The empty
    // results are the words between and before them, points below and above the line, and one past
    // its end.
    const Probe probes[] = {
        {{145, 140}, "a"}, {{175, 140}, "a"}, {{210, 140}, ""}, {{250, 140}, "b"},
        {{120, 140}, ""},  {{150, 120}, ""},  {{150, 155}, ""}, {{600, 140}, ""},
    };
    for (const auto& p : probes) {
        EXPECT_EQ(t->LinkAt(p.point), p.link) << p.point.x << "," << p.point.y;
    }
    // Under a scaled parent the links scale with the text.
    RectTransform* holder = MakeRect(canvas, "Holder", {0, 0, 400, 400});
    holder->SetLocalScale({2, 2, 1});
    // The label keeps its offset (100, 100) in the holder, so the screen point (290, 290) is (145,
    // 145) unscaled, inside link a. The old point (145, 140) now falls at (72.5, 70), outside the
    // label.
    t->rectTransform()->SetParent(&holder->gameObject());
    EXPECT_EQ(t->LinkAt({290, 290}), "a");
    EXPECT_EQ(t->LinkAt({145, 140}), "");
}

TEST_F(TextLinks, EscapedLinksAreNotLinks) {
    Text* t = MakeLabel(MakeCanvas(), "Chat", {0, 0, 600, 50}, EscapeRichText("<link=http://x>click</link>"));
    t->SetFontSize(20);
    // One probe per 10-pixel character at a height inside the line, covering the full width of the
    // box.
    for (float x = 0; x < 600; x += 10) {
        EXPECT_EQ(t->LinkAt({x, 40}), "");
    }
}

TEST_F(TextLinks, PlainTextShowsTagsAsTyped) {
    Text* t = MakeLabel(MakeCanvas(), "Name", {0, 0, 600, 50}, "<b>x</b>");
    // With rich text off the string skips the parser and comes back as one run in the label's own
    // style.
    t->SetSupportRichText(false);
    auto runs = t->Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
    EXPECT_FALSE(runs[0].style.bold);
}

}  // namespace
}  // namespace engine::ui
