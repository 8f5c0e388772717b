// The chat bar: lines of every channel with their colours, tabs and the
// histories behind them, other-nation noise, the block list, head bubbles,
// hostile markup, sending (cut to its limit) against the local game server,
// kill lines, the line actions and what survives leaving the game server.
#include <string>
#include <vector>

#include "core/prefs/LocalPrefs.h"
#include "core/services/ChatBar.h"
#include "core/testing/OpenMessageBoxes.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/FontMetrics.h"
#include "platform/Browser.h"
#include "social/chat/ChatLinkPrompt.h"
#include "social/chat/ChatText.h"
#include "social/tests/ChatFixture.h"

namespace game::testing {
namespace {

// Feeds received lines in with ChatLine or Receive and reads the outcome back from the bar's line
// elements, its histories, the head bubbles and the open message boxes. Outgoing text takes the
// other way: the tests end an edit on the input, press a line action or call the ChatBar slot, and
// then decode what the local server recorded. Tests that check sent payloads call StartServer
// first, because Sent returns an empty list without a server. Sending crosses a socket, so they
// pump the engine with WaitSent before they compare. The emoji is one code point but two UTF-16
// units, which lets the length tests tell the two counts apart.
const std::string kEmoji = "\xF0\x9F\x98\x80";

class ChatBarTest : public ChatTest {
protected:
    // The index doubles as the tab's place in the bar: 0 shows all channels, 1 shouts, 2 party and
    // 3 clan. The selected tab also decides the channel of a typed line.
    void SelectTab(int index) { chat->_chatToggles[static_cast<std::size_t>(index)]->SetIsOn(true); }
    // Fills the field before ending the edit, so a test can afterwards see whether the bar cleared
    // it. It skips focus and key handling.
    void Type(const std::string& text) {
        chat->_inputChat->SetText(text);
        chat->OnChatInputEndEdit(text);
    }
    // Decodes the recorded lines in the order the server got them, as an int32 channel followed by
    // the text. Each reader is taken by value because reading moves its position.
    std::vector<std::pair<int32_t, std::string>> SentLines() const {
        std::vector<std::pair<int32_t, std::string>> out;
        for (vnet::PacketReader r : Sent(vnet::Packets::CHAT_NORMAL)) {
            const int32_t channel = r.ReadInt();
            out.emplace_back(channel, r.ReadString());
        }
        return out;
    }
    std::vector<UIMessageBox*> OpenBoxes() const { return OpenMessageBoxes(engine); }
};

// Runs known channels and one value outside the enumeration through the same path. The unknown
// value 99 must fall back to white and still reach the common history, yet it must not create a
// channel list.
TEST_F(ChatBarTest, EveryChannelShowsInItsColourWithTheSendersName) {
    struct Case {
        ChatNormalOpcodes channel;
        const char* color;
    } const cases[] = {
        {ChatNormalOpcodes::AllChat, "FEFDFB"},         {ChatNormalOpcodes::Shout, "C1764C"},
        {ChatNormalOpcodes::Party, "4A97E5"},           {ChatNormalOpcodes::Clan, "4ABC4B"},
        {ChatNormalOpcodes::OsselKnights, "b0e2ff"},    {ChatNormalOpcodes::Notice, "FFFFFF"},
        {ChatNormalOpcodes::Notice_all, "FFFFFF"},      {ChatNormalOpcodes::PrivateMessage, "FFFFFF"},
        {static_cast<ChatNormalOpcodes>(99), "FFFFFF"},
    };
    for (const Case& c : cases) {
        ChatLine(c.channel, "hi", "Ayla", 7, 1);
        // The line elements form a ring and nextLineIndex is the slot to be written next, so the
        // newest line sits one slot before it. Adding kLines before the modulo keeps the index
        // from going negative: with nextLineIndex 0 the result is kLines - 1.
        UIChatBarLineElement* line =
            chat->lineElements[static_cast<std::size_t>((chat->nextLineIndex + kLines - 1) % kLines)].get();
        EXPECT_EQ(line->Text()->text(), std::string("<color=#") + c.color + ">Ayla : hi</color>")
            << static_cast<int>(c.channel);
        EXPECT_EQ(line->SenderName, "Ayla");
        EXPECT_EQ(line->SenderSocketID, 7);
        EXPECT_EQ(line->Opcodes, c.channel);
    }
    EXPECT_EQ(chat->allHistory.size(), std::size(cases));
    EXPECT_EQ(chat->channelHistory.count(static_cast<ChatNormalOpcodes>(99)), 0u)
        << "a value the enumeration lacks gets no list of its own";
}

// A tab only filters what is on display. Lines of other channels are still stored while it is
// selected, and choosing a tab rebuilds the display from the stored lines.
TEST_F(ChatBarTest, TabsShowTheirChannelAndReplayTheirHistory) {
    SelectTab(2);
    ChatLine(ChatNormalOpcodes::AllChat, "general", "Ayla", 7, 1);
    ChatLine(ChatNormalOpcodes::Party, "party", "Ayla", 7, 1);
    ChatLine(ChatNormalOpcodes::OsselKnights, "order", "Ayla", 7, 1);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"Ayla : party"}));
    EXPECT_EQ(chat->allHistory.size(), 3u);
    EXPECT_EQ(chat->channelHistory[ChatNormalOpcodes::AllChat].size(), 1u);

    SelectTab(0);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"Ayla : general", "Ayla : party", "Ayla : order"}));
    SelectTab(3);
    EXPECT_TRUE(ShownLines().empty()) << "a channel without lines replays nothing";
    SelectTab(1);
    // Sixty shouts overflow a history of 50, so the oldest ten, s0 to s9, are dropped and s10
    // becomes the front. The common history has the same cap: 3 earlier lines and 60 shouts
    // arrive, and 50 remain.
    for (int i = 0; i < 60; ++i) {
        ChatLine(ChatNormalOpcodes::Shout, "s" + std::to_string(i), "Ayla", 7, 1);
    }
    // Leaving the shout tab and coming back makes the bar replay its history, so the newest line
    // checked below comes from the stored list and not from live display.
    SelectTab(0);
    SelectTab(1);
    EXPECT_EQ(chat->channelHistory[ChatNormalOpcodes::Shout].size(), 50u);
    EXPECT_EQ(chat->channelHistory[ChatNormalOpcodes::Shout].front().text,
              "<color=#C1764C>Ayla : s10</color>");
    EXPECT_EQ(NewestLine(), "Ayla : s59");
    EXPECT_EQ(chat->allHistory.size(), 50u);
    EXPECT_EQ(chat->allHistory.back().text, "<color=#C1764C>Ayla : s59</color>");
}

