#include "net/PacketReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "net/TextCodec.h"

namespace vnet {

PacketReader::PacketReader(std::span<const uint8_t> data, bool setOpcode, int mincount) : Packet() {
    buffer_.assign(data.begin(), data.end());
    if (mincount > 0 && buffer_.size() < static_cast<std::size_t>(mincount)) {
        buffer_.resize(static_cast<std::size_t>(mincount), 0);
    }
    if (setOpcode) {
        opcode_ = ReadUShort();
    }
}

PacketReader& PacketReader::Initialize(std::span<const uint8_t> data, bool setOpcode) {
    buffer_.assign(data.begin(), data.end());
    position_ = 0;
    opcode_ = 0;
    _toArrayPData.reset();
    if (setOpcode) {
        opcode_ = Read<uint16_t>();
    }
    return *this;
}

void PacketReader::Skip(int64_t length) {
    const auto position = static_cast<int64_t>(position_);
    if (length < 0 && -length > position) {
        throw ProtocolError(
            fmt::format("skip of {} bytes from offset {} goes before the start", length, position_));
    }
    // Past the end is allowed (later reads fail); only the sum must not overflow.
    if (length > 0 && length > INT64_MAX - position) {
        position_ = SIZE_MAX;
        return;
    }
    position_ = static_cast<std::size_t>(position + length);
}

const uint8_t* PacketReader::Take(std::size_t size) {
    if (Remaining() < size) {
        throw EndOfData(size, position_, buffer_.size(), opcode_);
    }
    const uint8_t* start = buffer_.data() + position_;
    position_ += size;
    return start;
}

template <class U>
U PacketReader::TakeLittle() {
    const uint8_t* bytes = Take(sizeof(U));
    U value = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        value |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    }
    return value;
}

uint8_t PacketReader::ReadByte() {
    return *Take(1);
}
int8_t PacketReader::ReadSByte() {
    return static_cast<int8_t>(ReadByte());
}
bool PacketReader::ReadBool() {
    return ReadByte() != 0;
}
char32_t PacketReader::ReadChar() {
    return static_cast<char32_t>(TakeLittle<uint32_t>());
}

std::u32string PacketReader::ReadChars(int count) {
    if (count <= 0) {
        return {};
    }
    // Check the whole run before allocating for it.
    if (Remaining() / 4 < static_cast<std::size_t>(count)) {
        throw EndOfData(static_cast<std::size_t>(count) * 4, position_, buffer_.size(), opcode_);
    }
    std::u32string out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(ReadChar());
    }
    return out;
}

float PacketReader::ReadFloat() {
    return std::bit_cast<float>(TakeLittle<uint32_t>());
}
int16_t PacketReader::ReadShort() {
    return static_cast<int16_t>(TakeLittle<uint16_t>());
}
uint16_t PacketReader::ReadUShort() {
    return TakeLittle<uint16_t>();
}
int32_t PacketReader::ReadInt() {
    return static_cast<int32_t>(TakeLittle<uint32_t>());
}
uint32_t PacketReader::ReadUInt() {
    return TakeLittle<uint32_t>();
}
int64_t PacketReader::ReadLong() {
    return static_cast<int64_t>(TakeLittle<uint64_t>());
}
uint64_t PacketReader::ReadULong() {
    return TakeLittle<uint64_t>();
}

Decimal PacketReader::ReadDecimal() {
    return Decimal::FromBytes(Take(16));
}

std::u16string PacketReader::ReadStringUtf16() {
    const int16_t count = ReadShort();
    if (count <= 0) {
        return {};
    }
    const auto units = static_cast<std::size_t>(count);
    if (Remaining() < units * 2) {
        throw EndOfData(units * 2, position_, buffer_.size(), opcode_);
    }
    std::u16string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        out.push_back(static_cast<char16_t>(TakeLittle<uint16_t>()));
    }
    return out;
}

std::string PacketReader::ReadString() {
    return text::Utf16ToUtf8(ReadStringUtf16());
}

std::string PacketReader::ReadN3String() {
    const int32_t count = ReadInt();
    if (count > kMaxN3String) {
        throw ProtocolError("ReadN3String Bigger Than 2000 value=" + std::to_string(count));
    }
    if (count <= 0) {
        return {};
    }
    const uint8_t* bytes = Take(static_cast<std::size_t>(count));
    std::string out;
    out.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        text::AppendUtf8(out, static_cast<char32_t>(bytes[i]));
    }
    return out;
}

Vector2 PacketReader::ReadVector2() {
    Vector2 v;
    v.x = ReadFloat();
    v.y = ReadFloat();
    return v;
}

Vector3 PacketReader::ReadVector3() {
    Vector3 v;
    v.x = ReadFloat();
    v.y = ReadFloat();
    v.z = ReadFloat();
    return v;
}

Quaternion PacketReader::ReadQuaternion() {
    Quaternion q;
    q.x = ReadFloat();
    q.y = ReadFloat();
    q.z = ReadFloat();
    q.w = ReadFloat();
    return q;
}

