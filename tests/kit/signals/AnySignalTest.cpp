/*
 * Fires signals whose type is known only at run time. An AnySignal holds a value and, if made by
 * WithId, an identifier; FireAny uses both to find the channel that was declared for them. The
 * fixture declares and subscribes three signals that write to one log, so the log shows which
 * channel was reached.
 */
#include "kit/signals/AnySignal.h"
#include "kit/signals/SignalBus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kit::signals {
namespace {

enum class ELayer { Local = 0, Project = 1 };

struct SignalGameInit {};
struct SignalScore {
    int Points = 0;
};
struct SignalBack {};
// Left out of the fixture's declarations, so that firing it has to fail.
struct SignalUndeclared {};

class AnySignalTest : public ::testing::Test {
protected:
    AnySignalTest() {
        bus.DeclareSignal<SignalGameInit>();
        bus.DeclareSignal<SignalScore>();
        // Declared only under Project; the same type without an identifier or under Local stays
        // undeclared.
        bus.DeclareSignal<SignalBack>(ELayer::Project);
        init = bus.Subscribe<SignalGameInit>([this] { log.push_back("init"); });
        score = bus.Subscribe<SignalScore>(
            [this](const SignalScore& s) { log.push_back("score:" + std::to_string(s.Points)); });
        back = bus.Subscribe<SignalBack>(ELayer::Project, [this] { log.push_back("back"); });
    }

    SignalBus bus;
    std::vector<std::string> log;
    // The handles stand after bus and log, so they are destroyed first and no handler outlives the
    // log it writes to.
    rx::Disposable init;
    rx::Disposable score;
    rx::Disposable back;
};

TEST_F(AnySignalTest, FiresTheHeldValueByItsRunTimeType) {
    const std::vector<AnySignal> chain{AnySignal(SignalScore{500}), AnySignal(SignalGameInit{}),
                                       AnySignal::WithId(ELayer::Project, SignalBack{})};
    for (const AnySignal& signal : chain) {
        bus.FireAny(signal);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"score:500", "init", "back"}));
}

TEST_F(AnySignalTest, ExposesTypeIdentifierAndValue) {
    const AnySignal signal = AnySignal::WithId(ELayer::Local, SignalScore{7});
    EXPECT_EQ(signal.Type(), std::type_index(typeid(SignalScore)));
    ASSERT_TRUE(signal.Id().has_value());
    EXPECT_EQ(*signal.Id(), SignalIdentifier::Of(ELayer::Local));
    ASSERT_NE(signal.Get<SignalScore>(), nullptr);
    EXPECT_EQ(signal.Get<SignalScore>()->Points, 7);
    // Asking for a type other than the held one gives a null pointer, not an exception.
    EXPECT_EQ(signal.Get<SignalGameInit>(), nullptr);
}

TEST_F(AnySignalTest, UndeclaredTypeOrIdentifierIsAnErrorThatNamesIt) {
    try {
        bus.FireAny(AnySignal(SignalUndeclared{}));
        // Reached only if FireAny did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE() << "expected a SignalError";
    } catch (const SignalError& error) {
        EXPECT_NE(std::string(error.what()).find("SignalUndeclared"), std::string::npos);
    }
    // The type is declared, but under another identifier, and that does not count.
    EXPECT_THROW(bus.FireAny(AnySignal::WithId(ELayer::Local, SignalBack{})), SignalError);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace kit::signals
