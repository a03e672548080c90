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

namespace {
std::atomic<std::size_t> allocationCount{0};
}  // namespace

// GCC cannot see that these replacements pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size); memory != nullptr) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
// The standard library's temporary buffers use these; left alone they would pair the
// sanitizer's allocation with the free below.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t& /*tag*/) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

#pragma GCC diagnostic pop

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