int16_t PacketReader::ReadEndianShort() {
    const uint8_t* b = Take(2);
    return static_cast<int16_t>(static_cast<uint16_t>((b[0] << 8) | b[1]));
}

int32_t PacketReader::ReadEndianInt() {
    const uint8_t* b = Take(4);
    return static_cast<int32_t>((static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
                                (static_cast<uint32_t>(b[2]) << 8) | b[3]);
}

D3DCOLORVALUE PacketReader::ReadD3DColor() {
    D3DCOLORVALUE c;
    c.r = ReadFloat();
    c.g = ReadFloat();
    c.b = ReadFloat();
    c.a = ReadFloat();
    return c;
}

D3DMATERIAL9 PacketReader::ReadD3DMaterial() {
    D3DMATERIAL9 m;
    m.Diffuse = ReadD3DColor();
    m.Ambient = ReadD3DColor();
    m.Specular = ReadD3DColor();
    m.Emissive = ReadD3DColor();
    m.Power = ReadFloat();
    return m;
}

Material PacketReader::ReadMaterial() {
    Material m;
    m.d3dMaterial = ReadD3DMaterial();
    m.dwColorOp = ReadInt();
    m.dwColorArg1 = ReadInt();
    m.dwColorArg2 = ReadInt();
    m.nRenderFlags = ReadInt();
    m.dwSrcBlend = ReadInt();
    m.dwDestBlend = ReadInt();
    return m;
}

VertexXyzNormal PacketReader::ReadVertexXyzNormal() {
    VertexXyzNormal v;
    v.baseVector = ReadVector3();
    v.n = ReadVector3();
    return v;
}

VertexT1 PacketReader::ReadVertexT1() {
    VertexT1 v;
    v.baseVector = ReadVector3();
    v.n = ReadVector3();
    v.tu = ReadFloat();
    v.tv = ReadFloat();
    return v;
}

VertexSkinned PacketReader::ReadVertexSkinned() {
    VertexSkinned v;
    v.vOrigin = ReadVector3();
    v.nAffect = ReadInt();
    // Two further words are part of the record but carry nothing we keep.
    Take(8);
    return v;
}

std::vector<uint8_t> PacketReader::ReadBytes(int count) {
    if (count <= 0) {
        return {};
    }
    const std::size_t n = std::min(static_cast<std::size_t>(count), Remaining());
    if (n == 0) {
        return {};  // the position may stand past the end
    }
    std::vector<uint8_t> out(buffer_.begin() + static_cast<std::ptrdiff_t>(position_),
                             buffer_.begin() + static_cast<std::ptrdiff_t>(position_ + n));
    position_ += n;
    return out;
}

bool PacketReader::CanRead(ReadType type) const {
    const std::size_t left = Remaining();
    switch (type) {
        case ReadType::Byte:
        case ReadType::SByte:
        case ReadType::Bool:
            return left >= 1;
        case ReadType::Short:
        case ReadType::UShort:
            return left >= 2;
        case ReadType::Int:
        case ReadType::UInt:
        case ReadType::Float:
            return left >= 4;
        case ReadType::Long:
        case ReadType::ULong:
        case ReadType::Vector2:
            return left >= 8;
        case ReadType::Vector3:
            return left >= 12;
        case ReadType::Quaternion:
            return left >= 16;
        case ReadType::String: {
            // The count itself must be there; a negative count still needs it.
            if (left < 2) {
                return false;
            }
            const auto count = static_cast<int16_t>(buffer_[position_] | (buffer_[position_ + 1] << 8));
            const std::size_t units = count > 0 ? static_cast<std::size_t>(count) : 0;
            return left >= 2 + 2 * units;
        }
        case ReadType::Other:
            return true;
    }
    return true;
}

PacketReader::Value PacketReader::Read(ReadType type) {
    const bool can = CanRead(type);
    switch (type) {
        case ReadType::Byte:
            return can ? ReadByte() : uint8_t{0};
        case ReadType::SByte:
            return can ? ReadSByte() : int8_t{0};
        case ReadType::Bool:
            return can ? ReadBool() : false;
        case ReadType::Short:
            return can ? ReadShort() : int16_t{0};
        case ReadType::UShort:
            return can ? ReadUShort() : uint16_t{0};
        case ReadType::Int:
            return can ? ReadInt() : int32_t{0};
        case ReadType::UInt:
            return can ? ReadUInt() : uint32_t{0};
        case ReadType::Float:
            return can ? ReadFloat() : 0.0f;
        case ReadType::Long:
            return can ? ReadLong() : int64_t{0};
        case ReadType::ULong:
            return can ? ReadULong() : uint64_t{0};
        case ReadType::Vector2:
            return can ? ReadVector2() : vnet::Vector2{};
        case ReadType::Vector3:
            return can ? ReadVector3() : vnet::Vector3{};
        case ReadType::Quaternion:
            return can ? ReadQuaternion() : vnet::Quaternion{};
        case ReadType::String:
            if (can) {
                return ReadString();
            }
            return std::monostate{};
        case ReadType::Other:
            return std::monostate{};
    }
    return std::monostate{};
}

}  // namespace vnet
