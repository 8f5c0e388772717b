// Per-frame cost of the unit registry with many walking units (against the 0.5 ms a 1000-unit
// frame may take, and against the bare walking arithmetic on plain structs), the memory a unit
// takes, the target button's nearest-enemy search (against the same search on plain structs),
// and decoding and dispatching a mixed stream of unit packets through the game connection's
// handlers (against reading the same payloads without acting on them).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/BenchZone.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/world/Collider.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"
#include "testserver/world/WorldSession.h"
#include "world/units/MainPlayer.h"
#include "world/units/Npc.h"
#include "world/units/UnitController.h"
#include "world/units/UnitReceivers.h"
#include "world/units/UnitTemplates.h"
#include "world/zone/WorldLayers.h"

namespace {

constexpr double kFrameLimitMs = 0.5;  // for 1000 walking units

void BM_RegistryFrameWalkingUnits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto before = mallinfo2().uordblks;
    bench::Zone zone(count);
    const auto after = mallinfo2().uordblks;
    zone.KeepWalking();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            state.PauseTiming();
            zone.KeepWalking();
            state.ResumeTiming();
        }
        zone.units->Update();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The registry, ground and player are a few kilobytes; the rest is the units.
    state.counters["bytes_per_unit"] = static_cast<double>(after - before) / count;
    state.counters["limit_ms_for_1000"] = kFrameLimitMs;
}
BENCHMARK(BM_RegistryFrameWalkingUnits)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The floor: the same walk (step toward a goal, no overshoot) on plain structs, no engine.
void BM_LimitBareWalk(benchmark::State& state) {
    struct Walker {
        float x, z, gx, gz, speed;
    };
    std::vector<Walker> walkers(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        walkers[i] = {static_cast<float>(i), 0.0f, -static_cast<float>(i), 100.0f, 3.0f};
    }
    for (auto _ : state) {
        for (Walker& w : walkers) {
            const float dx = w.gx - w.x, dz = w.gz - w.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            if (d > 0.5f) {
                const float step = std::min(w.speed * 0.016f, d);
                w.x += dx / d * step;
                w.z += dz / d * step;
            }
        }
        benchmark::DoNotOptimize(walkers.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LimitBareWalk)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The target button's search: the nearest living, visible enemy among 500 monsters (each press
// starts from no target, so the whole search runs every time).
void BM_FindClosestEnemy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::Zone zone(count);
    zone.me->transform().SetPosition({3.0f, 0.0f, -7.0f});
    // Each pick asks for the target's details; without a game connection that is a log line.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    for (auto _ : state) {
        zone.me->SetSelectedTarget(nullptr);
        zone.me->FindClosestEnemy();
        benchmark::DoNotOptimize(zone.me->SelectedTarget());
    }
    if (zone.me->SelectedTarget() == nullptr) {
        state.SkipWithError("no enemy picked");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FindClosestEnemy)->Arg(500)->Unit(benchmark::kMicrosecond);

// The floor: the same filter, stable sort by ground distance and first pick on plain structs.
void BM_LimitBareClosest(benchmark::State& state) {
    struct Candidate {
        float x, z;
        int health;
    };
    std::vector<Candidate> all(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = {static_cast<float>(i % 40) * 4.0f - 80.0f, static_cast<float>(i / 40) * 4.0f - 80.0f, 100};
    }
    std::vector<const Candidate*> picked;
    for (auto _ : state) {
        picked.clear();
        for (const Candidate& c : all) {
            if (c.health > 0) {
                picked.push_back(&c);
            }
        }
        auto d2 = [](const Candidate* c) {
            return (c->x - 3.0f) * (c->x - 3.0f) + (c->z + 7.0f) * (c->z + 7.0f);
        };
        std::stable_sort(picked.begin(), picked.end(),
                         [&](const Candidate* a, const Candidate* b) { return d2(a) < d2(b); });
        benchmark::DoNotOptimize(picked.front());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LimitBareClosest)->Arg(500)->Unit(benchmark::kMicrosecond);

std::vector<std::vector<uint8_t>> MixedPackets(int count) {
    std::vector<std::vector<uint8_t>> out;
    for (int i = 0; i < count; ++i) {
        const int32_t id = 100 + (i * 7) % 200;
        vnet::PacketWriter w;
        switch (i % 6) {
            case 0:
                w = vnet::PacketWriter(vnet::Packets::MOVE);
                w.WriteInt(id);
                w.WriteBool(true);
                for (float v : {1.0f, 0.0f, 2.0f, 5.0f, 0.0f, 6.0f}) {
                    w.WriteFloat(v);
                }
                break;
            case 1:
                w = vnet::PacketWriter(vnet::Packets::FIELD_CHANGED);
                w.WriteInt(id);
                w.WriteInt(vnet::FieldTypes::CURRENT_HEALTH);
                w.WriteInt(50 + i % 50);
                break;
            case 2:
                w = vnet::PacketWriter(vnet::Packets::BASIC_NPC_ATTACK);
                w.WriteInt(id);
                w.WriteInt(1);
                break;
            case 3:
                w = vnet::PacketWriter(vnet::Packets::FIELD_CHANGED);
                w.WriteInt(-1);
                w.WriteInt(vnet::FieldTypes::CURRENT_MANA);
                w.WriteInt(i % 100);
                break;
            case 4:
                out.push_back(bench::NpcRecord(400 + i, 10.0f, 10.0f));  // queued, made later
                continue;
            default:
                w = vnet::PacketWriter(vnet::Packets::NPC_CUSTOM_FIELD);
                w.WriteInt(0);
                w.WriteInt(id);
                w.WriteBool(i % 2 == 0);
                break;
        }
        out.push_back(w.ToArray());
    }
    return out;
}

void BM_DispatchMixedUnitPackets(benchmark::State& state) {
    bench::Zone zone(200);
    auto* game = engine::GameObject::Create("game")->AddComponent<game::GameClientController>();
    zone.world.Step(0.016f);
    const auto packets = MixedPackets(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const auto& bytes : packets) {
            vnet::PacketReader reader(bytes, true);
            game->HandlePacket(reader);
        }
        state.PauseTiming();
        // The queued records would pile up otherwise.
        std::vector<int32_t> pending;
        for (const auto& [id, record] : zone.units->InfoPackets()) {
            pending.push_back(id);
        }
        for (int32_t id : pending) {
            zone.units->DropPending(id);
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DispatchMixedUnitPackets)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The floor: reading the same payloads (every field) without acting on them.
void BM_LimitDecodeOnly(benchmark::State& state) {
    const auto packets = MixedPackets(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int64_t sum = 0;
        for (const auto& bytes : packets) {
            vnet::PacketReader reader(bytes, true);
            while (reader.Remaining() >= 4) {
                sum += reader.ReadInt();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LimitDecodeOnly)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
