// The volumes of a zone that react to the local player: the idle zone, the jump pad, the magic
// anvil, an NPC's talk zone, the merchant stall zone, the warp gate and the quick-teleport zone.
// Most offer the world's "Open" button while the player stands in them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Ease.h"
#include "engine/Handle.h"
#include "world/interact/InteractableBase.h"

namespace game {

class Npc;

// The anvil's smith model; it hammers with sound only while someone stands at the anvil.
class BlacksmithBehaviour : public engine::Component {
public:
    bool PlaySound = false;
};

class AfkInteractable : public MainPlayerInteractable {
public:
    static constexpr float kFxSeconds = 3.0f;
    // Template of the effect shown on the player.
    std::string _playerFx;
    void TriggerEnter(MainPlayer& player) override;
};

class JumpInteractable : public MainPlayerInteractable {
public:
    engine::Handle<engine::GameObject> _targetTransform;
    float _jumpPower = 10.0f;
    float _duration = 2.0f;
    float _delay = 0.1f;
    engine::Ease _ease = engine::Ease::Linear;
    void TriggerEnter(MainPlayer& player) override;
};

class MagicAnvilInteractable : public MainPlayerInteractable {
public:
    engine::Handle<game::BlacksmithBehaviour> BlacksmithBehaviour;
    void TriggerEnter(MainPlayer& player) override;
    void TriggerExit(MainPlayer& player) override;
    // "Open": the upgrade selection window, when the item side has installed it.
    static void OpenUpgradeSelect();

protected:
    void OnDestroy() override;
};

class NpcInteractionInteractable : public MainPlayerInteractable {
public:
    engine::Handle<game::Npc> npc;
    engine::Handle<engine::GameObject> _targetTransform;
    void TriggerEnter(MainPlayer& player) override;
    void TriggerExit(MainPlayer& player) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

class SlaveInteractable : public MainPlayerInteractable {
public:
    engine::Handle<engine::GameObject> _slave;
};

class WarpListInteractable : public MainPlayerInteractable {
public:
    int32_t WarpID = 0;
    // 0: every nation may use the gate.
    uint8_t bNation = 0;
    std::string WarpName;
    engine::Handle<engine::GameObject> _targetTransform;
    void TriggerEnter(MainPlayer& player) override;
    void TriggerExit(MainPlayer& player) override;

protected:
    void OnDestroy() override;
};

class WarpQuicklyTeleportInteractable : public MainPlayerInteractable {
public:
    int32_t CurrentWarpID = -1;
    int32_t WarpListID = -1;
    void TriggerEnter(MainPlayer& player) override;
};

}  // namespace game
