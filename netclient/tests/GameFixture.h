// A game controller with the login screens' recorder, and a switch standing
// in for the local player being in the world.
#pragma once

#include "engine/GameObject.h"
#include "netclient/GameClientController.h"
#include "netclient/tests/ControllerFixture.h"

namespace game::testing {

class GameFixture : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        game = MakeGame();
        GameController::Links.localPlayerInGame = [this] { return inWorld; };
    }

    virtual GameClientController* MakeGame() {
        return engine::GameObject::Create("game")->AddComponent<GameClientController>();
    }

    template <class... V>
    void Handle(uint16_t opcode, const V&... values) {
        vnet::PacketReader r = Payload(opcode, values...);
        game->HandlePacket(r);
    }

    GameClientController* game = nullptr;
    bool inWorld = false;
};

}  // namespace game::testing
