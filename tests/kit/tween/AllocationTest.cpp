// Counts heap allocations through the global operator new of this test program, to show that
// running tweens, and making new ones once the pool has warmed up, allocates nothing.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "kit/tween/TweenManager.h"

namespace {
// Off outside a window, so allocations made by the test framework and by set-up code are not
// counted. Both variables are atomic because operator new may be called from any thread.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// Common body of the replaced operator new forms. It must not allocate through new itself, or it
// would call itself again.
void* CountedAlloc(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would look like a failure, while operator new has to return
    // a non-null pointer. Hence at least one byte is requested.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

/// Allocations made between construction and Count().
class AllocationWindow {
public:
    AllocationWindow() {
        // Reset before counting is switched on, so nothing from an earlier window is carried over.
        allocations = 0;
        counting = true;
    }
    ~AllocationWindow() { counting = false; }
    long Count() {
        // Stops counting before reading, so allocations made by the assertion around the call stay
        // out. The window is over after the first call.
        counting = false;
        return allocations.load();
    }
};
}  // namespace

// Replaces the operator for the whole program. The memory comes from malloc, so the delete forms
// below have to release it with free.
void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so a bad_alloc that got out would end the program.
    try {
        return CountedAlloc(size);
    } catch (const std::bad_alloc&) {
        return nullptr;  // the nothrow form reports failure by a null pointer
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// Sized form: free needs no size, so the argument is ignored.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace kit::tween {
namespace {

struct Body {
    float x = 0.0f;
    int callbacks = 0;
};

// The callbacks hold a reference to b, so the body must neither move nor die while its tween runs.
// The tests size their vectors up front and never grow them.
Tween MoveBody(TweenManager& tweens, Body& b, float end, float duration) {
    return tweens
        .To(
            &b, [&b] { return b.x; }, [&b](float v) { b.x = v; }, end, duration)
        .OnUpdate([&b] { ++b.callbacks; })
        .OnComplete([&b] { ++b.callbacks; });
}

TEST(TweenAllocation, RunningFramesAllocateNothing) {
    TweenManager tweens;
    std::vector<Body> bodies(200);
    for (Body& b : bodies) {
        MoveBody(tweens, b, 5.0f, 0.7f).SetLoops(-1, ELoopType::Yoyo);
    }
    // One frame runs before the window opens, so work done only on a tween's first update is not
    // measured.
    tweens.Update(1.0f / 60.0f);

    AllocationWindow window;
    // 120 frames cover 2.0 units of time against a duration of 0.7, so the window includes loop
    // turns as well as plain frames.
    for (int frame = 0; frame < 120; ++frame) {
        tweens.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(window.Count(), 0);
    // Guards against an empty success: with 121 updates in all, more than 120 callbacks show that
    // the tweens really ran.
    EXPECT_GT(bodies.front().callbacks, 120);
}

TEST(TweenAllocation, TweensMadeOnAWarmPoolAllocateNothing) {
    TweenManager tweens;
    std::vector<Body> bodies(200);
    const auto wave = [&] {
        for (Body& b : bodies) {
            MoveBody(tweens, b, b.x + 1.0f, 0.05f).SetEase(EEase::OutBack);
        }
        tweens.Update(0.1f);  // every tween of the wave completes and dies
        // Nothing should be left for this target, so the line checks that the call itself
        // allocates nothing.
        tweens.KillTweensOf(&bodies.front());
    };
    // The first wave runs outside the window and may allocate; later waves have to reuse what it
    // left behind.
    wave();

    AllocationWindow window;
    for (int i = 0; i < 10; ++i) {
        wave();
    }
    EXPECT_EQ(window.Count(), 0);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // One warming wave and ten measured ones each add 1, giving 11. Whole numbers this small are
    // exact in a float, so a plain comparison works.
    EXPECT_EQ(bodies.back().x, 11.0f);
}

}  // namespace
}  // namespace kit::tween
