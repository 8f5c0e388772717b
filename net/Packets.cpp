/*
 * Turns the opcode and field-type lists into constant tables and answers number-to-name lookups
 * from them. Opcode lookups go through a copy sorted by value and searched by halving, while the
 * field-type table is scanned in list order.
 */
#include "net/Packets.h"

#include <algorithm>
#include <array>

namespace vnet {
namespace {

#define VNET_OPCODE_ENTRY(name, value) OpcodeName{#name, value},
constexpr OpcodeName kOpcodes[] = {VNET_OPCODE_LIST(VNET_OPCODE_ENTRY)};
#undef VNET_OPCODE_ENTRY

#define VNET_FIELD_ENTRY(name, value) FieldNameValue{#name, value},
constexpr FieldNameValue kFieldTypes[] = {VNET_FIELD_TYPE_LIST(VNET_FIELD_ENTRY)};
#undef VNET_FIELD_ENTRY

// Opcodes sorted by value once, for name lookups on the receive path.
const std::array<OpcodeName, std::size(kOpcodes)>& SortedOpcodes() {
    // Built on the first call; C++ makes that initialisation thread-safe, and later calls only
    // read the array.
    static const auto sorted = [] {
        std::array<OpcodeName, std::size(kOpcodes)> a{};
        std::copy(std::begin(kOpcodes), std::end(kOpcodes), a.begin());
        std::sort(a.begin(), a.end(),
                  [](const OpcodeName& l, const OpcodeName& r) { return l.value < r.value; });
        return a;
    }();
    return sorted;
}

}  // namespace

std::span<const OpcodeName> Packets::All() {
    return kOpcodes;
}

std::string_view Packets::NameOf(uint16_t opcode) {
    const auto& sorted = SortedOpcodes();
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), opcode,
                                     [](const OpcodeName& e, uint16_t v) { return e.value < v; });
    // lower_bound gives the first entry not below the opcode, so 16 lands on GAME_START (20) and
    // the equality test rejects it.
    if (it != sorted.end() && it->value == opcode) {
        return it->name;
    }
    return {};
}

std::span<const FieldNameValue> FieldTypes::All() {
    return kFieldTypes;
}

std::string_view FieldTypes::NameOf(int32_t fieldType) {
    for (const auto& e : kFieldTypes) {
        // If two entries shared a value, the earlier one would win.
        if (e.value == fieldType) {
            return e.name;
        }
    }
    return {};
}

}  // namespace vnet
