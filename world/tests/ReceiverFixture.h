// A fresh engine with the game connection's controller, for the tests of the
// receivers the subsystems install: payloads go through its dispatch edge.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/GameController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "net/PacketWriter.h"
#include "netclient/GameClientController.h"

namespace game::testing {

class ReceiverTest : public ::testing::Test {
protected:
    template <class T>
    T* Add(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    template <class... V>
    void Handle(uint16_t opcode, const V&... values) {
        vnet::PacketWriter w(opcode);
        (w.WriteObject(values), ...);
        const std::vector<uint8_t> bytes = w.ToArray();
        vnet::PacketReader r(bytes, true);
        game->HandlePacket(r);
    }

    // Before the controllers: they fill the links they answer as they start.
    struct FreshLinks {
        FreshLinks() { GameController::Links = {}; }
        ~FreshLinks() { GameController::Links = {}; }
    } freshLinks;
    engine::Engine engine;
    GameClientController* game = Add<GameClientController>("game");
};

}  // namespace game::testing
