// The party panel: member lists (short, long, cut and empty), the invitation
// box and its answers, leaving, the leader's actions, the per-member updates
// and the questions the world, the skills and the companion ask it.
#include <string>
#include <vector>

#include "core/services/WorldEvents.h"
#include "core/testing/OpenMessageBoxes.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/tests/ChatFixture.h"
#include "world/WorldServices.h"
#include "world/units/LocalPlayerServices.h"

namespace game::testing {
namespace {

using vnet::PARTY_OPCODES;

// Feeds the party panel member lists, invitations and single updates, then checks its rows, the
// players in the world, the message boxes and the answers sent back. A full list is the main
// input: it refills the rows, decides who leads, resets the kill count and ends the wait for a
// reply. Rows are reused and only hidden when a list shrinks, so what the panel says about
// membership depends on which rows are shown. The selected member and the skill lookup are static
// and are set for each test.
const PartyMemberRecord kAria{true, 3001, "Aria", 1, 2, 300, 400, 25, 100, 2};
// The fields are the leader flag, socket id, name, nation, class, health and its maximum, mana and
// its maximum and the look of the health bar, with optional lists of buffs and debuffs behind
// them. Socket id 1 is the local player. Aria's 300 of 400 and 25 of 100 give the fills 0.75 and
// 0.25.
const PartyMemberRecord kHero{false, 1, "Hero", 1, 1, 500, 500, 100, 100, 0};

class PartyTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        UIPartyElement::CurrentSelectedPartyPlayer = 0;
        // Buff kinds of the skill table: 10 and 11 give the same kind, 20 another; 99 is unknown.
        UIPartyElement::FindSkill = [](int32_t id) -> std::optional<PartyBuff> {
            switch (id) {
                case 10:
                case 11:
                    return PartyBuff{id, 1};
                case 20:
                    return PartyBuff{id, 2};
                default:
                    return std::nullopt;
            }
        };
        // Aria also stands in the world as a player, so tests can see which changes go beyond her
        // row to her unit and name plate.
        aria = AddPlayer(3001, "Aria", 1);
    }
    void TearDown() override {
        // The lookup is static and would otherwise stay in place for tests that run later.
        UIPartyElement::FindSkill = nullptr;
        ChatTest::TearDown();
    }

    UIPartyElement* Row(std::size_t i) const { return party->_elements[i].get(); }
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (const auto& row : party->_elements) {
            if (row->IsShown()) {
                names.push_back(row->_txtName->text());
            }
        }
        return names;
    }
    template <class... V>
    void Party(PARTY_OPCODES sub, const V&... values) {
        Receive(vnet::Packets::PARTY, sub, values...);
    }
    // The REQUEST_RESULT answers the server got, in order.
    std::vector<bool> Answers() const {
        std::vector<bool> out;
        for (vnet::PacketReader r : Sent(vnet::Packets::PARTY, 1)) {
            // Skips the sub-opcode; the bool behind it is the answer, true for an accepted
            // invitation.
            r.ReadInt();
            out.push_back(r.ReadBool());
        }
        return out;
    }
    std::vector<UIMessageBox*> Boxes() const { return OpenMessageBoxes(engine); }

    PlayerBase* aria = nullptr;
};