// Scrambling depends on the channel, the sender's nation, the zone setting and the reader's admin
// flag. The cases change these around one sender: general and shout lines from another nation are
// scrambled, while nation 0, a zone that lets nations talk or an admin reader keeps the words
// clear.
TEST_F(ChatBarTest, OtherNationGeneralTalkIsNoiseOfTheSameLength) {
    struct Case {
        const char* name;
        ChatNormalOpcodes channel;
        uint8_t senderNation;
        bool zoneLetsTalk;
        bool admin;
        bool clear;
    } const cases[] = {
        {"own nation", ChatNormalOpcodes::AllChat, 1, false, false, true},
        {"other nation", ChatNormalOpcodes::AllChat, 2, false, false, false},
        {"other nation shouting", ChatNormalOpcodes::Shout, 2, false, false, false},
        {"other nation in a shared zone", ChatNormalOpcodes::AllChat, 2, true, false, true},
        {"no nation", ChatNormalOpcodes::AllChat, 0, false, false, true},
        {"admin reads all", ChatNormalOpcodes::Shout, 2, false, true, true},
        {"party is never scrambled", ChatNormalOpcodes::Party, 2, false, false, true},
        {"clan is never scrambled", ChatNormalOpcodes::Clan, 2, false, false, true},
    };
    const std::string words = "meet at the gate " + kEmoji;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are written for each case, so the shared zone or the admin flag of one
        // case cannot leak into the next. The last case leaves both off.
        ZoneSettings::CanTalkOtherNation = c.zoneLetsTalk;
        me->IsAdmin = c.admin;
        ChatLine(c.channel, words, "Kurt", 9, c.senderNation);
        const std::string shown = NewestLine();
        ASSERT_TRUE(shown.starts_with("Kurt : "));
        // Drops the seven characters of "Kurt : " to leave only the spoken part. The sender's name
        // stays readable even when the words are noise.
        const std::string said = shown.substr(7);
        if (c.clear) {
            EXPECT_EQ(said, words);
        } else {
            EXPECT_NE(said, words);
            // The noise has one code point for each UTF-16 unit of the original. The words hold 17
            // plain characters and an emoji of two units, so 19 code points are expected although
            // the original has only 18.
            EXPECT_EQ(engine::ui::CountCodePoints(said), engine::ui::CountUtf16Units(words));
        }
    }
}

