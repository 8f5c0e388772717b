// The clan's nation transfer list: lines coloured by status, a new list
// replacing the old, a list cut short, and the transfer and close buttons.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/clan/UIClanNTSController.h"
#include "social/tests/ChatFixture.h"

namespace game::testing {
namespace {

using vnet::CLAN_NTS_OPCODES;

// Feeds hand-built member lists to the nation transfer window and reads back its lines, colours
// and requests. ListPayload writes the bytes, List sends them through the game's packet handler,
// and Names collects the lines in order. The cut list goes straight to the panel, where the test
// can catch the exception.
struct Member {
    std::string name;
    int32_t first;
    int32_t second;
};

class ClanNTSTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        panel = Build<UIClanNTSController>("ClanNTS", &BuildClanNTSPanel);
    }
    std::vector<uint8_t> ListPayload(const std::vector<Member>& members) const {
        vnet::PacketWriter w(vnet::Packets::CLAN_NTS);
        w.WriteObject(CLAN_NTS_OPCODES::REQ_LIST);
        // The count is a single byte, so a list built here must stay within 255 members.
        w.WriteObject(static_cast<uint8_t>(members.size()));
        for (const Member& m : members) {
            w.WriteObject(m.name);
            w.WriteObject(m.first);
            w.WriteObject(m.second);
        }
        return w.ToArray();
    }
    void List(const std::vector<Member>& members) {
        vnet::PacketReader reader(ListPayload(members), true);
        game->HandlePacket(reader);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& line : panel->lines) {
            names.push_back(line->_txtCharName->text());
        }
        return names;
    }

    UIClanNTSController* panel = nullptr;
};

TEST_F(ClanNTSTest, EachMemberIsColouredByTheFirstStatusThatApplies) {
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "hidden until a list comes";
    // The first number decides before the second: above 0 it gives red, otherwise a second number
    // above 0 gives blue, and the rest are green. Di has 3 in both and is red; Ed's negative
    // numbers count as no status.
    List({{"Ayla", 1, 0}, {"Bo", 0, 2}, {"Cy", 0, 0}, {"Di", 3, 3}, {"Ed", -1, -5}});
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ayla", "Bo", "Cy", "Di", "Ed"}));
    const engine::Color red{1.f, 0.f, 0.f, 1.f};
    const engine::Color blue{0.4f, 0.4f, 0.9f, 1.f};
    const engine::Color green{0.f, 1.f, 0.f, 1.f};
    const engine::Color expected[] = {red, blue, green, red, green};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(panel->lines[i]->_txtCharName->color(), expected[i]) << i;
    }
}

TEST_F(ClanNTSTest, ANewListReplacesTheOldOneAndACutListChangesNothing) {
    List({{"Ayla", 0, 0}, {"Bo", 0, 0}});
    List({{"Cy", 0, 0}});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cy"}));
    std::vector<uint8_t> payload = ListPayload({{"Di", 0, 0}, {"Ed", 0, 0}});
    // Two bytes less leave Ed's last number incomplete. Di's record is whole, yet it must not
    // appear either, so the panel has to read the full list before it replaces any line.
    payload.resize(payload.size() - 2);
    vnet::PacketReader reader(payload, true);
    EXPECT_THROW(panel->ReceivedClanNTSPackets(reader), std::exception);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Cy"}));
    List({});
    EXPECT_TRUE(Names().empty());
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "an empty list still opens the window";
}

TEST_F(ClanNTSTest, TransferSendsTheRequestAndCloseSendsNothing) {
    StartServer();
    List({{"Ayla", 0, 0}});
    panel->_btnClose->onClick.Invoke();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // Closing hid the window, so a new list is needed to open it for the transfer.
    List({{"Ayla", 0, 0}});
    panel->_btnProcess->onClick.Invoke();
    EXPECT_FALSE(panel->gameObject().activeSelf());
    ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::CLAN_NTS).size() == 1; }));
    // The extra time gives a late or repeated request the chance to show up before the count is
    // taken.
    Advance(0.3f);
    EXPECT_EQ(Sent(vnet::Packets::CLAN_NTS, 1).size(), 1u);
}

}  // namespace
}  // namespace game::testing
