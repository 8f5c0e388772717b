// A zone for the world benchmarks: ground, walls, the unit registry, the local player and a
// crowd of monsters made from their records as the server sends them (one per frame).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Templates.h"
#include "engine/world/Collider.h"
#include "net/PacketReader.h"
#include "testserver/world/WorldSession.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/units/UnitReceivers.h"
#include "world/units/UnitTemplates.h"
#include "world/zone/WorldLayers.h"

namespace bench {

inline std::vector<uint8_t> NpcRecord(int32_t id, float x, float z) {
    testserver::WorldUnit wolf;
    wolf.id = id;
    wolf.name = "Wolf";
    wolf.spid = 2001;
    return testserver::WorldSession::OtherInfo(wolf, {x, 0.0f, z}, 100);
}

// A zone with ground, walls, the registry and the local player.
struct Zone {
    explicit Zone(int count) {
        game::UnitTemplates::Register();
        auto box = [](const char* name, int layer, engine::Vector3 at, engine::Vector3 size) {
            engine::GameObject* o = engine::GameObject::Create(name);
            o->SetLayer(layer);
            o->transform().SetPosition(at);
            o->AddComponent<engine::BoxCollider>()->size = size;
        };
        box("Ground", game::WorldLayers::Ground, {0, -0.5f, 0}, {400, 1, 400});
        for (int i = 0; i < 8; ++i) {
            box("Wall", game::WorldLayers::Wall, {-140.0f + 40.0f * i, 2, 150}, {20, 4, 1});
        }
        units = engine::Templates::Instantiate(game::UnitTemplates::kUnitController)
                    ->GetComponent<game::UnitController>();
        units->_npcDefaultModels = {std::make_shared<engine::TemplateAsset>(
            game::UnitController::kFallbackNpcModel, nlohmann::json::object())};
        me = engine::GameObject::Create("me")->AddComponent<game::MainPlayer>();
        me->SocketID = 1;
        me->iCurrentHealth = 100;
        world.Step(0.016f);
        for (int i = 0; i < count; ++i) {
            auto bytes = NpcRecord(100 + i, static_cast<float>(i % 40) * 4.0f - 80.0f,
                                   static_cast<float>(i / 40) * 4.0f - 80.0f);
            vnet::PacketReader r(bytes, true);
            game::UnitReceivers::ReceivedOtherInfo(r);
            world.Step(0.016f);  // one unit is made per frame
        }
    }
    // Sends every unit to a point across the field (and back when it nears it).
    void KeepWalking() {
        for (const auto& [id, handle] : units->Units()) {
            game::UnitBase* u = handle.get();
            if (!u->IsMoving || u->_targetPosition.sqrMagnitude() == 0.0f) {
                const engine::Vector3 p = u->transform().position();
                u->SetTargetPostion(engine::Vector3{-p.x, 0.0f, p.z + (p.x > 0 ? 1.0f : -1.0f)});
            }
        }
    }

    engine::Engine world;
    game::UnitController* units = nullptr;
    game::MainPlayer* me = nullptr;
};

}  // namespace bench
