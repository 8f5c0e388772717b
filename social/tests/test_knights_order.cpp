// The knights order: members' plates, the local player's flag and clan-tab
// label, and which channel the clan tab then sends on.
#include <string>

#include "engine/ui/controls/Toggle.h"
#include "social/tests/ChatFixture.h"

namespace game::testing {
namespace {

// Sends membership packets for other players and for the local one, whose socket id is 1, and
// checks the name plates, the static TessarKnightsActive flag and the label of the clan tab.
// Update mirrors the packet's two shapes: the order's name follows only when the member flag is
// true. The last tests go on to the chat channel and to packets with another sub-opcode.
class KnightsOrderTest : public ChatTest {
protected:
    void Update(int32_t id, bool member, const std::string& name = {}) {
        if (member) {
            Receive(vnet::Packets::OSSEL_KNIGHTS, int32_t{0}, id, true, name);
        } else {
            Receive(vnet::Packets::OSSEL_KNIGHTS, int32_t{0}, id, false);
        }
    }
};

TEST_F(KnightsOrderTest, MembershipShowsOnPlatesAndOnlyTheLocalPlayerChangesTheLabel) {
    PlayerBase* ayla = AddPlayer(7, "Ayla", 1);
    auto* clanLabel = engine::GameObject::Create("ClanLabel", canvas)->AddComponent<engine::ui::Text>();
    clanLabel->SetText("Clan");
    knights->_txtClan = clanLabel;

    Update(7, true, "Silver Lances");
    EXPECT_TRUE(ayla->NamePlateBehaviour.specialClanShown);
    EXPECT_EQ(ayla->NamePlateBehaviour.specialClanName, "Silver Lances");
    EXPECT_FALSE(UITessarKnightControllers::TessarKnightsActive);
    EXPECT_EQ(clanLabel->text(), "Clan");

    Update(1, true, "Iron Oath");
    EXPECT_TRUE(UITessarKnightControllers::TessarKnightsActive);
    EXPECT_EQ(clanLabel->text(), "Iron Oath");
    EXPECT_TRUE(me->NamePlateBehaviour.specialClanShown);

    Update(404, true, "Nobody");  // names no unit: nothing changes
    EXPECT_EQ(clanLabel->text(), "Iron Oath");

    // Ayla leaving must not end the local player's own membership.
    Update(7, false);
    EXPECT_FALSE(ayla->NamePlateBehaviour.specialClanShown);
    EXPECT_TRUE(UITessarKnightControllers::TessarKnightsActive);

    Update(1, false);
    EXPECT_FALSE(UITessarKnightControllers::TessarKnightsActive);
    EXPECT_EQ(clanLabel->text(), "Clan");
    EXPECT_EQ(me->NamePlateBehaviour.specialClanName, "");
}

TEST_F(KnightsOrderTest, TheClanTabSendsOnTheOrdersChannelOnlyWhileAMember) {
    StartServer();
    // The clan tab stays selected throughout, so only membership can move the channel from 4, the
    // order's, to 3, the clan's.
    chat->_chatToggles[3]->SetIsOn(true);
    Update(1, true, "Iron Oath");
    chat->OnChatInputEndEdit("to the order");
    Update(1, false);
    chat->OnChatInputEndEdit("to the clan");
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_NORMAL, 2));
    auto sent = Sent(vnet::Packets::CHAT_NORMAL);
    EXPECT_EQ(sent[0].ReadInt(), 4);
    EXPECT_EQ(sent[1].ReadInt(), 3);
}

TEST_F(KnightsOrderTest, OtherSubOpcodesReadNothingMore) {
    // Apart from the sub-opcode this body would make the local player a member, so an unchecked
    // sub-opcode would show in the flag.
    Receive(vnet::Packets::OSSEL_KNIGHTS, int32_t{5}, int32_t{1}, true, std::string("x"));
    EXPECT_FALSE(UITessarKnightControllers::TessarKnightsActive);
}

}  // namespace
}  // namespace game::testing
