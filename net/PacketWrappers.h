// Payload layouts of the two wrapper opcodes, built on
// CompressDecompressController:
//   UNK_2: opcode, key number (int), size (int), AES cipher text
//   UNK_1: opcode, size (int), gzip stream of whole frames
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vnet {

class PacketWrappers {
public:
    // Called with each inner payload; return false to stop.
    using PayloadVisitor = std::function<bool(std::span<const uint8_t> payload)>;

    // The UNK_2 payload (unframed) that carries `payload` encrypted under keyNumber.
    static std::vector<uint8_t> EncryptPayload(std::span<const uint8_t> payload, int32_t keyNumber);
    // The inner payload of an UNK_2 payload (opcode included), with the zero
    // tail of its last block. Throws ProtocolError for counts that do not fit.
    static std::vector<uint8_t> DecryptPayload(std::span<const uint8_t> wrapper);

    // The UNK_1 payload (unframed) that carries the given whole frames.
    static std::vector<uint8_t> CompressFrames(std::span<const uint8_t> frames);
    // Inflates an UNK_1 payload (opcode included) and hands on each inner
    // payload in order; returns how many were handed on. Throws
    // ProtocolError for bad counts and DecompressError for a bad stream.
    static std::size_t DecompressFrames(std::span<const uint8_t> wrapper, const PayloadVisitor& visit);

    // Walks back-to-back frames and hands on their payloads, stopping at the
    // first frame that is incomplete or whose header or footer is wrong;
    // returns how many were handed on.
    static std::size_t ForEachFrame(std::span<const uint8_t> frames, const PayloadVisitor& visit);
};

}  // namespace vnet
