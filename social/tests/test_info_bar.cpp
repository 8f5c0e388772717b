// The information bar: its ring of lines, the view that follows the newest
// line unless the reader scrolled up, the server's lines and the writer hook
// every lower library reaches it through.
#include <string>
#include <vector>

#include "core/prefs/LocalPrefs.h"
#include "core/services/InfoBar.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/RichText.h"
#include "net/Packets.h"
#include "social/chat/UIInfoBarController.h"
#include "social/tests/ChatFixture.h"

namespace game::testing {
namespace {

// Builds an information bar with a chosen number of lines and checks it after direct writes, a
// server packet, a lower library's message and a return to the login server. The lines form a
// ring: nextLineIndex is the slot the next message overwrites, so a slot's number says nothing
// about its place on screen, and InfoLinesOf is used where the order matters.
class InfoBarTest : public SocialTest {
protected:
    UIInfoBarController* Build(int lines) {
        engine::GameObject* root = engine::Templates::Instantiate(
            [lines](engine::GameObject& r) { BuildInfoBar(r, lines); }, canvas, "InfoBar");
        engine.Step(0.02f);
        return root->GetComponent<UIInfoBarController>();
    }
};

TEST_F(InfoBarTest, OneLineMoreThanTheBarHoldsOverwritesTheOldestAtTheBottom) {
    UIInfoBarController* bar = Build(3);
    // The first three messages fill slots 0 to 2; the fourth wraps round to slot 0, which leaves
    // the index at 1.
    for (const char* text : {"first", "second", "", "fourth"}) {
        bar->WriteText(text);
    }
    EXPECT_EQ(InfoLinesOf(*bar), (std::vector<std::string>{"second", "", "fourth"}))
        << "the empty message takes a line like any other";
    EXPECT_EQ(bar->_txtLines[0]->text(), "fourth");
    EXPECT_EQ(bar->nextLineIndex, 1);
}

TEST_F(InfoBarTest, ViewFollowsTheNewestLineUnlessTheReaderScrolledUp) {
    UIInfoBarController* bar = Build(20);
    for (int i = 0; i < 20; ++i) {
        bar->WriteText("line " + std::to_string(i));
    }
    Advance(0.2f);
    // Without content taller than the view there would be nothing to scroll and the checks below
    // would prove nothing.
    ASSERT_GT(bar->_contentRectTransform->rect().height, bar->_scrollBar->viewport()->rect().height);
    EXPECT_LE(bar->ScrollValue(), 0.01f);

    bar->_scrollBar->SetVerticalNormalizedPosition(1.f);
    bar->WriteText("while reading");
    Advance(1.f);
    EXPECT_GE(bar->ScrollValue(), 0.99f) << "a reader who scrolled up stays where he is";
    // Position 1 is the top and 0 the bottom. This makes 14.5 s since the scroll, still inside the
    // wait; the next second makes 15.5.
    Advance(13.5f);
    EXPECT_GE(bar->ScrollValue(), 0.99f);
    Advance(1.f);
    EXPECT_LE(bar->ScrollValue(), 0.01f) << "15 s after the last scroll the view is back at the bottom";
}

TEST_F(InfoBarTest, ServerLinesKeepTheirColoursButCannotCarryLinks) {
    UIInfoBarController* bar = Build(4);
    Receive(vnet::Packets::CHAT_INFO,
            std::string("<color=#FF0000FF>Refused</color> <link=http://evil>x</link>"));
    const engine::ui::Text& line = *bar->_txtLines[0];
    const auto runs = line.Runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().text, "Refused");
    EXPECT_EQ(runs.front().style.color, (engine::Color{1.f, 0.f, 0.f, 1.f}));
    for (const auto& run : runs) {
        EXPECT_TRUE(run.style.link.empty()) << run.text;
    }
    // Only the colour tags count as markup here; the link tag remains as plain characters.
    EXPECT_EQ(engine::ui::StripRichText(line.text()), "Refused <link=http://evil>x</link>");
}

TEST_F(InfoBarTest, LowerLibrariesWriteThroughTheHookWhileTheBarLives) {
    UIInfoBarController* bar = Build(4);
    EXPECT_EQ(InfoBar::Get(), bar);
    LocalPrefs::BlockUser("Carol");
    EXPECT_EQ(bar->_txtLines[0]->text(), "Carol Added To Block List");
    engine::Destroy(&bar->gameObject());
    // The step lets the destruction take effect, after which the hook must no longer point at the
    // bar.
    engine.Step(0.02f);
    EXPECT_EQ(InfoBar::Get(), nullptr);
    InfoBar::WriteText("nobody reads this");  // goes to the log, nothing breaks
}

TEST_F(InfoBarTest, LeavingTheGameServerEmptiesTheLinesAndKeepsTheCursor) {
    UIInfoBarController* bar = Build(4);
    bar->WriteText("a");
    bar->WriteText("b");
    game->GoToLoginServer();
    for (const auto& line : bar->_txtLines) {
        EXPECT_EQ(line->text(), "");
    }
    bar->WriteText("c");
    // Slots 0 and 1 were used before the lines were emptied, so the next message goes to slot 2
    // and not back to 0.
    EXPECT_EQ(bar->_txtLines[2]->text(), "c");
}

}  // namespace
}  // namespace game::testing
