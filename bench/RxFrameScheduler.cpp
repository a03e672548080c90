// Cost of one frame of the timer scheduler: N per-frame subscribers, N timers waiting far in the
// future, and starting and stopping one timer.

#include "kit/rx/FrameScheduler.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Each benchmark drives its own scheduler by calling Tick with a fixed step, so no real clock
// moves the timers. Subscriptions live in Disposable handles declared after the scheduler, which
// are therefore released before it is destroyed.
constexpr double FRAME = 1.0 / 60.0;  // seconds

void BM_TickEveryUpdate(benchmark::State& state) {
    kit::rx::FrameScheduler scheduler;
    std::int64_t sum = 0;
    std::vector<kit::rx::Disposable> timers;
    for (int i = 0; i < state.range(0); ++i) {
        timers.push_back(
            scheduler.EveryUpdate().Subscribe([&sum](std::int64_t frame) { sum += frame; }));
    }
    for (auto _ : state) {
        scheduler.Tick(FRAME);
    }
    benchmark::DoNotOptimize(sum);
    // Counts one item per subscriber per tick, so the item rate stays comparable between 10, 100
    // and 1000 subscribers.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickEveryUpdate)->Arg(10)->Arg(100)->Arg(1000);

void BM_TickWaitingTimers(benchmark::State& state) {
    kit::rx::FrameScheduler scheduler;
    std::vector<kit::rx::Disposable> timers;
    for (int i = 0; i < state.range(0); ++i) {
        // At 1/60 second per tick this delay needs about 6e10 ticks, so the loop measures waiting
        // only.
        timers.push_back(scheduler.Timer(1.0e9).Subscribe([] {}));
    }
    for (auto _ : state) {
        scheduler.Tick(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickWaitingTimers)->Arg(10)->Arg(100)->Arg(1000);

void BM_StartAndStopTimer(benchmark::State& state) {
    kit::rx::FrameScheduler scheduler;
    for (auto _ : state) {
        // The handle dies at the end of each iteration, before any Tick runs.
        kit::rx::Disposable timer = scheduler.TimerFrame(15).Subscribe([] {});
        benchmark::DoNotOptimize(timer);
    }
}
BENCHMARK(BM_StartAndStopTimer);

}  // namespace

BENCHMARK_MAIN();
