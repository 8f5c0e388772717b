// A game controller in a small world: the unit registry, slaves, bars and
// buff line, a local player and helpers to add units.
#pragma once

#include "combat/CombatReceivers.h"
#include "core/testing/RecordedSystemLines.h"
#include "economy/EconomyReceivers.h"
#include "engine/GameObject.h"
#include "netclient/GameClientController.h"
#include "netclient/tests/ControllerFixture.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/SlaveController.h"
#include "world/units/UnitController.h"
#include "world/units/UnitReceivers.h"

namespace game::testing {

class GameFixture : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        UnitReceivers::PartyLeaderTargetPlayer.reset();
        game = MakeGame();
        units = engine::GameObject::Create("units")->AddComponent<UnitController>();
        slaves = engine::GameObject::Create("slaves")->AddComponent<SlaveController>();
        stateBar = engine::GameObject::Create("statebar")->AddComponent<UIStateBar>();
        inGame = engine::GameObject::Create("ingame")->AddComponent<UIInGameController>();
        genie = engine::GameObject::Create("genie")->AddComponent<GenieController>();
        buffs = engine::GameObject::Create("buffs")->AddComponent<UIBuffLineController>();
        levelGifts = engine::GameObject::Create("gifts")->AddComponent<UILevelGiftController>();
    }

    virtual GameClientController* MakeGame() {
        return engine::GameObject::Create("game")->AddComponent<GameClientController>();
    }

    MainPlayer* AddLocalPlayer(int32_t id = 1) {
        auto* me = engine::GameObject::Create("me")->AddComponent<MainPlayer>();
        me->SocketID = id;
        return me;
    }
    template <class T = PlayerBase>
    T* AddUnit(int32_t id) {
        auto* unit = engine::GameObject::Create("unit" + std::to_string(id))->AddComponent<T>();
        unit->SocketID = id;
        units->Register(unit);
        return unit;
    }
    template <class... V>
    void Handle(uint16_t opcode, const V&... values) {
        vnet::PacketReader r = Payload(opcode, values...);
        game->HandlePacket(r);
    }

    GameClientController* game = nullptr;
    UnitController* units = nullptr;
    SlaveController* slaves = nullptr;
    UIStateBar* stateBar = nullptr;
    UIInGameController* inGame = nullptr;
    GenieController* genie = nullptr;
    UIBuffLineController* buffs = nullptr;
    UILevelGiftController* levelGifts = nullptr;
    RecordedInfoBar recordedInfoBar;
    RecordedInfoBar* infoBar = &recordedInfoBar;
};

}  // namespace game::testing
