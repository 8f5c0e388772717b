#include "net/PacketWrappers.h"

#include <fmt/format.h>

#include "net/CompressDecompressController.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"

namespace vnet {
namespace {

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Reads a size field and checks the bytes it announces are all there.
std::span<const uint8_t> SizedBody(PacketReader& reader, std::span<const uint8_t> wrapper, const char* name) {
    const int32_t size = reader.ReadInt();
    if (size < 0 || static_cast<std::size_t>(size) > reader.Remaining()) {
        throw ProtocolError(
            fmt::format("{} announces {} bytes but {} follow", name, size, reader.Remaining()));
    }
    return wrapper.subspan(reader.Position(), static_cast<std::size_t>(size));
}

}  // namespace

std::vector<uint8_t> PacketWrappers::EncryptPayload(std::span<const uint8_t> payload, int32_t keyNumber) {
    const std::vector<uint8_t> cipher = CompressDecompressController::Encrypt(payload, keyNumber);
    PacketWriter w(Packets::UNK_2);
    w.WriteInt(keyNumber);
    w.WriteInt(static_cast<int32_t>(cipher.size()));
    w.WriteBytes(cipher);
    return w.ToArray();
}

std::vector<uint8_t> PacketWrappers::DecryptPayload(std::span<const uint8_t> wrapper) {
    PacketReader reader(wrapper, true);
    if (reader.Opcode() != Packets::UNK_2) {
        throw ProtocolError(fmt::format("opcode {} is not an encrypted wrapper", reader.Opcode()));
    }
    const int32_t key = reader.ReadInt();
    return CompressDecompressController::Decrypt(SizedBody(reader, wrapper, "UNK_2"), key);
}

std::vector<uint8_t> PacketWrappers::CompressFrames(std::span<const uint8_t> frames) {
    const std::vector<uint8_t> gz = CompressDecompressController::Compress(frames);
    PacketWriter w(Packets::UNK_1);
    w.WriteInt(static_cast<int32_t>(gz.size()));
    w.WriteBytes(gz);
    return w.ToArray();
}

std::size_t PacketWrappers::DecompressFrames(std::span<const uint8_t> wrapper, const PayloadVisitor& visit) {
    PacketReader reader(wrapper, true);
    if (reader.Opcode() != Packets::UNK_1) {
        throw ProtocolError(fmt::format("opcode {} is not a compressed wrapper", reader.Opcode()));
    }
    const std::vector<uint8_t> frames =
        CompressDecompressController::Decompress(SizedBody(reader, wrapper, "UNK_1"));
    return ForEachFrame(frames, visit);
}

std::size_t PacketWrappers::ForEachFrame(std::span<const uint8_t> frames, const PayloadVisitor& visit) {
    std::size_t pos = 0;
    std::size_t delivered = 0;
    while (frames.size() - pos >= Packet::kFrameOverhead) {
        const uint8_t* p = frames.data() + pos;
        if (U16(p) != Packet::Header) {
            break;
        }
        const std::size_t length = U16(p + 2);
        if (frames.size() - pos < length + Packet::kFrameOverhead || U16(p + 4 + length) != Packet::Footer) {
            break;
        }
        ++delivered;
        if (!visit(frames.subspan(pos + 4, length))) {
            break;
        }
        pos += length + Packet::kFrameOverhead;
    }
    return delivered;
}

}  // namespace vnet
