// Common base of PacketWriter and PacketReader: one payload (16-bit opcode
// and its fields) and the frame that carries it on the stream:
//   AA 55 | length (u16) | payload | 55 AA
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vnet {

class Packet {
public:
    static constexpr uint16_t Header = 0x55AA;
    static constexpr uint16_t Footer = 0xAA55;
    // The length field is 16 bits wide.
    static constexpr std::size_t kMaxPayload = 65535;
    // Header, length and footer.
    static constexpr std::size_t kFrameOverhead = 6;

    virtual ~Packet() = default;

    uint16_t Opcode() const { return opcode_; }
    void SetOpcode(uint16_t opcode) { opcode_ = opcode; }

    // The payload bytes (a copy).
    std::vector<uint8_t> ToArray() const { return buffer_; }
    // The framed payload. Built on the first call and cached: fields written
    // afterwards are not in later results. Throws PacketOverflow when the
    // payload does not fit the length field.
    const std::vector<uint8_t>& ToArrayP();

    // Frames arbitrary payload bytes; throws PacketOverflow above kMaxPayload.
    static std::vector<uint8_t> Frame(std::span<const uint8_t> payload);

    // (sic) the historical name of the byte count.
    std::size_t Lenght() const { return buffer_.size(); }
    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position) { position_ = position; }
    // Moves the position to `length` bytes from the start; nothing is removed.
    void Reset(std::size_t length) { position_ = length; }

    const std::vector<uint8_t>& Buffer() const { return buffer_; }

protected:
    Packet() = default;

    std::vector<uint8_t> buffer_;
    std::size_t position_ = 0;
    uint16_t opcode_ = 0;
    std::optional<std::vector<uint8_t>> _toArrayPData;
};

}  // namespace vnet
