#include "net/PacketWriter.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "net/TextCodec.h"
#include "net/log/Console.h"

namespace vnet {

PacketWriter::PacketWriter(uint16_t opcode) {
    opcode_ = opcode;
    WriteUShort(opcode);
}

void PacketWriter::Put(const void* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    // Writes overwrite from the position (after Reset) and extend the buffer.
    if (position_ > buffer_.size()) {
        buffer_.resize(position_, 0);
    }
    const std::size_t end = position_ + size;
    if (end > buffer_.size()) {
        buffer_.resize(end);
    }
    std::memcpy(buffer_.data() + position_, data, size);
    position_ = end;
}

void PacketWriter::WriteByte(uint8_t value) {
    Put(&value, 1);
}
void PacketWriter::WriteSByte(int8_t value) {
    WriteByte(static_cast<uint8_t>(value));
}
void PacketWriter::WriteBytes(std::span<const uint8_t> bytes) {
    Put(bytes.data(), bytes.size());
}
void PacketWriter::WriteChar(char32_t value) {
    PutLittle(static_cast<uint32_t>(value));
}

void PacketWriter::WriteChars(std::u32string_view chars) {
    for (char32_t c : chars) {
        WriteChar(c);
    }
}

void PacketWriter::WriteBool(bool value) {
    WriteByte(value ? 1 : 0);
}
void PacketWriter::WriteShort(int16_t value) {
    PutLittle(static_cast<uint16_t>(value));
}
void PacketWriter::WriteUShort(uint16_t value) {
    PutLittle(value);
}

void PacketWriter::WriteEndianShort(int16_t value) {
    const auto v = static_cast<uint16_t>(value);
    const uint8_t bytes[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    Put(bytes, 2);
}

void PacketWriter::WriteEndianInt(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    Put(bytes, 4);
}

void PacketWriter::WriteInt(int32_t value) {
    PutLittle(static_cast<uint32_t>(value));
}
void PacketWriter::WriteUInt(uint32_t value) {
    PutLittle(value);
}
void PacketWriter::WriteLong(int64_t value) {
    PutLittle(static_cast<uint64_t>(value));
}
void PacketWriter::WriteULong(uint64_t value) {
    PutLittle(value);
}
void PacketWriter::WriteFloat(float value) {
    PutLittle(std::bit_cast<uint32_t>(value));
}

void PacketWriter::WriteDecimal(const Decimal& value) {
    const auto bytes = value.ToBytes();
    Put(bytes.data(), bytes.size());
}

void PacketWriter::WriteString(std::string_view utf8) {
    WriteString(text::Utf8ToUtf16(utf8));
}

void PacketWriter::WriteString(std::u16string_view utf16) {
    if (utf16.size() > kMaxStringUnits) {
        throw PacketOverflow(fmt::format("string of {} UTF-16 code units exceeds the limit of {} (opcode {})",
                                         utf16.size(), kMaxStringUnits, opcode_));
    }
    WriteShort(static_cast<int16_t>(utf16.size()));
    for (char16_t unit : utf16) {
        WriteUShort(static_cast<uint16_t>(unit));
    }
}

void PacketWriter::WriteVector2(const Vector2& v) {
    WriteFloat(v.x);
    WriteFloat(v.y);
}

void PacketWriter::WriteVector3(const Vector3& v) {
    WriteFloat(v.x);
    WriteFloat(v.y);
    WriteFloat(v.z);
}

void PacketWriter::WriteQuaternion(const Quaternion& q) {
    WriteFloat(q.x);
    WriteFloat(q.y);
    WriteFloat(q.z);
    WriteFloat(q.w);
}

void PacketWriter::ReportUndefinedType(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    Console::WriteLine("(WriteObject) Undefined type =" + name);
}

}  // namespace vnet
