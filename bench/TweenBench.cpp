// Cost of the tween manager's frame: 10,000 float tweens moved on by one frame, and the churn of
// making and finishing short tweens on a warm pool.

#include <benchmark/benchmark.h>

#include <vector>

#include "kit/tween/TweenManager.h"

namespace {

using kit::tween::EEase;
using kit::tween::ELoopType;
using kit::tween::TweenManager;

constexpr float FrameTime = 1.0f / 60.0f;  // seconds

void BM_UpdateFloatTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    TweenManager tweens;
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float& v = values[i];
        // Endless, so the set stays the same size however long the benchmark runs.
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f + 0.0001f * i)
            .SetLoops(-1, ELoopType::Yoyo);
    }
    tweens.Update(FrameTime);
    for (auto _ : state) {
        tweens.Update(FrameTime);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_UpdateFloatTweensWithCallbacks(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    TweenManager tweens;
    std::vector<float> values(count, 0.0f);
    int updates = 0;
    for (std::size_t i = 0; i < count; ++i) {
        float& v = values[i];
        tweens
            .To(
                &v, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f)
            .SetEase(EEase::OutBack)
            .SetLoops(-1, ELoopType::Restart)
            .OnUpdate([&updates] { ++updates; });
    }
    tweens.Update(FrameTime);
    for (auto _ : state) {
        tweens.Update(FrameTime);
        benchmark::DoNotOptimize(updates);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_UpdateFloatTweensWithCallbacks)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CreateAndFinishTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    TweenManager tweens;
    std::vector<float> values(count, 0.0f);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            float& v = values[i];
            tweens.To([&v] { return v; }, [&v](float x) { v = x; }, v + 1.0f, 0.01f);
        }
        tweens.Update(FrameTime);  // all complete and die; the next round reuses their records
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_CreateAndFinishTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
