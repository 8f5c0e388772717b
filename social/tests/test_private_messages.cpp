// Private messages: opening conversations and the partner's tags, the bounded
// message lists, unread blinking, numbering, the block list in both
// directions and its page, the PM switch, and what the client sends to the
// local game server.
#include <string>
#include <vector>

#include "core/prefs/LocalPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "social/pm/UIPMBlock.h"
#include "social/tests/ChatFixture.h"

namespace game::testing {
namespace {

using vnet::PRIVATECHAT_OPCODES;

// Runs private chat from both ends. The helpers feed server packets straight to the client and
// read back the conversations, the window and the info lines. StartServer is called in the tests
// that also check what the client sends.
class PrivateMessageTest : public ChatTest {
protected:
    // The defaults describe a plain partner: no flag set and level 0, which gives a name without
    // any tag. The arguments go into the packet in the order name, id, nation, gm, clan, friend,
    // level, which differs from this parameter list.
    void Request(const std::string& name, int32_t id = 7, uint8_t nation = 1, bool gm = false,
                 bool clan = false, bool isFriend = false, uint8_t level = 0) {
        Receive(vnet::Packets::CHAT_WHISPER, PRIVATECHAT_OPCODES::REQUEST_PM, name, id, nation, gm, clan,
                isFriend, level);
    }
    void Message(const std::string& name, const std::string& text, int32_t id = 7, uint8_t nation = 1,
                 bool gm = false) {
        // Same layout as a request, with the text after the name. The level is spelled uint8_t{0}
        // because a bare 0 is an int and would not match the one-byte level that Request passes.
        Receive(vnet::Packets::CHAT_WHISPER, PRIVATECHAT_OPCODES::MESSAGE, name, text, id, nation, gm, false,
                false, uint8_t{0});
    }
    // Looks up by the bare name, without the tag shown on screen, and gives nullptr when there is
    // no such conversation. The map owns the header, so the pointer must not be used after that
    // conversation is removed.
    UIPrivateMessageHeader* Header(const std::string& name) {
        auto it = messenger->conversations.find(name);
        return it == messenger->conversations.end() ? nullptr : it->second.get();
    }
    // Collects the text of the open window's lines in list order, markup included. Empty handles
    // are skipped, so the size counts only lines that still exist.
    std::vector<std::string> WindowLines() const {
        std::vector<std::string> out;
        for (const auto& line : window->messageLines) {
            if (line) {
                out.push_back(line->GetComponentInChildren<engine::ui::Text>(true)->text());
            }
        }
        return out;
    }
    // Fills the field and calls the end-of-edit handler directly, without focus or key presses.
    // The route through mouse and keyboard has its own test,
    // APlayerAnswersByTypingAndPressingEnter.
    void Say(const std::string& text) {
        window->_inpMsg->SetText(text);
        window->OnMessageEndEdit(text);
    }
    bool Shown(const engine::GameObject* object) const { return object != nullptr && object->activeSelf(); }
};

// The cases overlap on purpose to fix the order of the tags. Gina is GM, clan mate and friend at
// level 9 and shows only [GM]; Carl drops the GM flag and shows [Clan]; Fred is left with
// [Friend]. The level appears only when no flag is set, with no space after its bracket, and level
// 0 gives no tag.
TEST_F(PrivateMessageTest, ARequestOpensTheConversationWithThePartnersTag) {
    struct Case {
        const char* name;
        bool gm, clan, isFriend;
        uint8_t level;
        std::string shown;
        engine::Color color;
    } const cases[] = {
        {"Gina", true, true, true, 9, "[GM] Gina", {1.f, 0.f, 1.f, 1.f}},
        {"Carl", false, true, true, 9, "[Clan] Carl", {0.f, 1.f, 0.f, 1.f}},
        {"Fred", false, false, true, 9, "[Friend] Fred", {1.f, 0.92156863f, 0.015686275f, 1.f}},
        {"Lena", false, false, false, 42, "[Lv.42]Lena", engine::Color::white()},
        {"Bare", false, false, false, 0, "Bare", engine::Color::white()},
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids run from 11 to 15, one per partner, so the SocketID check would notice a header that
        // kept another partner's id.
        Request(c.name, ++id, 1, c.gm, c.clan, c.isFriend, c.level);
        UIPrivateMessageHeader* header = Header(c.name);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->_txtName->text(), c.shown);
        EXPECT_EQ(header->_txtName->color(), c.color);
        EXPECT_EQ(header->SocketID, id);
        EXPECT_EQ(window->CurrentHeader.get(), header) << "the window opens on the new conversation";
        EXPECT_TRUE(Shown(&window->gameObject()));
    }
    // Bare was the last request, so the window has followed each new conversation. Lena came
    // fourth of the five, hence [4] further down.
    EXPECT_EQ(window->_txtName->text(), "Bare");
    EXPECT_EQ(messenger->_txtMessagePM->text(), "PM : 5");
    EXPECT_EQ(Header("Lena")->_txtPMIndex->text(), "[4]");
    EXPECT_TRUE(Shown(messenger->_messageBase.get()));
}

// With 31 messages and room for 30, m1 falls out and m2 becomes the oldest. The stored
// conversation and the visible lines are separate lists, so both are checked.
TEST_F(PrivateMessageTest, AConversationKeepsItsLast30Messages) {
    Request("Ayla");
    for (int i = 1; i <= 31; ++i) {
        Message("Ayla", "m" + std::to_string(i));
    }
    UIPrivateMessageHeader* header = Header("Ayla");
    ASSERT_EQ(header->MessageDatas.size(), 30u);
    EXPECT_EQ(header->MessageDatas.front().text, "m2");
    EXPECT_EQ(WindowLines().size(), 30u) << "the open window keeps no more lines than the conversation";
    EXPECT_EQ(WindowLines().front(), "m2");
    // Going back to the list and opening the same conversation again must neither add to the old
    // lines nor lose the newest: still 30, ending in m31.
    messenger->ShowAllMessages();
    header->_btnOpen->onClick.Invoke();
    engine.Step(0.02f);
    EXPECT_EQ(WindowLines().size(), 30u);
    EXPECT_EQ(WindowLines().back(), "m31");
}

TEST_F(PrivateMessageTest, UnreadConversationsBlinkUntilOpened) {
    // The request opens the window on Ayla, so Bert's message arrives for a conversation that is
    // not on screen and counts as unread.
    Request("Ayla", 7);
    Message("Bert", "psst", 8);
    UIPrivateMessageHeader* bert = Header("Bert");
    ASSERT_NE(bert, nullptr);
    EXPECT_TRUE(bert->HasNewMessage);
    EXPECT_FALSE(Header("Ayla")->HasNewMessage);
    EXPECT_TRUE(messenger->hasNewMessage);
    EXPECT_EQ(bert->gameObject().siblingIndex(), 0u) << "the newest message's header moves to the top";
    EXPECT_EQ(window->CurrentHeader.get(), Header("Ayla")) << "a message does not open the window";

    messenger->ShowAllMessages();
    std::vector<bool> marks;
    std::vector<bool> backgrounds;
    // Samples the mark and the header background every half second. Only neighbouring samples are
    // compared, so the test does not depend on whether the blink starts lit or dark.
    for (int i = 0; i < 4; ++i) {
        Advance(0.5f, 0.05f);
        marks.push_back(messenger->_imgNewMessage->gameObject().activeSelf());
        backgrounds.push_back(bert->_imgBG->gameObject().activeSelf());
    }
    EXPECT_NE(marks[0], marks[1]);
    EXPECT_NE(marks[1], marks[2]);
    EXPECT_NE(backgrounds[0], backgrounds[1]);

    // Opening the only unread conversation clears its own flag and the messenger's. A further
    // second then has to leave both images off, which shows that the blinking stopped and was not
    // merely caught in its dark half.
    bert->_btnOpen->onClick.Invoke();
    EXPECT_FALSE(bert->HasNewMessage);
    EXPECT_FALSE(messenger->hasNewMessage);
    Advance(1.f);
    EXPECT_FALSE(messenger->_imgNewMessage->gameObject().activeSelf());
    EXPECT_FALSE(bert->_imgBG->gameObject().activeSelf());
    EXPECT_EQ(WindowLines(), (std::vector<std::string>{"psst"}));
}

TEST_F(PrivateMessageTest, RemovingTheLastConversationRestartsTheNumbering) {
    Request("Ayla");
    Request("Bert", 8);
    // Bert was requested last, so the window is on Bert while Ayla is removed from outside. The
    // window's own remove button then takes Bert, the last one left.
    messenger->RemovePM(Header("Ayla"));
    EXPECT_EQ(messenger->_txtMessagePM->text(), "PM : 1");
    window->_btnRemove->onClick.Invoke();
    engine.Step(0.02f);
    EXPECT_TRUE(messenger->conversations.empty());
    EXPECT_EQ(messenger->ReceivedPMCounts, 0);
    EXPECT_FALSE(Shown(&window->gameObject()));
    // The counter went back to 0 with the last conversation, so Cora is [1] and not [3].
    Request("Cora", 9);
    EXPECT_EQ(Header("Cora")->_txtPMIndex->text(), "[1]");
    game->GoToLoginServer();
    EXPECT_TRUE(messenger->conversations.empty()) << "leaving the game server removes every conversation";
}

TEST_F(PrivateMessageTest, BlockedNamesGetNothingThroughInEitherDirection) {
    StartServer();
    LocalPrefs::BlockUser("Troll");
    Request("Troll");
    Message("Troll", "hey");
    EXPECT_TRUE(messenger->conversations.empty());
    // The Turkish letters are written as UTF-8 bytes. A hex escape takes in every hex digit that
    // follows it, so when editing, split the literal wherever the next letter is a to f or a
    // digit.
    const std::string turkish =
        "[PM Block]Troll Engelini Kald\xC4\xB1rmak \xC4\xB0stiyorsan\xC4\xB1z Option Ayarlar "
        "K\xC4\xB1sm\xC4\xB1ndan "
        "Yapabilirsiniz.";
    const std::string english =
        "[PM Block]Troll If you want to unblock the person, you can do it from the Option Settings section.";
    // One line comes from blocking, then the request and the message each write the Turkish and
    // the English notice: 1 + 2 + 2 = 5.
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"Troll Added To Block List", turkish, english, turkish, english}));

    Request("Ayla");
    // The window's toggle blocks the partner on screen. The conversation stays usable for typing,
    // but the text ends in a notice instead of a packet.
    window->_toggleBlock->SetIsOn(true);
    EXPECT_TRUE(LocalPrefs::IsBlocked("Ayla"));
    Say("still there?");
    EXPECT_EQ(InfoLines().back(),
              "[PM Block]Ayla If you want to unblock the person, you can do it from the Option "
              "Settings section.");
    window->_toggleBlock->SetIsOn(false);
    Say("back again");
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER));
    // Leaves time for a stray second packet to arrive; without it, a count of one could simply
    // mean that the check ran too early.
    Advance(0.2f);
    auto sent = Sent(vnet::Packets::CHAT_WHISPER);
    ASSERT_EQ(sent.size(), 1u) << "nothing went to the blocked name";
    EXPECT_EQ(sent[0].ReadInt(), 1);
    // The client sends the text before the name, the reverse of the order in which Message
    // delivers them.
    EXPECT_EQ(sent[0].ReadString(), "back again");
    EXPECT_EQ(sent[0].ReadString(), "Ayla");
}

