// Saves records for ever, for the crash test to kill at random moments: each round writes the
// progress record through the plain store and a level snapshot through the threaded store
// (sometimes two snapshots in a burst), and reports each completed save on stdout.
//
//   storage_crash_child <data folder>
//   stdout: "R" once the stores exist, then "P <n>" after plain save n returned and "T <n>" after
//   threaded save n was written (single saves only: in a burst either record may land last).

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "engine/storage/BackgroundJobs.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/DefaultSeparateThreadExecutor.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/ThreadedLocalStorageDao.h"
#include "tests/game/storage/StorageFixtures.h"

namespace {

constexpr int SnapshotEntries = game::testing::CrashSnapshotEntries;

void Report(char kind, int sequence) {
    const std::string line = std::string(1, kind) + " " + std::to_string(sequence) + "\n";
    // Unbuffered, so that a line the parent reads was written before the kill.
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) {
        std::_Exit(3);
    }
}

void WaitUntilIdle(engine::BackgroundJobs& jobs) {
    while (jobs.PendingCount() > 0) {
        jobs.Poll();
        ::usleep(100);
    }
}

int Run(const char* path) {
    engine::DataFolder folder(path, engine::RealFileSystem::Shared());
    engine::BackgroundJobs jobs;
    game::DefaultSeparateThreadExecutor<std::string> serialize(jobs);
    game::DefaultSeparateThreadExecutor<game::DataPoolPtr> encode(jobs);
    game::DefaultSeparateThreadExecutor<> write(jobs);
    game::ThreadedLocalStorageDao<game::testing::SnapshotRecord> threaded(serialize, encode, write,
                                                                          folder, "gameState");
    game::LocalStorageDao<game::CommonPlayerData> plain(folder, "commonPlayerData");

    // Go on from where the last run was killed, so numbers only ever grow.
    int sequence = 0;
    if (const auto snapshot = threaded.Load()) {
        sequence = std::max(sequence, game::testing::TagOf(*snapshot, SnapshotEntries).value_or(0));
    }
    if (const auto progress = plain.Load()) {
        sequence = std::max(sequence, progress->coins);
    }
    if (::write(STDOUT_FILENO, "R\n", 2) < 0) {
        return 3;
    }
    for (int round = 0;; ++round) {
        ++sequence;
        game::CommonPlayerData progress;
        progress.coins = sequence;
        progress.Level = static_cast<game::EScene>(3 + sequence % 15);
        plain.Save(progress);
        Report('P', sequence);

        threaded.Save(game::testing::MakeSnapshot(sequence, SnapshotEntries));
        const bool burst = round % 4 == 3;
        if (burst) {
            ++sequence;
            threaded.Save(game::testing::MakeSnapshot(sequence, SnapshotEntries));
        }
        WaitUntilIdle(jobs);
        if (!burst) {
            Report('T', sequence);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: storage_crash_child <data folder>\n");
        return 2;
    }
    try {
        return Run(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "storage_crash_child: %s\n", e.what());
        return 1;
    }
}
