/*
 * Receives the server's NPC interaction packets and opens the window registered for the NPC type
 * they name.
 */
#include "world/interact/NpcInteractionController.h"

#include "net/SubOpcodes.h"

namespace game {

NpcInteractionController::NpcInteractionController() {
    receivers_.AddForInstance(ReceiveTarget::NpcInteractionController_ReceivedNpcInteractionPackets,
                              &NpcInteractionController::ReceivedNpcInteractionPackets);
}

void NpcInteractionController::ReceivedNpcInteractionPackets(vnet::PacketReader& reader) {
    if (static_cast<vnet::NPC_INTERACTION_OPCODES>(reader.ReadInt()) !=
        vnet::NPC_INTERACTION_OPCODES::TRIGGER) {
        return;
    }
    // The type follows the sub-opcode, so it is read only after that matched. A type without an
    // entry, or whose window is gone, is ignored.
    const int32_t type = reader.ReadInt();
    if (auto it = _npcTypes.find(type); it != _npcTypes.end()) {
        if (UIWindow* window = it->second.get()) {
            window->Open();
        }
    }
}

}  // namespace game
