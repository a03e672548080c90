// Cost of the signal bus's hot path: one Fire with N subscribers, with an identifier, into an
// optional signal nobody hears, and by run-time type.

#include "kit/signals/AnySignal.h"
#include "kit/signals/SignalBus.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Each benchmark builds its own bus, declares the signal type, subscribes where the case needs it,
// and times only the firing or subscribing. The handlers write to locals that DoNotOptimize then
// reads, which keeps their work from being optimized away. Subscription handles stay in scope for
// the whole loop, except where subscribing and disposing is itself the thing timed.
enum class ELayer { Local = 0, Project = 1 };

struct SignalJoystick {
    bool IsPressed = false;
    float X = 0.0f;
    float Y = 0.0f;
};

void BM_FireToSubscribers(benchmark::State& state) {
    kit::signals::SignalBus bus;
    bus.DeclareSignal<SignalJoystick>();
    float sum = 0.0f;
    std::vector<kit::rx::Disposable> subscriptions;
    for (int i = 0; i < state.range(0); ++i) {
        // The handles are stored because a discarded Disposable would end its subscription at
        // once.
        subscriptions.push_back(
            bus.Subscribe<SignalJoystick>([&sum](const SignalJoystick& s) { sum += s.X; }));
    }
    for (auto _ : state) {
        bus.Fire(SignalJoystick{true, 1.0f, 2.0f});
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FireToSubscribers)->Arg(1)->Arg(8)->Arg(64);

void BM_FireWithIdentifier(benchmark::State& state) {
    kit::signals::SignalBus bus;
    bus.DeclareSignal<SignalJoystick>(ELayer::Local);
    // Declares the same type under a second identifier that has no subscriber, so the bus has to
    // tell the two apart on each FireId.
    bus.DeclareSignal<SignalJoystick>(ELayer::Project);
    int count = 0;
    kit::rx::Disposable local = bus.Subscribe<SignalJoystick>(ELayer::Local, [&count] { ++count; });
    for (auto _ : state) {
        bus.FireId(ELayer::Local, SignalJoystick{});
    }
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_FireWithIdentifier);

void BM_FireOptionalNobodyListens(benchmark::State& state) {
    kit::signals::SignalBus bus;
    // Marked optional because nothing subscribes to it here.
    bus.DeclareSignal<SignalJoystick>().OptionalSubscriber();
    for (auto _ : state) {
        bus.Fire(SignalJoystick{});
    }
}
BENCHMARK(BM_FireOptionalNobodyListens);

void BM_FireAny(benchmark::State& state) {
    kit::signals::SignalBus bus;
    bus.DeclareSignal<SignalJoystick>();
    int count = 0;
    kit::rx::Disposable handle = bus.Subscribe<SignalJoystick>([&count] { ++count; });
    // Wrapped once before the loop, so the timing covers dispatch by run-time type and not the
    // building of the wrapper.
    const kit::signals::AnySignal signal(SignalJoystick{});
    for (auto _ : state) {
        bus.FireAny(signal);
    }
    benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_FireAny);

void BM_SubscribeAndDispose(benchmark::State& state) {
    kit::signals::SignalBus bus;
    bus.DeclareSignal<SignalJoystick>();
    for (auto _ : state) {
        // Dropping the handle each iteration keeps the subscriber count from growing with the
        // iteration count.
        kit::rx::Disposable handle = bus.Subscribe<SignalJoystick>([] {});
        benchmark::DoNotOptimize(handle);
    }
}
BENCHMARK(BM_SubscribeAndDispose);

}  // namespace

BENCHMARK_MAIN();
