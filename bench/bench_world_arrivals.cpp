// Frames of a busy world: the worst frame while 200 units arrive at once (their records all queued
// in one go, the registry making them over the following frames), beside an idle frame of the same
// zone once they stand there; and one frame of 10,000 live tweens, beside writing the same eased
// values through plain setters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchZone.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "net/PacketReader.h"
#include "world/units/UnitReceivers.h"

namespace {

void Receive(int32_t id, int index) {
    auto bytes = bench::NpcRecord(id, static_cast<float>(index % 20) * 4.0f - 40.0f,
                                  static_cast<float>(index / 20) * 4.0f - 40.0f);
    vnet::PacketReader r(bytes, true);
    game::UnitReceivers::ReceivedOtherInfo(r);
}

// Each round: a fresh zone, 200 records received at once, then frames until the last unit stands;
// the round's time is its slowest frame.
void BM_WorstFrameWhileUnitsArrive(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    for (auto _ : state) {
        bench::Zone zone(0);
        for (int i = 0; i < count; ++i) {
            Receive(100 + i, i);
        }
        double worst = 0.0;
        int frames = 0;
        while (zone.units->UnitCount < count && frames < 4 * count) {
            const auto begin = std::chrono::steady_clock::now();
            zone.world.Step(0.016f);
            worst = std::max(worst,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
            ++frames;
        }
        if (zone.units->UnitCount < count) {
            state.SkipWithError("the units never all arrived");
            break;
        }
        state.SetIterationTime(worst);
        state.counters["frames_to_arrive"] = frames;
    }
}
BENCHMARK(BM_WorstFrameWhileUnitsArrive)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The limit: an idle frame of the same zone with the same 200 units standing in it.
void BM_LimitIdleFrameWithUnits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    bench::Zone zone(count);
    zone.world.Step(0.016f);
    for (auto _ : state) {
        zone.world.Step(0.016f);
    }
}
BENCHMARK(BM_LimitIdleFrameWithUnits)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FrameOfLiveTweens(benchmark::State& state) {
    engine::Engine world;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    for (auto& v : values) {
        float* p = &v;
        engine::Tweens::Float(0.0f, 1.0f, 1.0f, [p](float x) { *p = x; })
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        world.Step(0.016f);
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfLiveTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The limit: the same eased values handed to the same kind of setters, with no tween around them.
void BM_LimitEasedSetters(benchmark::State& state) {
    std::vector<float> values(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(float)>> setters;
    setters.reserve(values.size());
    for (auto& v : values) {
        float* p = &v;
        setters.emplace_back([p](float x) { *p = x; });
    }
    float t = 0.0f;
    for (auto _ : state) {
        t = t >= 1.0f ? 0.0f : t + 0.016f;
        for (auto& set : setters) {
            set(engine::EvaluateEase(engine::Ease::OutQuad, t));
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LimitEasedSetters)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
