// The combat screens as the game connection and the world reach them: their
// receivers, their part in entering and leaving the world, and the values
// they take from the remote configuration.
#include <gtest/gtest.h>

#include "boot/config/RemoteConfigController.h"
#include "combat/CombatReceivers.h"
#include "combat/bars/BarsLayout.h"
#include "core/game/GameController.h"
#include "core/services/WorldEvents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/LayoutKit.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"
#include "world/tests/ReceiverFixture.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"

namespace game {
namespace {

using vnet::Packets;

// Keeps two pieces of static state from leaking between tests: the companion's running flag,
// cleared before and after each test, and the remote configuration, put back to its defaults
// afterwards. Screens are added one by one in each test and fed through Handle or the world
// events.
class CombatReceiverTest : public testing::ReceiverTest {
protected:
    void SetUp() override { GenieController::GenieStarted = false; }
    void TearDown() override {
        GenieController::GenieStarted = false;
        // The last test writes 50 and then 70 into the shared Values(); without this reset a later
        // test would start from 70.
        RemoteConfigController::ResetDefaults();
    }
};

TEST_F(CombatReceiverTest, EachScreenReceivesItsOpcodes) {
    auto* buffs = Add<UIBuffLineController>("buffs");
    auto* tree = Add<UISkillTreeController>("tree");
    auto* robot = Add<UIRobotController>("robot");
    Handle(Packets::UNLOCKED_SKILLS, int32_t{0}, uint8_t{1}, int32_t{501});
    EXPECT_TRUE(tree->Unlocked(501));
    Handle(Packets::ROBOT);
    EXPECT_TRUE(robot->WarningPending());
    // The buff bar keeps what it shows, not the packet; without icons it counts nothing.
    Handle(Packets::BUFF, int32_t{0}, int32_t{105001}, int32_t{3}, int32_t{30}, true, true, false);
    EXPECT_EQ(buffs->ShownCount(), 0u);
}

TEST_F(CombatReceiverTest, TheInGameRootFollowsTheWorld) {
    auto* root = Add<UIInGameController>("ingame");
    // Switched off first, so that the check after the event proves the event turned it on. It also
    // shows that the root hears the event while its own object is inactive.
    root->gameObject().SetActive(false);
    WorldEvents::OnEnteredWorld().Raise();
    EXPECT_TRUE(root->gameObject().activeSelf());
    WorldEvents::OnLeftWorld().Raise();
    EXPECT_FALSE(root->gameObject().activeSelf());
}

TEST_F(CombatReceiverTest, LeavingTheWorldStopsTheCompanionAndClearsTheBuffs) {
    Add<GenieController>("genie");
    auto* buffs = Add<UIBuffLineController>("buffs");
    engine::GameObject* icon = engine::GameObject::Create("icon");
    auto* element = icon->AddComponent<UIBuffElement>();
    icon->SetActive(false);
    // One icon is enough for the bar to hold one buff. The first test adds none, and there the
    // same packet leaves the bar at a count of zero.
    buffs->_otherBuffLines.emplace_back(element);
    Handle(Packets::BUFF, int32_t{0}, int32_t{105001}, int32_t{3}, int32_t{30}, true, true, false);
    // An assertion, because the later check that the buff is gone would also pass if it had never
    // been shown.
    ASSERT_TRUE(buffs->HasBuff(105001));
    // As a start notice leaves it.
    GenieController::GenieStarted = true;
    // The link must be set before the next line calls it.
    ASSERT_TRUE(GameController::Links.companionRunning);
    EXPECT_TRUE(GameController::Links.companionRunning());
    game->GoToLoginServer();
    EXPECT_FALSE(GenieController::GenieStarted);
    EXPECT_FALSE(GameController::Links.companionRunning());
    EXPECT_FALSE(buffs->HasBuff(105001));
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(CombatReceiverTest, TheStateBarFollowsTheLocalPlayersNameAndHealthBar) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::ui::MakeCanvas(*canvas, 0);
    auto* bar =
        engine::Templates::Instantiate(&BuildStateBar, canvas, "statebar")->GetComponent<UIStateBar>();
    Add<UnitController>("units");
    auto* me = Add<MainPlayer>("me");
    me->SocketID = 1;
    WorldEvents::OnEnteredWorld().Raise();
    // Socket id 2 is not the local player's, so state 1 must leave the bar CLEAN; the next packet
    // carries id 1 and state 2, which turns it to POISON.
    Handle(Packets::HEALTHBAR_STATE, int32_t{2}, uint8_t{1});
    EXPECT_EQ(bar->hpBarState, vnet::HEALTHBAR_STATES::CLEAN);
    Handle(Packets::HEALTHBAR_STATE, int32_t{1}, uint8_t{2});
    EXPECT_EQ(bar->hpBarState, vnet::HEALTHBAR_STATES::POISON);
    Handle(Packets::NCS, vnet::NCS_OPCODES::USER_NAME_UPDATE, int32_t{1}, std::string("Neo"));
    EXPECT_EQ(bar->_txtCharacterName->text(), "Neo");
}

TEST_F(CombatReceiverTest, TheAntiMacroPromptReadsItsLimitFromTheRemoteConfiguration) {
    // Set before the component exists: 50 is expected right after Add, with no event raised in
    // between.
    RemoteConfigController::Values().Robot_MaxUseSkillCount = 50;
    auto* robot = Add<UIRobotController>("robot");
    EXPECT_EQ(robot->MaxUseSkillCount, 50);
    RemoteConfigController::Values().Robot_MaxUseSkillCount = 70;
    // The same component must move from 50 to 70 on this event, so a limit read once at creation
    // would fail here.
    RemoteConfigController::OnFetchCompleted().Raise();
    EXPECT_EQ(robot->MaxUseSkillCount, 70);
}

}  // namespace
}  // namespace game
