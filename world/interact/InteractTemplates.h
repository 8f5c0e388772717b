// The low-poly models of the world's interactable things: the dropped chests of three sizes with
// a lid that swings open, the warp gate the server places, and the zone's magic anvil.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/world/Animator.h"

namespace game {

// Swings the chest's lid up while its animator is in or entering the open state.
class DropChestLid : public engine::Component {
public:
    static constexpr float kOpenDegrees = -70.0f;
    engine::Handle<engine::Animator> _animator;

protected:
    void LateUpdate() override;
};

struct InteractTemplates {
    static constexpr const char* kChests[] = {"DropChestSmall", "DropChestMiddle", "DropChestLarge"};
    static constexpr const char* kWarpGate = "WarpGate";
    // Radius of a dropped chest's open volume and of an NPC's talk zone.
    static constexpr float kChestReach = 2.5f;
    static constexpr float kTalkReach = 2.5f;

    static void Register();
    // The NPC unit's chest holder and talk zone, added to the NPC template's root.
    static void AddToNpc(engine::GameObject& npcRoot);
    // The zone description's "Interactables": each {"Kind": "MagicAnvil" | "Jump" | "Afk" |
    // "QuickTeleport", "Position": [x, y, z], ...}. Entries that cannot be read are logged and
    // left out.
    static void BuildZoneInteractables(const nlohmann::json& description);
};

}  // namespace game
