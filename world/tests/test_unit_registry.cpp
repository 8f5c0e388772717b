/*
 * Checks the unit registry: how queued info records become units, one per frame, and how units are
 * replaced, removed and looked up. Records are queued with OtherInfo and turned into units as the
 * tests step time, so many checks compare the queue and the map before and after a step. The
 * fixture logs spawn and destroy events in order, which shows units that came and went between two
 * looks. Two further groups test the choice of a body from nation, class and race, and the bounded
 * store of unread payloads.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "world/support/PacketInbox.h"
#include "world/tests/WorldFixture.h"

namespace game::testing {
namespace {

class UnitRegistryTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Stores the name as text and not the pointer, because the log is read after some of these
        // units have been destroyed.
        UnitController::OnUnitSpawned.Add([this](UnitBase* u) { events.push_back("spawned " + u->strName); });
        UnitController::OnUnitDestroyed.Add(
            [this](UnitBase* u) { events.push_back("destroyed " + u->strName); });
    }
    std::vector<std::string> events;
};

TEST_F(UnitRegistryTest, LookupsByIdAnswerTheLocalPlayerThoughItIsNotStored) {
    MainPlayer* me = AddLocalPlayer(1);
    PlayerBase* player = SpawnPlayer(2);
    Npc* npc = SpawnNpc(3);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(npc, nullptr);

    EXPECT_EQ(units->GetUnit(1), me);
    EXPECT_EQ(units->GetUnit(3, true), npc);
    EXPECT_EQ(units->GetUnit(4), nullptr);
    EXPECT_EQ(units->GetPlayer(1), me);
    EXPECT_EQ(units->GetPlayer(2), player);
    // Id 3 exists, but as an NPC, so the player lookup answers null where GetUnit finds it.
    EXPECT_EQ(units->GetPlayer(3), nullptr);
    EXPECT_EQ(units->Units().count(1), 0u);
    EXPECT_TRUE(me->IsMainPlayer());
    EXPECT_FALSE(player->IsMainPlayer());
    units->DestroyUnit(1, false);  // the local player is never destroyed by the registry
    Step();
    EXPECT_EQ(MainPlayer::Instance(), me);
}

TEST_F(UnitRegistryTest, AtMostOneUnitIsMadePerFrame) {
    for (int32_t id = 10; id < 13; ++id) {
        OtherInfo(id, NpcInfo{});
    }
    for (std::size_t frame = 1; frame <= 3; ++frame) {
        Step();
        // Three records are queued before the first step, so frame 1 leaves 1 unit and 2 pending,
        // frame 2 leaves 2 and 1, and frame 3 leaves 3 and 0.
        EXPECT_EQ(units->Units().size(), frame);
        EXPECT_EQ(units->InfoPackets().size(), 3 - frame);
    }
}

TEST_F(UnitRegistryTest, OnlyTheLaterOfTwoPendingRecordsIsSpawned) {
    NpcInfo first;
    first.name = "first";
    NpcInfo second;
    second.name = "second";
    OtherInfo(7, first);
    OtherInfo(7, second);
    Advance(0.2f);
    ASSERT_NE(units->GetUnit(7), nullptr);
    EXPECT_EQ(units->GetUnit(7)->strName, "second");
    // A single event proves that the first record was replaced in the queue, not spawned and then
    // overwritten.
    EXPECT_EQ(events, (std::vector<std::string>{"spawned second"}));
}

TEST_F(UnitRegistryTest, AUnitRemovedWhileItsSpawnIsPendingIsNeverMade) {
    // Either opcode must cancel the pending record. The second round can reuse id 7 because the
    // first leaves neither a unit nor a record behind.
    for (uint16_t opcode : {vnet::Packets::UNIT_DESTROY, vnet::Packets::UNIT_DEAD}) {
        OtherInfo(7, NpcInfo{});
        vnet::PacketWriter w(opcode);
        w.WriteInt(7);
        auto r = Read(w);
        if (opcode == vnet::Packets::UNIT_DESTROY) {
            UnitReceivers::ReceivedDestroyUnit(r);
        } else {
            UnitReceivers::ReceivedUnitDead(r);
        }
        Advance(0.2f);
        EXPECT_EQ(units->GetUnit(7), nullptr) << opcode;
        EXPECT_TRUE(units->InfoPackets().empty()) << opcode;
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(UnitRegistryTest, ANewRecordForALiveUnitReplacesItWithBothEvents) {
    NpcInfo old;
    old.name = "old";
    Npc* first = SpawnNpc(7, old);
    NpcInfo fresh;
    fresh.name = "new";
    Npc* second = SpawnNpc(7, fresh);
    EXPECT_NE(first, second);
    EXPECT_EQ(units->GetUnit(7), second);
    // The old unit's destroy event must come before the new one's spawn event, so listeners do not
    // see two units under one id.
    EXPECT_EQ(events, (std::vector<std::string>{"spawned old", "destroyed old", "spawned new"}));

    PlayerInfo a;
    a.name = "p-old";
    SpawnPlayer(8, a);
    PlayerInfo b;
    b.name = "p-new";
    SpawnPlayer(8, b);
    EXPECT_EQ(units->GetUnit(8)->strName, "p-new");
    EXPECT_EQ(events.back(), "spawned p-new");
    // The log already holds the NPC's events, so the last two entries are compared instead of the
    // whole list.
    EXPECT_EQ(events[events.size() - 2], "destroyed p-old");
}

TEST_F(UnitRegistryTest, ARecordCarryingTheLocalPlayersIdIsIgnored) {
    MainPlayer* me = AddLocalPlayer(1);
    // Both forms of the record, player and NPC, are tried with the local player's id.
    OtherInfo(1, 1, PlayerInfo{});
    OtherInfo(1, NpcInfo{});
    Advance(0.2f);
    EXPECT_TRUE(units->Units().empty());
    EXPECT_EQ(units->GetUnit(1), me);
    EXPECT_TRUE(events.empty());
}

TEST_F(UnitRegistryTest, AShortRecordIsDroppedWithoutAHalfMadeUnitAndNotRetried) {
    vnet::PacketWriter w(vnet::Packets::OTHER_INFO);
    w.WriteInt(2);
    w.WriteInt(9);
    w.WriteString("cut short");
    auto r = Read(w);
    // Receiving a truncated record succeeds, since it is merely queued here. The failure comes
    // when a later pass parses it, which is why the log capture starts after this call.
    UnitReceivers::ReceivedOtherInfo(r);
    engine::ScopedLogCapture log;
    Advance(0.2f);
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_EQ(units->GetUnit(9), nullptr);
    EXPECT_TRUE(units->InfoPackets().empty());
    EXPECT_EQ(engine.FindObjectsOfType<Npc>(true).size(), 0u);
}

TEST_F(UnitRegistryTest, AUnitDestroyedOutsideTheRegistryIsDroppedOnTheNextPassSilently) {
    Npc* gone = SpawnNpc(3);
    Npc* stays = SpawnNpc(4);
    engine::Destroy(&gone->gameObject());
    Step();  // the object goes at the end of this frame
    // The object is gone but its entry is still in the map; the pass of the next step finds the
    // dead entry and drops it without a destroy event.
    EXPECT_EQ(units->Units().count(3), 1u);
    Step();
    EXPECT_EQ(units->Units().count(3), 0u);
    EXPECT_EQ(units->GetUnit(4), stays);
    EXPECT_EQ(std::count(events.begin(), events.end(), "destroyed Wolf"), 0);
}

TEST_F(UnitRegistryTest, DestroyAllUnitsEmptiesTheQueueAndTheMapButLeavesTheLocalPlayer) {
    MainPlayer* me = AddLocalPlayer(1);
    SpawnNpc(3);
    SpawnPlayer(4);
    // Still waiting in the queue when everything is destroyed; the advance afterwards shows that
    // it does not spawn late.
    OtherInfo(5, NpcInfo{});
    units->DestroyAllUnits();
    Advance(0.2f);
    EXPECT_TRUE(units->Units().empty());
    EXPECT_TRUE(units->InfoPackets().empty());
    EXPECT_EQ(MainPlayer::Instance(), me);
    // rfind with position 0 tests for the prefix. The two events belong to units 3 and 4; the
    // pending record and the local player add none.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("destroyed", 0) == 0; }),
              2);
}

TEST_F(UnitRegistryTest, UnitCountIsTheRegisteredCountOfThePass) {
    SpawnNpc(3);
    SpawnNpc(4);
    // The count is taken during a pass, so one more step is needed after the last spawn for both
    // units to be in it.
    Step();
    EXPECT_EQ(units->UnitCount, 2);
}

TEST_F(UnitRegistryTest, GroundSnappingKeepsThePointWhereThereIsNoGround) {
    // The ground lies at height 0 with its normal pointing up, so a point at height 7 comes down
    // to 0.
    EXPECT_EQ(units->GetZonePosition({5.0f, 7.0f, 5.0f}).y, 0.0f);
    EXPECT_EQ(units->GetZonePositionNormal({5.0f, 7.0f, 5.0f}).y, 1.0f);
    // Beyond the ground box: the unit stays at its own height instead of jumping up to the probe.
    const engine::Vector3 off{5000.0f, 3.0f, 0.0f};
    EXPECT_EQ(units->GetZonePosition(off).y, 3.0f);
    // A zero-length normal is the answer for a point without ground, so callers can tell it from a
    // real one.
    EXPECT_EQ(units->GetZonePositionNormal(off).sqrMagnitude(), 0.0f);
    EXPECT_TRUE(units->HasGround({999.5f, 0.0f, 0.0f}));
    // The probe sits above the point itself, not two units along the world's z axis.
    EXPECT_TRUE(units->HasGround({0.0f, 0.0f, 999.5f}));
    // The two z values lie on either side of the edge of the ground box at 1000.
    EXPECT_FALSE(units->HasGround({0.0f, 0.0f, 1000.5f}));
}

TEST(ClassRaceTypeTest, BodiesByNationClassAndRace) {
    struct Case {
        int nation, bClass, race;
        std::optional<ClassRaceType> body;
    };
    using C = ClassRaceType;
    // Combinations without a body give an empty optional. Class 1 with race 2, for example, has a
    // body in nation 2 and none in nation 1.
    const Case cases[] = {
        {1, 1, 1, C::NATION1_WARRIOR},
        {1, 2, 2, C::NATION1_ROGUE},
        {1, 3, 3, C::NATION1_MAGE_R3},
        {1, 3, 4, C::NATION1_MAGE_R4},
        {1, 4, 4, C::NATION1_PRIEST_R4},
        {1, 4, 2, C::NATION1_PRIEST_R2},
        {2, 1, 1, C::NATION2_WARRIOR_R1},
        {2, 1, 2, C::NATION2_WARRIOR_MALE},
        {2, 1, 3, C::NATION2_WARRIOR_FEMALE},
        {2, 2, 2, C::NATION2_ROGUE_MALE},
        {2, 3, 2, C::NATION2_MAGE_MALE},
        {2, 4, 2, C::NATION2_PRIEST_MALE},
        {2, 2, 3, C::NATION2_ROGUE_FEMALE},
        {2, 3, 3, C::NATION2_MAGE_FEMALE},
        {2, 4, 3, C::NATION2_PRIEST_FEMALE},
        {1, 1, 2, std::nullopt},
        {2, 2, 1, std::nullopt},
        {3, 1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BodyOf(c.nation, c.bClass, c.race), c.body) << c.nation << c.bClass << c.race;
    }
}

TEST(PacketInbox, KeepsOnlyTheNewestPayloadsAndTheirUnreadRest) {
    PacketInbox inbox;
    // Five more than fit, so payloads 0 to 4 are pushed out and the oldest one kept is number 5.
    for (int32_t i = 0; i < static_cast<int32_t>(PacketInbox::kMaxKept) + 5; ++i) {
        vnet::PacketWriter w(vnet::Packets::WAREHOUSE);
        w.WriteInt(i);
        w.WriteInt(-i);
        const auto bytes = w.ToArray();
        vnet::PacketReader r(bytes, true);
        r.ReadInt();  // the receiver read the first field itself
        inbox.Keep(r);
    }
    ASSERT_EQ(inbox.Kept().size(), PacketInbox::kMaxKept);
    const KeptPayload& oldest = inbox.Kept().front();
    EXPECT_EQ(oldest.opcode, vnet::Packets::WAREHOUSE);
    // Read without an opcode in front, because the opcode is stored separately. The rest of
    // payload 5 is its second field, -5, and nothing more.
    vnet::PacketReader rest(oldest.rest, false);
    EXPECT_EQ(rest.ReadInt(), -5);
    EXPECT_EQ(rest.Remaining(), 0u);
}

}  // namespace
}  // namespace game::testing
