/*
 * Handles newcomer marks sent by the server: it sets the flag on the player, refreshes that
 * player's plate and, when the local player completes, spawns a short glow. The constructor
 * registers the receiver through the singleton instance.
 */
#include "world/units/ChickenController.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "net/SubOpcodes.h"
#include "world/looks/NamePlateBehaviour.h"
#include "world/looks/NamePlatesController.h"
#include "world/units/PlayerBase.h"
#include "world/units/UnitController.h"

namespace game {

ChickenController::ChickenController() {
    receivers_.AddForInstance(ReceiveTarget::ChickenController_ReceivedChickenPackets,
                              &ChickenController::ReceivedChickenPackets);
}

void ChickenController::ReceivedChickenPackets(vnet::PacketReader& reader) {
    const auto sub = static_cast<vnet::CHICKEN_OPCODES>(reader.ReadInt());
    // Both accepted sub-opcodes carry the same body, a player id and a flag; any other leaves
    // before reading it.
    if (sub != vnet::CHICKEN_OPCODES::VISIBLITY && sub != vnet::CHICKEN_OPCODES::COMPLETED) {
        return;
    }
    const int32_t id = reader.ReadInt();
    const bool on = reader.ReadBool();
    UnitController* units = UnitController::instanceSafely();
    PlayerBase* player = units != nullptr ? units->GetPlayer(id) : nullptr;
    if (player == nullptr) {
        return;
    }
    // Kept on the player too, so a plate rebuilt later shows the same mark.
    player->ChickenActive = on;
    player->NamePlateBehaviour.ToggleChickenSymbol(on);
    if (NamePlatesController* plates = NamePlatesController::instanceSafely()) {
        if (NamePlateBehaviour* plate = plates->PlateOf(player)) {
            plate->refreshStep = 0;
        }
    }
    // From here on it concerns the local player's completion only; for others the mark is all that
    // changes.
    if (sub != vnet::CHICKEN_OPCODES::COMPLETED || !player->isMainPlayer()) {
        return;
    }
    // The player's own object serves when it has no effect points.
    engine::GameObject* hips = &player->gameObject();
    if (UnitFXTransformBehaviour* points = player->FXTransformBehaviour()) {
        hips = &points->GetTransform(FXTransformType::Hips);
    }
    if (engine::GameObject* fx = UnitEffects::Spawn(_chickenCompletedParticle, hips)) {
        fx->transform().SetLocalPosition({});
        fx->transform().SetLocalRotation(engine::Quaternion::identity());
        // The effect removes itself after three seconds; nothing here keeps a pointer to it.
        engine::Destroy(fx, kCompletedSeconds);
    }
}

}  // namespace game
