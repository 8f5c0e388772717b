// Turns a list of plain records into one byte block and back, with the packet
// codec's value encoding for every member, and reads or writes such a block as
// a file. Used for data tables shipped in content bundles.
//
// Block: marker byte 1, int32 record count, then each record's members back to
// back: its fields first, then its properties, in the order the record lists
// them. A record lists its members in static tables:
//
//   struct DropRow {
//       int32_t id = 0;
//       std::string name;
//       static constexpr auto SerialFields = std::tuple{&DropRow::id, &DropRow::name};
//   };
//
// and optionally `SerialProperties = std::tuple{game::SerialProperty{&R::GetX, &R::SetX}}`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "net/Decimal.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"

namespace game {

// A read-write property of a record: a getter and a setter member function.
template <class Getter, class Setter>
struct SerialProperty {
    Getter get;
    Setter set;
};
template <class Getter, class Setter>
SerialProperty(Getter, Setter) -> SerialProperty<Getter, Setter>;

namespace serial_detail {

template <class T>
concept HasFields = requires {
    T::SerialFields;
};
template <class T>
concept HasProperties = requires {
    T::SerialProperties;
};

// Character kinds the writer refuses (it has no wire form for them).
template <class V>
constexpr bool IsNarrowChar = std::is_same_v<V, char> || std::is_same_v<V, wchar_t> ||
                              std::is_same_v<V, char8_t> || std::is_same_v<V, char16_t>;

template <std::size_t Size, bool Signed>
struct FixedIntOf;
template <>
struct FixedIntOf<2, true> {
    using type = int16_t;
};
template <>
struct FixedIntOf<2, false> {
    using type = uint16_t;
};
template <>
struct FixedIntOf<4, true> {
    using type = int32_t;
};
template <>
struct FixedIntOf<4, false> {
    using type = uint32_t;
};
template <>
struct FixedIntOf<8, true> {
    using type = int64_t;
};
template <>
struct FixedIntOf<8, false> {
    using type = uint64_t;
};
template <std::size_t Size, bool Signed>
using FixedInt = typename FixedIntOf<Size, Signed>::type;

template <class V>
constexpr void CheckMemberKind() {
    // Raw arrays go on the wire without a count, so they could never be read back.
    static_assert(!std::is_convertible_v<const V&, std::span<const uint8_t>> &&
                      !std::is_convertible_v<const V&, std::u32string_view> &&
                      !std::is_same_v<V, std::vector<char32_t>>,
                  "a list record member cannot be a byte or character array");
    if constexpr (std::is_enum_v<V>) {
        static_assert(sizeof(std::underlying_type_t<V>) == 4,
                      "a list record enumeration must be 32 bits wide");
    }
}

template <class V>
void WriteMember(vnet::PacketWriter& writer, const V& value) {
    CheckMemberKind<V>();
    writer.WriteObject(value);
}

// Guarded read: when the bytes for one value are not there, the member keeps
// its default, nothing is consumed and `truncated` is set. Enumerations,
// decimals and characters are read back in the width the writer gives them, so
// members after them stay in step.
template <class V>
V ReadMember(vnet::PacketReader& reader, bool& truncated) {
    CheckMemberKind<V>();
    using ReadType = vnet::PacketReader::ReadType;
    auto have = [&](bool enough) {
        if (!enough)
            truncated = true;
        return enough;
    };
    if constexpr (std::is_enum_v<V>) {
        return have(reader.CanRead<int32_t>()) ? static_cast<V>(reader.ReadInt()) : V{};
    } else if constexpr (std::is_same_v<V, vnet::Decimal>) {
        return have(reader.Remaining() >= 16) ? reader.ReadDecimal() : V{};
    } else if constexpr (std::is_same_v<V, char32_t>) {
        return have(reader.Remaining() >= 4) ? reader.ReadChar() : V{};
    } else if constexpr (std::is_same_v<V, std::string>) {
        return have(reader.CanRead(ReadType::String)) ? reader.ReadString() : std::string();
    } else if constexpr (std::is_same_v<V, std::u16string>) {
        return have(reader.CanRead(ReadType::String)) ? reader.ReadStringUtf16() : std::u16string();
    } else if constexpr (std::is_integral_v<V> && !IsNarrowChar<V> && !std::is_same_v<V, bool> &&
                         vnet::PacketReader::ReadTypeOf<V>() == ReadType::Other) {
        // Integers the writer puts down by width (long long, unsigned long long):
        // read back through the fixed-width type of the same size and sign.
        using Fixed = FixedInt<sizeof(V), std::is_signed_v<V>>;
        return have(reader.CanRead<Fixed>()) ? static_cast<V>(reader.Read<Fixed>()) : V{};
    } else if constexpr (vnet::PacketReader::ReadTypeOf<V>() == ReadType::Other) {
        // Never written, so never missing.
        return V{};
    } else {
        return have(reader.CanRead<V>()) ? reader.Read<V>() : V{};
    }
}

template <class T, class V>
void WriteOne(vnet::PacketWriter& writer, const T& record, V T::*field) {
    WriteMember(writer, record.*field);
}
template <class T, class Getter, class Setter>
void WriteOne(vnet::PacketWriter& writer, const T& record, const SerialProperty<Getter, Setter>& prop) {
    WriteMember(writer, std::invoke(prop.get, record));
}

template <class T, class V>
void ReadOne(vnet::PacketReader& reader, T& record, V T::*field, bool& truncated) {
    record.*field = ReadMember<V>(reader, truncated);
}
template <class T, class Getter, class Setter>
void ReadOne(vnet::PacketReader& reader, T& record, const SerialProperty<Getter, Setter>& prop,
             bool& truncated) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
    std::invoke(prop.set, record, ReadMember<V>(reader, truncated));
}

template <class Table, class Fn>
void ApplyTable(const Table& table, Fn& fn) {
    std::apply([&](const auto&... member) { (fn(member), ...); }, table);
}

template <class T, class Fn>
void ForEachMember(Fn&& fn) {
    if constexpr (HasFields<T>)
        ApplyTable(T::SerialFields, fn);
    if constexpr (HasProperties<T>)
        ApplyTable(T::SerialProperties, fn);
}

// Logs a block whose count promises more records than its data holds.
void ReportShortBlock(int32_t count, std::size_t records);

}  // namespace serial_detail

