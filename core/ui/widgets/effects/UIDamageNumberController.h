// Receives the server's damage packets. Damage numbers are not shown by this
// client; the packets are taken and dropped.
#pragma once

#include <string>

#include "core/singleton/Singleton.h"
#include "net/PacketReader.h"

namespace game {

class UIDamageNumberController : public Singleton<UIDamageNumberController> {
public:
    // The damage-number display template of the content; unused.
    std::string _prefab;

    void ReceivedDamageNumberPackets(vnet::PacketReader& reader) {}

protected:
    void InitializeInstance() override {}
};

}  // namespace game