TEST_F(PartyTest, APartyListFillsOneRowPerMemberAndShowsThePanel) {
    EXPECT_FALSE(party->PanelShown());
    PartyList({kAria, kHero});
    ASSERT_TRUE(party->PanelShown());
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Aria", "Hero"}));
    EXPECT_EQ(party->PartyLeaderSocketID, 3001);
    EXPECT_EQ(party->_txtPartyKill->text(), "Kill:0");
    UIPartyElement* row = Row(0);
    EXPECT_FLOAT_EQ(row->_imgHpFill->fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(row->_imgManaFill->fillAmount(), 0.25f);
    // Classes count from 1 and sprites from 0, so class 2 takes sprite 1 of the nation's set.
    EXPECT_EQ(row->_imgJob->sprite(), row->_classSpritesNation1[1]);
    EXPECT_EQ(row->_imgHpFill->sprite(), party->HealthSprites()[2]) << "the poisoned look";
    EXPECT_EQ(Row(1)->_imgHpFill->sprite(), party->HealthSprites()[0]);
    EXPECT_TRUE(aria->NamePlateBehaviour.IsInParty);

    struct Slot {
        int32_t slot;
        int32_t socketId;
    } const slots[] = {{0, 3001}, {1, 1}, {2, -1}, {7, -1}, {8, -1}, {-1, -1}};
    // Slot 2 is a hidden row and 7 the last of the eight; 8 and -1 lie outside. Each of these
    // gives -1, the same as no member.
    for (const Slot& s : slots) {
        EXPECT_EQ(party->GetPartySocketID(s.slot), s.socketId) << s.slot;
    }
    EXPECT_TRUE(party->IsInParty(3001));
    EXPECT_TRUE(WorldServices::IsInParty(1));
    EXPECT_FALSE(party->IsInParty(5));
}

TEST_F(PartyTest, AnEmptyListHidesThePanelAndEndsEveryMembership) {
    PartyList({kAria, kHero});
    PartyList({});
    EXPECT_FALSE(party->PanelShown());
    EXPECT_FALSE(party->IsInParty(3001));
    EXPECT_FALSE(aria->NamePlateBehaviour.IsInParty);
    EXPECT_EQ(Row(0)->SocketID, 3001) << "a hidden row keeps its member";
    // The row still holds 3001, so the lookup has to ask whether the row is shown and not only
    // read its id.
    EXPECT_EQ(party->GetPartySocketID(0), -1);
    EXPECT_EQ(party->PartyLeaderSocketID, 3001) << "the last leader is never forgotten";
    EXPECT_FALSE(party->IsPartyKill("Aria"));
}

TEST_F(PartyTest, AListLongerThanThePanelShowsEightAndReadsTheRestToTheEnd) {
    std::vector<PartyMemberRecord> members;
    for (int i = 0; i < 10; ++i) {
        // The leader is the tenth record, two beyond the last row. Each record carries a buff and
        // two debuffs, so the surplus ones have to be read field by field to find the end of the
        // packet.
        members.push_back({i == 9, 100 + i, "M" + std::to_string(i), 2, 3, 10, 20, 1, 2, 0, {10}, {5, 6}});
    }
    vnet::PacketReader reader(PartyInfoPayload(members), true);
    party->ReceivedPartyPacket(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(ShownNames().size(), 8u);
    EXPECT_FALSE(party->IsInParty(109));
    EXPECT_EQ(party->PartyLeaderSocketID, -1) << "the leader's record was beyond the rows";
}

TEST_F(PartyTest, AListCutShortChangesNothing) {
    PartyList({kAria, kHero});
    // The order is swapped against the list on show, so a panel that filled rows while still
    // reading would put Hero first.
    std::vector<uint8_t> payload = PartyInfoPayload({kHero, kAria});
    // Only the end of the last record is missing, so the failure comes after the first one has
    // been read in full.
    payload.resize(payload.size() - 3);
    vnet::PacketReader reader(payload, true);
    EXPECT_THROW(party->ReceivedPartyPacket(reader), std::exception);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Aria", "Hero"}));
    EXPECT_TRUE(party->PanelShown());
}

TEST_F(PartyTest, ValuesTheRowsCannotShowAreGuarded) {
    struct Case {
        uint8_t bClass;
        int32_t maxHp;
        uint8_t look;
        bool icon;
        float fill;
        std::size_t sprite;
    } const cases[] = {
        {0, 100, 0, false, 0.5f, 0},
        {5, 100, 1, false, 0.5f, 1},
        {4, 0, 7, true, 0.f, 0},
        {1, -5, 255, true, 0.f, 0},
    };
    // Classes outside 1 to 4 hide the job icon, a maximum of zero or less gives an empty bar
    // instead of a division, and looks without a sprite of their own, 7 and 255, use the first
    // one.
    for (const Case& c : cases) {
        PartyList({{false, 7, "Odd", 2, c.bClass, 50, c.maxHp, 0, 0, c.look}});
        UIPartyElement* row = Row(0);
        EXPECT_EQ(row->_imgJob->gameObject().activeSelf(), c.icon) << int(c.bClass);
        EXPECT_FLOAT_EQ(row->_imgHpFill->fillAmount(), c.fill) << c.maxHp;
        // Mana is 0 of 0 in each case, which must also come out as an empty bar.
        EXPECT_FLOAT_EQ(row->_imgManaFill->fillAmount(), 0.f);
        EXPECT_EQ(row->_imgHpFill->sprite(), party->HealthSprites()[c.sprite]) << int(c.look);
    }
    EXPECT_EQ(Row(0)->_imgJob->sprite(), Row(0)->_classSpritesNation2[0]);
}

TEST_F(PartyTest, AnInvitationIsAnsweredByItsButtonsOrRefusedWhenItsTimeRunsOut) {
    StartServer();
    enum class Answer { Ok, Cancel, Wait };
    struct Case {
        Answer answer;
        bool expected;
    } const cases[] = {{Answer::Ok, true}, {Answer::Cancel, false}, {Answer::Wait, false}};
    for (const Case& c : cases) {
        // The int is the time to answer in seconds. Each round has to leave no box behind, because
        // the next one expects to find exactly one.
        Party(PARTY_OPCODES::REQUEST_USER_ADD, std::string("Aria"), int32_t{5});
        auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->_txtTittle->text(), "Party Request");
        EXPECT_EQ(boxes[0]->_txtMessage->text(), "Aria Send you Party Request?");
        if (c.answer == Answer::Ok) {
            boxes[0]->OnOkClicked();
        } else if (c.answer == Answer::Cancel) {
            boxes[0]->OnCancelClicked();
        }
        // 5.5 s go past the five the invitation allows; after a button half a second is enough for
        // the box to close.
        Advance(c.answer == Answer::Wait ? 5.5f : 0.5f);
        EXPECT_TRUE(Boxes().empty());
    }
    ASSERT_TRUE(PumpUntil([&] { return Answers().size() == 3; }));
    EXPECT_EQ(Answers(), (std::vector<bool>{true, false, false}));
}

TEST_F(PartyTest, AnInvitationWithoutTimeWaitsForAnAnswer) {
    StartServer();
    Party(PARTY_OPCODES::REQUEST_USER_ADD, std::string("<b>Aria</b>"), int32_t{0});
    // A time of 0 means no limit, so after a minute the box is still open and nothing has been
    // sent.
    Advance(60.f, 0.5f);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The sender's name is escaped, so tags in it appear as text and cannot style the message.
    EXPECT_EQ(boxes[0]->_txtMessage->text(),
              engine::ui::EscapeRichText("<b>Aria</b>") + " Send you Party Request?");
    EXPECT_TRUE(Answers().empty());
    boxes[0]->OnOkClicked();
    ASSERT_TRUE(PumpUntil([&] { return Answers().size() == 1; }));
}

TEST_F(PartyTest, BlockedInvitationsAreRefusedAtOnce) {
    StartServer();
    party->PartyRequestBlock = true;
    // The refusal goes out without a box being opened, and the info line is what tells the player
    // about it.
    Party(PARTY_OPCODES::REQUEST_USER_ADD, std::string("Aria"), int32_t{30});
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(InfoLines().back(), "Party Request Blocked");
    ASSERT_TRUE(PumpUntil([&] { return Answers().size() == 1; }));
    EXPECT_EQ(Answers(), (std::vector<bool>{false}));
}

TEST_F(PartyTest, AnInvitationStillOpenWhenThePlayerLeavesTheServerIsDroppedUnanswered) {
    StartServer();
    PartyList({kAria, kHero});
    Party(PARTY_OPCODES::REQUEST_USER_ADD, std::string("Aria"), int32_t{30});
    ASSERT_EQ(Boxes().size(), 1u);
    WorldEvents::OnLeftWorld().Raise();
    Advance(1.f);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(party->PanelShown());
    EXPECT_FALSE(party->IsInParty(3001));
    // The invitation allowed 30 s. A timer that outlived its box would have sent a refusal by now.
    Advance(40.f, 0.5f);
    EXPECT_TRUE(Answers().empty());
}

TEST_F(PartyTest, MemberUpdatesChangeTheirRowAndNothingElse) {
    PartyList({kAria, kHero});
    // The values are the member's id, the current amount and the maximum, so 100 of 200 halves the
    // bar. The health also reaches Aria's unit in the world.
    Party(PARTY_OPCODES::PARTY_USER_HP_CHANGED, int32_t{3001}, int32_t{100}, int32_t{200});
    Party(PARTY_OPCODES::PARTY_USER_MANA_CHANGED, int32_t{1}, int32_t{30}, int32_t{60});
    EXPECT_FLOAT_EQ(Row(0)->_imgHpFill->fillAmount(), 0.5f);
    EXPECT_EQ(aria->iMaxHealth.Value(), 200);
    EXPECT_EQ(aria->iCurrentHealth.Value(), 100);
    EXPECT_FLOAT_EQ(Row(1)->_imgManaFill->fillAmount(), 0.5f);
    Party(PARTY_OPCODES::PARTY_USER_HP_CHANGED, int32_t{55}, int32_t{1}, int32_t{2});
    EXPECT_FLOAT_EQ(Row(0)->_imgHpFill->fillAmount(), 0.5f);

    // The look of the bar has a packet of its own, outside the party opcodes, and it still has to
    // find the member's row.
    Receive(vnet::Packets::HEALTHBAR_STATE, int32_t{1}, uint8_t{1});
    EXPECT_EQ(Row(1)->_imgHpFill->sprite(), party->HealthSprites()[1]);

    Party(PARTY_OPCODES::PARTY_KILL_COUNT_UPDATE, int32_t{7});
    EXPECT_EQ(party->_txtPartyKill->text(), "Kill:7");
    // A new list starts the kill count again, even when it names the same members.
    PartyList({kAria, kHero});
    EXPECT_EQ(party->_txtPartyKill->text(), "Kill:0");
}

TEST_F(PartyTest, BuffsCountByKindAndDebuffsByEachTimeTheyCame) {
    // Skill 99 is not in the table and leaves no buff; debuff 5 is already there once before the
    // updates below begin.
    PartyList({{true, 3001, "Aria", 1, 2, 1, 1, 1, 1, 0, {10, 99}, {5}}});
    const auto buff = [&](int32_t id, bool isBuff, bool added) {
        Party(PARTY_OPCODES::PARTY_BUFF_DEBUFF_ADD_REMOVE, int32_t{3001}, id, isBuff, added);
    };
    UIPartyElement* row = Row(0);
    EXPECT_EQ(row->buffs, (std::vector<PartyBuff>{{10, 1}})) << "an unknown skill is skipped";
    EXPECT_TRUE(party->HasBuff(3001, 11)) << "another skill of the same kind counts";
    EXPECT_FALSE(party->HasBuff(3001, 20));
    // An unknown skill has no kind to compare, so the answer is no even though the list named it.
    EXPECT_FALSE(party->HasBuff(3001, 99));
    EXPECT_FALSE(party->HasBuff(42, 10));
    // The kind is already present, so the second add leaves one entry and a single removal below
    // ends it.
    buff(10, true, true);
    EXPECT_EQ(row->buffs.size(), 1u);
    buff(10, true, false);
    EXPECT_FALSE(party->HasBuff(3001, 11));

    // Debuffs are kept once for each time they came: one from the list and one from here make two,
    // so it takes two removals to end it.
    buff(5, false, true);
    buff(5, false, false);
    EXPECT_TRUE(row->HasDeBuff(5)) << "added twice, removed once";
    buff(5, false, false);
    EXPECT_FALSE(row->HasDeBuff(5));
}

TEST_F(PartyTest, TheLeaderStateReachesThePlayersOfTheWorldOnly) {
    vnet::PacketWriter w(vnet::Packets::PARTY);
    w.WriteObject(PARTY_OPCODES::PARTY_LEADER_STATE);
    w.WriteObject(int32_t{3001});
    w.WriteObject(true);
    vnet::PacketReader present(w.ToArray(), true);
    // No party list was received in this test, so the flag must reach the unit in the world
    // without the help of a row.
    party->ReceivedPartyPacket(present);
    EXPECT_TRUE(aria->IsPartyLeader);
    EXPECT_TRUE(aria->NamePlateBehaviour.partyLeaderSymbol);

    vnet::PacketWriter absent(vnet::Packets::PARTY);
    absent.WriteObject(PARTY_OPCODES::PARTY_LEADER_STATE);
    absent.WriteObject(int32_t{404});
    absent.WriteObject(true);
    vnet::PacketReader reader(absent.ToArray(), true);
    party->ReceivedPartyPacket(reader);
    // The packet goes straight to the panel so that the reader can be looked at afterwards; the
    // byte left over is the bool.
    EXPECT_EQ(reader.Remaining(), 1u) << "nobody to set: the flag is left unread";
}

TEST_F(PartyTest, OnlyTheLeaderSeesActionsAndOnlyOnOtherMembersRows) {
    StartServer();
    struct Case {
        int32_t leader;
        std::size_t row;
        bool actions;
    } const cases[] = {{1, 0, true}, {1, 1, false}, {3001, 0, false}, {3001, 1, false}};
    // Row 0 is Aria and row 1 the local player. Actions appear only in the first case, where the
    // local player leads and the row is someone else's.
    for (const Case& c : cases) {
        PartyList({{c.leader == 3001, 3001, "Aria"}, {c.leader == 1, 1, "Hero"}});
        UIPartyElement* row = Row(c.row);
        row->Toggle()->SetIsOn(true);
        EXPECT_EQ(row->ActionPanel()->activeSelf(), c.actions) << c.leader << " " << c.row;
        row->Toggle()->SetIsOn(false);
        EXPECT_FALSE(row->ActionPanel()->activeSelf());
    }

    PartyList({{false, 3001, "Aria"}, {true, 1, "Hero"}});
    UIPartyElement* other = Row(0);
    other->Toggle()->SetIsOn(true);
    other->_btnActions->onClick.Invoke();
    EXPECT_TRUE(other->_actionPanelInline->activeSelf());
    // Kicking sends sub-opcode 3 with the id of the row's member and then blocks the other actions
    // until the server answers.
    other->_btnKickout->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::PARTY, 3).size() == 1; }));
    vnet::PacketReader kick = Sent(vnet::Packets::PARTY, 3)[0];
    kick.ReadInt();
    EXPECT_EQ(kick.ReadInt(), 3001);
    EXPECT_TRUE(party->AwaitingReply());
    EXPECT_FALSE(other->_btnMakeLeader->interactable()) << "one request at a time";
    // A fresh list counts as the answer, even one that changes nothing, and frees the buttons for
    // the next request.
    PartyList({{false, 3001, "Aria"}, {true, 1, "Hero"}});
    EXPECT_TRUE(other->_btnMakeLeader->interactable());
    other->_btnMakeLeader->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::PARTY, 4).size() == 1; }));
}

