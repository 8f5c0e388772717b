// The opcode-to-handler map of an object whose class lists its marked
// handler methods in one registration table:
//
//   static std::span<const ReceivePacketMethod<MyController>> ReceivePacketMethods() {
//       static constexpr ReceivePacketMethod<MyController> kTable[] = {
//           {ReceivePacketAttribute(Packets::LOGIN), &MyController::ReceiveLogin},
//       };
//       return kTable;
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "net/PacketReader.h"
#include "net/ReceivePacketAttribute.h"

namespace vnet {

using PacketHandler = std::function<void(PacketReader&)>;

template <class T>
struct ReceivePacketMethod {
    ReceivePacketAttribute attribute;
    void (T::*method)(PacketReader&);
};

// Two handlers marked with the same opcode.
class DuplicateOpcodeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
concept HasReceivePacketMethods = requires {
    { T::ReceivePacketMethods() } -> std::convertible_to<std::span<const ReceivePacketMethod<T>>>;
};

// Binds every listed method to obj. A class without a table gives an empty
// map; a table naming one opcode twice throws DuplicateOpcodeError.
template <class T>
std::map<uint16_t, PacketHandler> GetReceivePacketMethodList(T& obj) {
    std::map<uint16_t, PacketHandler> map;
    if constexpr (HasReceivePacketMethods<T>) {
        for (const ReceivePacketMethod<T>& m : T::ReceivePacketMethods()) {
            auto method = m.method;
            const bool added =
                map.emplace(m.attribute.Opcode, [&obj, method](PacketReader& r) { (obj.*method)(r); }).second;
            if (!added) {
                throw DuplicateOpcodeError("two handlers for opcode " + std::to_string(m.attribute.Opcode));
            }
        }
    }
    return map;
}

}  // namespace vnet
