// The chat's text rules: cutting by UTF-16 units on character boundaries,
// noise of the same length, and what markup survives from players and from
// the server.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text/FontMetrics.h"
#include "engine/ui/text/RichText.h"
#include "social/chat/ChatText.h"

namespace game {
namespace {

// Runs tables of sample strings through ChatText and reads the results back with the engine's own
// unit counter and rich-text parser, so the chat's limits and the text renderer must agree. The
// strings are UTF-8 bytes while the limits count UTF-16 units, and the two sample characters
// differ in both measures. Markup is judged by the runs the parser makes of it, not by the escaped
// string.
const std::string kEmoji = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
const std::string kEuro = "\xE2\x82\xAC";       // one character, one unit

// With a limit of 150, 149 letters and the emoji need 151 units, so the whole emoji goes and 149
// letters remain; after 148 letters it ends exactly at 150 and stays. The euro sign takes three
// bytes but one unit, so counting bytes would drop it.
TEST(ChatText, CutsToUnitsWithoutSplittingACharacter) {
    struct Case {
        std::string text;
        std::size_t units;
        std::string expected;
    } const cases[] = {
        {std::string(150, 'a'), 150, std::string(150, 'a')},
        {std::string(151, 'a'), 150, std::string(150, 'a')},
        {std::string(149, 'a') + kEmoji, 150, std::string(149, 'a')},
        {std::string(148, 'a') + kEmoji, 150, std::string(148, 'a') + kEmoji},
        {std::string(149, 'a') + kEuro + "b", 150, std::string(149, 'a') + kEuro},
        {"", 150, ""},
        {kEmoji, 1, ""},
    };
    for (const Case& c : cases) {
        const std::string cut = ChatText::CutToUnits(c.text, c.units);
        EXPECT_EQ(cut, c.expected) << c.text.size() << " bytes cut to " << c.units;
        EXPECT_LE(engine::ui::CountUtf16Units(cut), c.units);
    }
}

TEST(ChatText, NoiseHasOneSymbolPerUnitAndNoMarkup) {
    for (const std::string& text : {std::string("hello"), std::string(""), kEmoji + "<b>x</b>", kEuro}) {
        const std::string noise = ChatText::Noise(text);
        // The emoji followed by "<b>x</b>" is 2 + 8 = 10 units, so its noise has 10 symbols
        // although the text has 9 characters.
        EXPECT_EQ(engine::ui::CountCodePoints(noise), engine::ui::CountUtf16Units(text)) << text;
        EXPECT_EQ(noise.find('<'), std::string::npos);
    }
}

TEST(ChatText, PlayerTextShowsAsTypedAndServerTextKeepsOnlyStyles) {
    struct Case {
        std::string in;
        bool server;
        std::string shown;  // what a reader sees
        bool anyColour;
    } const cases[] = {
        {"<color=#FF0000>red</color>", false, "<color=#FF0000>red</color>", false},
        {"<link=http://x>go</link><size=90>big", false, "<link=http://x>go</link><size=90>big", false},
        {"<color=#FF0000>red</color>", true, "red", true},
        {"<b>B</b> <link=http://x>go</link>", true, "B <link=http://x>go</link>", false},
        {"<noparse><link=http://x>go</link></noparse>", true, "<noparse><link=http://x>go</link></noparse>",
         false},
        {"a < b", true, "a < b", false},
    };
    for (const Case& c : cases) {
        const std::string safe = c.server ? ChatText::ServerMarkup(c.in) : ChatText::Escape(c.in);
        // Both paths end in the same parser. Player text must come out of it character for
        // character, while server text may lose style tags to real styling but must show link and
        // noparse tags as plain text.
        const auto runs = engine::ui::ParseRichText(safe, {});
        std::string shown;
        bool link = false;
        bool colour = false;
        for (const auto& run : runs) {
            shown += run.text;
            link = link || !run.style.link.empty();
            // A run counts as coloured when it differs from a default-built style, so the test
            // does not depend on what the default colour is.
            colour = colour || run.style.color != engine::ui::RunStyle{}.color;
        }
        EXPECT_EQ(shown, c.shown) << c.in;
        EXPECT_FALSE(link) << c.in;
        EXPECT_EQ(colour, c.anyColour) << c.in;
    }
}

TEST(ChatText, ChannelColoursAndRules) {
    using vnet::ChatNormalOpcodes;
    EXPECT_EQ(ChatText::ChannelColor(ChatNormalOpcodes::AllChat), "FEFDFB");
    EXPECT_EQ(ChatText::ChannelColor(ChatNormalOpcodes::Shout), "C1764C");
    EXPECT_EQ(ChatText::ChannelColor(ChatNormalOpcodes::Party), "4A97E5");
    EXPECT_EQ(ChatText::ChannelColor(ChatNormalOpcodes::Clan), "4ABC4B");
    EXPECT_EQ(ChatText::ChannelColor(ChatNormalOpcodes::OsselKnights), "b0e2ff");
    // The cast passes a bare number as a channel; the lookup must answer with white instead of
    // failing.
    EXPECT_EQ(ChatText::ChannelColor(static_cast<ChatNormalOpcodes>(77)), "FFFFFF");
    EXPECT_TRUE(ChatText::HidesOtherNation(ChatNormalOpcodes::Shout));
    EXPECT_FALSE(ChatText::HidesOtherNation(ChatNormalOpcodes::Party));
    EXPECT_TRUE(ChatText::ShowsHeadBubble(ChatNormalOpcodes::AllChat));
    EXPECT_FALSE(ChatText::ShowsHeadBubble(ChatNormalOpcodes::Shout));
}

}  // namespace
}  // namespace game
