// Builds one payload field by field, little-endian, at the write position.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "net/Decimal.h"
#include "net/Packet.h"
#include "net/PacketErrors.h"
#include "net/Vectors.h"

namespace vnet {

class PacketWriter;

// A type that knows how to put itself on the wire: a free function
// WriteWireValue(PacketWriter&, const T&) found by argument-dependent lookup.
// Observable value fields use it to be written as their current value.
template <class T>
concept HasWireValue = requires(PacketWriter& w, const T& v) {
    WriteWireValue(w, v);
};

template <class T>
concept WireValueRange = std::ranges::range<const T> && HasWireValue<std::ranges::range_value_t<const T>>;

class PacketWriter : public Packet {
public:
    // Strings carry a signed 16-bit count of UTF-16 code units.
    static constexpr std::size_t kMaxStringUnits = 32767;

    // No opcode; used to assemble frames and padding.
    PacketWriter() = default;
    explicit PacketWriter(uint16_t opcode);
    // The opcode, then the sub-opcode as a 4-byte integer.
    template <class E>
    requires std::is_enum_v<E> PacketWriter(uint16_t opcode, E subcode) : PacketWriter(opcode) {
        WriteObject(subcode);
    }

    void WriteByte(uint8_t value);
    void WriteSByte(int8_t value);
    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteChar(char32_t value);
    void WriteChars(std::u32string_view chars);
    void WriteBool(bool value);
    void WriteShort(int16_t value);
    void WriteUShort(uint16_t value);
    void WriteEndianShort(int16_t value);
    void WriteEndianInt(int32_t value);
    void WriteInt(int32_t value);
    void WriteUInt(uint32_t value);
    void WriteLong(int64_t value);
    void WriteULong(uint64_t value);
    void WriteFloat(float value);
    void WriteDecimal(const Decimal& value);
    // UTF-8 text, sent as UTF-16; throws PacketOverflow beyond 32767 code units.
    void WriteString(std::string_view utf8);
    void WriteString(std::u16string_view utf16);
    void WriteVector2(const Vector2& v);
    void WriteVector3(const Vector3& v);
    void WriteQuaternion(const Quaternion& q);

    // Writes a value by its kind; an unsupported kind writes nothing and
    // prints "(WriteObject) Undefined type =<name>" to the console.
    template <class T>
    void WriteObject(const T& value);

    template <class T>
    PacketWriter& operator+(const T& value) {
        WriteObject(value);
        return *this;
    }

private:
    void Put(const void* data, std::size_t size);
    template <class U>
    void PutLittle(U value);
    static void ReportUndefinedType(const std::type_info& type);
};

template <class U>
void PacketWriter::PutLittle(U value) {
    uint8_t bytes[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    Put(bytes, sizeof(U));
}

template <class T>
void PacketWriter::WriteObject(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        WriteBool(value);
    } else if constexpr (std::is_same_v<V, char32_t>) {
        WriteChar(value);
    } else if constexpr (std::is_same_v<V, char> || std::is_same_v<V, wchar_t> ||
                         std::is_same_v<V, char8_t> || std::is_same_v<V, char16_t>) {
        // A narrow character has no wire kind of its own; refuse rather than guess.
        ReportUndefinedType(typeid(V));
    } else if constexpr (std::is_integral_v<V>) {
        if constexpr (sizeof(V) == 1) {
            WriteByte(static_cast<uint8_t>(value));
        } else if constexpr (sizeof(V) == 2) {
            WriteUShort(static_cast<uint16_t>(value));
        } else if constexpr (sizeof(V) == 4) {
            WriteUInt(static_cast<uint32_t>(value));
        } else if constexpr (sizeof(V) == 8) {
            WriteULong(static_cast<uint64_t>(value));
        } else {
            ReportUndefinedType(typeid(V));
        }
    } else if constexpr (std::is_same_v<V, float>) {
        WriteFloat(value);
    } else if constexpr (std::is_same_v<V, Decimal>) {
        WriteDecimal(value);
    } else if constexpr (std::is_enum_v<V>) {
        if constexpr (sizeof(std::underlying_type_t<V>) == 4) {
            WriteInt(static_cast<int32_t>(value));
        } else {
            throw InvalidCast(std::string("WriteObject: enumeration is not 32 bits wide: ") +
                              typeid(V).name());
        }
    } else if constexpr (std::is_same_v<V, Vector3>) {
        WriteVector3(value);
    } else if constexpr (std::is_same_v<V, Vector2>) {
        WriteVector2(value);
    } else if constexpr (std::is_same_v<V, Quaternion>) {
        WriteQuaternion(value);
    } else if constexpr (std::is_convertible_v<const V&, std::u32string_view>) {
        WriteChars(value);
    } else if constexpr (std::is_same_v<V, std::vector<char32_t>>) {
        WriteChars(std::u32string_view(value.data(), value.size()));
    } else if constexpr (std::is_convertible_v<const V&, std::span<const uint8_t>>) {
        WriteBytes(value);
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        WriteString(std::string_view(value));
    } else if constexpr (std::is_convertible_v<const V&, std::u16string_view>) {
        WriteString(std::u16string_view(value));
    } else if constexpr (HasWireValue<V>) {
        WriteWireValue(*this, value);
    } else if constexpr (WireValueRange<V>) {
        // An array of such values: each element in order, no count.
        for (const auto& element : value) {
            WriteWireValue(*this, element);
        }
    } else {
        ReportUndefinedType(typeid(V));
    }
}

}  // namespace vnet