// Markup from a sender must come out as visible characters. The runs are checked for style, and
// the stripped text for the tags, which would be missing there had they been parsed as formatting.
TEST_F(ChatBarTest, OtherPlayersCannotInjectMarkupAndOnlyWebAddressesBecomeLinks) {
    ChatLine(ChatNormalOpcodes::AllChat, "<color=#FF0000>red</color><size=80>big<link=http://evil>x</link>",
             "<b>Mallory</b>", 5, 1);
    const engine::ui::Text& text = *chat->lineElements[0]->Text();
    for (const auto& run : text.Runs()) {
        EXPECT_TRUE(run.style.link.empty());
        EXPECT_EQ(run.style.size, text.fontSize());
        EXPECT_FALSE(run.style.bold);
    }
    EXPECT_EQ(NewestLine(),
              "<b>Mallory</b> : <color=#FF0000>red</color><size=80>big<link=http://evil>x</link>");

    // A name in brackets (the game's own) makes the first web address a link; nothing else does.
    ChatLine(ChatNormalOpcodes::AllChat, "see https://game.example/news and javascript:alert(1)", "[GM]Ops",
             3, 1);
    std::vector<std::string> links;
    for (const auto& run : chat->lineElements[1]->Text()->Runs()) {
        if (!run.style.link.empty()) {
            links.push_back(run.style.link);
        }
    }
    // Comparing the whole list proves two things at once: the web address became a link, and the
    // script address in the same line did not.
    EXPECT_EQ(links, (std::vector<std::string>{"https://game.example/news"}));
    ChatLine(ChatNormalOpcodes::AllChat, "see https://x.example", "Kurt", 9, 1);
    for (const auto& run : chat->lineElements[2]->Text()->Runs()) {
        EXPECT_TRUE(run.style.link.empty()) << "a plain player's address stays text";
    }
    // Kurt's name has no brackets here either, yet this party line with an invite address does
    // carry a link tag, unlike his general line above.
    ChatLine(ChatNormalOpcodes::Party, "voice at https://discord.gg/abc", "Kurt", 9, 1);
    EXPECT_NE(chat->lineElements[3]->Text()->text().find("<link=https://discord.gg/abc>"), std::string::npos);
}

TEST_F(ChatBarTest, PressingALinkAsksBeforeTheBrowserOpensIt) {
    auto recording = std::make_unique<platform::RecordingBrowser>();
    // Ownership moves to the browser slot on the next line, so this plain pointer is kept to read
    // the recorded addresses. It is used only while the recording browser is installed.
    platform::RecordingBrowser* browser = recording.get();
    auto previous = platform::Browser::Install(std::move(recording));
    // Ask returns false for schemes other than the web's and opens no box. A true result means
    // only that the question is on screen; the address goes to the browser when OK is clicked.
    EXPECT_FALSE(ChatLinkPrompt::Ask("javascript:alert(1)"));
    EXPECT_FALSE(ChatLinkPrompt::Ask("file:///etc/passwd"));
    EXPECT_TRUE(OpenBoxes().empty());
    ASSERT_TRUE(ChatLinkPrompt::Ask("https://game.example/news"));
    auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(browser->Opened().empty()) << "nothing opens before the player agrees";
    boxes[0]->OnOkClicked();
    EXPECT_EQ(browser->Opened(), (std::vector<std::string>{"https://game.example/news"}));
    platform::Browser::Install(std::move(previous));
}

