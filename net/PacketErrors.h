// Errors raised while building or reading payloads. Handlers catch them at
// the dispatch edge, log one line and drop the payload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vnet {

// Input that does not follow the wire format (bad counts, damaged wrappers).
class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A direct read needed more bytes than the payload still holds.
class EndOfData : public ProtocolError {
public:
    EndOfData(std::size_t needed, std::size_t position, std::size_t length, uint16_t opcode);

    std::size_t Needed() const { return needed_; }
    std::size_t Offset() const { return position_; }
    std::size_t Length() const { return length_; }
    uint16_t Opcode() const { return opcode_; }

private:
    std::size_t needed_;
    std::size_t position_;
    std::size_t length_;
    uint16_t opcode_;
};

// A value that the wire format cannot carry: a payload longer than its 16-bit
// length field or a string longer than its signed 16-bit count.
class PacketOverflow : public std::length_error {
public:
    using std::length_error::length_error;
};

// WriteObject of an enumeration whose underlying type is not 32 bits wide.
class InvalidCast : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace vnet
