/*
 * Tests the handles that end a subscription: a single one that runs its action once, a group that
 * disposes many, and a slot that holds one at a time. Each test wraps an action that counts or
 * logs, then checks at which moment it runs. All three end what they hold when disposed, and both
 * containers dispose at once whatever is given to them afterwards.
 */
#include "kit/rx/CompositeDisposable.h"
#include "kit/rx/Disposable.h"
#include "kit/rx/SerialDisposable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kit::rx {
namespace {

// The counter is captured by reference, so it must be declared before the handle and outlive it,
// as destroying the handle may still run the action.
Disposable Counting(int& count) {
    return Disposable([&count] { ++count; });
}

Disposable Logging(std::vector<std::string>& log, std::string name) {
    return Disposable([&log, name = std::move(name)] { log.push_back(name); });
}

TEST(DisposableTest, RunsItsActionOnceOnDisposeOrDestruction) {
    int disposed = 0;
    {
        Disposable handle = Counting(disposed);
        EXPECT_FALSE(handle.IsDisposed());
        handle.Dispose();
        handle.Dispose();
        EXPECT_TRUE(handle.IsDisposed());
        EXPECT_EQ(disposed, 1);
    }
    EXPECT_EQ(disposed, 1);
    { Disposable handle = Counting(disposed); }
    // Leaving the scope ran the action with no explicit Dispose, so the count went from 1 to 2.
    EXPECT_EQ(disposed, 2);
}

TEST(DisposableTest, MovingTransfersTheLinkAndAssignmentEndsTheOldOne) {
    int first = 0;
    int second = 0;
    Disposable a = Counting(first);
    Disposable b = std::move(a);
    EXPECT_TRUE(a.IsDisposed());  // NOLINT: a moved-from handle is empty by contract
    // The move passed the action on without running it.
    EXPECT_EQ(first, 0);

    // Assigning over a live handle runs the action it held, here the one that came from a, and
    // leaves the new one pending.
    b = Counting(second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    b = Disposable{};
    EXPECT_EQ(second, 1);
}

TEST(DisposableTest, ActionMayReassignItsOwnHandle) {
    int later = 0;
    Disposable handle;
    // The action overwrites the very handle that is running it. The first Dispose must leave the
    // new link in place and pending, so that only the second one raises later to 1.
    handle = Disposable([&] { handle = Counting(later); });
    handle.Dispose();
    EXPECT_FALSE(handle.IsDisposed());
    handle.Dispose();
    EXPECT_EQ(later, 1);
}

TEST(DisposableTest, EmptyActionIsRejected) {
    EXPECT_THROW(Disposable(std::function<void()>{}), std::invalid_argument);
}

TEST(CompositeDisposableTest, DisposesEveryItemInAddOrderAndClosesTheGroup) {
    std::vector<std::string> log;
    CompositeDisposable group;
    group.Add(Logging(log, "a"));
    group.Add(Logging(log, "b"));
    EXPECT_EQ(group.Count(), 2U);

    group.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(group.IsDisposed());
    EXPECT_EQ(group.Count(), 0U);

    // A closed group does not store the item but ends it straight away, so the count stays 0 and a
    // late subscription cannot leak.
    group.Add(Logging(log, "late"));
    EXPECT_EQ(log.back(), "late");
    EXPECT_EQ(group.Count(), 0U);
}

TEST(CompositeDisposableTest, ClearDisposesButStaysOpen) {
    int disposed = 0;
    CompositeDisposable group;
    group.Add(Counting(disposed));
    // Ends the items like Dispose, but the group still accepts new ones: the item added next stays
    // pending.
    group.Clear();
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(group.IsDisposed());

    group.Add(Counting(disposed));
    EXPECT_EQ(disposed, 1);
    EXPECT_EQ(group.Count(), 1U);
}

TEST(CompositeDisposableTest, ItemAddedWhileDisposingIsDisposedAtOnce) {
    int late = 0;
    CompositeDisposable group;
    // The action adds to the group while that group is being disposed. The newcomer must be ended
    // too, not left behind in a closed group.
    group.Add(Disposable([&] { group.Add(Counting(late)); }));
    group.Dispose();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(group.Count(), 0U);
}

TEST(CompositeDisposableTest, DestructionDisposesTheItems) {
    int disposed = 0;
    {
        CompositeDisposable group;
        group.Add(Counting(disposed));
        group.Add(Counting(disposed));
    }
    EXPECT_EQ(disposed, 2);
}

TEST(SerialDisposableTest, SettingANewItemEndsThePreviousOne) {
    std::vector<std::string> log;
    SerialDisposable serial;
    EXPECT_FALSE(serial.HasCurrent());
    serial.Set(Logging(log, "first"));
    EXPECT_TRUE(serial.HasCurrent());
    EXPECT_TRUE(log.empty());

    // Replacing the item runs the first one's action; the second stays pending until Dispose.
    serial.Set(Logging(log, "second"));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));

    serial.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // After Dispose the slot is closed, so the new item ends at once and is not kept.
    serial.Set(Logging(log, "after"));
    EXPECT_EQ(log.back(), "after");
    EXPECT_FALSE(serial.HasCurrent());
}

}  // namespace
}  // namespace kit::rx
