#include "engine/render/RasteriserThreads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/GlDriverPin.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

TEST(RasteriserThreadNumber, ReadsTheNumberOfLlvmpipesThreadsOnly) {
    const struct {
        const char* name;
        int number;
    } cases[] = {{"llvmpipe-0", 0},
                 {"llvmpipe-1", 1},
                 {"llvmpipe-12", 12},
                 {"llvmpipe-", -1},
                 {"llvmpipe", -1},
                 {"llvmpipe-1a", -1},
                 {"snipfall", -1},
                 {"xllvmpipe-1", -1},
                 {"llvmpipe--1", -1},
                 {"SDLAudioP2", -1},
                 {"", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(RasteriserThreadNumber(c.name), c.number) << c.name;
    }
}

std::vector<ThreadName> Process(int rasterisers) {
    std::vector<ThreadName> threads{{100, "snipfall"}, {101, "SDLAudioP2"}};
    // Listed in an order unlike their numbers, as /proc lists ids, not names.
    for (int n = rasterisers - 1; n >= 0; --n) {
        threads.push_back({200 + n, "llvmpipe-" + std::to_string(n)});
    }
    threads.push_back({300, "snipfal:disk$0"});
    return threads;
}

TEST(PlanRasteriserPins, GivesEachThreadACpuOfItsOwnWhereTheCpusAreNoMoreThanTheThreads) {
    EXPECT_EQ(PlanRasteriserPins(Process(2), {14, 13}),
              (std::vector<ThreadPin>{{200, 13}, {201, 14}}));
    EXPECT_EQ(PlanRasteriserPins(Process(3), {0, 1, 2}),
              (std::vector<ThreadPin>{{200, 0}, {201, 1}, {202, 2}}));
    // More threads than CPUs: neighbours still never share one.
    EXPECT_EQ(PlanRasteriserPins(Process(5), {4, 6}),
              (std::vector<ThreadPin>{{200, 4}, {201, 6}, {202, 4}, {203, 6}, {204, 4}}));
}

TEST(PlanRasteriserPins, LeavesTheKernelAloneWhereItHasRoomOrThereIsNothingToSpread) {
    const struct {
        int rasterisers;
        std::vector<int> cpus;
    } cases[] = {
        {2, {0, 1, 2}},  // a spare CPU: the kernel moves a doubled-up thread there
        {2, {5}},        // one CPU: nowhere else to go
        {1, {0, 1}},     // one thread
        {0, {0, 1}},     // no CPU rasteriser (a GPU, softpipe)
        {2, {}},         // the CPUs could not be read
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(PlanRasteriserPins(Process(c.rasterisers), c.cpus).empty())
            << c.rasterisers << " threads on " << c.cpus.size() << " CPUs";
    }
}

std::vector<int> CpusOf(int tid) {
    std::vector<int> cpus;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(tid, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set)) {
                cpus.push_back(cpu);
            }
        }
    }
    return cpus;
}

// The real thing: llvmpipe on two threads in a process allowed two CPUs.
TEST(RasteriserThreadsOnLlvmpipe, EachThreadOfTheRasteriserStaysOnACpuOfItsOwn) {
    const std::vector<int> cpus = CpusOf(0);
    if (cpus.size() < 2) {
        GTEST_SKIP() << "this process may use one CPU only";
    }
    cpu_set_t two;
    CPU_ZERO(&two);
    CPU_SET(cpus[0], &two);
    CPU_SET(cpus[1], &two);
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    setenv("LP_NUM_THREADS", "2", 1);
    std::string why;
    auto renderer =
        Renderer::TryCreate({.Target = ERenderTarget::Offscreen, .Width = 8, .Height = 8}, &why);
    if (!renderer) {
        GTEST_SKIP() << "No offscreen GL 3.3 context can be made here: " << why;
    }
    PinGlDriver();
    if (renderer->GlRenderer().find("llvmpipe") == std::string::npos) {
        GTEST_SKIP() << "not drawing on llvmpipe here: " << renderer->GlRenderer();
    }
    // The threads take their names once they first run, which on a busy machine may be late:
    // the renderer asks again on its first frames, as here.
    for (int i = 0; i < Renderer::MaxPinTries && renderer->PinnedRasteriserThreads() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        renderer->TryPinRasteriserThreads();
    }
    EXPECT_EQ(renderer->PinnedRasteriserThreads(), 2);
    std::set<int> used;
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(entry.path() / "comm"), name);
        if (RasteriserThreadNumber(name) < 0) {
            continue;
        }
        ++seen;
        const std::vector<int> mine = CpusOf(std::stoi(entry.path().filename().string()));
        ASSERT_EQ(mine.size(), 1u) << name;
        EXPECT_TRUE(mine[0] == cpus[0] || mine[0] == cpus[1]) << name << " on " << mine[0];
        used.insert(mine[0]);
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(used.size(), 2u);
    // The game's own thread keeps both.
    EXPECT_EQ(CpusOf(0).size(), 2u);
}

}  // namespace
}  // namespace engine
