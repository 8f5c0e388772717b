/*
 * Turns the server's upgrade outcome into an effect on the zone's anvil. The constructor
 * subscribes to the packet and to scene loads; each loaded scene has its anvils fitted with the
 * behaviour, which FindAnvil later looks up. With no active anvil around, an outcome passes
 * silently.
 */
#include "items/upgrade/MagicAnvilController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "items/upgrade/MagicAnvilBehaviour.h"
#include "net/SubOpcodes.h"

namespace game {

MagicAnvilController::MagicAnvilController() {
    receivers_.AddForInstance(ReceiveTarget::MagicAnvilController_ReceivedMagicAnvilPackets,
                              &MagicAnvilController::ReceivedMagicAnvilPackets);
    // The token is kept because the destructor needs it to take this listener off again.
    sceneLoadedToken_ = engine::Engine::Get().scenes().sceneLoaded.Add(
        [](engine::Scene& scene, engine::LoadSceneMode) { MagicAnvilBehaviour::AttachToAnvils(scene); });
}

MagicAnvilController::~MagicAnvilController() {
    // Current may be null when the engine has already gone, and then there is no listener list
    // left to clean.
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->scenes().sceneLoaded.Remove(sceneLoadedToken_);
    }
}

void MagicAnvilController::ReceivedMagicAnvilPackets(vnet::PacketReader& reader) {
    // The leading integer picks the outcome; an unknown value is ignored.
    switch (static_cast<vnet::MAGIC_ANVIL_OPCODES>(reader.ReadInt())) {
        case vnet::MAGIC_ANVIL_OPCODES::UPGRADE_SUCCESS:
            ReceivedUpgradeSuccess();
            break;
        case vnet::MAGIC_ANVIL_OPCODES::UPGRADE_FAIL:
            ReceivedUpgradeFail();
            break;
        default:
            break;
    }
}

MagicAnvilBehaviour* MagicAnvilController::FindAnvil() {
    for (MagicAnvilBehaviour* anvil : engine::FindObjectsOfType<MagicAnvilBehaviour>(false)) {
        if (anvil != nullptr && anvil->gameObject().activeInHierarchy()) {
            return anvil;
        }
    }
    return nullptr;
}

void MagicAnvilController::ReceivedUpgradeSuccess() {
    if (MagicAnvilBehaviour* anvil = FindAnvil()) {
        anvil->PlaySuccessFX();
    }
}

void MagicAnvilController::ReceivedUpgradeFail() {
    if (MagicAnvilBehaviour* anvil = FindAnvil()) {
        anvil->PlayFailFX();
    }
}

}  // namespace game
