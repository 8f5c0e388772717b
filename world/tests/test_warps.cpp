// Warp gates, the destination window and the teleports, in a loaded zone 5.
#include <gtest/gtest.h>

#include "boot/scene/SceneController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/SceneManager.h"
#include "engine/ui/LayoutKit.h"
#include "net/PacketErrors.h"
#include "world/interact/WorldInteractables.h"
#include "world/interact/WorldInterfaceLayout.h"
#include "world/tests/LocalPlayerFixture.h"
#include "world/warp/UIWarpController.h"

namespace game::testing {
namespace {

using vnet::Packets;

// A destination as List writes it into the packet; open decides whether its row turns green or red
// and whether OK will send anything.
struct Destination {
    int32_t id;
    std::string name;
    std::string description;
    bool open;
};

class WarpTest : public LocalPlayerTest {
protected:
    void SetUp() override {
        // The zone needs no content, so its builder is empty. It is loaded before the base set-up,
        // which makes zone 5 the loaded zone for the teleport tests.
        engine::SceneManager::Register("Zone_5", [](engine::Scene&) {});
        engine.scenes().LoadSceneImmediate("Zone_5");
        LocalPlayerTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Interface");
        {
            engine::Engine::BuildScope scope;
            engine::ui::MakeCanvas(*root, 10);
            warp = BuildWorldWindows(*root);
        }
        Step();
        // Drops whatever the set-up sent, so the tests can count packets from zero.
        sent.clear();
    }

    // Builds a warp packet from the values in order and steps once after handing it over, so
    // changes made at the end of a frame are visible to the caller.
    template <class... V>
    void Warp(const V&... values) {
        vnet::PacketWriter w(Packets::WARP);
        (w.WriteObject(values), ...);
        auto r = Read(w);
        warp->ReceivedWarpPackets(r);
        Step();
    }
    // Does not step, unlike Warp, so a test can see what happens within the same frame. The reader
    // is returned for counting the bytes left unread.
    template <class... V>
    vnet::PacketReader Teleport(const V&... values) {
        vnet::PacketWriter w(Packets::TELEPORT);
        (w.WriteObject(values), ...);
        auto r = Read(w);
        warp->ReceivedTeleportPackets(r);
        return r;
    }
    // Writes the destination list: a leading 0, the gate, the count, then the entries. The fields
    // written as zero sit between description and open flag and must be present for the flag to be
    // read from the right place.
    void List(int32_t gate, const std::vector<Destination>& destinations) {
        vnet::PacketWriter w(Packets::WARP);
        w.WriteInt(0);
        w.WriteInt(gate);
        w.WriteInt(static_cast<int32_t>(destinations.size()));
        for (const Destination& d : destinations) {
            w.WriteInt(d.id);
            w.WriteString(d.name);
            w.WriteString(d.description);
            w.WriteInt(0);
            w.WriteByte(0);
            w.WriteByte(0);
            w.WriteByte(0);
            w.WriteBool(d.open);
        }
        auto r = Read(w);
        warp->ReceivedWarpPackets(r);
        Step();
    }
    bool Shown() const { return warp->_window->IsShown(); }
    UIWarpListElement& Row(std::size_t i) { return *warp->_warpListElements[i].get(); }