// A name in brackets is refused by the block list, and addresses in its messages become links.
// Kurt's message has the same form but gets no link, and his tags survive StripRichText, so they
// are shown as characters and not applied.
TEST_F(PrivateMessageTest, BracketNamesCannotBeBlockedAndTheirLinksWork) {
    LocalPrefs::BlockUser("[Support]");
    EXPECT_FALSE(LocalPrefs::IsBlocked("[Support]"));
    Message("[Support]", "read https://game.example/help now", 3);
    Message("Kurt", "read https://x.example <b>now</b>", 4);
    // The link has to end at the space, leaving the word after it outside.
    EXPECT_NE(Header("[Support]")->MessageDatas.back().text.find("<link=https://game.example/help>"),
              std::string::npos);
    const std::string kurt = Header("Kurt")->MessageDatas.back().text;
    EXPECT_EQ(kurt.find("<link="), std::string::npos);
    EXPECT_EQ(engine::ui::StripRichText(kurt), "read https://x.example <b>now</b>");
}

TEST_F(PrivateMessageTest, OwnMessagesAreSentAsTypedAndCutOnACharacterBoundary) {
    StartServer();
    Request("Ayla");
    const std::string emoji = "\xF0\x9F\x98\x80";
    Say("hi <b>there</b>");
    // 149 letters and a four-byte emoji make 153 bytes. The emoji is dropped whole, leaving 149,
    // since a cut inside it would send broken UTF-8.
    Say(std::string(149, 'x') + emoji);
    // Empty input sends nothing, which is why two packets are expected from three calls.
    Say("");
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER, 2));
    Advance(0.2f);
    auto sent = Sent(vnet::Packets::CHAT_WHISPER);
    ASSERT_EQ(sent.size(), 2u);
    std::vector<std::string> texts;
    for (auto& r : sent) {
        EXPECT_EQ(r.ReadInt(), 1);
        texts.push_back(r.ReadString());
        EXPECT_EQ(r.ReadString(), "Ayla");
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"hi <b>there</b>", std::string(149, 'x')}));
    // The server gets the raw text, while the window holds a form whose tags are still readable
    // after stripping.
    EXPECT_EQ(engine::ui::StripRichText(WindowLines().front()), "hi <b>there</b>");
}

