// The world's sends to the game server go through here, so a test or a tool can take the payloads
// instead of the connection.
#pragma once

#include <cstdint>
#include <functional>

#include "net/PacketWriter.h"
#include "netclient/GameClientController.h"

namespace game {

struct GameSend {
    // When set, every payload goes here instead of the game connection.
    static inline std::function<void(vnet::PacketWriter&)> Tap;

    template <class... V>
    static void Send(uint16_t opcode, const V&... values) {
        vnet::PacketWriter pw(opcode);
        (pw.WriteObject(values), ...);
        Send(pw);
    }
    static void Send(vnet::PacketWriter& pw) {
        if (Tap) {
            Tap(pw);
        } else {
            GameClientController::Send(pw);
        }
    }
};

}  // namespace game
