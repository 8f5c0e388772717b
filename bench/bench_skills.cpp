// One frame of a fight: 200 monsters casting without pause (the server echoes each one's next
// cast as its last effect of 3 s goes, so about 200 casting effects stand at any time) while 100
// of the local player's homing bolts fly through them, stepping their physics and sphere casts.
// BM_Limit_IdleFrame steps the same registry without any skill in the same run: the floor under the fight.
// The target is 2 ms of one desktop core over the idle frame (a phone core is about four times slower, and a
// 60 fps frame is 16.7 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/skills/SkillController.h"
#include "combat/skills/SkillCooldownController.h"
#include "combat/skills/SkillFXTemplates.h"
#include "combat/skills/areas/TargetFollowerBehaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/world/Collider.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "testserver/world/WorldSession.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/UnitController.h"
#include "world/units/UnitReceivers.h"
#include "world/units/UnitTemplates.h"
#include "world/zone/WorldLayers.h"

namespace {

constexpr int kUnits = 200;
constexpr int kBolts = 100;
constexpr int32_t kCast = 305010;
constexpr int32_t kBolt = 305040;
constexpr float kFrame = 1.0f / 60.0f;
// A casting effect lives 3 s: 180 frames.
constexpr int kCastEveryFrames = 180;

struct Fight {
    explicit Fight(bool fighting) {
        // The bolts' hits are reported to a server that is not there.
        game::GameSend::Tap = [](vnet::PacketWriter&) {};
        game::UnitTemplates::Register();
        game::SkillFXTemplates::Register();
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        ground->SetLayer(game::WorldLayers::Ground);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = {400.0f, 2.0f, 400.0f};
        box->center = {0.0f, -1.0f, 0.0f};
        units = engine::Templates::Instantiate(game::UnitTemplates::kUnitController)
                    ->GetComponent<game::UnitController>();
        units->_npcDefaultModels = {std::make_shared<engine::TemplateAsset>(
            game::UnitController::kFallbackNpcModel, nlohmann::json::object())};
        me = engine::GameObject::Create("me")->AddComponent<game::MainPlayer>();
        me->SocketID = 1;
        me->iCurrentHealth = 100;
        engine::GameObject* services = engine::GameObject::Create("Skills");
        services->AddComponent<game::SkillCooldownController>();
        skills = services->AddComponent<game::SkillController>();
        game::SkillData cast;
        cast.SkillID = kCast;
        cast.CastTime = 1.0f;
        cast.CasterFX.FX = "fx_cast";
        game::SkillData bolt;
        bolt.SkillID = kBolt;
        bolt.IsFlying = true;
        bolt.FlyFX.FX = "fx_bolt";
        skills->AddSkillDatas({cast, bolt});
        for (int i = 0; i < kUnits; ++i) {
            testserver::WorldUnit unit;
            unit.id = 1000 + i;
            unit.name = "Wolf";
            unit.spid = 2001;
            unit.hp = 100;
            const testserver::Point at{static_cast<float>(i % 20) * 3.0f - 28.5f, 0.0f,
                                       static_cast<float>(i / 20) * 3.5f + 6.0f};
            const std::vector<uint8_t> record = testserver::WorldSession::OtherInfo(unit, at, unit.hp);
            vnet::PacketReader r(record, true);
            game::UnitReceivers::ReceivedOtherInfo(r);
            engine.Step(kFrame);  // one unit is made per frame
        }
        this->fighting = fighting;
    }

    // The server's echoes of this frame's casts, spread over the monsters.
    void Echo() {
        for (int i = 0; i < kUnits; ++i) {
            if ((frame + i) % kCastEveryFrames != 0) {
                continue;
            }
            vnet::PacketWriter w(vnet::Packets::USE_MAGIC);
            w.WriteInt(static_cast<int32_t>(vnet::MagicOpCodes::MAGIC_CASTING));
            w.WriteInt(kCast);
            w.WriteInt(1000 + i);
            w.WriteInt(-1);
            w.WriteFloat(0.0f);
            w.WriteFloat(0.0f);
            w.WriteFloat(0.0f);
            const std::vector<uint8_t> bytes = w.ToArray();
            vnet::PacketReader r(bytes, true);
            skills->ReceivedMagic(r);
        }
    }

    // Keeps 100 bolts in the air, each aimed at a monster far off.
    void Launch() {
        std::erase_if(bolts, [](const engine::Handle<game::TargetFollowerBehaviour>& h) { return !h; });
        while (static_cast<int>(bolts.size()) < kBolts) {
            const int target = 1000 + static_cast<int>((next++ * 37) % kUnits);
            engine::GameObject* fly = engine::GameObject::Create("Bolt");
            fly->transform().SetPosition({0.0f, 1.0f, -20.0f});
            auto* follower = fly->AddComponent<game::TargetFollowerBehaviour>();
            follower->SetFollowData(*skills->GetSkill(kBolt), me, units->GetUnit(target), 8.0f, "", nullptr);
            bolts.emplace_back(follower);
        }
    }

    void Frame() {
        if (fighting) {
            Echo();
            Launch();
        }
        engine.Step(kFrame);
        ++frame;
    }

    engine::Engine engine;
    game::UnitController* units = nullptr;
    game::MainPlayer* me = nullptr;
    game::SkillController* skills = nullptr;
    std::vector<engine::Handle<game::TargetFollowerBehaviour>> bolts;
    unsigned next = 0;
    int frame = 0;
    bool fighting = false;
};

void BM_FightFrame(benchmark::State& state) {
    Fight fight(true);
    // Past the first round of casts, so the effects stand as they do in a long fight.
    for (int i = 0; i < 2 * kCastEveryFrames; ++i) {
        fight.Frame();
    }
    for (auto _ : state) {
        fight.Frame();
    }
    state.counters["bolts"] = static_cast<double>(fight.bolts.size());
    state.counters["target_ms_over_idle"] = 2.0;
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMillisecond);

void BM_Limit_IdleFrame(benchmark::State& state) {
    Fight fight(false);
    for (auto _ : state) {
        fight.Frame();
    }
}
BENCHMARK(BM_Limit_IdleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
