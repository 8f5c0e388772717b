// The chat against the local game server's chat scenario: a line answered by
// another player in the bar and above her head, a private conversation, and
// the whole server talking back on every channel, hostile markup included.
#include <string>
#include <vector>

#include "engine/ui/controls/InputField.h"
#include "engine/ui/text/FontMetrics.h"
#include "social/tests/ChatFixture.h"
#include "testserver/world/WorldSession.h"
#include "world/units/UnitController.h"

namespace game::testing {
namespace {

// Plays whole conversations over a real local connection: the client sends a line, the scenario
// answers, and the tests read the results from the bar, the name plate, the messenger and the
// server's record of payloads. Answers arrive only while the engine is pumped, so each exchange
// waits on a condition before anything is compared. Aria is handed to the client as a unit during
// set-up, because a head bubble needs a unit with the speaker's id.
class ChatServerTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        StartServer("{}", {"game_chat.json"});
        // Aria stands in view, as the road's world puts her.
        testserver::WorldUnit aria;
        aria.id = 3001;
        aria.kind = testserver::WorldUnit::Kind::Player;
        aria.name = "Aria";
        aria.nation = 1;
        aria.level = 12;
        // Builds the payload with the test server's own code and passes it through the client's
        // dispatch, so no exchange with the server is needed to put Aria in view. Her id 3001 is
        // the one the first test looks up.
        vnet::PacketReader info(testserver::WorldSession::OtherInfo(aria, {-4.f, 0.f, -3.f}, 400), true);
        game->HandlePacket(info);
        engine.Step(0.02f);
    }
    bool ShownLine(const std::string& line) const {
        const auto lines = ShownLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The cipher fills the payload up to its block size with zero bytes; nothing else may follow.
    static bool OnlyCipherPadding(vnet::PacketReader& r) {
        // Expects the known fields to have been read already and consumes the rest. Up to 15 zero
        // bytes pass; a non-zero byte, or 16 bytes and more, means the client sent something
        // extra.
        const std::size_t rest = r.Remaining();
        for (std::size_t i = 0; i < rest; ++i) {
            if (r.ReadByte() != 0) {
                return false;
            }
        }
        return rest < 16;
    }
    // Returns null until the first whisper creates the conversation, so waiting conditions test
    // the pointer before using it.
    UIPrivateMessageHeader* Aria() const {
        auto it = messenger->conversations.find("Aria");
        return it == messenger->conversations.end() ? nullptr : it->second.get();
    }
};

TEST_F(ChatServerTest, AGeneralLineIsAnsweredInTheBarAboveTheSpeakerAndByAWhisper) {
    chat->OnChatInputEndEdit("Hello from the road");
    // The whisper is the last answer to the general line, so once it is there the bar line and the
    // bubble can be checked without another wait.
    ASSERT_TRUE(PumpUntil([&] { return Aria() != nullptr && !Aria()->MessageDatas.empty(); }));
    EXPECT_TRUE(ShownLine("Aria : Welcome to the plains, Hero!"));
    PlayerBase* ayla = units->GetPlayer(3001);
    ASSERT_NE(ayla, nullptr) << "the speaker came into view before she spoke";
    EXPECT_EQ(ayla->NamePlateBehaviour.chatMessage,
              "<color=#FFFFFFFF>Aria : Welcome to the plains, Hero!</color>");
    EXPECT_EQ(Aria()->MessageDatas.back().text, "Want to hunt together?");
    EXPECT_TRUE(Aria()->HasNewMessage);

    // The conversation has to be opened first, as the window sends its text to the one on show.
    // Waiting for three entries keeps the opening whisper alone from ending the wait.
    messenger->ShowContent(Aria());
    window->_inpMsg->SetText("Sure, meet at the gate");
    window->OnMessageEndEdit("Sure, meet at the gate");
    ASSERT_TRUE(PumpUntil([&] { return Aria()->MessageDatas.size() >= 3; }));
    EXPECT_EQ(Aria()->MessageDatas.back().text, "Great, see you at the gate.");

    // Exactly what the client sent.
    auto lines = Sent(vnet::Packets::CHAT_NORMAL);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ReadInt(), 0);
    EXPECT_EQ(lines[0].ReadString(), "Hello from the road");
    EXPECT_TRUE(OnlyCipherPadding(lines[0]));

    auto whispers = Sent(vnet::Packets::CHAT_WHISPER);
    ASSERT_EQ(whispers.size(), 1u);
    // A reply from the window starts with 1 and names the receiver after the text, while the
    // whisper action on a chat line sends 0 and a socket id.
    EXPECT_EQ(whispers[0].ReadInt(), 1);
    EXPECT_EQ(whispers[0].ReadString(), "Sure, meet at the gate");
    EXPECT_EQ(whispers[0].ReadString(), "Aria");
    EXPECT_TRUE(OnlyCipherPadding(whispers[0]));
}

TEST_F(ChatServerTest, TheWholeServerTalksBackSafely) {
    chat->OnChatInputEndEdit("");  // an empty line is not sent
    // The question has to go out from the shout tab, but the answers come on many channels, so the
    // tab that shows them all is chosen again before waiting.
    chat->_chatToggles[1]->SetIsOn(true);
    chat->OnChatInputEndEdit("anyone?");
    chat->_chatToggles[0]->SetIsOn(true);
    ASSERT_TRUE(PumpUntil([&] { return chat->allHistory.size() >= 12; }));
    Advance(0.2f);
    const auto lines = ShownLines();
    for (const char* line :
         {"Aria : party: heal me", "Aria : clan: meeting at nine", "Aria : order: ride out",
          "Server notice line", "Notice to all", "Aria : a private line",
          "<b>Mallory</b> : <color=#FF0000>fake red</color><size=90>huge</size>"
          "<link=http://evil.example>click</link>",
          "- Kurt defeat Hero (10,20) -", "- Hero defeat Kurt (11,21) -"}) {
        EXPECT_TRUE(std::find(lines.begin(), lines.end(), line) != lines.end()) << line;
    }
    // The other nation's general and shout lines are noise of the same length.
    for (const std::string& words :
         {std::string("hello from the other side"), std::string("WAR AT THE BRIDGE")}) {
        EXPECT_FALSE(ShownLine("Kurt : " + words));
        // Noise differs in content, so only the sender and the length can be matched. Both
        // sentences are plain ASCII, where bytes, UTF-16 units and code points agree: 25 for the
        // first and 17 for the second.
        const bool noise = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.starts_with("Kurt : ") && engine::ui::CountCodePoints(l.substr(7)) == words.size();
        });
        EXPECT_TRUE(noise) << words;
    }
    // Counts linked text runs over all line elements, and each must lead to the one expected
    // address. A link made from Mallory's markup would fail the comparison.
    int links = 0;
    for (const auto& line : chat->lineElements) {
        for (const auto& run : line->Text()->Runs()) {
            if (!run.style.link.empty()) {
                EXPECT_EQ(run.style.link, "https://game.example/news");
                ++links;
            }
        }
    }
    EXPECT_GT(links, 0) << "the game's own bracketed name may link a web address";
    const auto info = InfoLines();
    ASSERT_FALSE(info.empty());
    // The link tag is still there after stripping, which shows that the information line carried
    // it as escaped text and not as a working link.
    EXPECT_EQ(engine::ui::StripRichText(info.back()), "Quest complete <link=http://evil.example>x</link>");
}

}  // namespace
}  // namespace game::testing
