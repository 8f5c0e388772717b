// The zone's small server-driven features: the camp control and its moves,
// the castle gate's doors, and the newcomer mark on players' plates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "net/PacketErrors.h"
#include "net/SubOpcodes.h"
#include "world/looks/NamePlateBehaviour.h"
#include "world/looks/NamePlatesController.h"
#include "world/support/GameSend.h"
#include "world/tests/WorldFixture.h"
#include "world/units/ChickenController.h"
#include "world/zone/CSWGateController.h"
#include "world/zone/UIMilitaryCampController.h"

namespace game::testing {
namespace {

using vnet::Packets;

// One camp as the list packet carries it, with the fields in wire order.
struct Camp {
    int32_t id;
    std::string name;
    int32_t zone;
};

// Builds a list packet: sub-opcode, the player's current zone, a one-byte count, then the camps.
// The current zone is separate from the camps' zones, so a test can put the player in a zone
// without a camp.
vnet::PacketWriter CampList(int32_t zone, const std::vector<Camp>& camps) {
    vnet::PacketWriter w(Packets::MILITARY_CAMP);
    w.WriteObject(vnet::MILITARY_CAMP_OPCODES::MILITARY_CAMP_LIST);
    w.WriteInt(zone);
    w.WriteByte(static_cast<uint8_t>(camps.size()));
    for (const Camp& camp : camps) {
        w.WriteInt(camp.id);
        w.WriteString(camp.name);
        w.WriteInt(camp.zone);
    }
    return w;
}

// Runs the real camp control on a bare canvas, with packets handed to its receiver and its sends
// caught by the tap. Its rows and labels are read directly from the control.
class CampTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::GameObject* canvas = engine::GameObject::Create("hud");
        engine::ui::MakeCanvas(*canvas, 3);
        camps = BuildMilitaryCampControl(*canvas);
        // Keeps whole payloads with their opcode, so the tests reopen them with a reader told to
        // expect one.
        GameSend::Tap = [this](vnet::PacketWriter& w) { sent.push_back(w.ToArray()); };
        Step();
    }
    // The static tap captures this fixture and must not outlive it.
    void TearDown() override { GameSend::Tap = nullptr; }

    // The step after the packet lets row objects marked for destruction go before a test counts
    // them.
    void Receive(const vnet::PacketWriter& w) {
        vnet::PacketReader r = Read(w);
        camps->ReceivedMilitaryCampPackets(r);
        Step();
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& row : camps->campElements) {
            // A row whose object has died yields a marker text, so the comparison fails readably
            // instead of following a dead handle.
            names.push_back(row ? row->_txtCampName->text() : "<gone>");
        }
        return names;
    }
    std::string Current() const { return camps->_txtCurrentCamp->text(); }

    UIMilitaryCampController* camps = nullptr;
    std::vector<std::vector<uint8_t>> sent;
};

TEST_F(CampTest, TheListShowsTheBaseFirstAndNamesTheCampOfTheCurrentZone) {
    struct Case {
        int32_t zone;
        std::vector<Camp> camps;
        std::vector<std::string> rows;
        std::string current;
        bool shown;
    };
    // Zone 31 matches North Camp, so that name is current; 33 matches neither camp and falls back
    // to Base; an empty list leaves only Base and hides the control. All three run on one control,
    // so they also prove that rows are replaced: without removal the parent would end with 3 + 3 +
    // 1 = 7 children instead of 1.
    const Case cases[] = {
        {31,
         {{4, "North Camp", 31}, {5, "South Camp", 32}},
         {"Base", "North Camp", "South Camp"},
         "North Camp",
         true},
        {33,
         {{4, "North Camp", 31}, {5, "South Camp", 32}},
         {"Base", "North Camp", "South Camp"},
         "Base",
         true},
        {31, {}, {"Base"}, "Base", false},
    };
    for (const Case& c : cases) {
        Receive(CampList(c.zone, c.camps));
        EXPECT_EQ(RowNames(), c.rows) << c.zone;
        EXPECT_EQ(Current(), c.current) << c.zone;
        EXPECT_EQ(camps->CurrentZoneID, c.zone);
        EXPECT_EQ(camps->gameObject().activeSelf(), c.shown) << c.camps.size();
        // A new list never unfolds the panel by itself.
        EXPECT_FALSE(camps->CampPanel()->activeSelf());
        // The Base row is no camp from the packet; its id 0 is what a move to the base sends.
        EXPECT_EQ(camps->campElements.front()->CampID, 0);
    }
    // The old rows went with each new list.
    EXPECT_EQ(camps->_rowsParent->childCount(), 1u);
}

