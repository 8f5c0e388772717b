// The world's receivers as the game connection reaches them: the unit
// registry, the slaves, the local player and the zone's stand-ins install
// their targets, and leaving or entering the world reaches each of them.
#include <gtest/gtest.h>

#include "world/WorldServices.h"

#include "core/data/Subscription.h"
#include "core/game/GameController.h"
#include "core/services/WorldEvents.h"
#include "engine/Log.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "world/WorldServices.h"
#include "world/interact/InteractTemplates.h"
#include "world/interact/NpcDropChestInteractable.h"
#include "world/merchant/SlaveController.h"
#include "world/tests/WorldFixture.h"
#include "world/warp/UIWarpController.h"
#include "world/zone/UIMilitaryCampController.h"

namespace game::testing {
namespace {

using vnet::Packets;

// Sends packets through GameClientController::HandlePacket and checks what the receivers in the
// world did with them. The fixture extends WorldTest with the client controller and the slave
// controller, and Handle writes a packet, reads it back and dispatches it on the spot. A target is
// there only while its owner lives, so several tests destroy an owner, step the engine and expect
// the next packet to be dropped with a log line. GameController::Links is static state shared by
// the tests and is emptied before and after each one.
class WorldRouteTest : public WorldTest {
protected:
    void SetUp() override {
        // Emptied before the base set-up runs, because MainPlayer::Awake fills localPlayerInGame
        // only when it finds the slot empty.
        GameController::Links = {};
        WorldTest::SetUp();
        game = engine::GameObject::Create("game")->AddComponent<GameClientController>();
        CSlave::RegisterTemplate();
        slaves = engine::GameObject::Create("slaves")->AddComponent<SlaveController>();
    }
    void TearDown() override { GameController::Links = {}; }

    // The fold writes the values in argument order, each with its own C++ type. The type at the
    // call is therefore part of the packet, which is why callers spell out int32_t{7} or
    // uint8_t{2}.
    template <class... V>
    void Handle(uint16_t opcode, const V&... values) {
        vnet::PacketWriter w(opcode);
        (w.WriteObject(values), ...);
        vnet::PacketReader r = Read(w);
        game->HandlePacket(r);
    }

