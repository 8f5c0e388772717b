// Per-frame cost of the engine layer: a Step over many idle components, and over many tweens.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Tween.h"

namespace {

struct Idle : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

void BM_StepIdleObjects(benchmark::State& state) {
    engine::Engine world;
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject::Create("idle")->AddComponent<Idle>();
    }
    // One step runs before timing starts, so whatever the first step after creation does once
    // stays out of the measured ones.
    world.Step(0.016f);
    for (auto _ : state) {
        world.Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepIdleObjects)->Arg(100)->Arg(1000)->Arg(10000);

void BM_StepEmptyEngine(benchmark::State& state) {
    engine::Engine world;
    for (auto _ : state) {
        world.Step(0.016f);
    }
}
BENCHMARK(BM_StepEmptyEngine);

void BM_StepRunningTweens(benchmark::State& state) {
    engine::Engine world;
    // Sized once and never grown: each setter below keeps a raw pointer to its element, which a
    // reallocation would leave dangling.
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (auto& v : values) {
        float* p = &v;
        // One pass lasts 1 s, about 63 steps of 0.016 s. Without the looping, the tweens would end
        // early in the run and the later steps would time an engine with nothing to move.
        engine::Tweens::Float(0.0f, 1.0f, 1.0f, [p](float x) {
            *p = x;
        }).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        world.Step(0.016f);
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepRunningTweens)->Arg(100)->Arg(1000);

}  // namespace