    UIWarpController* warp = nullptr;
};

TEST_F(WarpTest, ASingleDestinationIsSelectedAtOnceAndOkAsksForTheTeleport) {
    warp->ShowWarp(2);
    Step();
    ASSERT_TRUE(Shown());
    // Opening the window sends a request, and the loading panel stays up until the list arrives.
    ASSERT_EQ(Sent(Packets::WARP).size(), 1u);
    EXPECT_TRUE(warp->_loadingPanel->activeSelf());
    List(2, {{21, "Plains", "Open plains.", true}});
    EXPECT_FALSE(warp->_loadingPanel->activeSelf());
    EXPECT_EQ(warp->CurrentWarpID, 2);
    EXPECT_EQ(warp->SelectedWarpListElement.get(), &Row(0));
    EXPECT_EQ(warp->_txtDescription->text(), "Open plains.");
    EXPECT_EQ(Row(0)._txtZoneName->color(), (engine::Color{0, 1, 0, 1}));
    warp->_btnOK->onClick.Invoke();
    Step();
    const auto sends = Sent(Packets::WARP);
    // The first packet is the request for the list, the second the choice made with OK: 1, then
    // gate 2, then destination 21.
    ASSERT_EQ(sends.size(), 2u);
    auto r = sends[1].Reader();
    EXPECT_EQ(r.ReadInt(), 1);
    EXPECT_EQ(r.ReadInt(), 2);
    EXPECT_EQ(r.ReadInt(), 21);
    EXPECT_FALSE(Shown());
}

TEST_F(WarpTest, OkOnAClosedDestinationSendsNothingAndMoreDestinationsThanRowsStayInTheList) {
    warp->ShowWarp(2);
    std::vector<Destination> many;
    for (int32_t i = 0; i < 9; ++i) {
        // Nine destinations, of which the one at index 1 is closed.
        many.push_back({30 + i, "Place " + std::to_string(i), "", i != 1});
    }
    List(2, many);
    EXPECT_EQ(warp->WarpListDatas.size(), 9u);
    // With more than one destination nothing is preselected; the player has to pick a row.
    EXPECT_EQ(warp->SelectedWarpListElement.get(), nullptr);
    int shown = 0;
    for (const auto& row : warp->_warpListElements) {
        shown += row->gameObject().activeSelf() ? 1 : 0;
    }
    // All rows are in use while WarpListDatas still holds nine entries, so the surplus is kept as
    // data without a row to show it.
    EXPECT_EQ(shown, static_cast<int>(warp->_warpListElements.size()));
    EXPECT_EQ(Row(1)._txtZoneName->color(), (engine::Color{1, 0, 0, 1}));
    sent.clear();
    Row(1)._toggle->SetIsOn(true);
    warp->_btnOK->onClick.Invoke();
    Step();
    EXPECT_TRUE(Sent(Packets::WARP).empty());
    EXPECT_TRUE(Shown());
    // Switching the row off again forgets the selection.
    Row(1)._toggle->SetIsOn(false);
    EXPECT_EQ(warp->SelectedWarpListElement.get(), nullptr);
    EXPECT_EQ(warp->_txtDescription->text(), "");
}

TEST_F(WarpTest, AGateThatDoesNotAnswerSaysSoAfterTheTimeOut) {
    warp->ShowWarp(2);
    // One second short of the time-out the panel is still up; the next 1.5 seconds pass it by half
    // a second.
    Advance(UIWarpController::kListTimeout - 1.0f);
    EXPECT_TRUE(warp->_loadingPanel->activeSelf());
    Advance(1.5f);
    EXPECT_FALSE(warp->_loadingPanel->activeSelf());
    EXPECT_EQ(warp->_txtDescription->text(), UIWarpController::kNoAnswer);
}

TEST_F(WarpTest, TheGateListPlacesGatesAndAnEmptyListRemovesThemAll) {
    // After the leading 2 and the count, a gate is its id, x, z, size, nation byte and name. The
    // first one is id 7 at (40, -12) with size 3, nation 1 and name A.
    Warp(int32_t{2}, int32_t{2}, int32_t{7}, int32_t{40}, int32_t{-12}, int32_t{3}, uint8_t{1},
         std::string("A"), int32_t{8}, int32_t{-5}, int32_t{6}, int32_t{2}, uint8_t{0}, std::string("B"));
    ASSERT_EQ(warp->SpawnedWarpObjects.size(), 2u);
    const WarpListInteractable* first = warp->SpawnedWarpObjects[0].get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->WarpID, 7);
    EXPECT_EQ(first->bNation, 1);
    EXPECT_EQ(first->WarpName, "A");
    // Position and scale are set on the parent object, not on the interactable itself.
    const engine::Transform& gate = first->gameObject().parent()->transform();
    EXPECT_FLOAT_EQ(gate.position().x, 40.0f);
    EXPECT_FLOAT_EQ(gate.position().z, -12.0f);
    EXPECT_FLOAT_EQ(gate.localScale().x, 3.0f);
    // The handle turns false when its object is destroyed, which shows that the gates themselves
    // are gone and not just the list entries.
    engine::Handle<WarpListInteractable> kept(warp->SpawnedWarpObjects[0]);
    Warp(int32_t{2}, int32_t{0});
    EXPECT_TRUE(warp->SpawnedWarpObjects.empty());
    EXPECT_FALSE(kept);
}

TEST_F(WarpTest, CountsThePayloadCannotHoldAreRefusedBeforeAnythingChanges) {
    Warp(int32_t{2}, int32_t{1}, int32_t{7}, int32_t{0}, int32_t{0}, int32_t{1}, uint8_t{0},
         std::string("A"));
    ASSERT_EQ(warp->SpawnedWarpObjects.size(), 1u);
    // One int follows the count, so not even 2 gates or destinations fit. A negative count and a
    // huge one must be refused the same way, before the list is cleared or a loop runs on them.
    for (int32_t count : {-1, 2, 1000000}) {
        vnet::PacketWriter spawn(Packets::WARP);
        spawn.WriteInt(2);
        spawn.WriteInt(count);
        spawn.WriteInt(9);
        auto r = Read(spawn);
        EXPECT_THROW(warp->ReceivedWarpPackets(r), vnet::ProtocolError) << count;
        EXPECT_EQ(warp->SpawnedWarpObjects.size(), 1u) << count;

        vnet::PacketWriter list(Packets::WARP);
        list.WriteInt(0);
        list.WriteInt(4);
        list.WriteInt(count);
        auto l = Read(list);
        EXPECT_THROW(warp->ReceivedWarpPackets(l), vnet::ProtocolError) << count;
        // The gate id 4 comes before the count in the payload, yet it must not be stored until the
        // count has been accepted.
        EXPECT_EQ(warp->CurrentWarpID, -1) << count;
    }
}

TEST_F(WarpTest, ATeleportIntoTheZoneAlreadyLoadedArrivesInTheSameFrame) {
    Teleport(int32_t{0}, int32_t{5});
    // No step has run since the packet came in, so the reply must have been sent from within the
    // receiver.
    const auto ends = Sent(Packets::TELEPORT);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Reader().ReadInt(), 1);
    EXPECT_EQ(me->ZoneID, 5);
    EXPECT_EQ(warp->PendingZone(), -1);
}