TEST_F(PartyTest, LeavingAsksFirstAndWaitsForTheServersListOrItsTimeOut) {
    StartServer();
    PartyList({kAria, kHero});
    party->_btnLeaveParty->onClick.Invoke();
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->_txtTittle->text(), "Leave Party");
    EXPECT_EQ(boxes[0]->_txtMessage->text(), "Do you want leave this party?");
    boxes[0]->OnCancelClicked();
    // Lets the cancelled box close, so that the next press is found with exactly one open.
    Advance(0.5f);
    party->_btnLeaveParty->onClick.Invoke();
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    boxes[0]->OnOkClicked();
    // Also shows that cancelling sent nothing, since a request from the first box would make it
    // two.
    ASSERT_TRUE(PumpUntil([&] { return Sent(vnet::Packets::PARTY, 2).size() == 1; }));
    EXPECT_TRUE(party->PanelShown()) << "the panel waits for the server";
    EXPECT_FALSE(party->_btnLeaveParty->interactable());
    // No list comes, so the wait ends by itself: the button works again and an info line says that
    // no reply arrived.
    Advance(static_cast<float>(UIPartyController::kReplySeconds) + 0.5f, 0.5f);
    EXPECT_TRUE(party->_btnLeaveParty->interactable());
    EXPECT_EQ(InfoLines().back(), UIPartyController::kNoReplyLine);
}