// A blocked sender's line is dropped before it takes a display slot or a history entry, which is
// why the system line lands in element 0. A line without a sender carries socket id -1. The line
// break inside Ayla's text is removed, not replaced by a space, giving "twolines".
TEST_F(ChatBarTest, BlockedSendersNeverShowButSystemLinesAlwaysDo) {
    LocalPrefs::BlockUser("Spammer");
    ChatLine(ChatNormalOpcodes::AllChat, "buy gold", "Spammer", 4, 1);
    ChatLine(ChatNormalOpcodes::AllChat, "server restarts soon");
    ChatLine(ChatNormalOpcodes::AllChat, "two\nlines", "Ayla", 7, 1);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"server restarts soon", "Ayla : twolines"}));
    EXPECT_EQ(chat->allHistory.size(), 2u) << "a blocked line is not kept either";
    EXPECT_EQ(chat->lineElements[0]->SenderSocketID, -1);
}

// The speaker is found by socket id, so 7 reaches Ayla's plate, 1 reaches the player's own and 404
// matches no unit. The bubble repeats the name and words in white, with the sender's tags escaped.
TEST_F(ChatBarTest, GeneralChatShowsAboveTheSpeakersHeadForTwoSeconds) {
    PlayerBase* ayla = AddPlayer(7, "Ayla", 1);
    ChatLine(ChatNormalOpcodes::AllChat, "<i>hello</i>", "Ayla", 7, 1);
    EXPECT_EQ(ayla->NamePlateBehaviour.chatMessage,
              "<color=#FFFFFFFF>" + ChatText::Escape("Ayla : <i>hello</i>") + "</color>");
    EXPECT_TRUE(ayla->NamePlateBehaviour.ChatMessageShown());
    Advance(2.1f);
    EXPECT_FALSE(ayla->NamePlateBehaviour.ChatMessageShown());

    ChatLine(ChatNormalOpcodes::Shout, "loud", "Ayla", 7, 1);
    EXPECT_FALSE(ayla->NamePlateBehaviour.ChatMessageShown()) << "only general chat makes bubbles";
    ChatLine(ChatNormalOpcodes::AllChat, "mine", "Hero", 1, 1);
    EXPECT_EQ(me->NamePlateBehaviour.chatMessage, "<color=#FFFFFFFF>Hero : mine</color>");
    ChatLine(ChatNormalOpcodes::AllChat, "from afar", "Ghost", 404, 1);
    EXPECT_EQ(NewestLine(), "Ghost : from afar") << "no unit, no bubble, still a line";
}

// The limit is 150 UTF-16 units and a cut never splits a pair. The 149 letters plus an emoji make
// 151 units, and since half an emoji cannot be sent, all of it goes and 149 letters remain.
TEST_F(ChatBarTest, SendingCutsToTheLimitAndRoutesTheClanTab) {
    StartServer();
    Type(std::string(150, 'a'));
    Type(std::string(151, 'b'));
    Type(std::string(149, 'c') + kEmoji);
    Type("");
    SelectTab(3);
    Type("clan words");
    // With this flag on, the clan tab sends on channel 4 instead of 3. The party tab keeps its own
    // channel 2, as the next line sent shows.
    UITessarKnightControllers::TessarKnightsActive = true;
    Type("order words");
    SelectTab(2);
    Type("/notacommand");
    // Seven lines are typed but the empty one is not sent, so six payloads are awaited. The slash
    // line goes out as ordinary text because this player is no admin.
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_NORMAL, 6));
    EXPECT_EQ(SentLines(), (std::vector<std::pair<int32_t, std::string>>{
                               {0, std::string(150, 'a')},
                               {0, std::string(150, 'b')},
                               {0, std::string(149, 'c')},
                               {3, "clan words"},
                               {4, "order words"},
                               {2, "/notacommand"},
                           }));
    EXPECT_EQ(chat->_inputChat->text(), "");
    EXPECT_TRUE(ShownLines().empty()) << "nothing is written locally for a sent line";
}

// An unknown command is neither sent nor cleared from the field, so the admin can correct it. A
// known one may write a line into the bar, and text without a slash is sent as usual.
TEST_F(ChatBarTest, AnAdminsSlashLinesStayLocal) {
    StartServer();
    me->IsAdmin = true;
    chat->_inputChat->SetText("/unknown thing");
    chat->OnChatInputEndEdit("/unknown thing");
    EXPECT_EQ(chat->_inputChat->text(), "/unknown thing");
    chat->OnChatInputEndEdit("/obtest");
    EXPECT_EQ(NewestLine(), "Object reference not set to an instance of an object");
    chat->OnChatInputEndEdit("hello all");
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_NORMAL, 1));
    // Gives a wrongly sent command time to reach the server, so that the exact comparison below
    // would catch it.
    Advance(0.2f);
    EXPECT_EQ(SentLines(), (std::vector<std::pair<int32_t, std::string>>{{0, "hello all"}}));
}