TEST_F(WarpTest, AZoneChangeDuringAPendingLoadReplacesItAndOnlyTheLatestArrives) {
    auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneController>();
    int arrivals = 0;
    WorldServices::ZoneArrived = [&arrivals] { ++arrivals; };
    Teleport(int32_t{0}, int32_t{21});
    EXPECT_TRUE(scenes->IsLoading());
    EXPECT_EQ(warp->PendingZone(), 21);
    // The player has to outlive the change of scene, or it would be destroyed together with the
    // old zone.
    EXPECT_TRUE(me->gameObject().surviveSceneLoad());
    Teleport(int32_t{0}, int32_t{30});
    EXPECT_EQ(warp->PendingZone(), 30);
    // The scene controller runs only the latest load's action when its scene is in.
    auto action = scenes->onZoneLoaded;
    ASSERT_TRUE(action);
    // The test plays the scene controller's part and calls the action by hand, on a copy that
    // stays valid even if the action resets the field.
    action();
    EXPECT_EQ(me->ZoneID, 30);
    // Two zone changes but one reply and one arrival: the replaced load to zone 21 reports
    // nothing.
    EXPECT_EQ(Sent(Packets::TELEPORT).size(), 1u);
    EXPECT_EQ(arrivals, 1);

    // Back into the loaded zone while a load is pending: the load is dropped and the player arrives.
    Teleport(int32_t{0}, int32_t{21});
    // Zone 5 is still the loaded scene here, because the action above was called without a real
    // load, so this teleport can finish at once.
    Teleport(int32_t{0}, int32_t{5});
    EXPECT_FALSE(scenes->IsLoading());
    EXPECT_EQ(me->ZoneID, 5);
    EXPECT_EQ(Sent(Packets::TELEPORT).size(), 2u);
    // The hook refers to a local variable of this test, so it must be cleared before the test
    // returns.
    WorldServices::ZoneArrived = nullptr;
    engine::Destroy(&scenes->gameObject());
    Step();
}

TEST_F(WarpTest, ASameZoneTeleportMovesThePlayerAndRevivesTheDead) {
    PlayerInfo info;
    info.hp = 0;
    PlayerBase* other = SpawnPlayer(40, info);
    ASSERT_NE(other, nullptr);
    if (auto* animation = other->PlayerAnimationController()) {
        animation->SetAnimationState(UnitAnimationState::DEAD);
    }
    // The payload is a leading 2, the unit id, x, z, health and maximum health. Going from 0 to 80
    // health is what brings the player back from the dead state to idle.
    Teleport(int32_t{2}, int32_t{40}, int32_t{12}, int32_t{-7}, int32_t{80}, int32_t{120});
    EXPECT_FLOAT_EQ(other->transform().position().x, 12.0f);
    EXPECT_FLOAT_EQ(other->transform().position().z, -7.0f);
    EXPECT_EQ(other->iCurrentHealth.Value(), 80);
    EXPECT_EQ(other->iMaxHealth.Value(), 120);
    if (auto* animation = other->PlayerAnimationController()) {
        EXPECT_EQ(animation->CurrentState(), UnitAnimationState::IDLE);
    }
    // Nobody under that id: only the id is read.
    auto rest = Teleport(int32_t{2}, int32_t{99}, int32_t{1}, int32_t{2}, int32_t{3}, int32_t{4});
    // Four ints of four bytes, x, z and both health values, remain.
    EXPECT_EQ(rest.Remaining(), 16u);
}

}  // namespace
}  // namespace game::testing
