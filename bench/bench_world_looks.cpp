// Per-frame cost of how units show: 500 name plates brought up to date and projected over their
// units (against projecting the same 500 head points alone), and 100 players with 30 renderers
// each fading in one frame (against writing the same alphas into plain colours).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchZone.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"
#include "world/looks/NamePlatesController.h"
#include "world/units/PlayerBase.h"

namespace {

engine::Camera* AddCamera() {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.0f, 30.0f, -120.0f});
    return eye->AddComponent<engine::Camera>();
}

void BM_NamePlatesProjected(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    bench::Zone zone(0);
    AddCamera();
    game::NamePlatesController* plates =
        game::NamePlatesController::Build(*engine::GameObject::Create("hud"), count);
    for (int i = 0; i < count; ++i) {
        auto bytes = bench::NpcRecord(100 + i, static_cast<float>(i % 25) * 3.0f - 36.0f,
                                      static_cast<float>(i / 25) * 3.0f - 30.0f);
        vnet::PacketReader r(bytes, true);
        game::UnitReceivers::ReceivedOtherInfo(r);
        zone.world.Step(0.016f);
    }
    for (auto _ : state) {
        plates->LateUpdate();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NamePlatesProjected)->Arg(500)->Unit(benchmark::kMicrosecond);

// The floor: the camera's projection of the same head points, nothing else.
void BM_LimitProjectOnly(benchmark::State& state) {
    engine::Engine world;
    engine::Camera* camera = AddCamera();
    std::vector<engine::Vector3> heads;
    for (int i = 0; i < state.range(0); ++i) {
        heads.push_back(
            {static_cast<float>(i % 25) * 3.0f - 36.0f, 2.5f, static_cast<float>(i / 25) * 3.0f - 30.0f});
    }
    for (auto _ : state) {
        float sum = 0.0f;
        for (const engine::Vector3& h : heads) {
            sum += camera->WorldToScreenPoint(h).x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LimitProjectOnly)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_PlayersFadingInOneFrame(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    const int renderersEach = static_cast<int>(state.range(1));
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    bench::Zone zone(0);
    std::vector<game::PlayerBase*> crowd;
    for (int i = 0; i < players; ++i) {
        auto* p = engine::GameObject::Create("player")->AddComponent<game::PlayerBase>();
        engine::GameObject* model = engine::GameObject::Create("model", &p->gameObject());
        for (int k = 0; k < renderersEach; ++k) {
            auto* r = engine::GameObject::Create("part", model)->AddComponent<engine::SkinnedMeshRenderer>();
            r->mesh = "cube";
        }
        p->UnitArmorBehaviour.RegisterRenderers(*model);
        crowd.push_back(p);
    }
    zone.world.Step(0.016f);
    float alpha = 0.2f;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round starts a fade of every player; the frame measured is one step of them all.
        for (game::PlayerBase* p : crowd) {
            p->UnitArmorBehaviour.SetAllArmorAlpha(alpha);
        }
        alpha = alpha == 1.0f ? 0.2f : 1.0f;
        state.ResumeTiming();
        zone.world.Step(0.1f);
        state.PauseTiming();
        zone.world.Step(0.5f);  // the rest of the fade
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * players * renderersEach);
}
BENCHMARK(BM_PlayersFadingInOneFrame)->Args({100, 30})->Unit(benchmark::kMicrosecond);

// The floor: the same number of alphas written into plain colours.
void BM_LimitWriteAlphas(benchmark::State& state) {
    std::vector<engine::Color> colors(static_cast<std::size_t>(state.range(0) * state.range(1)));
    float a = 0.0f;
    for (auto _ : state) {
        a = a > 0.9f ? 0.0f : a + 0.1f;
        for (engine::Color& c : colors) {
            c.a = a;
        }
        benchmark::DoNotOptimize(colors.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_LimitWriteAlphas)->Args({100, 30})->Unit(benchmark::kMicrosecond);

}  // namespace