TEST_F(ChatBarTest, KillLinesColourNamesByNationUnlessTheKillIsOursOrOurPartys) {
    // The party list must arrive before the kills, since Buddy counts as one of ours only through
    // it. When the killer is ours, neither name is coloured, not even the victim's.
    PartyList({{true, 1, "Hero"}, {false, 8, "Buddy"}});
    struct Case {
        const char* killer;
        const char* expected;
    } const cases[] = {
        {"Hero", "- Hero defeat Orc <size=15>(10,20)</size> -"},
        {"Buddy", "- Buddy defeat Orc <size=15>(10,20)</size> -"},
        {"Kurt", "- <color=#FF6291>Kurt</color> defeat <color=#62A8FF>Orc</color> <size=15>(10,20)</size> -"},
    };
    for (const Case& c : cases) {
        Receive(vnet::Packets::DEATH_NOTICE, std::string(c.killer), std::string("Orc"), int32_t{10},
                int32_t{20}, uint8_t{1}, uint8_t{2});
        EXPECT_EQ(chat->allHistory.back().text, c.expected) << c.killer;
    }
    // A killer's name with tags must show them as plain characters. NewestLine strips the real
    // size tag around the coordinates, so only the name's own tags remain.
    Receive(vnet::Packets::DEATH_NOTICE, std::string("<b>X</b>"), std::string("Y"), int32_t{1}, int32_t{2},
            uint8_t{2}, uint8_t{1});
    EXPECT_EQ(NewestLine(), "- <b>X</b> defeat Y (1,2) -");
}

// The panel opens only for a line with another player behind it, so the system line and the
// player's own are pressed first and must leave it closed.
TEST_F(ChatBarTest, PressingAnotherPlayersLineOffersWhisperPartyAndBlock) {
    StartServer();
    ChatLine(ChatNormalOpcodes::AllChat, "system");
    ChatLine(ChatNormalOpcodes::AllChat, "hi", "Ayla", 7, 1);
    ChatLine(ChatNormalOpcodes::AllChat, "me", "Hero", 1, 1);
    engine.Step(0.02f);
    UIChatBarLineElement* system = chat->lineElements[0].get();
    UIChatBarLineElement* ayla = chat->lineElements[1].get();
    UIChatBarLineElement* own = chat->lineElements[2].get();
    engine::ui::PointerEventData press;
    system->OnPointerDown(press);
    own->OnPointerDown(press);
    EXPECT_FALSE(system->_actionPanel->activeSelf());
    EXPECT_FALSE(own->_actionPanel->activeSelf());

    ayla->OnPointerDown(press);
    EXPECT_TRUE(ayla->_actionPanel->activeSelf());
    EXPECT_TRUE(ayla->_btnSendParty->gameObject().activeSelf());
    ayla->_btnWhisper->onClick.Invoke();
    EXPECT_FALSE(ayla->_actionPanel->activeSelf());
    // Choosing an action closes the panel, so the line is pressed again before the next one. Both
    // requests carry a 0 followed by the sender's socket id 7.
    ayla->OnPointerDown(press);
    ayla->_btnSendParty->onClick.Invoke();
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER) && WaitSent(vnet::Packets::PARTY));
    vnet::PacketReader whisper = Sent(vnet::Packets::CHAT_WHISPER)[0];
    EXPECT_EQ(whisper.ReadInt(), 0);
    EXPECT_EQ(whisper.ReadInt(), 7);
    vnet::PacketReader invite = Sent(vnet::Packets::PARTY)[0];
    EXPECT_EQ(invite.ReadInt(), 0);
    EXPECT_EQ(invite.ReadInt(), 7);

    // The invite button is decided when the panel opens. Ayla has joined by now, so the next press
    // hides it. Blocking takes effect only after OK in the box and is stored by name.
    PartyList({{true, 1, "Hero"}, {false, 7, "Ayla"}});
    ayla->OnPointerDown(press);
    EXPECT_FALSE(ayla->_btnSendParty->gameObject().activeSelf()) << "already in the party";
    ayla->_btnPmBlock->onClick.Invoke();
    auto boxes = OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    boxes[0]->OnOkClicked();
    EXPECT_TRUE(LocalPrefs::IsBlocked("Ayla"));
    EXPECT_EQ(InfoLines().back(), "Ayla Added To Block List");
}

