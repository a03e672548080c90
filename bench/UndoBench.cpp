// The work of one undo of a cut, as the game does it headless: the level rebuilt from its file
// and its recorded frames played again to the frame before the stroke's press. Two cases: the
// last stroke of every stored solution (a level a few seconds into play), and a first stroke made
// after five minutes of play (18,000 frames to play again). "ms" is the undo's whole work, "max
// frame ms" the longest frame of the loop it took (the rest of the work waits for later frames),
// "frames" the frames of the loop it took.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UiLocator.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path ShippedAssets() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

app::Options HeadlessOptions(const std::string& level) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    static const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                              ("snipfall-undo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    app::Options o;
    o.Headless = true;
    o.Assets = ShippedAssets();
    o.DataDir = data;
    o.Scene = level;
    return o;
}

std::vector<engine::ScriptedPointerEvent> Solution(const std::string& level) {
    return engine::InputScript::Load(ShippedAssets() / "levels" / "solutions" / (level + ".json"),
                                     540, 960)
        .Events();
}

/// Plays events (solution frames, shifted by delay from the first press on) up to frame `until`.
void Play(app::GameHost& host, const std::vector<engine::ScriptedPointerEvent>& events,
          std::int64_t delay, std::int64_t until) {
    std::size_t next = 0;
    bool pressed = false;
    while (host.Loop().Clock().FrameCount < until) {
        const std::int64_t frame = host.Loop().Clock().FrameCount + 1;
        std::vector<engine::ScriptedPointerEvent> due;
        while (next < events.size()) {
            const engine::ScriptedPointerEvent& e = events[next];
            pressed = pressed || (!e.IsTap() && e.Event.Action == engine::EPointerAction::Down);
            if (e.Frame + (pressed ? delay : 0) > frame) {
                break;
            }
            due.push_back(e);
            ++next;
        }
        engine::SceneRuntime& runtime = host.Runtime();
        host.QueueInput([due, &runtime](engine::Input& input) {
            engine::InputScript(due).Feed(input, INT64_MAX, engine::UiLocator::For(runtime));
        });
        host.Frame();
    }
}

/// Times the undo of the last cutting stroke from now on.
void TimeUndo(benchmark::State& state, app::GameHost& host) {
    const Clock::time_point begin = Clock::now();
    if (!host.Rewind().Undo(1)) {
        state.SkipWithError("nothing to undo");
        return;
    }
    double longest = 0.0;
    int frames = 0;
    do {
        const Clock::time_point frameBegin = Clock::now();
        host.Frame();
        longest = std::max(
            longest, std::chrono::duration<double, std::milli>(Clock::now() - frameBegin).count());
        ++frames;
    } while (host.Rewind().UndoInProgress());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    state.SetIterationTime(ms / 1000.0);
    state.counters["ms"] = ms;
    state.counters["max frame ms"] = longest;
    state.counters["frames"] = frames;
    state.counters["level frames"] = static_cast<double>(host.Rewind().LevelFrames());
}

void BM_UndoLastCut(benchmark::State& state) {
    const std::string level = "Level_" + std::to_string(state.range(0));
    const std::vector<engine::ScriptedPointerEvent> events = Solution(level);
    std::int64_t lastPress = 0;
    for (const engine::ScriptedPointerEvent& e : events) {
        if (!e.IsTap() && e.Event.Action == engine::EPointerAction::Down) {
            lastPress = e.Frame;
        }
    }
    for (auto _ : state) {
        app::GameHost host(HeadlessOptions(level));
        host.Start();
        Play(host, events, 0, lastPress + 3);
        TimeUndo(state, host);
        host.Finish();
    }
    state.SetLabel(level);
}
BENCHMARK(BM_UndoLastCut)
    ->DenseRange(1, 15)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_UndoAfterFiveMinutes(benchmark::State& state) {
    const std::string level = "Level_2";
    const std::vector<engine::ScriptedPointerEvent> events = Solution(level);
    constexpr std::int64_t fiveMinutes = 5 * 60 * 60;
    std::int64_t firstPress = 0;
    for (const engine::ScriptedPointerEvent& e : events) {
        if (!e.IsTap() && e.Event.Action == engine::EPointerAction::Down) {
            firstPress = e.Frame;
            break;
        }
    }
    for (auto _ : state) {
        app::GameHost host(HeadlessOptions(level));
        host.Start();
        Play(host, events, fiveMinutes, firstPress + fiveMinutes + 3);
        TimeUndo(state, host);
        host.Finish();
    }
    state.SetLabel(level + ", first stroke after 5 min");
}
BENCHMARK(BM_UndoAfterFiveMinutes)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
