// The per-frame pass over tickables must not allocate: it runs every frame for the whole game.
// This program counts heap allocations by replacing the global operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "kit/di/Container.h"

namespace {

// Gates the count, so allocations made by the test framework and by the set-up are left out. Both
// atomics are constant-initialised, which makes them usable by an operator new call that runs
// during static initialisation.
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocations{0};

}  // namespace

// GCC cannot see that these replacements pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (countingAllocations) {
        ++allocations;
    }
    // malloc(0) may return null, which would look like a failure here, so a request for 0 bytes
    // asks for 1.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, so an array allocation is counted once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (countingAllocations) {
        ++allocations;
    }
    // Reports failure by returning null, where the plain form throws.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
    // Each replaced operator new takes its memory from malloc, so each delete form must give it
    // back with free.
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

#pragma GCC diagnostic pop

namespace tick_allocation_test {

class Counter : public kit::di::ITickable {
public:
    void Tick() override { ++Ticks; }
    int Ticks = 0;
};

TEST(TickAllocation, TickingScopesWithTickablesAllocatesNothing) {
    kit::di::Container root;
    // Ids 0 to 7 keep eight bindings of the same type apart in one scope.
    for (int i = 0; i < 8; ++i) {
        root.Bind<kit::di::ITickable, Counter>().To<Counter>().WithId(i).AsSingle();
    }
    std::unique_ptr<kit::di::Container> level = root.CreateChild("level");
    level->Bind<kit::di::ITickable, Counter>().To<Counter>().AsSingle();
    root.Start();
    level->Start();
    // One tick before counting starts, so the counted frames are not the first pass.
    root.Tick();

    allocations = 0;
    countingAllocations = true;
    for (int frame = 0; frame < 100; ++frame) {
        root.Tick();
    }
    // Counting stops before the checks, since Resolve and the assertions may allocate.
    countingAllocations = false;

    EXPECT_EQ(allocations.load(), 0);
    // 1 tick before the count plus 100 counted ones. The level is never ticked directly: ticking
    // the root reaches its child scope.
    EXPECT_EQ(level->Resolve<Counter>().Ticks, 101);
    EXPECT_EQ(root.Resolve<Counter>(7).Ticks, 101);
}

}  // namespace tick_allocation_test
