// Cost of the record stores: what Save of the threaded store costs the main thread for a
// 1,000-entry level snapshot (the call itself, and the call plus the continuations that Poll
// delivers), the shared serializer's throughput on that snapshot, and a synchronous plain save.

#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/DefaultSeparateThreadExecutor.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/RecordSerializer.h"
#include "game/storage/ThreadedLocalStorageDao.h"
#include "tests/game/storage/StorageFixtures.h"

namespace {

using game::testing::SnapshotRecord;

/// Entries of the benchmark snapshot, about a large level's worth.
constexpr int SnapshotEntries = 1000;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A threaded store on the real executors in a temporary data folder.
struct ThreadedRig {
    game::testing::TempFolder temp;
    engine::DataFolder folder{temp.Path(), engine::RealFileSystem::Shared()};
    engine::BackgroundJobs jobs;
    game::DefaultSeparateThreadExecutor<std::string> serialize{jobs};
    game::DefaultSeparateThreadExecutor<game::DataPoolPtr> encode{jobs};
    game::DefaultSeparateThreadExecutor<> write{jobs};
    game::ThreadedLocalStorageDao<SnapshotRecord> dao{serialize, encode, write, folder,
                                                      "gameState"};
};

void BM_ThreadedSave_MainThreadCall(benchmark::State& state) {
    ThreadedRig rig;
    const SnapshotRecord snapshot = game::testing::MakeSnapshot(1, SnapshotEntries);
    for (auto _ : state) {
        rig.dao.Save(snapshot);
        state.PauseTiming();
        game::testing::DrainJobs(rig.jobs);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThreadedSave_MainThreadCall)->Unit(benchmark::kMicrosecond);

// Main-thread CPU time of Save plus every Poll until the write is done: the copy, the thread
// starts, the hand-offs between stages, the joins. Waiting between polls is not counted.
void BM_ThreadedSave_MainThreadTotal(benchmark::State& state) {
    ThreadedRig rig;
    const SnapshotRecord snapshot = game::testing::MakeSnapshot(1, SnapshotEntries);
    for (auto _ : state) {
        double cpu = 0.0;
        double start = ThreadCpuSeconds();
        rig.dao.Save(snapshot);
        cpu += ThreadCpuSeconds() - start;
        while (rig.jobs.PendingCount() > 0) {
            start = ThreadCpuSeconds();
            rig.jobs.Poll();
            cpu += ThreadCpuSeconds() - start;
            usleep(100);
        }
        state.SetIterationTime(cpu);
    }
}
BENCHMARK(BM_ThreadedSave_MainThreadTotal)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SerializeSnapshot(benchmark::State& state) {
    const SnapshotRecord snapshot = game::testing::MakeSnapshot(1, SnapshotEntries);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = game::RecordSerializer::Shared().Serialize(snapshot);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["entries/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * SnapshotEntries, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SerializeSnapshot)->Unit(benchmark::kMicrosecond);

void BM_DeserializeSnapshot(benchmark::State& state) {
    const std::string text =
        game::RecordSerializer::Shared().Serialize(game::testing::MakeSnapshot(1, SnapshotEntries));
    for (auto _ : state) {
        auto record = game::RecordSerializer::Shared().Deserialize<SnapshotRecord>(text);
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DeserializeSnapshot)->Unit(benchmark::kMicrosecond);

// The plain store writes on the main thread: temporary file, flush, rename, folder flush.
void BM_PlainSave_CommonPlayerData(benchmark::State& state) {
    game::testing::TempFolder temp;
    engine::DataFolder folder(temp.Path(), engine::RealFileSystem::Shared());
    game::LocalStorageDao<game::CommonPlayerData> dao(folder, "commonPlayerData");
    game::CommonPlayerData progress;
    for (auto _ : state) {
        ++progress.coins;
        dao.Save(progress);
    }
}
BENCHMARK(BM_PlainSave_CommonPlayerData)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
