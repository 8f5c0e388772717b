// Marks which opcode a client controller method handles; the controller's
// dispatch map is built from these when it is created.
#pragma once

#include <cstdint>

namespace vnet {

struct ReceivePacketAttribute {
    constexpr explicit ReceivePacketAttribute(uint16_t opcode) : Opcode(opcode) {}
    uint16_t Opcode;
};

}  // namespace vnet
