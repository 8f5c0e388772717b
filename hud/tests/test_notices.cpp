// Server notices: the yellow chat line, the banner's fade, its two crossings
// and the room the chat's lines make for it, a notice that arrives mid-way,
// and the colours of kill lines with the own-kill blink.
#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/RichText.h"
#include "hud/panels/ChatArea.h"
#include "hud/panels/UINoticeController.h"
#include "net/Packets.h"
#include "social/chat/UIChatBarController.h"
#include "social/tests/SocialFixture.h"
#include "world/units/MainPlayer.h"

namespace game::testing {
namespace {

// Feeds notice and kill packets to the notice controller and checks both places they reach: the
// chat's history and lines, and the scrolling banner above them. A banner runs through fade-in,
// two crossings and fade-out, and the tests step time through these stages in that order. The
// local player is named "Hero", which is what makes a kill line count as an own kill.
class NoticeTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        engine::Templates::Instantiate(&BuildChatArea, canvas, "ChatArea");
        // One frame runs after the chat area is built and before the controllers are looked up.
        engine.Step(0.02f);
        notices = UINoticeController::instance();
        chat = UIChatBarController::instance();
        me = engine::GameObject::Create("Me")->AddComponent<MainPlayer>();
        me->strName = "Hero";
        ASSERT_NE(notices, nullptr);
    }
    void Notice(bool banner, const std::string& text) { Receive(vnet::Packets::CHAT_NOTICE, banner, text); }
    engine::ui::RectTransform& NoticeText() {
        return *engine::ui::RectTransform::Of(notices->_txtNotice->gameObject());
    }
    // The top edge of the chat's lines; a smaller value means they have moved down to leave room
    // for the banner.
    float LinesTop() const { return notices->_scrollViewRectTransform->offsetMax().y; }
    engine::ui::Text& Newest() {
        const auto& lines = chat->lineElements;
        // The lines are reused in a ring and nextLineIndex is the slot written next, so the newest
        // is one before it. Adding the size first keeps index 0 from going below zero: with 5
        // lines, (0 + 5 - 1) % 5 = 4. The list must not be empty.
        return *lines[static_cast<std::size_t>((chat->nextLineIndex + lines.size() - 1) % lines.size())]
                    ->Text();
    }

    UINoticeController* notices = nullptr;
    UIChatBarController* chat = nullptr;
    MainPlayer* me = nullptr;
};

TEST_F(NoticeTest, WithoutTheBannerFlagOnlyAYellowChatLineIsWritten) {
    const float top = LinesTop();
    Notice(false, "Castle siege at 20:00");
    EXPECT_EQ(chat->allHistory.back().text, "<color=#FFEB04FF>Castle siege at 20:00</color>");
    EXPECT_FALSE(notices->BarShown());
    EXPECT_FLOAT_EQ(LinesTop(), top);
}

TEST_F(NoticeTest, ABannerFadesInCrossesTwiceAndFadesOut) {
    const float top = LinesTop();
    Notice(true, "Double experience weekend");
    EXPECT_EQ(chat->allHistory.back().text, "<color=#FFEB04FF>Double experience weekend</color>")
        << "the chat line is written at once";
    EXPECT_TRUE(notices->BarShown());
    EXPECT_LT(LinesTop(), top) << "the lines make room at once";
    EXPECT_FALSE(notices->_isScrolling);
    EXPECT_EQ(notices->_txtNotice->text(), "") << "the text waits for the fade";

    // Covers the fade-in and leaves a few frames of scrolling, hence the tolerance below of the
    // distance covered in 0.05 s.
    Advance(0.3f, 0.02f);
    EXPECT_FLOAT_EQ(notices->_canvasGroup->alpha(), 1.f);
    EXPECT_TRUE(notices->_isScrolling);
    EXPECT_EQ(notices->_txtNotice->text(), "Double experience weekend");
    // Measured only now, because the text is still empty during the fade and would give no usable
    // width.
    const float width = notices->_txtNotice->preferredWidth();
    EXPECT_NEAR(NoticeText().anchoredPosition().x, width / 2.f, notices->_moveSpeed * 0.05f);

    // To leave the area completely the text travels the area's width plus its own. For example, an
    // area of 400, a text of 200 and a speed of 100 take 6 s.
    const float crossing = (notices->_messageAreaTransform->rect().width + width) / notices->_moveSpeed;
    Advance(crossing + 0.1f, 0.1f);
    EXPECT_EQ(notices->_passCount, 1);
    EXPECT_TRUE(notices->_isScrolling);
    // The extra 0.1 s from the first crossing still counts here, so the second pass ends within
    // this call.
    Advance(crossing, 0.1f);
    EXPECT_EQ(notices->_passCount, 2);
    EXPECT_FALSE(notices->_isScrolling);
    EXPECT_TRUE(notices->BarShown()) << "fading out";
    // Scrolling has stopped, but the bar stays until its fade is over; the lines are checked back
    // at their old top after that.
    Advance(0.6f, 0.02f);
    EXPECT_FALSE(notices->BarShown());
    EXPECT_FLOAT_EQ(LinesTop(), top);
}