    // Both components belong to their game objects; the fixture only points at them.
    GameClientController* game = nullptr;
    SlaveController* slaves = nullptr;
};

// Covers both ends of a target's life: installed while the registry exists, gone with it, and a
// packet sent afterwards ends in a warning.
TEST_F(WorldRouteTest, TheRegistryInstallsItsTargetsAndTakesThemAlongWhenItGoes) {
    const ReceiveTarget targets[] = {ReceiveTarget::UnitController_ReceivedOtherInfo, ReceiveTarget::MOVE,
                                     ReceiveTarget::FIELD_CHANGED, ReceiveTarget::HEALTHBAR_STATE,
                                     ReceiveTarget::ZoneSettings_ReceivedZoneSettings};
    for (ReceiveTarget t : targets) {
        EXPECT_TRUE(ReceiveTargets::IsInstalled(t)) << NameOf(t);
    }
    // Destruction is carried out by the step that follows, so the targets are checked after Step
    // and not right after Destroy.
    engine::Destroy(&units->gameObject());
    Step();
    for (ReceiveTarget t : targets) {
        EXPECT_FALSE(ReceiveTargets::IsInstalled(t)) << NameOf(t);
    }
    engine::ScopedLogCapture log;
    Handle(Packets::MOVE, int32_t{7});
    // The line names the missing target first and then the packet with its opcode number.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MOVE is not installed; MOVE (30) dropped"));
}

TEST_F(WorldRouteTest, DropLootChestSizeFollowsMaximumHealth) {
    // The pairs sit on both sides of each threshold: up to 9999 gives chest 0, 10000 to 49999
    // gives chest 1, and 50000 gives chest 2.
    const std::pair<int32_t, int> cases[] = {{9999, 0}, {10000, 1}, {49999, 1}, {50000, 2}};
    int32_t id = 100;
    for (const auto& [maxHealth, size] : cases) {
        // Ids run from 101 to 104, so each case gets an Npc that has had no chest before.
        Npc* npc = SpawnNpc(++id);
        ASSERT_NE(npc, nullptr);
        // The maximum must be set before the packet goes out, since the chest is chosen while
        // DROP_LOOT is handled.
        npc->iMaxHealth = maxHealth;
        Handle(Packets::DROP_LOOT, id, std::string("chest-key"));
        NpcDropChestInteractable* chest = npc->NpcDropChestInteractable.get();
        ASSERT_NE(chest, nullptr);
        ASSERT_NE(chest->SelectedChest.get(), nullptr) << maxHealth;
        EXPECT_EQ(chest->SelectedChest->name(), InteractTemplates::kChests[size]) << maxHealth;
        EXPECT_EQ(chest->DropKey, "chest-key");
    }
    engine::ScopedLogCapture log;
    Handle(Packets::DROP_LOOT, int32_t{999}, std::string("x"));  // nobody: nothing
    // An unknown id is passed over without a log line, unlike a packet whose target is not
    // installed.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WorldRouteTest, CostumeToggleByPartAndNotForTheLocalPlayerOutsideTheWorld) {
    struct Case {
        uint8_t part;
        bool armor;
        bool helmet;
    };
    // Part 2 hides the armour and part 1 the helmet. Part 5 hides neither, yet the loop still
    // expects one visibility update for it.
    const Case cases[] = {{2, true, false}, {1, false, true}, {5, false, false}};
    int32_t id = 40;
    for (const auto& c : cases) {
        PlayerBase* p = SpawnPlayer(++id);
        ASSERT_NE(p, nullptr);
        // Taken after the spawn, which may already have counted updates; only the difference of
        // one belongs to the packet.
        const int updates = p->UnitArmorBehaviour.visibilityUpdates;
        Handle(Packets::COSPRE_VISUAL_TOGGLE, id, c.part, true);
        EXPECT_EQ(p->UnitArmorBehaviour.HideCospreArmorPlayer, c.armor) << int(c.part);
        EXPECT_EQ(p->UnitArmorBehaviour.HideCospreHelmetPlayer, c.helmet) << int(c.part);
        EXPECT_EQ(p->UnitArmorBehaviour.visibilityUpdates, updates + 1);
    }
    // No GAME_START has been handled for this player, so it is still outside the world and the
    // packet must change neither the flag nor the update count.
    MainPlayer* me = AddLocalPlayer(60);
    const int updates = me->UnitArmorBehaviour.visibilityUpdates;
    Handle(Packets::COSPRE_VISUAL_TOGGLE, int32_t{60}, uint8_t{2}, true);
    EXPECT_FALSE(me->UnitArmorBehaviour.HideCospreArmorPlayer);
    EXPECT_EQ(me->UnitArmorBehaviour.visibilityUpdates, updates);
}

TEST_F(WorldRouteTest, HealthbarStateIsRaisedForEveryUnitAndMarkedForTheLocalPlayer) {
    AddLocalPlayer(1);
    std::vector<std::tuple<int32_t, vnet::HEALTHBAR_STATES, bool>> raised;
    Subscription s(
        UnitReceivers::OnHealthbarState(),
        [&](int32_t id, vnet::HEALTHBAR_STATES state, bool local) { raised.emplace_back(id, state, local); });
    // No unit with id 2 is spawned here; the event is raised from the packet's id alone. Only id
    // 1, the local player's, comes with the local mark set.
    Handle(Packets::HEALTHBAR_STATE, int32_t{2}, uint8_t{1});
    Handle(Packets::HEALTHBAR_STATE, int32_t{1}, uint8_t{2});
    EXPECT_EQ(raised, (std::vector<std::tuple<int32_t, vnet::HEALTHBAR_STATES, bool>>{
                          {2, static_cast<vnet::HEALTHBAR_STATES>(1), false},
                          {1, vnet::HEALTHBAR_STATES::POISON, true}}));
}

TEST_F(WorldRouteTest, LocalPlayerPacketsWithoutAPlayerAreDroppedWithOneLineEach) {
    engine::ScopedLogCapture log;
    // MYINFO and GAME_START targets are installed by MainPlayer::Awake, so without a player they
    // are missing. FIELD_CHANGED gets further, because the registry holds its target, and fails as
    // an error on the absent player.
    Handle(Packets::MYINFO, int32_t{5});
    Handle(Packets::GAME_START, int32_t{1});
    Handle(Packets::FIELD_CHANGED, int32_t{-1}, vnet::FieldTypes::COIN, int32_t{5});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MainPlayer.ReceivedMyInfo is not installed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GAME_START is not installed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Opcode = 20000 - no local player [FIELD_CHANGED"));
}

TEST_F(WorldRouteTest, GameStartPutsThePlayerInTheWorldAndTellsEveryone) {
    MainPlayer* me = AddLocalPlayer();
    me->gameObject().SetActive(false);
    std::vector<bool> inWorldWhenEntered;
    // Records the flag at the moment of the event rather than afterwards, which pins the order
    // inside ReceivedGameStart.
    Subscription entered(WorldEvents::OnEnteredWorld(), [&] { inWorldWhenEntered.push_back(me->IsInGame); });

    // A reply other than 1 must leave the player out and raise no event.
    Handle(Packets::GAME_START, int32_t{0});
    EXPECT_FALSE(me->IsInGame);
    EXPECT_TRUE(inWorldWhenEntered.empty());
    // Asserted, not just expected, because the next line calls the slot and an empty std::function
    // throws.
    ASSERT_TRUE(GameController::Links.localPlayerInGame);
    EXPECT_FALSE(GameController::Links.localPlayerInGame());

    Handle(Packets::GAME_START, int32_t{1});
    EXPECT_TRUE(me->IsInGame);
    EXPECT_TRUE(me->gameObject().activeSelf());
    // One entry proves the event was raised once, and its value proves IsInGame was already set by
    // then.
    EXPECT_EQ(inWorldWhenEntered, (std::vector<bool>{true}));
    EXPECT_TRUE(GameController::Links.localPlayerInGame());
}

TEST_F(WorldRouteTest, LeavingTheWorldClearsUnitsAndSlavesAndHidesThePlayer) {
    MainPlayer* me = AddLocalPlayer();
    // Faded on purpose, so that the full alpha expected at the end can only come from leaving the
    // world.
    me->UnitArmorBehaviour.SetAllArmorAlpha(0.3f);
    ASSERT_NE(SpawnNpc(5), nullptr);
    // The packet ends with 24 zero bytes for each of the slave's slots.
    Handle(Packets::SLAVE, vnet::SLAVE_OPCODES::SLAVE_INFO, int32_t{8}, std::string("Mira"), 1.0f, 0.0f, 1.0f,
           0.0f, std::vector<uint8_t>(24 * CSlave::kSlotCount, 0));
    ASSERT_NE(slaves->GetSlave(8), nullptr);
    game->GoToLoginServer();
    Step();
    EXPECT_TRUE(units->Units().empty());
    EXPECT_TRUE(slaves->Slaves().empty());
    // Looks in the scene as well as in the controller's list, so a slave that was only forgotten
    // and not destroyed would fail here.
    EXPECT_EQ(engine::FindFirstObjectOfType<CSlave>(), nullptr);
    EXPECT_FALSE(me->gameObject().activeSelf());
    EXPECT_EQ(me->UnitArmorBehaviour.CurrentFadeValue(), 1.0f);
    // The player outlives the world: it is hidden, not destroyed, and remains the instance.
    EXPECT_EQ(MainPlayer::Instance(), me);
}

TEST_F(WorldRouteTest, TheWarpReceiversGoWithTheirControllerAndAHiddenOneStillReceives) {
    auto* object = engine::GameObject::Create("warp");
    // Switched off before the component is added, so the controller has not been active at any
    // time when the packet reaches it.
    object->SetActive(false);
    auto* warp = object->AddComponent<UIWarpController>();
    Handle(Packets::WARP, int32_t{0}, int32_t{4}, int32_t{0});
    // The warp id is the second of the three integers.
    EXPECT_EQ(warp->CurrentWarpID, 4);

    engine::Destroy(object);
    Step();
    engine::ScopedLogCapture log;
    Handle(Packets::WARP, int32_t{1});
    EXPECT_TRUE(log.Contains("UIWarpController.ReceivedWarpPackets is not installed"));
}

TEST_F(WorldRouteTest, ACostumeToggleAsksForTheRebuildOfAPlayerInAFullBodyCostumeOnly) {
    std::vector<std::pair<int32_t, int>> rebuilt;
    // Stands in for the inventory and records each request. It captures a local by reference, so
    // it must be cleared before the test returns.
    WorldServices::EquipmentCospre = [&](PlayerBase& player, int itemId) {
        rebuilt.emplace_back(player.SocketID, itemId);
    };
    PlayerInfo costumed;
    costumed.equipped = {{46, 520110000}};
    EXPECT_NE(SpawnPlayer(70, costumed), nullptr);
    EXPECT_NE(SpawnPlayer(71), nullptr);
    Handle(Packets::COSPRE_VISUAL_TOGGLE, int32_t{70}, uint8_t{2}, true);
    Handle(Packets::COSPRE_VISUAL_TOGGLE, int32_t{71}, uint8_t{2}, true);
    // Player 71 got the same packet but wears no costume, so only 70 appears, along with the item
    // id it was given.
    EXPECT_EQ(rebuilt, (std::vector<std::pair<int32_t, int>>{{70, 520110000}}));
    // Without the inventory there is nobody to rebuild it, and nothing breaks.
    WorldServices::EquipmentCospre = nullptr;
    Handle(Packets::COSPRE_VISUAL_TOGGLE, int32_t{70}, uint8_t{2}, false);
}

}  // namespace
}  // namespace game::testing
