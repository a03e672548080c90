/*
 * Checks the operators that sit between a source and its subscriber: Where, Select, Take and
 * First. Most cases chain them onto a Subject, fire numbers into it and compare what comes out at
 * the end, along with completion and whether the Subject still has an observer. Replaying supplies
 * the opposite kind of source, one that has finished delivering before Subscribe returns. The
 * handle from Subscribe is kept in a local, because the link lasts only as long as the handle
 * does.
 */
#include "kit/rx/Observable.h"
#include "kit/rx/Subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit::rx {
namespace {

/// A stream that delivers its values inside Subscribe, then stays silent.
Observable<int> Replaying(std::vector<int> values) {
    // The values are copied into the lambda, which runs at Subscribe time, after the parameter of
    // Replaying is gone.
    return Observable<int>([values](Observer<int> observer) {
        for (int value : values) {
            observer.OnNext(value);
        }
        // An empty handle: nothing is left to unlink. An operator that wants to stop early gets no
        // usable handle while the loop is still delivering.
        return Disposable{};
    });
}

TEST(ObservableTest, WhereAndSelectFilterAndMap) {
    Subject<int> subject;
    std::vector<std::string> seen;
    Disposable handle = subject.AsObservable()
                            .Where([](int value) { return value % 2 == 0; })
                            .Select([](int value) { return "#" + std::to_string(value); })
                            .Subscribe([&](const std::string& text) { seen.push_back(text); });
    // 1 and 3 stop at Where; 2 and 4 go on to Select and become "#2" and "#4".
    for (int value = 1; value <= 4; ++value) {
        subject.OnNext(value);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"#2", "#4"}));
}

TEST(ObservableTest, CompletionPassesThroughOperators) {
    Subject<int> subject;
    bool completed = false;
    Disposable handle = subject.AsObservable()
                            .Where([](int) { return true; })
                            .Select([](int value) { return value * 2; })
                            .Subscribe([](int) {}, [&] { completed = true; });
    subject.OnCompleted();
    EXPECT_TRUE(completed);
}

TEST(ObservableTest, DisposingTheHandleEndsTheWholeChain) {
    Subject<int> subject;
    int calls = 0;
    Disposable handle =
        subject.AsObservable().Where([](int) { return true; }).Subscribe([&] { ++calls; });
    EXPECT_EQ(subject.ObserverCount(), 1U);
    // One Dispose at the end of the chain must also release the link that Where holds on the
    // subject, hence the drop from one observer to none.
    handle.Dispose();
    subject.OnNext(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(subject.ObserverCount(), 0U);
}

// One row of the Take test: the limit, the values that should arrive when 1, 2 and 3 are fired,
// and whether the subject still has an observer afterwards.
struct TakeCase {
    int count;
    std::vector<int> expected;
    bool upstreamLinkedAfter;
};

class ObservableTakeTest : public ::testing::TestWithParam<TakeCase> {};

TEST_P(ObservableTakeTest, DeliversTheFirstValuesThenCompletesAndLetsGo) {
    const TakeCase& param = GetParam();
    Subject<int> subject;
    std::vector<int> seen;
    int completed = 0;
    Disposable handle =
        subject.AsObservable()
            .Take(param.count)
            .Subscribe([&](int value) { seen.push_back(value); }, [&] { ++completed; });
    for (int value = 1; value <= 3; ++value) {
        subject.OnNext(value);
    }
    EXPECT_EQ(seen, param.expected);
    // Three values are fired, so a limit of up to 3 is reached and completes once. This includes
    // 0, which completes without delivering a value; a limit of 5 is still waiting.
    EXPECT_EQ(completed, param.count <= 3 ? 1 : 0);
    EXPECT_EQ(subject.HasObservers(), param.upstreamLinkedAfter);
}

INSTANTIATE_TEST_SUITE_P(Counts, ObservableTakeTest,
                         ::testing::Values(TakeCase{0, {}, false}, TakeCase{1, {1}, false},
                                           TakeCase{2, {1, 2}, false},
                                           TakeCase{5, {1, 2, 3}, true}));

TEST(ObservableTest, FirstTakesOneValueEvenFromASourceThatDeliversInsideSubscribe) {
    std::vector<int> seen;
    int completed = 0;
    // 7 uses up the limit while the source is still inside its loop, so 8 and 9 are pushed as well
    // and First itself has to drop them.
    Disposable handle = Replaying({7, 8, 9}).First().Subscribe(
        [&](int value) { seen.push_back(value); }, [&] { ++completed; });
    EXPECT_EQ(seen, (std::vector<int>{7}));
    EXPECT_EQ(completed, 1);
}

TEST(ObservableTest, TakeDisposedEarlyDeliversNothingMore) {
    Subject<int> subject;
    std::vector<int> seen;
    bool completed = false;
    Disposable handle = subject.AsObservable().Take(3).Subscribe(
        [&](int value) { seen.push_back(value); }, [&] { completed = true; });
    subject.OnNext(1);
    handle.Dispose();
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // Disposing is not completing: the subscriber hears nothing more, not even the completion
    // callback.
    EXPECT_FALSE(completed);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(ObservableTest, FirstHandlerMayFireTheSourceAgain) {
    Subject<int> subject;
    std::vector<int> seen;
    Disposable handle = subject.AsObservable().First().Subscribe([&](int value) {
        seen.push_back(value);
        // Fires 2 while the handler for 1 is still running. First must have used up its one value
        // before it calls the handler, or this would call itself again with 2, 3 and so on without
        // end.
        subject.OnNext(value + 1);
    });
    subject.OnNext(1);
    subject.OnNext(5);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(ObservableTest, InvalidArgumentsAreRejected) {
    Subject<int> subject;
    EXPECT_THROW((void)subject.AsObservable().Take(-1), std::invalid_argument);
    // An empty subscribe function is refused at construction, not later when somebody subscribes.
    EXPECT_THROW(Observable<int>(Observable<int>::SubscribeFunction{}), std::invalid_argument);
    EXPECT_THROW((void)subject.AsObservable().Subscribe(Observer<int>{}), std::invalid_argument);
}

}  // namespace
}  // namespace kit::rx