TEST_F(NoticeTest, ASecondBannerReplacesTheTextInPlaceAndCrossesOnceMore) {
    Notice(true, "first");
    // Long enough for the fade-in and part of the first crossing, so the text is caught on its
    // way.
    Advance(1.3f, 0.1f);
    const float x = NoticeText().anchoredPosition().x;
    Notice(true, "second, a longer one");
    EXPECT_EQ(notices->_txtNotice->text(), "second, a longer one");
    EXPECT_FLOAT_EQ(NoticeText().anchoredPosition().x, x) << "goes on from where the first text was";
    EXPECT_EQ(notices->_passCount, 0);
    // Taken after the replacement, since the crossing time depends on the new text's width.
    const float width = notices->_txtNotice->preferredWidth();
    const float crossing = (notices->_messageAreaTransform->rect().width + width) / notices->_moveSpeed;
    // The first crossing is already under way, so two full ones are an upper limit for both
    // passes.
    Advance(crossing * 2.f + 0.2f, 0.1f);
    EXPECT_EQ(notices->_passCount, 2);
    EXPECT_FALSE(notices->_isScrolling);
}

TEST_F(NoticeTest, ServerNoticesCannotCarryLinksOfTheirOwn) {
    Notice(false, "<link=http://evil.example>prize</link> <b>now</b>");
    // The link tag must survive as plain characters: no run carries a link, and stripping the
    // markup removes the bold tags but leaves the link tag readable.
    for (const auto& run : Newest().Runs()) {
        EXPECT_TRUE(run.style.link.empty());
    }
    EXPECT_EQ(engine::ui::StripRichText(Newest().text()), "<link=http://evil.example>prize</link> now");
}

TEST_F(NoticeTest, KillLinesAreColouredAndTheLocalPlayersOwnKillBlinks) {
    const auto kill = [this](const std::string& killer) {
        Receive(vnet::Packets::DEATH_NOTICE, killer, std::string("Orc"), int32_t{3}, int32_t{4}, uint8_t{1},
                uint8_t{2});
    };
    kill("Kurt");
    EXPECT_TRUE(chat->allHistory.back().text.starts_with("<color=#FFEB04FF>- <color=#FF6291>Kurt</color>"));

    kill("Hero");
    // An own kill has no colour tag in its text, so the colour set on the whole line is the one
    // seen, and that is what the blink changes.
    engine::ui::Text& own = Newest();
    EXPECT_EQ(own.text(), "- Hero defeat Orc <size=15>(3,4)</size> -")
        << "the colour tag goes, the line blinks";
    EXPECT_EQ(own.color(), UINoticeController::kOwnKill);
    bool sawRed = false;
    // Samples the colour every 0.1 s for 2 s and remembers any hit, as a single look could fall
    // between two red phases. Green below 0.2 tells red from the light blue.
    for (int i = 0; i < 20; ++i) {
        Advance(0.1f, 0.02f);
        sawRed = sawRed || own.color().g < 0.2f;
    }
    EXPECT_TRUE(sawRed);
    EXPECT_EQ(own.color(), UINoticeController::kOwnKill) << "ends on the light blue";

    chat->_chatToggles[2]->SetIsOn(true);
    kill("Kurt");  // filtered out by the party tab: no line, no tween, no error
    // The history keeps the filtered line as well: Kurt, Hero and Kurt again make 3, though the
    // last one is not displayed.
    EXPECT_EQ(chat->allHistory.size(), 3u);
}

}  // namespace
}  // namespace game::testing
