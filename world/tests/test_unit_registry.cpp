#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/UnitController.h"

namespace game {
namespace {

class UnitRegistryTest : public ::testing::Test {
protected:
    template <class T>
    T* Add(int32_t id) {
        auto* unit = engine::GameObject::Create("u" + std::to_string(id))->AddComponent<T>();
        unit->SocketID = id;
        return unit;
    }

    engine::Engine engine;
    UnitController* units = engine::GameObject::Create("units")->AddComponent<UnitController>();
};

TEST_F(UnitRegistryTest, LookupsByIdAndKind) {
    MainPlayer* me = Add<MainPlayer>(1);
    auto* player = Add<PlayerBase>(2);
    auto* npc = Add<Npc>(3);
    units->Register(player);
    units->Register(npc);

    EXPECT_EQ(units->GetUnit(1), me);  // the local player by its own id, though not registered
    EXPECT_EQ(units->GetUnit(2), player);
    EXPECT_EQ(units->GetUnit(3, true), npc);
    EXPECT_EQ(units->GetUnit(4), nullptr);
    EXPECT_EQ(units->GetPlayer(1), me);
    EXPECT_EQ(units->GetPlayer(2), player);
    EXPECT_EQ(units->GetPlayer(3), nullptr);
    EXPECT_TRUE(me->IsMainPlayer());
    EXPECT_FALSE(player->IsMainPlayer());
}

TEST_F(UnitRegistryTest, DestroyAllUnitsLeavesTheLocalPlayer) {
    MainPlayer* me = Add<MainPlayer>(1);
    units->Register(me);  // even when someone registered it
    units->Register(Add<Npc>(3));
    units->DestroyAllUnits();
    engine.Step(0.02f);
    EXPECT_TRUE(units->Units().empty());
    EXPECT_EQ(MainPlayer::Instance(), me);
    EXPECT_EQ(engine.FindGameObject("u3"), nullptr);
    EXPECT_EQ(units->GetUnit(3), nullptr);
}

TEST_F(UnitRegistryTest, DestroyedUnitsReadAsGone) {
    auto* npc = Add<Npc>(3);
    units->Register(npc);
    engine::Destroy(&npc->gameObject());
    engine.Step(0.02f);
    EXPECT_EQ(units->GetUnit(3), nullptr);
}

TEST(PacketInbox, KeepsOnlyTheNewestPayloadsAndTheirUnreadRest) {
    PacketInbox inbox;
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
    vnet::PacketReader rest(oldest.rest, false);
    EXPECT_EQ(rest.ReadInt(), -5);
    EXPECT_EQ(rest.Remaining(), 0u);
}

}  // namespace
}  // namespace game