// The display and the histories have separate lifetimes: going back to the login server clears
// only the display, and the next tab choice fills it again from the histories.
TEST_F(ChatBarTest, LeavingTheGameServerEmptiesTheLinesButKeepsTheHistories) {
    ChatLine(ChatNormalOpcodes::AllChat, "before", "Ayla", 7, 1);
    ChatLine(ChatNormalOpcodes::Party, "party before", "Ayla", 7, 1);
    game->GoToLoginServer();
    EXPECT_TRUE(ShownLines().empty());
    SelectTab(2);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"Ayla : party before"}));
    SelectTab(0);
    EXPECT_EQ(ShownLines(), (std::vector<std::string>{"Ayla : before", "Ayla : party before"}));
}

TEST_F(ChatBarTest, LowerLibrariesWriteSystemLinesAndCommandsThroughTheSlot) {
    StartServer();
    EXPECT_EQ(ChatBar::Get(), chat);
    // Markup passed in through the slot is honoured as formatting, so the stripped text shows only
    // the words. The history marks the line as a system line with socket id -1.
    ChatBar::WriteSystemLine("<color=#FFEB04FF>safe device</color>");
    EXPECT_EQ(chat->allHistory.back().senderSocketID, -1);
    EXPECT_EQ(NewestLine(), "safe device");
    // The channel comes from the argument, not from the selected tab, and the text does not pass
    // through the input field.
    ChatBar::SendMessagePacket(ChatNormalOpcodes::Party, "+modactive");
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_NORMAL));
    EXPECT_EQ(SentLines(), (std::vector<std::pair<int32_t, std::string>>{{2, "+modactive"}}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Goes through the pointer and the keyboard where the other sending tests call OnChatInputEndEdit
// themselves, so it also covers focusing the field and ending the edit with Enter.
TEST_F(ChatBarTest, APlayerTypesALineAndPressesEnter) {
    StartServer();
    engine.Step(0.02f);
    ASSERT_TRUE(driver.IsReachable(chat->_inputChat->gameObject()));
    driver.Click(chat->_inputChat->gameObject());
    engine.Step(0.02f);
    driver.Type("typed by hand");
    engine.Step(0.02f);
    driver.Press(engine::ui::Key::Enter);
    engine.Step(0.02f);
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_NORMAL));
    EXPECT_EQ(SentLines(), (std::vector<std::pair<int32_t, std::string>>{{0, "typed by hand"}}));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(ChatBarTest, EnteringTheWorldWithAnOwnItemPackTellsTheParty) {
    StartServer();
    struct Case {
        const char* pack;
        int32_t result;
        bool announced;
    } const cases[] = {
        {"defaultitempack", 1, false},
        {"summerpack", 0, false},
        {"summerpack", 1, true},
    };
    // A running total, because Sent returns all payloads since the server started. Over the three
    // cases it goes 0, 0, 1: the default pack and a start with result 0 announce nothing.
    std::size_t expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pack) + " " + std::to_string(c.result));
        engine::Settings::Default().SetString("CurrentitemPacks", c.pack);
        // Cleared before each start so that the payload counts as a fresh entry into the world.
        // The pack name must be in the settings before the payload is handled.
        me->IsInGame = false;
        Receive(vnet::Packets::GAME_START, c.result);
        expected += c.announced ? 1 : 0;
        if (c.announced) {
            ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_NORMAL, expected));
        }
        // The silent cases have nothing to wait for, so some time passes before the count is
        // checked and a stray announcement would show up.
        Advance(0.1f);
        EXPECT_EQ(Sent(vnet::Packets::CHAT_NORMAL).size(), expected);
    }
    EXPECT_EQ(SentLines().back(), (std::pair<int32_t, std::string>{2, "+modactive"}));
}

}  // namespace
}  // namespace game::testing
