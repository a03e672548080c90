// A steady frame of the level schedule must not touch the heap. This file replaces the global
// operator new and delete of the test program with counting ones; the count is read only around
// the frames below.

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "game/world/LinkOnlyView.h"
#include "game/world/UidGenerator.h"
#include "tests/game/world/fixtures/LevelSizedWorld.h"

#include "tests/support/CountingAllocator.h"

namespace game {
namespace {

TEST(WorldAllocationTest, AHundredFramesOfALevelSizedWorldAllocateNothing) {
    UidGenerator::Clear();
    fixtures::WorldHarness level;
    fixtures::StartLevelSizedWorld(level);
    const std::size_t atStart = allocationCount.load();
    level.Frame(1.0f);  // spawns the views and reaches the clock's first tick
    ASSERT_GT(allocationCount.load(), atStart) << "the counter sees the spawning";
    ASSERT_EQ(level.Runtime.FindObjectsOfType<LinkOnlyView>().size(), 2U);

    const std::size_t before = allocationCount.load();
    for (int frame = 0; frame < 100; ++frame) {
        level.Frame(fixtures::FrameTime);  // the clock ticks again at 2 s, in frame 60
    }
    const std::size_t allocations = allocationCount.load() - before;

    EXPECT_EQ(allocations, 0U);
    EXPECT_EQ(
        EcsExtensions::GetEntity<TimerComponent>(level.World()).Get<TimerComponent>().Value.ToInt(),
        2);
    UidGenerator::Clear();
}

}  // namespace
}  // namespace game