TEST_F(CampTest, ARowAsksToMoveToItsCampAndFoldsTheListAway) {
    Receive(CampList(31, {{4, "North Camp", 31}, {5, "South Camp", 32}}));
    camps->_btnCampPanelToggle->onClick.Invoke();
    ASSERT_TRUE(camps->CampPanel()->activeSelf());
    // Row 0 is Base and row 1 North Camp, so index 2 is South Camp with id 5, the id expected in
    // the payload below.
    camps->campElements[2]->_btnChangeCamp->onClick.Invoke();
    ASSERT_EQ(sent.size(), 1u);
    vnet::PacketReader r(sent[0], true);
    EXPECT_EQ(r.Opcode(), Packets::MILITARY_CAMP);
    EXPECT_EQ(r.ReadInt(), 1);
    EXPECT_EQ(r.ReadInt(), 5);
    // Nothing may follow the sub-opcode and the camp id.
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_FALSE(camps->CampPanel()->activeSelf());
    // The first click folded the panel, so it is opened again before the Base row is used.
    camps->_btnCampPanelToggle->onClick.Invoke();
    camps->campElements[0]->_btnChangeCamp->onClick.Invoke();
    vnet::PacketReader base(sent.at(1), true);
    base.ReadInt();
    EXPECT_EQ(base.ReadInt(), 0);
}

TEST_F(CampTest, AListCutShortOrAnotherSubOpcodeChangesNothing) {
    Receive(CampList(31, {{4, "North Camp", 31}}));
    std::vector<uint8_t> bytes = CampList(40, {{6, "East", 40}, {7, "West", 41}}).ToArray();
    // Six bytes take the last camp's four-byte zone and the tail of its name field. The zone 40
    // and the first camp are still readable, so a receiver that applied values while reading would
    // show them.
    bytes.resize(bytes.size() - 6);
    vnet::PacketReader cut(bytes, true);
    EXPECT_THROW(camps->ReceivedMilitaryCampPackets(cut), vnet::EndOfData);
    Step();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Base", "North Camp"}));
    EXPECT_EQ(camps->CurrentZoneID, 31);

    vnet::PacketWriter other(Packets::MILITARY_CAMP);
    other.WriteInt(1);
    // The extra int must stay unread: four bytes remain, which shows that the receiver stopped
    // after the sub-opcode.
    other.WriteInt(9);
    vnet::PacketReader r = Read(other);
    camps->ReceivedMilitaryCampPackets(r);
    EXPECT_EQ(r.Remaining(), 4u);
    EXPECT_EQ(camps->CurrentZoneID, 31);
}

// Drives the gate through its static receiver, which takes no gate argument, so the same helper
// works whether or not a gate was built.
class GateTest : public WorldTest {
protected:
    static void Gate(bool open) {
        vnet::PacketWriter w(Packets::VARROW_GATE_STATE);
        w.WriteBool(open);
        vnet::PacketReader r = Read(w);
        CSWGateController::ReceivedGatePackets(r);
    }
    // Brings an angle reported from 0 to 360 into the range -180 to 180, so a door at -100,
    // reported as 260, compares as 260 - 360 = -100.
    static float Yaw(const engine::Handle<engine::GameObject>& door) {
        float y = door->transform().localRotation().eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

// The flag must be consumed even when no gate stands in the zone, and settings without a gate
// entry build none.
TEST_F(GateTest, WithoutAGateTheStateIsReadAndNothingHappens) {
    vnet::PacketWriter w(Packets::VARROW_GATE_STATE);
    w.WriteBool(true);
    vnet::PacketReader r = Read(w);
    CSWGateController::ReceivedGatePackets(r);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(CSWGateController::Build(nlohmann::json::object()), nullptr);
}

TEST_F(GateTest, TheDoorsSwingToTheLastStateTheServerSent) {
    CSWGateController* gate = CSWGateController::Build(
        nlohmann::json::parse(R"({"CastleGate": {"Center": [0, 0, 20], "Width": 6, "Height": 4}})"));
    ASSERT_NE(gate, nullptr);
    EXPECT_NEAR(Yaw(gate->_leftDoor), 0.0f, 0.01f);
    Gate(true);
    // Two frames of 0.05 seconds stop the swing partway; the wide bounds only require that the
    // door has left 0 and not yet reached -100, so an instant jump fails.
    Advance(0.1f, 0.05f);
    const float midway = Yaw(gate->_leftDoor);
    EXPECT_LT(midway, -1.0f);
    EXPECT_GT(midway, -99.0f);
    // By 0.4 seconds after the packet both doors must rest at their open angles, mirrored in sign.
    Advance(0.3f);
    EXPECT_NEAR(Yaw(gate->_leftDoor), -100.0f, 0.05f);
    EXPECT_NEAR(Yaw(gate->_rightDoor), 100.0f, 0.05f);

    // Shut, then opened again before the doors close: the opening wins.
    Gate(false);
    Advance(0.1f, 0.05f);
    Gate(true);
    // Half a second is longer than a full swing takes, so a closing that was still running would
    // have moved the door away from -100 by now.
    Advance(0.5f);
    EXPECT_NEAR(Yaw(gate->_leftDoor), -100.0f, 0.05f);
    Gate(false);
    Advance(0.5f);
    EXPECT_NEAR(Yaw(gate->_leftDoor), 0.0f, 0.05f);
    EXPECT_NEAR(Yaw(gate->_rightDoor), 0.0f, 0.05f);
}

TEST_F(GateTest, AnUnusableGateEntryIsLeftOut) {
    // One entry lacks its centre, one has a negative width, and one is an array where an object is
    // expected; each must give null, not an exception.
    for (const char* entry :
         {R"({"CastleGate": {"Width": 6}})", R"({"CastleGate": {"Center": [0, 0, 0], "Width": -1}})",
          R"({"CastleGate": [1, 2]})"}) {
        EXPECT_EQ(CSWGateController::Build(nlohmann::json::parse(entry)), nullptr) << entry;
    }
}

// Sets up a camera, the name plates and the chicken controller, so a packet can be followed from
// its receiver to the image on a player's plate.
class NewcomerTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
        plates = NamePlatesController::Build(*engine::GameObject::Create("hud"), 4);
        chicken = engine::GameObject::Create("chicken")->AddComponent<ChickenController>();
        Step();
    }
    // Returns the number of unread bytes, which shows whether the sub-opcode was accepted: 0 when
    // the id and flag were read, 5 when the four-byte id and one-byte flag were left.
    std::size_t Chicken(int32_t sub, int32_t id, bool on) {
        vnet::PacketWriter w(Packets::CHICKEN_SYSTEM);
        w.WriteInt(sub);
        w.WriteInt(id);
        w.WriteBool(on);
        vnet::PacketReader r = Read(w);
        chicken->ReceivedChickenPackets(r);
        return r.Remaining();
    }
    NamePlatesController* plates = nullptr;
    ChickenController* chicken = nullptr;
};

