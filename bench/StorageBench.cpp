// Cost of the storage pieces: a durable Save of the preference store (more than the main
// thread's budget of 1 ms, so during play it hands the commit to a background job), and
// the JSON serializer's throughput on a 1,000-entry level snapshot (written and read back).

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/JsonSerializer.h"
#include "engine/storage/JsonVectorConverters.h"
#include "engine/storage/PreferenceStore.h"

namespace {

using engine::JsonRecord;

// Defines a nested record that resembles a saved level, and times turning it into JSON and back.
// Each record type lists its members in a static Describe, which the serializer uses to match JSON
// names to fields. MakeSnapshot fills the records by formula, so a given entry count produces the
// same data on each run. The preference benchmark is separate from these records: it works on a
// store in a temporary folder that it creates and removes itself.
struct TimerData {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    static void Describe(JsonRecord<TimerData>& r) {
        r.Member("Hours", &TimerData::Hours).Member("Minutes", &TimerData::Minutes);
        r.Member("Seconds", &TimerData::Seconds);
    }
};

struct UidData {
    int _value = 0;
    static void Describe(JsonRecord<UidData>& r) { r.Member("_value", &UidData::_value); }
};

struct Entry {
    std::string Prefab;
    bool IsCamera = false;
    std::optional<TimerData> Timer;
    engine::Quaternion Rotation;
    UidData Uid;
    engine::Vector3 Position;
    // Each name is paired with a member pointer, so a field that is not listed here would not take
    // part in the JSON.
    static void Describe(JsonRecord<Entry>& r) {
        r.Member("Prefab", &Entry::Prefab).Member("IsCamera", &Entry::IsCamera);
        r.Member("Timer", &Entry::Timer).Member("Rotation", &Entry::Rotation);
        r.Member("Uid", &Entry::Uid).Member("Position", &Entry::Position);
    }
};

struct Snapshot {
    std::vector<Entry> SaveState;
    static void Describe(JsonRecord<Snapshot>& r) { r.Member("SaveState", &Snapshot::SaveState); }
};

engine::JsonSerializer SnapshotSerializer() {
    engine::JsonSerializerSettings settings;
    // These two settings affect the text size being measured: two thirds of the entries have no
    // Timer, and IsCamera is false in all but the first.
    settings.OmitNulls = true;
    settings.OmitDefaults = true;
    settings.SkipReferenceLoops = true;
    settings.Converters = {
        std::make_shared<engine::JsonVector2Converter>(),
        std::make_shared<engine::JsonVector3Converter>(),
        std::make_shared<engine::JsonNullableConverter<engine::JsonVector3Converter>>(),
        std::make_shared<engine::JsonQuaternionConverter>(),
        std::make_shared<engine::JsonNullableConverter<engine::JsonQuaternionConverter>>(),
    };
    return engine::JsonSerializer(std::move(settings));
}

// Varies the fields with the index so that the entries are not copies of one another. Zero entries
// give an empty SaveState.
Snapshot MakeSnapshot(int entries) {
    Snapshot snapshot;
    for (int i = 0; i < entries; ++i) {
        Entry e;
        e.Prefab = "Rope_" + std::to_string(i % 17);
        e.IsCamera = i == 0;
        if (i % 3 == 0) {
            // Every third entry gets a timer, starting with the first. Entry 63, for example, gets
            // 3 minutes and 441 % 60 = 21 seconds.
            e.Timer = TimerData{0, i % 60, (i * 7) % 60};
        }
        e.Rotation =
            engine::Quaternion::Euler(static_cast<float>(i), 37.5f, static_cast<float>(i) * 0.5f);
        // Starts at 1, so no entry carries the default value 0.
        e.Uid._value = i + 1;
        e.Position = engine::Vector3(static_cast<float>(i) * 0.37f,
                                     12.25f - static_cast<float>(i) * 0.01f, -2.0f);
        snapshot.SaveState.push_back(std::move(e));
    }
    return snapshot;
}

void BM_SerializeSnapshot(benchmark::State& state) {
    const engine::JsonSerializer serializer = SnapshotSerializer();
    const Snapshot snapshot = MakeSnapshot(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = serializer.Serialize(snapshot);
        // Assigned rather than summed: the snapshot and the settings don't change, so each text
        // has the same size and the total below is iterations times bytes.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeSnapshot)->Arg(1000);

void BM_DeserializeSnapshot(benchmark::State& state) {
    const engine::JsonSerializer serializer = SnapshotSerializer();
    // Built once outside the loop with the same serializer, so only the reading is timed and the
    // converters match on both sides.
    const std::string text = serializer.Serialize(MakeSnapshot(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        Snapshot back = serializer.Deserialize<Snapshot>(text);
        benchmark::DoNotOptimize(back.SaveState.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DeserializeSnapshot)->Arg(1000);

// Every iteration changes all keys, so each Save commits that many rows with fsync: 2 are the
// audio switches the game sets in a run, 7 every key it knows, 100 a store far larger than its own.
void BM_PreferenceSave(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("snipfall-bench-prefs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        engine::PreferenceStore store(folder / engine::PreferenceStore::FileName);
        const auto keys = static_cast<int>(state.range(0));
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            for (int k = 0; k < keys; ++k) {
                store.SetInt("key" + std::to_string(k), round + k);
            }
            state.ResumeTiming();
            if (!store.Save()) {
                state.SkipWithError("Save failed");
                break;
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PreferenceSave)->Arg(2)->Arg(7)->Arg(100)->Unit(benchmark::kMillisecond);

// What the game's main thread pays for a save: handing a copy of the changed keys to a background
// job. The job's commit (timed above) is waited for outside the timing.
void BM_PreferenceSaveInBackground(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("snipfall-bench-prefs-bg-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        engine::BackgroundJobs jobs;
        engine::PreferenceStore store(folder / engine::PreferenceStore::FileName);
        store.SetBackgroundJobs(&jobs);
        const auto keys = static_cast<int>(state.range(0));
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            ++round;
            for (int k = 0; k < keys; ++k) {
                store.SetInt("key" + std::to_string(k), round + k);
            }
            state.ResumeTiming();
            store.SaveInBackground();
            state.PauseTiming();
            store.WaitForSave();
            jobs.Poll();
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(folder);
}
// A fixed count: each iteration also waits, untimed, for a whole commit.
BENCHMARK(BM_PreferenceSaveInBackground)
    ->Arg(2)
    ->Arg(7)
    ->Arg(100)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
