// The seeking-party window: the list and its rows, the register and remove
// buttons that follow the server's state, selection, and the party panel
// stepping aside while the window shows.
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/party/UISeekingPartyController.h"
#include "social/tests/ChatFixture.h"

namespace game::testing {
namespace {

using vnet::SEEKING_PARTY_OPCODES;

// What a test chooses for one list entry. List writes these fields in this order, with a fixed
// byte between the name and the class.
struct Seeker {
    int32_t socketId;
    std::string name;
    uint8_t bClass;
    uint8_t level;
};

class SeekingPartyTest : public ChatTest {
protected:
    // The base fixture is set up first, because the window is built on top of it.
    void SetUp() override {
        ChatTest::SetUp();
        panel = Build<UISeekingPartyController>("SeekingParty", &BuildSeekingPartyPanel);
    }

    // Builds the server's list packet and hands it straight to the game, so no server has to run.
    // Passing count overrides the real number of entries, which lets a test announce a number that
    // does not match the rows.
    void List(const std::vector<Seeker>& seekers, std::optional<int16_t> count = std::nullopt) {
        vnet::PacketWriter w(vnet::Packets::SEEKING_PARTY);
        w.WriteObject(SEEKING_PARTY_OPCODES::REQUEST_SEEKINGS);
        w.WriteObject(count.value_or(static_cast<int16_t>(seekers.size())));
        for (const Seeker& s : seekers) {
            w.WriteObject(s.socketId);
            w.WriteObject(s.name);
            w.WriteObject(uint8_t{1});
            w.WriteObject(s.bClass);
            w.WriteObject(s.level);
        }
        vnet::PacketReader reader(w.ToArray(), true);
        game->HandlePacket(reader);
    }
    // Joins each row's visible texts as name, class and level, so one comparison covers content,
    // order and number of rows.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& row : panel->elements) {
            rows.push_back(row->_txtCharacterName->text() + " " + row->_txtClass->text() + " " +
                           row->_txtLevel->text());
        }
        return rows;
    }
    bool Shown(const engine::Handle<engine::ui::Button>& b) const { return b->gameObject().activeSelf(); }

    UISeekingPartyController* panel = nullptr;
};

TEST_F(SeekingPartyTest, TheListShowsEachSeekerWithClassAndLevel) {
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "hidden until opened";
    // Classes 1, 4 and, below, 2 have names; 0 and 5 fall back to the text "Unkown", which has to
    // match in exactly this spelling.
    List({{7, "Ayla", 1, 20}, {8, "Bo", 4, 9}, {9, "Cy", 0, 1}, {10, "Di", 5, 2}});
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"Ayla Warrior 20", "Bo Priest 9", "Cy Unkown 1", "Di Unkown 2"}));
    List({{11, "Ed", 2, 30}});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ed Rogue 30"})) << "a new list replaces the rows";
    // A negative count is treated as an empty list, and Ed's row from the list before must go as
    // well.
    List({}, int16_t{-3});
    EXPECT_TRUE(Rows().empty());
}

TEST_F(SeekingPartyTest, RegisteringWaitsForTheServersStateBeforeTheButtonsSwitch) {
    StartServer();
    panel->Open();
    ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::SEEKING_PARTY, 1).size() == 1; }))
        << "opening asks";
    EXPECT_TRUE(Shown(panel->_btnRegister));
    EXPECT_FALSE(Shown(panel->_btnRemove));
    // Answers the request that Open sent, so the register request starts with no list outstanding.
    List({});
    panel->_btnRegister->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::SEEKING_PARTY, 0).size() == 1; }));
    EXPECT_TRUE(Shown(panel->_btnRegister)) << "not before the server says so";
    // Between click and answer the button stays visible but cannot be pressed again.
    EXPECT_FALSE(panel->_btnRegister->interactable());

    PlayerBase* other = AddPlayer(7, "Ayla", 1);
    // Ayla's state reaches her flag and her name plate, while the window's buttons follow the
    // local player alone.
    Receive(vnet::Packets::SEEKING_PARTY, SEEKING_PARTY_OPCODES::STATE_CHANGE, int32_t{7}, true);
    EXPECT_TRUE(other->IsSeekingParty);
    EXPECT_TRUE(other->NamePlateBehaviour.seekingParty);
    EXPECT_TRUE(Shown(panel->_btnRegister)) << "another player's state";
    // No player with id 404 was added, so this change must pass without effect. Id 1 on the next
    // line is the local player, and only that one swaps the buttons.
    Receive(vnet::Packets::SEEKING_PARTY, SEEKING_PARTY_OPCODES::STATE_CHANGE, int32_t{404}, true);
    Receive(vnet::Packets::SEEKING_PARTY, SEEKING_PARTY_OPCODES::STATE_CHANGE, int32_t{1}, true);
    EXPECT_TRUE(me->IsSeekingParty);
    EXPECT_FALSE(Shown(panel->_btnRegister));
    EXPECT_TRUE(Shown(panel->_btnRemove));
    EXPECT_TRUE(panel->_btnRemove->interactable());
}