class SerializeDeserialize {
public:
    template <class T>
    static std::vector<uint8_t> Serialize(const std::vector<T>& list) {
        static_assert(std::is_default_constructible_v<T>);
        vnet::PacketWriter writer;
        writer.WriteBool(true);
        writer.WriteInt(static_cast<int32_t>(list.size()));
        for (const T& record : list) {
            serial_detail::ForEachMember<T>(
                [&](const auto& member) { serial_detail::WriteOne(writer, record, member); });
        }
        return writer.ToArray();
    }

    // Throws vnet::EndOfData for a block shorter than its marker and count.
    // Reading stops at the end of the data whatever the count says: a record
    // cut short keeps defaults for its missing members and is the last one,
    // and no records are made up past the data.
    template <class T>
    static std::vector<T> DeserializeList(std::span<const uint8_t> bytes) {
        static_assert(std::is_default_constructible_v<T>);
        vnet::PacketReader reader(bytes, false);
        reader.ReadBool();
        const int32_t count = reader.ReadInt();
        std::vector<T> list;
        bool truncated = false;
        for (int32_t i = 0; i < count && !truncated; ++i) {
            if (reader.Remaining() == 0) {
                truncated = true;
                break;
            }
            T record{};
            serial_detail::ForEachMember<T>(
                [&](const auto& member) { serial_detail::ReadOne(reader, record, member, truncated); });
            list.push_back(std::move(record));
        }
        if (truncated)
            serial_detail::ReportShortBlock(count, list.size());
        return list;
    }

    // Replaces the file whole (written aside, then renamed over), so a failed
    // write leaves the previous file as it was. File errors are thrown.
    template <class T>
    static void SerializeToFile(const std::vector<T>& list, const std::filesystem::path& path) {
        WriteFileBytes(path, Serialize(list));
    }

    template <class T>
    static std::vector<T> DeserializeFromFile(const std::filesystem::path& path) {
        const std::vector<uint8_t> bytes = ReadFileBytes(path);
        return DeserializeList<T>(bytes);
    }

    static void WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    static std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
};

}  // namespace game