TEST_F(PrivateMessageTest, OtherNationMessagesAreNoise) {
    Message("Kurt", "secret", 9, 2);
    const std::string shown = Header("Kurt")->MessageDatas.back().text;
    EXPECT_NE(shown, "secret");
    // Counts code points because the noise may use characters longer than one byte. Its length
    // follows the original: six for "secret".
    EXPECT_EQ(engine::ui::CountCodePoints(shown), 6u);
    // The admin flag is set between the two messages, and the check reads the newest entry, so it
    // covers a message received after the change.
    me->IsAdmin = true;
    Message("Kurt", "secret", 9, 2);
    EXPECT_EQ(Header("Kurt")->MessageDatas.back().text, "secret");
}

TEST_F(PrivateMessageTest, ThePmSwitchTellsTheServer) {
    StartServer();
    EXPECT_EQ(messenger->_txtPMBlock->text(), "PM ACTIVE");
    // The toggle works in the blocking sense: on means PASSIVE and sends true, off means ACTIVE
    // and sends false.
    messenger->_togglePMBlock->SetIsOn(true);
    EXPECT_EQ(messenger->_txtPMBlock->text(), "PM PASSIVE");
    messenger->_togglePMBlock->SetIsOn(false);
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER_BLOCK_STATE, 2));
    auto sent = Sent(vnet::Packets::CHAT_WHISPER_BLOCK_STATE);
    EXPECT_TRUE(sent[0].ReadBool());
    EXPECT_FALSE(sent[1].ReadBool());
    EXPECT_EQ(messenger->_txtPMBlock->text(), "PM ACTIVE");
}

