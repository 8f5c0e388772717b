// The hired merchants standing in the zone, kept by id from SLAVE: made,
// re-stocked and removed as the server says, and each frame the one nearest
// the local player is handed to the merchant name plate, which shows its goods.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/data/ObservableEvent.h"
#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"
#include "world/merchant/CSlave.h"

namespace game {

class SlaveController : public Singleton<SlaveController> {
public:
    // Farther than this from every stall, the plate closes.
    static constexpr float kShowDistance = 12.0f;

    // After a stall's goods were read again.
    static ObservableEvent<CSlave*>& OnSlaveMerchantUpdated() {
        static ObservableEvent<CSlave*> event;
        return event;
    }
    // Before a stall is destroyed by id.
    static ObservableEvent<CSlave*>& OnSlaveDestroyed() {
        static ObservableEvent<CSlave*> event;
        return event;
    }

    std::string _slavePrefab = CSlave::kTemplate;

    SlaveController();

    const std::map<int32_t, engine::Handle<CSlave>>& Slaves() const { return _slaves; }
    CSlave* GetSlave(int32_t id) const;
    CSlave* ShownSlave() const { return _shownSlave.get(); }

    // SLAVE: the sub-opcode picks the receiver; other values read nothing more. Throws the
    // reader's errors.
    void ReceivedSlavePackets(vnet::PacketReader& reader);
    // SLAVE_INFO after its sub-opcode.
    void ReceivedSlaveInfo(vnet::PacketReader& reader);
    // SLAVE_MERCHANT_UPDATE after its sub-opcode.
    void ReceivedMerchantInfo(vnet::PacketReader& reader);
    void DestroySlaveIfExist(int32_t id);
    // Every stall goes, without events (a teleport, the way back to login).
    void DestroyAllSlaves();

    void Update() override;

protected:
    void InitializeInstance() override {}

private:
    ReceiverSet receivers_;
    Subscription leftWorld_;
    std::map<int32_t, engine::Handle<CSlave>> _slaves;
    engine::Handle<CSlave> _shownSlave;
};

}  // namespace game
