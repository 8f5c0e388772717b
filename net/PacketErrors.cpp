#include "net/PacketErrors.h"

#include <fmt/format.h>

namespace vnet {

EndOfData::EndOfData(std::size_t needed, std::size_t position, std::size_t length, uint16_t opcode)
    : ProtocolError(
          fmt::format("end of data: {} byte(s) needed at offset {} of a {}-byte payload (opcode {})", needed,
                      position, length, opcode)),
      needed_(needed),
      position_(position),
      length_(length),
      opcode_(opcode) {}

}  // namespace vnet
