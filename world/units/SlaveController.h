// The merchant slave units, kept by id.
#pragma once

#include <cstdint>
#include <set>

#include "core/services/WorldEvents.h"
#include "net/SubOpcodes.h"
#include "world/support/PacketInbox.h"

namespace game {

// Both info receivers pass the reader on to Keep; removal and leaving the world work on slaveIds
// directly.
class SlaveController : public InboxController<SlaveController> {
public:
    SlaveController() {
        Receive(ReceiveTarget::SLAVE, &SlaveController::ReceivedSlavePackets);
        Listen(WorldEvents::OnLeftWorld(), [this] { DestroyAllSlaves(); });
    }

    std::set<int32_t> slaveIds;
    int destroyAllCalls = 0;

    // Runs on OnLeftWorld, so ids from one stay in the world do not last into the next. The
    // counter goes up even when the set was already empty.
    void DestroyAllSlaves() {
        slaveIds.clear();
        ++destroyAllCalls;
    }
    // Erasing an id that is not in the set does nothing, so a repeated removal is harmless.
    void DestroySlaveIfExist(int32_t id) { slaveIds.erase(id); }
    // SLAVE after its sub-opcode.
    void ReceivedSlaveInfo(vnet::PacketReader& reader) { Keep(reader); }
    void ReceivedMerchantInfo(vnet::PacketReader& reader) { Keep(reader); }

    // SLAVE: the sub-opcode picks the receiver; other values change nothing.
    void ReceivedSlavePackets(vnet::PacketReader& reader) {
        // This read consumes the sub-opcode, so the receivers below start at the first value after
        // it.
        switch (static_cast<vnet::SLAVE_OPCODES>(reader.ReadInt())) {
            case vnet::SLAVE_OPCODES::SLAVE_INFO:
                ReceivedSlaveInfo(reader);
                break;
            case vnet::SLAVE_OPCODES::SLAVE_REMOVE:
                // The removal record carries the slave's id as its next int.
                DestroySlaveIfExist(reader.ReadInt());
                break;
            case vnet::SLAVE_OPCODES::SLAVE_MERCHANT_UPDATE:
                ReceivedMerchantInfo(reader);
                break;
            default:
                break;
        }
    }
};

}  // namespace game
