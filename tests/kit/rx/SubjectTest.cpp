/*
 * Pins the delivery rules of Subject when subscriptions change at awkward moments. Handlers append
 * to a shared log, and the expected log shows who was called and in which order. The cases
 * dispose, add, nest, throw and even destroy the subject from inside a handler, then often fire
 * once more to see what state is left. Each subscription lives as long as its Disposable, so the
 * order in which the tests declare and fill handles is part of the set-up.
 */
#include "kit/rx/CompositeDisposable.h"
#include "kit/rx/Subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kit::rx {
namespace {

class SubjectTest : public ::testing::Test {
protected:
    /// A subscriber that records "<name>:<value>".
    Disposable Record(const std::string& name) {
        // name is copied because the handler outlives this call. The caller must keep the returned
        // handle, or the link ends at once.
        return subject.Subscribe(
            [this, name](const int& value) { log.push_back(name + ":" + std::to_string(value)); });
    }

    Subject<int> subject;
    std::vector<std::string> log;
};

TEST_F(SubjectTest, DeliversToEverySubscriberInSubscriptionOrder) {
    Disposable a = Record("a");
    Disposable b = Record("b");
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2", "b:2"}));
    EXPECT_EQ(subject.ObserverCount(), 2U);
}

TEST_F(SubjectTest, HandleEndsTheLinkWhenDisposedOrDestroyed) {
    Disposable a = Record("a");
    { Disposable b = Record("b"); }
    // The handle of "b" died with its block, so only "a" hears this.
    subject.OnNext(1);
    a.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
    EXPECT_FALSE(subject.HasObservers());
}

TEST_F(SubjectTest, HandlerUnsubscribedDuringDeliveryIsNotCalledAfterwards) {
    // Declared before "a" so that its handler can refer to it, and filled afterwards so that "b"
    // comes second in the delivery order.
    Disposable b;
    Disposable a = subject.Subscribe([&](int value) {
        log.push_back("a:" + std::to_string(value));
        b.Dispose();
    });
    b = Record("b");
    // "a" disposes "b" before its turn comes, so "b" misses even the value being delivered. On the
    // second value the same Dispose meets an ended handle and does nothing.
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2"}));
}

TEST_F(SubjectTest, HandlerMayDisposeAndDestroyItsOwnHandle) {
    // An optional lets the handler destroy the handle itself, not just dispose it. The handler's
    // own captures must stay alive until it returns.
    std::optional<Disposable> self;
    self.emplace(subject.Subscribe([&](int value) {
        log.push_back("self:" + std::to_string(value));
        self.reset();  // destroys the handle, and with it the link, while the handler runs
    }));
    Disposable after = Record("after");
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"self:1", "after:1", "after:2"}));
}

TEST_F(SubjectTest, HandlerAddedDuringDeliveryWaitsForTheNextOne) {
    // Keeps the new handle alive after the handler returns; a local in the handler would end the
    // subscription straight away.
    CompositeDisposable added;
    Disposable a = subject.Subscribe([&](int value) {
        log.push_back("a:" + std::to_string(value));
        if (value == 1) {
            added.Add(Record("new"));
        }
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "new:2"}));
}

TEST_F(SubjectTest, NestedDeliveryReachesEveryoneAndSeesSubscriptionsMadeBeforeIt) {
    // a fires 10 from inside the delivery of 1, after subscribing "new": the nested delivery
    // started after "new" existed, so "new" hears 10 but not 1.
    CompositeDisposable added;
    Disposable a = subject.Subscribe([&](int value) {
        log.push_back("a:" + std::to_string(value));
        if (value == 1) {
            added.Add(Record("new"));
            subject.OnNext(10);
        }
    });
    Disposable b = Record("b");
    subject.OnNext(1);
    // The nested OnNext finishes inside the handler of "a", before the outer delivery gets to "b".
    // That is why "b:10" stands ahead of "b:1".
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:10", "b:10", "new:10", "b:1"}));
}

TEST_F(SubjectTest, CompletionReachesEveryoneOnceAndLaterSubscribersAtOnce) {
    int completed = 0;
    Disposable a = subject.Subscribe([&](int value) { log.push_back(std::to_string(value)); },
                                     [&] { ++completed; });
    subject.OnCompleted();
    subject.OnCompleted();
    // A completed subject drops values silently, and the second OnCompleted above calls nobody, so
    // the count stays at 1.
    subject.OnNext(5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(subject.IsCompleted());
    EXPECT_FALSE(subject.HasObservers());

    // Subscribing to a finished subject runs the completion handler inside Subscribe, which takes
    // the count from 1 to 2, and returns a handle that has already ended.
    Disposable late = subject.Subscribe([] {}, [&] { ++completed; });
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(late.IsDisposed());
}

TEST_F(SubjectTest, HandlerWithoutParameterWorksForUnitAndValueStreams) {
    Subject<Unit> clicks;
    int count = 0;
    Disposable onClick = clicks.Subscribe([&] { ++count; });
    Disposable onValue = subject.Subscribe([&] { ++count; });
    // A Unit stream carries no data, so OnNext takes no argument here.
    clicks.OnNext();
    subject.OnNext(3);
    EXPECT_EQ(count, 2);
}

TEST_F(SubjectTest, HandleOutlivingTheSubjectIsHarmless) {
    auto owned = std::make_unique<Subject<int>>();
    Disposable handle = owned->Subscribe([](int) {});
    Observable<int> stream = owned->AsObservable();
    owned.reset();
    handle.Dispose();
    // The stream may outlive its subject, but subscribing through it then throws a logic_error.
    EXPECT_THROW((void)stream.Subscribe([](int) {}), std::logic_error);
}

TEST_F(SubjectTest, HandlerMayDestroyTheSubjectItIsCalledFrom) {
    auto owned = std::make_unique<Subject<int>>();
    int calls = 0;
    Disposable first = owned->Subscribe([&](int) {
        ++calls;
        owned.reset();
    });
    Disposable second = owned->Subscribe([&](int) { ++calls; });
    // The first handler deletes the subject in the middle of the delivery, yet the second is still
    // called, so calls is 2. Delivery therefore can't depend on the Subject object staying alive.
    owned->OnNext(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(calls, 2);
}

TEST_F(SubjectTest, ThrowingHandlerLeavesTheSubjectUsable) {
    // Left empty until "thrower" has subscribed, so that "ended" stands behind it and is disposed
    // before its turn.
    Disposable ended;
    Disposable thrower = subject.Subscribe([&](int value) {
        ended.Dispose();
        if (value == 1) {
            throw std::runtime_error("boom");
        }
    });
    ended = Record("ended");
    Disposable other = Record("other");
    // The exception leaves OnNext before "other" is reached, so 1 is logged by nobody. The next
    // value finds delivery working again.
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"other:2"}));
    // "thrower" and "other" remain. The entry disposed during the aborted delivery must not be
    // counted, although that delivery never reached its normal end.
    EXPECT_EQ(subject.ObserverCount(), 2U);
}

TEST_F(SubjectTest, EmptyHandlerIsRejected) {
    EXPECT_THROW((void)subject.Subscribe(std::function<void(const int&)>{}), std::invalid_argument);
    EXPECT_THROW((void)subject.Subscribe(std::function<void()>{}), std::invalid_argument);
}

}  // namespace
}  // namespace kit::rx