TEST_F(SeekingPartyTest, AnUnansweredRequestIsGivenUpWithALine) {
    StartServer();
    panel->Open();
    // Opening sends a request, and refresh is locked while it is pending. No list is delivered
    // here, so only the timeout can unlock it; the extra half second carries the clock past the
    // limit.
    EXPECT_FALSE(panel->_btnRefresh->interactable());
    Advance(static_cast<float>(UISeekingPartyController::kReplySeconds) + 0.5f, 0.5f);
    EXPECT_TRUE(panel->_btnRefresh->interactable());
    EXPECT_EQ(InfoLines().back(), UISeekingPartyController::kNoReplyLine);
}

TEST_F(SeekingPartyTest, WhisperAndInviteGoToTheSelectedSeekerOnly) {
    StartServer();
    panel->Open();
    List({{7, "Ayla", 1, 20}, {8, "Bo", 4, 9}});
    // Nothing is selected yet, so these two clicks must send nothing. The single party packet
    // counted later belongs to the second pair.
    panel->_btnWhisper->onClick.Invoke();
    panel->_btnInvite->onClick.Invoke();
    panel->elements[1]->_toggle->SetIsOn(true);
    // Switching off a row that is not the selected one must leave Bo selected.
    panel->elements[0]->_toggle->SetIsOn(false);
    panel->_btnWhisper->onClick.Invoke();
    panel->_btnInvite->onClick.Invoke();
    ASSERT_TRUE(WaitSent(vnet::Packets::CHAT_WHISPER) && WaitSent(vnet::Packets::PARTY));
    Advance(0.3f);
    ASSERT_EQ(Sent(vnet::Packets::PARTY).size(), 1u);
    vnet::PacketReader invite = Sent(vnet::Packets::PARTY)[0];
    // Skips the leading int to reach the target, which is Bo's id 8 and not his row index 1.
    invite.ReadInt();
    EXPECT_EQ(invite.ReadInt(), 8);
    // Switching off the selected row itself does clear the selection.
    panel->elements[1]->_toggle->SetIsOn(false);
    EXPECT_EQ(panel->CurrentSelectedElement.get(), nullptr);
}

TEST_F(SeekingPartyTest, ThePartyPanelStepsAsideASecondAfterTheWindowShows) {
    engine::ui::CanvasGroup* group = party->CanvasGroup();
    ASSERT_NE(group, nullptr);
    panel->Open();
    // Closing after half a second has to cancel the pending hide. Another full second passes, so a
    // delay left running would have hidden the party panel by then.
    Advance(0.5f);
    panel->Close();
    Advance(1.f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f) << "closed within the second";
    panel->Open();
    Advance(1.2f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.f);
    // Alpha only makes the group invisible; it must also stop catching clicks meant for what lies
    // beneath.
    EXPECT_FALSE(group->blocksRaycasts());
    // Closing restores the panel at once: no time is advanced before the checks.
    panel->Close();
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EXPECT_TRUE(group->blocksRaycasts());
}

}  // namespace
}  // namespace game::testing
