// The server's answer to a talk with an NPC: the window of that NPC's type opens (the shops,
// storages and services put their windows into the table when they are built).
#pragma once

#include <cstdint>
#include <map>

#include "core/singleton/Singleton.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Handle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class NpcInteractionController : public Singleton<NpcInteractionController> {
public:
    std::map<int32_t, engine::Handle<UIWindow>> _npcTypes;

    NpcInteractionController();
    void ReceivedNpcInteractionPackets(vnet::PacketReader& reader);

protected:
    void InitializeInstance() override {}

private:
    ReceiverSet receivers_;
};

}  // namespace game
