// The item seal desk of the local game server (ITEM_SEAL): the seal code is checked against the
// world's; once one is accepted, a seal (2) or unseal (3) of a bag item is granted when the named
// bag slot still holds the named item in the state the request changes and the coins cover the fee,
// and refused (false) otherwise. A granted one sends the item's new flag and the coins left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/PacketReader.h"
#include "testserver/world/WorldAnvil.h"
#include "testserver/world/WorldScript.h"

namespace testserver {

class WorldItemSeal {
public:
    using Out = WorldAnvil::Out;
    using Bag = WorldAnvil::Bag;

    explicit WorldItemSeal(WorldSealRules rules) : rules_(std::move(rules)) {}

    // One ITEM_SEAL payload, read after the opcode.
    void OnPacket(vnet::PacketReader& reader, Bag bag, Out out);
    bool CodeAccepted() const { return accepted_; }

    static std::vector<uint8_t> Reply(int32_t sub, bool ok);

private:
    WorldSealRules rules_;
    bool accepted_ = false;
};

}  // namespace testserver
