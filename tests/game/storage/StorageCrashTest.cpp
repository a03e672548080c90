// Kills a child that saves records in a loop (threaded and plain store) with SIGKILL at random
// moments, and checks after every kill what a fresh store loads: once a save has completed there
// is always a record, it is always whole, and it is never older than the last completed save.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/storage/DataFolder.h"
#include "engine/storage/RealFileSystem.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/LocalStorageDao.h"
#include "game/storage/ThreadedLocalStorageDao.h"
#include "tests/game/storage/StorageFixtures.h"

extern char** environ;

namespace game {
namespace {

using testing::ManualExecutor;
using testing::SnapshotRecord;
using testing::TempFolder;

constexpr int Kills = 220;
constexpr int SnapshotEntries = testing::CrashSnapshotEntries;
/// Longest wait after the child is ready for a kill in the first moments of a run.
constexpr int MaxEarlyKillMicros = 25000;
/// Share of the kills that land in the first moments, before any save may have completed.
constexpr double EarlyKillShare = 0.2;

struct ChildRun {
    int LastPlain = -1;     // last "P n" read, -1 when none
    int LastThreaded = -1;  // last "T n" read
};

/// The numbers of every report line in text, keeping the highest of each kind.
void ParseReports(const std::string& text, ChildRun& run) {
    std::istringstream lines(text);
    std::string kind;
    while (lines >> kind) {
        if (kind == "R") {
            continue;
        }
        int n = -1;
        lines >> n;
        if (kind == "P") {
            run.LastPlain = std::max(run.LastPlain, n);
        } else if (kind == "T") {
            run.LastThreaded = std::max(run.LastThreaded, n);
        }
    }
}

/// Reads what is available from fd within timeoutMs; false at end of file.
bool ReadSome(int fd, std::string& out, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) {
        return true;
    }
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof(buffer));
    if (n <= 0) {
        return false;
    }
    out.append(buffer, static_cast<std::size_t>(n));
    return true;
}

/// When to kill a child: some kills land anywhere in the first moments of a run, most land at a
/// random point of the saves that follow the first completed one. The window scales with how
/// fast this child saves, so slow builds (sanitizers) and a loaded machine are hit alike.
struct KillPlan {
    bool AfterFirstSnapshot = true;
    double Fraction = 0.0;  // of the window
};

/// Reads from fd until text holds needle after offset or the deadline passes.
void ReadUntil(int fd, std::string& text, const std::string& needle, std::size_t offset,
               std::chrono::steady_clock::time_point deadline) {
    while (text.find(needle, offset) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        if (!ReadSome(fd, text, 10)) {
            return;
        }
    }
}

pid_t StartChild(const std::string& folder, int& readEnd) {
    int fds[2] = {-1, -1};
    if (::pipe(fds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string program = SNIPFALL_STORAGE_CRASH_CHILD;
    std::string argument = folder;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " + program);
    }
    readEnd = fds[0];
    return pid;
}

/// Runs the child on folder, kills it as plan says, and returns what it reported before dying.
std::string RunAndKill(const std::string& folder, const KillPlan& plan) {
    using Clock = std::chrono::steady_clock;
    int out = -1;
    const pid_t pid = StartChild(folder, out);
    std::string output;
    ReadUntil(out, output, "R\n", 0, Clock::now() + std::chrono::seconds(10));
    const auto ready = Clock::now();
    auto window = std::chrono::microseconds(MaxEarlyKillMicros);
    if (plan.AfterFirstSnapshot) {
        ReadUntil(out, output, "T ", 0, Clock::now() + std::chrono::seconds(10));
        // Two first-save durations: the kill lands inside one of the next saves.
        window = 2 * std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - ready);
    }
    const auto killAt = Clock::now() + std::chrono::microseconds(static_cast<std::int64_t>(
                                           plan.Fraction * static_cast<double>(window.count())));
    while (Clock::now() < killAt) {
        ReadSome(out, output, 1);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (ReadSome(out, output, 100)) {
    }
    ::close(out);
    if (!WIFSIGNALED(status)) {
        throw std::runtime_error("the child ended on its own before the kill: " + output);
    }
    return output;
}

TEST(StorageCrashTest, KilledSavesAlwaysLeaveACompleteRecord) {
    TempFolder temp;
    engine::DataFolder folder(temp.Path(), engine::RealFileSystem::Shared());
    ManualExecutor<std::string> serialize;  // loading needs no executor to run
    ManualExecutor<DataPoolPtr> encode;
    ManualExecutor<> write;
    ThreadedLocalStorageDao<SnapshotRecord> threaded(serialize, encode, write, folder, "gameState");
    LocalStorageDao<CommonPlayerData> plain(folder, "commonPlayerData");

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    ChildRun reported;
    int killsAfterASave = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        const KillPlan plan{unit(random) >= EarlyKillShare, unit(random)};
        ParseReports(RunAndKill(temp.Path().string(), plan), reported);
        const std::string where =
            "kill " + std::to_string(kill) + " (" + (plan.AfterFirstSnapshot ? "late" : "early") +
            ", " + std::to_string(plan.Fraction) + " of the window), seed " + std::to_string(seed);

        const std::optional<SnapshotRecord> snapshot = threaded.Load();
        if (reported.LastThreaded >= 0) {
            ASSERT_TRUE(snapshot.has_value()) << "the snapshot was lost; " << where;
            ++killsAfterASave;
        }
        if (snapshot.has_value()) {
            const std::optional<int> tag = testing::TagOf(*snapshot, SnapshotEntries);
            ASSERT_TRUE(tag.has_value()) << "a damaged snapshot was loaded; " << where;
            ASSERT_GE(*tag, reported.LastThreaded) << where;
        }

        const std::optional<CommonPlayerData> progress = plain.Load();
        if (reported.LastPlain >= 0) {
            ASSERT_TRUE(progress.has_value()) << "the progress was lost; " << where;
        }
        if (progress.has_value()) {
            ASSERT_GE(progress->coins, reported.LastPlain) << where;
            ASSERT_EQ(static_cast<int>(progress->Level), 3 + progress->coins % 15) << where;
        }
    }
    // Most kills must have hit a store that had saved, or the test proves little.
    EXPECT_GT(killsAfterASave, Kills / 2) << "seed " << seed;
}

}  // namespace
}  // namespace game