TEST_F(PartyTest, SelectingARowTargetsItsMember) {
    PartyList({kAria, kHero});
    Row(0)->Toggle()->SetIsOn(true);
    EXPECT_EQ(UIPartyElement::CurrentSelectedPartyPlayer, 3001);
    EXPECT_EQ(me->SelectedTarget(), aria);
    Row(1)->Toggle()->SetIsOn(true);
    // The own row counts as no selection, so the value is -1 and not the local player's id.
    EXPECT_EQ(UIPartyElement::CurrentSelectedPartyPlayer, -1) << "the local player's own row";
    Row(0)->Toggle()->SetIsOn(true);
    // Aria is missing from this list and row 0 now belongs to Hero, so the old selection must not
    // pass to the new member of that row.
    PartyList({kHero});
    EXPECT_EQ(UIPartyElement::CurrentSelectedPartyPlayer, -1) << "the selected row went";
}

TEST_F(PartyTest, TheLeadersStateAndTargetAnswerTheCompanion) {
    EXPECT_TRUE(party->PartyLeaderIsDead()) << "no party";
    // The leader is in the second row here, so a search that looked only at the first would fail.
    PartyList({kHero, kAria});
    aria->iCurrentHealth = 300;
    EXPECT_FALSE(party->PartyLeaderIsDead());
    // The local player is in the party too but is left out of this list.
    EXPECT_EQ(LocalPlayerServices::GetPartyPlayerList(), (std::vector<PlayerBase*>{aria}));

    EXPECT_EQ(party->GetPartyLeaderTarget(), nullptr);
    aria->SetSelectedTarget(me);
    EXPECT_EQ(party->GetPartyLeaderTarget(), nullptr) << "the leader's target is no enemy";
    PlayerBase* enemy = AddPlayer(4001, "Kurt", 2);
    aria->SetSelectedTarget(enemy);
    // Whether the other nation is hostile is left to IsEnemy, so the expected value follows its
    // answer.
    EXPECT_EQ(party->GetPartyLeaderTarget(), me->IsEnemy(enemy) ? enemy : nullptr);

    aria->iCurrentHealth = 0;
    EXPECT_TRUE(LocalPlayerServices::PartyLeaderIsDead());
    PartyList({kHero, {false, 3001, "Aria"}});
    // Aria is alive again, so only the lack of a leader in the list can explain the answer.
    aria->iCurrentHealth = 300;
    EXPECT_TRUE(party->PartyLeaderIsDead()) << "no shown row leads";
}