TEST_F(PrivateMessageTest, TheBlockListPageListsAndUnblocksAndTheListOutlivesARestart) {
    for (const char* name : {"Zed", "Amy", "Bob"}) {
        LocalPrefs::BlockUser(name);
    }
    auto* page = engine.FindFirstObjectOfType<UIPMBlock>(true);
    ASSERT_NE(page, nullptr);
    page->gameObject().SetActive(true);
    std::vector<std::string> names;
    for (const auto& row : page->rows) {
        names.push_back(row->Find("txt_nick")->GetComponent<engine::ui::Text>()->text());
    }
    // Rows follow the order of blocking, not the alphabet, so row 1 is Amy. Switching that row's
    // toggle off unblocks her.
    EXPECT_EQ(names, (std::vector<std::string>{"Zed", "Amy", "Bob"}));
    page->rows[1]->GetComponent<engine::ui::Toggle>()->SetIsOn(false);
    engine.Step(0.02f);
    EXPECT_EQ(page->rows.size(), 2u);
    EXPECT_EQ(InfoLines().back(), "Amy Removed From Block List");

    // What the next start reads is what the file holds.
    engine::Settings::CloseDefault();
    EXPECT_EQ(LocalPrefs::GetBlockedUsers(), (std::vector<std::string>{"Zed", "Bob"}));
    // The reloaded list must still take effect, not just read back correctly: Zed's message opens
    // no conversation.
    Message("Zed", "ignored");
    EXPECT_EQ(Header("Zed"), nullptr);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Goes through a real click, typed characters and Enter, so it also covers the link between the
// field and its handler that Say bypasses. The field must be empty after sending.
TEST_F(PrivateMessageTest, APlayerAnswersByTypingAndPressingEnter) {
    StartServer();
    Request("Aria");
    engine.Step(0.02f);
    ASSERT_TRUE(driver.IsReachable(window->_inpMsg->gameObject()));
    driver.Click(window->_inpMsg->gameObject());
    engine.Step(0.02f);
    driver.Type("on my way");
    driver.Press(engine::ui::Key::Enter);
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER));
    vnet::PacketReader sent = Sent(vnet::Packets::CHAT_WHISPER)[0];
    EXPECT_EQ(sent.ReadInt(), 1);
    EXPECT_EQ(sent.ReadString(), "on my way");
    EXPECT_EQ(window->_inpMsg->text(), "");
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PrivateMessageTest, AnUnansweredRequestIsGivenUpWithALineAndRepeatsWaitForIt) {
    StartServer();
    // The second call repeats the pending id and the third names another player; neither may send
    // while the first is waiting.
    UIPrivateMessageController::RequestPM(7);
    UIPrivateMessageController::RequestPM(7);
    UIPrivateMessageController::RequestPM(8);
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER));
    Advance(9.5f, 0.25f);
    EXPECT_EQ(Sent(vnet::Packets::CHAT_WHISPER).size(), 1u) << "one request at a time";
    EXPECT_TRUE(InfoLines().empty());
    // The wait ends between 9.5 and 10.5 seconds. One line is written, and the next request can go
    // out.
    Advance(1.f, 0.25f);
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{UIPrivateMessageController::kRequestUnanswered}));
    UIPrivateMessageController::RequestPM(8);
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER, 2));
    // The answer carries the awaited id 8. Eleven more seconds would be enough for a second
    // give-up line, yet the count stays at one.
    Request("Bert", 8);
    Advance(11.f, 0.25f);
    EXPECT_EQ(InfoLines().size(), 1u) << "an answered request writes nothing";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PrivateMessageTest, NamesInTheBlockLinesShowAsTyped) {
    const std::string name = "<size=90>Evil</size>";
    LocalPrefs::BlockUser(name);
    Message(name, "hi");
    LocalPrefs::UnblockUser(name);
    const auto lines = InfoLines();
    // Blocking writes one line, the message two and unblocking one.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(engine::ui::StripRichText(lines[0]), name + " Added To Block List");
    EXPECT_TRUE(engine::ui::StripRichText(lines[1]).starts_with("[PM Block]" + name + " "));
    EXPECT_EQ(engine::ui::StripRichText(lines[3]), name + " Removed From Block List");
    // Had the size tag in the name been applied, some run would have size 90 instead of the line's
    // own font size.
    for (const auto& line : info->_txtLines) {
        for (const auto& run : line->Runs()) {
            EXPECT_EQ(run.style.size, line->fontSize());
        }
    }
}

}  // namespace
}  // namespace game::testing
