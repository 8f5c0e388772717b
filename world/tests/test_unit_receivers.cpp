/*
 * Feeds hand-written packets to the UnitReceivers functions and checks the units they change. A
 * test spawns units through the world fixture, sends a payload through Handle, then looks at the
 * unit's fields and often at how many bytes the receiver left unread. That leftover count is how
 * the tests see where a receiver stopped, for instance after an id that belongs to nobody or to
 * the local player.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "net/SubOpcodes.h"
#include "netclient/ReceiveTargets.h"
#include "world/tests/WorldFixture.h"
#include "world/units/PlayerTargetSelectBehaviour.h"

namespace game::testing {
namespace {

using vnet::Packets;

class UnitReceiversTest : public WorldTest {
protected:
    // Writes the values in argument order, each in the form its C++ type selects, so callers must
    // spell out types such as int32_t{5}. An opcode absent from the table makes at() throw
    // std::out_of_range.
    template <class... V>
    void Handle(uint16_t opcode, const V&... values) {
        static const std::map<uint16_t, void (*)(vnet::PacketReader&)> kReceivers = {
            {Packets::MOVE, &UnitReceivers::ReceivedMove},
            {Packets::BASIC_ATTACK, &UnitReceivers::ReceivedBasicAttack},
            {Packets::BASIC_NPC_ATTACK, &UnitReceivers::ReceivedBasicNpcAttack},
            {Packets::SELECT_TARGET, &UnitReceivers::ReceivedSelectTarget},
            {Packets::SELECT_TARGET_PARTY_LEADER, &UnitReceivers::ReceivedSelectTargetPartyLeader},
            {Packets::NCS, &UnitReceivers::ReceivedNcs},
            {Packets::CLAN_NCS, &UnitReceivers::ReceivedClanNcs},
            {Packets::NPC_CUSTOM_FIELD, &UnitReceivers::ReceivedNpcCustomField},
            {Packets::TEAM_ID, &UnitReceivers::ReceivedTeamId},
            {Packets::FIELD_CHANGED, &UnitReceivers::ReceivedFieldChanged},
            {Packets::USER_STEALTH_STATE, &UnitReceivers::ReceivedStealthState},
            {Packets::UNIT_DEAD, &UnitReceivers::ReceivedUnitDead},
        };
        vnet::PacketWriter w(opcode);
        (w.WriteObject(values), ...);
        // Kept in a member so that a test can ask for the unread bytes after the receiver has
        // returned.
        lastReader = Read(w);
        kReceivers.at(opcode)(lastReader);
    }
    // A player whose mark hangs over it, as for an enemy.
    PlayerBase* MarkedPlayer(int32_t id) {
        // Puts a mark from the template on the player by hand, so the tests need no hostile nation
        // set-up to get one.
        PlayerBase* p = SpawnPlayer(id);
        p->PlayerTargetObject =
            engine::Templates::Instantiate(PlayerTargetSelectBehaviour::kTemplate, &p->gameObject())
                ->GetComponent<PlayerTargetSelectBehaviour>();
        return p;
    }
    vnet::PacketReader lastReader;
};

TEST_F(UnitReceiversTest, MoveOfTheLocalPlayerReadsOnlyTheId) {
    AddLocalPlayer(5);
    Handle(Packets::MOVE, int32_t{5}, true, vnet::Vector3{1, 2, 3});
    // One byte for the bool and twelve for the three floats: everything after the id is left
    // unread.
    EXPECT_EQ(lastReader.Remaining(), 13u);
}

TEST_F(UnitReceiversTest, MoveWalksToTheDestinationOnlyWhileMoving) {
    Npc* unit = SpawnNpc(7);
    const vnet::Vector3 a{1, 2, 3};
    const vnet::Vector3 b{4, 5, 6};
    // The payload holds the current position first and the destination second. While moving, the
    // target is b (x = 4); with the flag false it is a (x = 1).
    Handle(Packets::MOVE, int32_t{7}, true, a, b);
    EXPECT_EQ(unit->_targetPosition.x, 4);
    Handle(Packets::MOVE, int32_t{7}, false, a, b);
    EXPECT_EQ(unit->_targetPosition.x, 1);
    Handle(Packets::MOVE, int32_t{8}, true, a, b);  // nobody: nothing
}

TEST_F(UnitReceiversTest, MoveWithAPositionThatIsNotANumberIsRefused) {
    Npc* unit = SpawnNpc(7);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(Handle(Packets::MOVE, int32_t{7}, true, vnet::Vector3{0, 0, 0}, vnet::Vector3{nan, 0, 0}),
                 vnet::ProtocolError);
    // The target still has its starting value, so the vectors are checked before any of them
    // reaches the unit.
    EXPECT_EQ(unit->_targetPosition.x, 0);
}

TEST_F(UnitReceiversTest, PartyLeaderMarkMovesAndMinusOneKeepsTheReference) {
    PlayerBase* first = MarkedPlayer(10);
    PlayerBase* second = MarkedPlayer(11);
    PlayerTargetSelectBehaviour& one = *first->PlayerTargetObject;
    PlayerTargetSelectBehaviour& two = *second->PlayerTargetObject;

    Handle(Packets::SELECT_TARGET_PARTY_LEADER, int32_t{10});
    EXPECT_TRUE(one.LeaderShown());
    EXPECT_FALSE(one.PlainShown());
    // The id -1 takes the leader mark away but leaves PartyLeaderTargetPlayer pointing at the last
    // player, which the next step depends on.
    Handle(Packets::SELECT_TARGET_PARTY_LEADER, int32_t{-1});
    EXPECT_FALSE(one.LeaderShown());
    EXPECT_TRUE(one.PlainShown());
    EXPECT_EQ(UnitReceivers::PartyLeaderTargetPlayer.get(), first);

    one.ChangeSelectTarget(true);  // switched on elsewhere
    Handle(Packets::SELECT_TARGET_PARTY_LEADER, int32_t{11});
    // The kept reference is what lets the receiver find the first player and clear its mark before
    // marking the second.
    EXPECT_FALSE(one.LeaderShown());
    EXPECT_TRUE(two.LeaderShown());
    EXPECT_EQ(UnitReceivers::PartyLeaderTargetPlayer.get(), second);

    first->iCurrentHealth = 0;
    Handle(Packets::SELECT_TARGET_PARTY_LEADER, int32_t{10});  // a dead player is not marked
    // A refused target changes nothing: the mark stays on the second player instead of being taken
    // off first.
    EXPECT_TRUE(two.LeaderShown());
    EXPECT_FALSE(one.LeaderShown());
}

TEST_F(UnitReceiversTest, FieldChangesGoToTheLocalPlayerForItsIdAndMinusOne) {
    MainPlayer* me = AddLocalPlayer(1);
    PlayerBase* other = SpawnPlayer(2);
    // Both -1 and the local player's own id address the local player, while any other id is looked
    // up among the spawned units.
    Handle(Packets::FIELD_CHANGED, int32_t{-1}, vnet::FieldTypes::MOVE_SPEED, 2.5f);
    Handle(Packets::FIELD_CHANGED, int32_t{1}, vnet::FieldTypes::COIN, int32_t{77});
    Handle(Packets::FIELD_CHANGED, int32_t{2}, vnet::FieldTypes::MAX_HEALTH, int32_t{900});
    EXPECT_EQ(me->MoveSpeed.Value(), 2.5f);
    EXPECT_EQ(me->iCoins.Value(), 77);
    EXPECT_EQ(other->iMaxHealth.Value(), 900);
    EXPECT_EQ(me->iMaxHealth.Value(), 0);
    Handle(Packets::FIELD_CHANGED, int32_t{3}, vnet::FieldTypes::MAX_HEALTH, int32_t{900});  // nobody
}

TEST_F(UnitReceiversTest, FieldChangesOfOtherUnitsReadEachValueInItsWidth) {
    AddLocalPlayer(1);
    // One field change with its raw value bytes and the number of them the receiver should leave.
    // A leftover of 0 means the value was read in full; a leftover equal to its size means it was
    // skipped.
    struct Case {
        const char* what;
        bool npc;
        int32_t field;
        std::vector<uint8_t> value;
        std::size_t leftUnread;
    };
    auto i32 = [](int32_t v) {
        vnet::PacketWriter w;
        w.WriteInt(v);
        return w.ToArray();
    };
    auto f32 = [](float v) {
        vnet::PacketWriter w;
        w.WriteFloat(v);
        return w.ToArray();
    };
    const Case cases[] = {
        {"speed", true, vnet::FieldTypes::MOVE_SPEED, f32(7.5f), 0},
        {"level is a byte", true, vnet::FieldTypes::LEVEL, {42, 0xEE}, 1},
        {"scale of an NPC is not read", true, vnet::FieldTypes::SCALE, f32(2.0f), 4},
        {"scale of a player", false, vnet::FieldTypes::SCALE, f32(2.0f), 0},
        {"sitting of a player", false, vnet::FieldTypes::STAMD, {1}, 0},
        {"sitting of an NPC is not read", true, vnet::FieldTypes::STAMD, {1}, 1},
        {"another stat is skipped", true, vnet::FieldTypes::COIN, i32(5), 4},
        {"an unknown id is skipped", true, 999, i32(5), 4},
    };
    int32_t id = 100;
    for (const Case& c : cases) {
        // The cast gives both branches a common type; Npc* and PlayerBase* have none that the
        // conditional operator would find by itself.
        UnitBase* unit = c.npc ? static_cast<UnitBase*>(SpawnNpc(id)) : SpawnPlayer(id);
        vnet::PacketWriter w(Packets::FIELD_CHANGED);
        w.WriteInt(id);
        w.WriteInt(c.field);
        // Written as raw bytes so that a case controls the exact width. The level case sends 42
        // and 0xEE: reading one byte leaves 1, while reading an int would run past the end.
        w.WriteBytes(c.value);
        auto r = Read(w);
        UnitReceivers::ReceivedFieldChanged(r);
        EXPECT_EQ(r.Remaining(), c.leftUnread) << c.what;
        if (c.field == vnet::FieldTypes::LEVEL) {
            EXPECT_EQ(unit->bLevel.Value(), 42) << c.what;
        }
        ++id;
    }
}

TEST_F(UnitReceiversTest, HealthFromDeadToAliveRevivesOnlyThen) {
    struct Case {
        int32_t from, to;
        bool revives;
    };
    // Revival needs a start at or below zero and an end above it. So -5 to 10 revives, while 0 to
    // 0 stays dead, 5 to 3 was never dead, and 1 to 0 is a death.
    const Case cases[] = {{0, 1, true}, {-5, 10, true}, {0, 0, false}, {5, 3, false}, {1, 0, false}};
    AddLocalPlayer(1);
    int32_t id = 200;
    for (const Case& c : cases) {
        PlayerBase* p = MarkedPlayer(id);
        p->iCurrentHealth = c.from;
        // With all forms of the mark hidden first, a plain mark afterwards can only come from the
        // revival.
        p->PlayerTargetObject->HideAll();
        Handle(Packets::FIELD_CHANGED, id, vnet::FieldTypes::CURRENT_HEALTH, c.to);
        EXPECT_EQ(p->iCurrentHealth.Value(), c.to);
        // A revived player's mark returns to its plain form.
        EXPECT_EQ(p->PlayerTargetObject->PlainShown(), c.revives) << c.from << "->" << c.to;
        ++id;
    }
}

TEST_F(UnitReceiversTest, TeamAndNameUpdates) {
    MainPlayer* me = AddLocalPlayer(1);
    PlayerBase* other = SpawnPlayer(2);
    Handle(Packets::TEAM_ID, int32_t{2}, int32_t{7});
    EXPECT_EQ(other->TeamID, 7);
    Handle(Packets::TEAM_ID, int32_t{99}, int32_t{7});
    EXPECT_EQ(lastReader.Remaining(), 4u);  // an unknown player leaves the team unread

    int nameRedraws = 0;
    // Counts calls of the redraw hook, which should run when the local player's name changes and
    // not when another player's does.
    WorldServices::UpdateCharacterName = [&] { ++nameRedraws; };
    Handle(Packets::NCS, vnet::NCS_OPCODES::USER_NAME_UPDATE, int32_t{1}, std::string("Neo"));
    EXPECT_EQ(me->strName, "Neo");
    EXPECT_EQ(me->NamePlateBehaviour.shownName, "Neo");
    EXPECT_EQ(nameRedraws, 1);
    Handle(Packets::NCS, vnet::NCS_OPCODES::USER_NAME_UPDATE, int32_t{2}, std::string("Trin"));
    EXPECT_EQ(other->strName, "Trin");
    EXPECT_EQ(nameRedraws, 1);
    // Same layout with another sub-opcode: the name must not be touched.
    Handle(Packets::NCS, vnet::NCS_OPCODES::NCS_CHANGE, int32_t{2}, std::string("Smith"));
    EXPECT_EQ(other->strName, "Trin");

    // The clan name packet carries a clan id and no player id, so both players need ClanID 9 to be
    // reached by it.
    other->ClanID = 9;
    me->ClanID = 9;
    std::vector<PlayerBase*> clanRedraws;
    WorldServices::SetUserClanData = [&](PlayerBase& p) { clanRedraws.push_back(&p); };
    Handle(Packets::CLAN_NCS, vnet::CLAN_NCS_OPCODES::CLAN_NAME_UPDATE, int32_t{9}, std::string("Zion"));
    EXPECT_EQ(other->ClanName, "Zion");
    EXPECT_EQ(me->ClanName, "Zion");
    EXPECT_EQ(other->NamePlateBehaviour.clanColor.r, 1.0f);
    EXPECT_EQ(other->NamePlateBehaviour.clanColor.g, 0.0f);
    // The hook gets the local player alone; the other player's change shows on its name plate
    // instead.
    EXPECT_EQ(clanRedraws, (std::vector<PlayerBase*>{me}));
}

TEST_F(UnitReceiversTest, AttacksOnlyBetweenUnitsThatExist) {
    MainPlayer* me = AddLocalPlayer(1);
    PlayerBase* attacker = SpawnPlayer(2);
    Npc* npc = SpawnNpc(3);
    Handle(Packets::BASIC_ATTACK, int32_t{2}, int32_t{3});
    EXPECT_EQ(attacker->SelectedTarget(), npc);
    EXPECT_TRUE(attacker->_basicAttackAnimating);
    // Cleared by hand so that the next attack, on an id nobody has, can be seen to leave it unset.
    attacker->_basicAttackAnimating = false;
    Handle(Packets::BASIC_ATTACK, int32_t{2}, int32_t{99});
    EXPECT_FALSE(attacker->_basicAttackAnimating);
    Handle(Packets::BASIC_ATTACK, int32_t{1}, int32_t{3});  // the local player's own attack: only its id
    // The four bytes are the target id, left unread because the receiver stops once it sees the
    // local player's id.
    EXPECT_EQ(lastReader.Remaining(), 4u);
    EXPECT_EQ(me->SelectedTarget(), nullptr);

    Handle(Packets::BASIC_NPC_ATTACK, int32_t{3}, int32_t{1});
    EXPECT_EQ(npc->_hitTarget.get(), me);
    // Id 2 exists but belongs to a player, so the lookup must fail quietly; the call just has to
    // return without throwing.
    Handle(Packets::BASIC_NPC_ATTACK, int32_t{2}, int32_t{1});  // a player is no NPC
    Handle(Packets::NPC_CUSTOM_FIELD, vnet::NPC_CUSTOM_FIELD_OPCODES::SLEEP_STATE, int32_t{3}, true);
    EXPECT_TRUE(npc->IsSleeping);
    Handle(Packets::NPC_CUSTOM_FIELD, vnet::NPC_CUSTOM_FIELD_OPCODES::SLEEP_STATE, int32_t{3}, false);
    EXPECT_FALSE(npc->IsSleeping);
}

TEST_F(UnitReceiversTest, SelectTargetOfAnotherPlayerClearsForAnUnknownTarget) {
    MainPlayer* me = AddLocalPlayer(1);
    PlayerBase* other = SpawnPlayer(2);
    Npc* npc = SpawnNpc(3);
    Handle(Packets::SELECT_TARGET, int32_t{2}, int32_t{3});
    EXPECT_EQ(other->SelectedTarget(), npc);
    // Unlike an attack on an unknown id, which is ignored, selecting one is a valid update and
    // empties the selection.
    Handle(Packets::SELECT_TARGET, int32_t{2}, int32_t{42});
    EXPECT_EQ(other->SelectedTarget(), nullptr);
    Handle(Packets::SELECT_TARGET, int32_t{1}, int32_t{3});  // never the local player's own selection
    EXPECT_EQ(me->SelectedTarget(), nullptr);
}

TEST_F(UnitReceiversTest, WithoutARegistryOrLocalPlayerTheHandlersFailCleanly) {
    engine::Destroy(&units->gameObject());
    // Destruction takes effect at the end of the frame, so the registry is still there until this
    // step has run.
    Step();
    EXPECT_THROW(Handle(Packets::MOVE, int32_t{7}, true, vnet::Vector3{}, vnet::Vector3{}), NoUnitRegistry);
    EXPECT_THROW(Handle(Packets::UNIT_DEAD, int32_t{7}), NoUnitRegistry);
    // EXPECT_THROW checks the type alone; the try block is needed to compare the message too.
    try {
        Handle(Packets::FIELD_CHANGED, int32_t{-1}, vnet::FieldTypes::COIN, int32_t{5});
        ADD_FAILURE() << "no local player: the payload must be refused";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no local player");
    }
}

}  // namespace
}  // namespace game::testing
