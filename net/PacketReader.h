// Parses one payload. Direct reads throw EndOfData when the bytes are not
// there; guarded reads (CanRead / Read<T>) return a default and consume nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "net/Decimal.h"
#include "net/LegacyRecords.h"
#include "net/Packet.h"
#include "net/PacketErrors.h"
#include "net/Vectors.h"

namespace vnet {

class PacketReader : public Packet {
public:
    // Longest legacy single-byte string a peer may send.
    static constexpr int32_t kMaxN3String = 2000;

    // Kinds of the run-time guarded read.
    enum class ReadType {
        Byte,
        SByte,
        Bool,
        Short,
        UShort,
        Int,
        UInt,
        Float,
        Long,
        ULong,
        Vector2,
        Vector3,
        Quaternion,
        String,
        Other
    };
    // Result of Read(ReadType): the kind's value, its default when the bytes
    // are missing; monostate for a missing string and for ReadType::Other.
    using Value =
        std::variant<std::monostate, uint8_t, int8_t, bool, int16_t, uint16_t, int32_t, uint32_t, float,
                     int64_t, uint64_t, vnet::Vector2, vnet::Vector3, vnet::Quaternion, std::string>;

    PacketReader() = default;
    // When setOpcode is true the first two bytes are read at once as the
    // opcode (EndOfData when there are fewer). Data shorter than mincount
    // (> 0) is padded with zero bytes to mincount.
    PacketReader(std::span<const uint8_t> data, bool setOpcode, int mincount = 0);

    // Refills the reader for reuse; a missing opcode reads as 0.
    PacketReader& Initialize(std::span<const uint8_t> data, bool setOpcode);

    std::vector<uint8_t> GetAllBytes() const { return buffer_; }
    std::size_t Remaining() const { return position_ < buffer_.size() ? buffer_.size() - position_ : 0; }
    // Moves the position by length bytes; throws ProtocolError before the start.
    void Skip(int64_t length);

    uint8_t ReadByte();
    int8_t ReadSByte();
    bool ReadBool();
    char32_t ReadChar();
    std::u32string ReadChars(int count);
    float ReadFloat();
    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt();
    uint32_t ReadUInt();
    int64_t ReadLong();
    uint64_t ReadULong();
    Decimal ReadDecimal();
    // UTF-16 on the wire, UTF-8 here; a count of 0 or less is the empty string.
    std::string ReadString();
    std::u16string ReadStringUtf16();
    // Legacy single-byte string with a 32-bit count, at most 2000 bytes.
    std::string ReadN3String();
    vnet::Vector2 ReadVector2();
    vnet::Vector3 ReadVector3();
    vnet::Quaternion ReadQuaternion();
    int16_t ReadEndianShort();
    int32_t ReadEndianInt();

    D3DCOLORVALUE ReadD3DColor();
    D3DMATERIAL9 ReadD3DMaterial();
    Material ReadMaterial();
    VertexXyzNormal ReadVertexXyzNormal();
    VertexT1 ReadVertexT1();
    VertexSkinned ReadVertexSkinned();

    // Up to count bytes, fewer when the data ends first; never throws.
    std::vector<uint8_t> ReadBytes(int count);
    std::vector<uint8_t> Read(int count) { return ReadBytes(count); }

    // Each conversion is the matching direct read.
    operator std::string() { return ReadString(); }
    operator uint8_t() { return ReadByte(); }
    operator int16_t() { return ReadShort(); }
    operator uint16_t() { return ReadUShort(); }
    operator int32_t() { return ReadInt(); }
    operator float() { return ReadFloat(); }
    operator int64_t() { return ReadLong(); }
    operator uint64_t() { return ReadULong(); }

    bool CanRead(ReadType type) const;
    template <class T>
    bool CanRead() const {
        return CanRead(ReadTypeOf<T>());
    }

    // Guarded read of a compile-time type; a string comes back as an optional.
    template <class T>
    auto Read() -> std::conditional_t<std::is_same_v<T, std::string>, std::optional<std::string>, T>;
    Value Read(ReadType type);

    template <class T>
    static constexpr ReadType ReadTypeOf();

private:
    // Throws EndOfData unless size bytes remain; returns the start of them.
    const uint8_t* Take(std::size_t size);
    template <class U>
    U TakeLittle();
};

template <class T>
constexpr PacketReader::ReadType PacketReader::ReadTypeOf() {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>)
        return ReadType::Bool;
    else if constexpr (std::is_same_v<V, uint8_t>)
        return ReadType::Byte;
    else if constexpr (std::is_same_v<V, int8_t>)
        return ReadType::SByte;
    else if constexpr (std::is_same_v<V, int16_t>)
        return ReadType::Short;
    else if constexpr (std::is_same_v<V, uint16_t>)
        return ReadType::UShort;
    else if constexpr (std::is_same_v<V, int32_t>)
        return ReadType::Int;
    else if constexpr (std::is_same_v<V, uint32_t>)
        return ReadType::UInt;
    else if constexpr (std::is_same_v<V, float>)
        return ReadType::Float;
    else if constexpr (std::is_same_v<V, int64_t>)
        return ReadType::Long;
    else if constexpr (std::is_same_v<V, uint64_t>)
        return ReadType::ULong;
    else if constexpr (std::is_same_v<V, vnet::Vector2>)
        return ReadType::Vector2;
    else if constexpr (std::is_same_v<V, vnet::Vector3>)
        return ReadType::Vector3;
    else if constexpr (std::is_same_v<V, vnet::Quaternion>)
        return ReadType::Quaternion;
    else if constexpr (std::is_same_v<V, std::string>)
        return ReadType::String;
    else
        return ReadType::Other;
}

template <class T>
auto PacketReader::Read()
    -> std::conditional_t<std::is_same_v<T, std::string>, std::optional<std::string>, T> {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!CanRead(ReadType::String)) {
            return std::nullopt;
        }
        return ReadString();
    } else {
        constexpr ReadType kind = ReadTypeOf<T>();
        if constexpr (kind == ReadType::Other) {
            return T{};
        } else {
            if (!CanRead(kind)) {
                return T{};
            }
            return std::get<T>(Read(kind));
        }
    }
}

}  // namespace vnet
