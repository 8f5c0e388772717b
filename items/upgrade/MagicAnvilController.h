// The server's word on an upgrade's outcome for the world (opcode 141): the anvil in the zone
// plays its success or fail effect. It also puts the anvil's behaviour on the zone's anvil object.
#pragma once

#include <cstddef>

#include "core/singleton/Singleton.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class MagicAnvilBehaviour;

class MagicAnvilController : public Singleton<MagicAnvilController> {
public:
    MagicAnvilController();
    ~MagicAnvilController() override;

    void ReceivedMagicAnvilPackets(vnet::PacketReader& reader);
    void ReceivedUpgradeSuccess();
    void ReceivedUpgradeFail();

    // The first active anvil in the loaded scenes, or null.
    static MagicAnvilBehaviour* FindAnvil();

protected:
    void InitializeInstance() override {}

private:
    ReceiverSet receivers_;
    std::size_t sceneLoadedToken_ = 0;
};

}  // namespace game
