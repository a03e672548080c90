// One frame of the level schedule over a level-sized world (camera, cutter, 6 ropes, 6 bands, a
// figure, 3 towers, 4 clues and 1,000 extra entities with a position and a rotation), through
// the scopes' tick as the game runs it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/world/UidGenerator.h"
#include "tests/game/world/fixtures/LevelSizedWorld.h"

namespace {

// The camera and cutter prefabs, written where the asset database looks for them.
class BenchAssets {
public:
    BenchAssets()
        : _root(std::filesystem::temp_directory_path() /
                ("snipfall-world-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_root / "prefabs");
        for (const char* name : {"MainCamera", "Cutter"}) {
            std::ofstream(_root / "prefabs" / (std::string(name) + ".json"))
                << R"({"root": {"name": ")" << name
                << R"(", "components": [{"type": "LinkOnlyView"}]}})";
        }
    }
    ~BenchAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

void BM_WorldScheduleFrame(benchmark::State& state) {
    BenchAssets assets;
    game::UidGenerator::Clear();
    game::fixtures::WorldHarness level(assets.Root());
    game::fixtures::StartLevelSizedWorld(level);
    level.Frame(1.0f);
    for (auto _ : state) {
        level.Frame(game::fixtures::FrameTime);
    }
    state.counters["entities"] = static_cast<double>(level.World().GetAliveCount());
    game::UidGenerator::Clear();
}
BENCHMARK(BM_WorldScheduleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
