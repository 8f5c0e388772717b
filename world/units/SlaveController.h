// The merchant slave units, kept by id.
#pragma once

#include <cstdint>
#include <set>

#include "world/support/PacketInbox.h"

namespace game {

class SlaveController : public InboxController<SlaveController> {
public:
    std::set<int32_t> slaveIds;
    int destroyAllCalls = 0;

    void DestroyAllSlaves() {
        slaveIds.clear();
        ++destroyAllCalls;
    }
    void DestroySlaveIfExist(int32_t id) { slaveIds.erase(id); }
    // SLAVE after its sub-opcode.
    void ReceivedSlaveInfo(vnet::PacketReader& reader) { Keep(reader); }
    void ReceivedMerchantInfo(vnet::PacketReader& reader) { Keep(reader); }
};

}  // namespace game
