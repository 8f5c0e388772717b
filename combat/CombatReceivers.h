// The combat screens the game connection hands packets to. For now they keep
// what arrives and hold the few states other screens read. Each installs its
// receivers and its world subscriptions when it starts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "boot/config/RemoteConfigController.h"
#include "combat/bars/UICastingBar.h"
#include "combat/bars/UIStateBar.h"
#include "combat/bars/UITargetBar.h"
#include "combat/buffs/UIBuffLineController.h"
#include "combat/genie/GenieController.h"
#include "combat/skills/SkillTypes.h"
#include "combat/tree/UISkillTreeController.h"
#include "core/game/GameController.h"
#include "core/services/WorldEvents.h"
#include "engine/Event.h"
#include "net/SubOpcodes.h"
#include "world/WorldServices.h"
#include "world/support/PacketInbox.h"
#include "world/units/UnitReceivers.h"

namespace game {

// The root of the in-game interface: shown when the player enters the
// world, hidden when the client leaves it.
class UIInGameController : public InboxController<UIInGameController> {
public:
    UIInGameController() {
        Listen(WorldEvents::OnEnteredWorld(), [this] { gameObject().SetActive(true); });
        Listen(WorldEvents::OnLeftWorld(), [this] { gameObject().SetActive(false); });
    }
};

// The anti-macro prompt.
class UIRobotController : public InboxController<UIRobotController> {
public:
    // The prompt's limit comes from the remote configuration, now and after each fetch.
    UIRobotController() {
        Receive(ReceiveTarget::UIRobotController_ReceivedRobotPacket,
                &UIRobotController::ReceivedRobotPacket);
        MaxUseSkillCount = RemoteConfigController::Values().Robot_MaxUseSkillCount;
        Listen(RemoteConfigController::OnFetchCompleted(),
               [this] { MaxUseSkillCount = RemoteConfigController::Values().Robot_MaxUseSkillCount; });
    }

    // The prompt is up: skill use, the basic attack and the upgrade windows wait.
    static inline bool RobotActive = false;
    int MaxUseSkillCount = 200;
    bool shown = false;
    // Each skill use feeds the click pattern.
    void OnUsingSkill(int32_t skillId, int32_t targetId) {
        lastSkillId = skillId;
        lastTargetId = targetId;
    }
    int32_t lastSkillId = 0;
    int32_t lastTargetId = -1;
    // Reads nothing.
    void ReceivedRobotPacket(vnet::PacketReader&) { ShowRobot(); }
    void ShowRobot() { shown = true; }
};

}  // namespace game