TEST_F(NewcomerTest, TheMarkFollowsTheServerAndOnlyTheLocalPlayersCompletionGlows) {
    MainPlayer* me = AddLocalPlayer(1);
    PlayerBase* other = SpawnPlayer(7);
    me->gameObject().SetActive(true);
    ASSERT_NE(other, nullptr);
    NamePlateBehaviour* plate = plates->PlateOf(other);
    ASSERT_NE(plate, nullptr);
    Step();
    Step();
    Step();
    // The plate has to reach step 3 first; otherwise the 0 checked after the packet could not show
    // that the packet restarted the refresh.
    ASSERT_EQ(plate->refreshStep, 3);

    EXPECT_EQ(Chicken(0, 7, true), 0u);
    EXPECT_TRUE(other->NamePlateBehaviour.chickenShown);
    EXPECT_TRUE(other->ChickenActive);
    // Checked before the next step, so the reset comes from the packet itself and not from a
    // frame.
    EXPECT_EQ(plate->refreshStep, 0);
    Step();
    ASSERT_TRUE(plate->_imgBird);
    EXPECT_TRUE(plate->_imgBird->gameObject().activeSelf());

    // Another player's completion only changes that player's mark.
    EXPECT_EQ(Chicken(1, 7, false), 0u);
    EXPECT_FALSE(other->NamePlateBehaviour.chickenShown);
    Step();
    EXPECT_FALSE(plate->_imgBird->gameObject().activeSelf());
    // Player 7 is not the local player, so its completion must start no particle effect.
    EXPECT_EQ(engine::FindFirstObjectOfType<engine::ParticleSystem>(), nullptr);

    // Id 1 is the local player, so the same sub-opcode now also starts the effect. The flag still
    // decides the mark, which is shown here because it is true.
    EXPECT_EQ(Chicken(1, 1, true), 0u);
    EXPECT_TRUE(me->NamePlateBehaviour.chickenShown);
    ASSERT_NE(engine::FindFirstObjectOfType<engine::ParticleSystem>(), nullptr);
    // The effect has to remove itself within 3.2 seconds.
    Advance(3.2f);
    EXPECT_EQ(engine::FindFirstObjectOfType<engine::ParticleSystem>(), nullptr);
}

TEST_F(NewcomerTest, OtherSubOpcodesAndUnknownPlayersReadOrChangeNothing) {
    PlayerBase* other = SpawnPlayer(7);
    ASSERT_NE(other, nullptr);
    // Sub-opcode 2 is not handled, so the id and the flag stay unread: 4 + 1 = 5 bytes.
    EXPECT_EQ(Chicken(2, 7, true), 5u);
    EXPECT_FALSE(other->NamePlateBehaviour.chickenShown);
    // For an unknown player the packet is still read to its end, and the mark of player 7 stays
    // off.
    EXPECT_EQ(Chicken(0, 99, true), 0u);
    EXPECT_FALSE(other->NamePlateBehaviour.chickenShown);
}

}  // namespace
}  // namespace game::testing
