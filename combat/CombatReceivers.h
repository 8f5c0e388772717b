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
#include "combat/robot/UIRobotController.h"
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

}  // namespace game