TEST_F(PartyTest, InvitingATargetNeedsAFriendOfTheSameClanInAClanWar) {
    PlayerBase* other = AddPlayer(3002, "Bram", 1);
    EXPECT_TRUE(party->CanSendParty(other));
    EXPECT_FALSE(party->CanSendParty(nullptr));
    // Outside a clan war the clan does not matter. With the flag set, both players have to be in a
    // clan and the ids must match: 4 and 5 are refused, 4 and 4 accepted.
    ZoneSettings::IsClanWarArea = true;
    EXPECT_FALSE(party->CanSendParty(other)) << "the local player has no clan";
    me->IsInClan = true;
    me->ClanID = 4;
    other->IsInClan = true;
    other->ClanID = 5;
    EXPECT_FALSE(party->CanSendParty(other));
    other->ClanID = 4;
    EXPECT_TRUE(party->CanSendParty(other));
    PartyList({kAria, kHero});
    EXPECT_FALSE(party->CanSendParty(other)) << "a member who does not lead";
    // The list made Aria the leader, so the flag is set directly to open the leader's way to
    // invite.
    me->IsPartyLeader = true;
    EXPECT_TRUE(party->CanSendParty(other));
}

TEST_F(PartyTest, TheTeamBadgeShowsTeamsOneAndTwoOnly) {
    struct Case {
        int32_t team;
        bool frame;
        bool first;
        bool second;
    } const cases[] = {
        {1, true, true, false}, {2, true, false, true}, {0, false, false, false}, {3, false, false, false}};
    for (const Case& c : cases) {
        // The change comes in through LocalPlayerServices, which also proves that the panel is
        // connected to it. Team 1 lights image 0 and team 2 image 1; other numbers hide the frame
        // as well.
        LocalPlayerServices::TeamIDChanged(c.team);
        EXPECT_EQ(party->_teamParent->activeSelf(), c.frame) << c.team;
        EXPECT_EQ(party->_teamImages[0]->gameObject().activeSelf(), c.first) << c.team;
        EXPECT_EQ(party->_teamImages[1]->gameObject().activeSelf(), c.second) << c.team;
    }
}

}  // namespace
}  // namespace game::testing
