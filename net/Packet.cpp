/*
 * Wraps a payload in its wire frame: header, length, payload and footer, with the three 16-bit
 * fields low byte first.
 */
#include "net/Packet.h"

#include <fmt/format.h>

#include "net/PacketErrors.h"

namespace vnet {

std::vector<uint8_t> Packet::Frame(std::span<const uint8_t> payload) {
    if (payload.size() > kMaxPayload) {
        throw PacketOverflow(fmt::format("payload of {} bytes exceeds the frame limit of {} bytes",
                                         payload.size(), kMaxPayload));
    }
    std::vector<uint8_t> frame;
    frame.reserve(payload.size() + kFrameOverhead);
    // The cast keeps only the low 16 bits, so the limit check must come first. A length of 300
    // (0x012C) is sent as 2C 01.
    const auto length = static_cast<uint16_t>(payload.size());
    frame.push_back(static_cast<uint8_t>(Header & 0xFF));
    frame.push_back(static_cast<uint8_t>(Header >> 8));
    frame.push_back(static_cast<uint8_t>(length & 0xFF));
    frame.push_back(static_cast<uint8_t>(length >> 8));
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(static_cast<uint8_t>(Footer & 0xFF));
    frame.push_back(static_cast<uint8_t>(Footer >> 8));
    return frame;
}

const std::vector<uint8_t>& Packet::ToArrayP() {
    // Frames once; while the cache is filled, later edits to buffer_ do not show.
    if (!_toArrayPData) {
        _toArrayPData = Frame(buffer_);
    }
    return *_toArrayPData;
}

}  // namespace vnet
