/*
 * Tests the bus that links firing code to subscribers by signal type and optional identifier. A
 * signal must be declared before it is fired or subscribed to, and its declaration also decides
 * what happens when a fire finds nobody. The fixture declares two signals and sends warnings into
 * a vector, so tests can check both the deliveries in log and the complaints in warnings. Later
 * cases add identifiers, streams with operators, and a child bus that shares its parent's
 * channels.
 */
#include "kit/rx/CompositeDisposable.h"
#include "kit/signals/SignalBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kit::signals {
namespace {

enum class ELayer { Local = 0, Project = 1, Cheat = 2 };
// Zero has the same number as ELayer::Local, which lets a test show that the enum type is part of
// an identifier.
enum class EOther { Zero = 0, One = 1 };

struct SignalPing {
    int Value = 0;
};
struct SignalPong {
    int Value = 0;
};
struct SignalOpen {
    std::string Name;
};
// Must stay undeclared: the error test relies on it.
struct SignalNeverDeclared {};

class SignalBusTest : public ::testing::Test {
protected:
    SignalBusTest() {
        // Collects warnings so that tests can count them and read their text.
        bus.SetWarningSink([this](const std::string& message) { warnings.push_back(message); });
        bus.DeclareSignal<SignalPing>();
        // Optional, so firing SignalPong with nobody subscribed adds nothing to warnings;
        // SignalPing keeps the default and does warn.
        bus.DeclareSignal<SignalPong>().OptionalSubscriber();
    }

    /// Subscribes to SignalPing and records "<name>:<value>".
    rx::Disposable RecordPing(const std::string& name) {
        // name is copied because the handler runs long after this call. The subscription ends when
        // the returned handle dies.
        return bus.Subscribe<SignalPing>([this, name](const SignalPing& signal) {
            log.push_back(name + ":" + std::to_string(signal.Value));
        });
    }

    SignalBus bus;
    std::vector<std::string> log;
    std::vector<std::string> warnings;
};

TEST_F(SignalBusTest, FireDeliversSynchronouslyInSubscriptionOrder) {
    rx::Disposable a = RecordPing("a");
    rx::Disposable b = RecordPing("b");
    bus.Fire(SignalPing{1});
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
    // Without an argument a default-built signal is sent, so Value is 0 and the last entry reads
    // "b:0".
    bus.Fire<SignalPing>();
    EXPECT_EQ(log.back(), "b:0");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SignalBusTest, SubscriptionHandleEndsTheLinkWhenItDiesOrIsUnsubscribed) {
    rx::Disposable kept = RecordPing("kept");
    {
        rx::Disposable scoped = RecordPing("scoped");
        bus.Fire(SignalPing{1});
    }
    bus.Fire(SignalPing{2});
    // Has the same effect as disposing the handle, which therefore reports itself as disposed
    // afterwards.
    bus.Unsubscribe(kept);
    EXPECT_TRUE(kept.IsDisposed());
    bus.Fire(SignalPing{3});
    EXPECT_EQ(log, (std::vector<std::string>{"kept:1", "scoped:1", "kept:2"}));
    ASSERT_EQ(warnings.size(), 1U);  // the last fire had nobody left
}

TEST_F(SignalBusTest, HandlerMayFireAgainNested) {
    rx::Disposable ping = bus.Subscribe<SignalPing>([&](const SignalPing& signal) {
        log.push_back("ping:" + std::to_string(signal.Value));
        if (signal.Value < 3) {
            bus.Fire(SignalPing{signal.Value + 1});
        }
        bus.Fire(SignalPong{signal.Value});
    });
    rx::Disposable pong = bus.Subscribe<SignalPong>(
        [&](const SignalPong& signal) { log.push_back("pong:" + std::to_string(signal.Value)); });
    // Fire returns only after its handlers have finished. Ping 1 fires 2, which fires 3; 3 fires
    // no further ping and sends its pong first, then 2 and 1 follow as the calls unwind.
    bus.Fire(SignalPing{1});
    EXPECT_EQ(log, (std::vector<std::string>{"ping:1", "ping:2", "ping:3", "pong:3", "pong:2",
                                             "pong:1"}));
}

TEST_F(SignalBusTest, SubscribeAndUnsubscribeDuringDeliveryFollowTheDeliveryRule) {
    // "first" unsubscribes "second" and subscribes "third" while SignalPing{1} is delivered:
    // second is skipped at once, third only hears the next fire.
    rx::CompositeDisposable added;
    // Declared ahead of "first", whose handler refers to it, and filled after it, so that "second"
    // is still waiting for its turn when it is disposed.
    rx::Disposable second;
    rx::Disposable first = bus.Subscribe<SignalPing>([&](const SignalPing& signal) {
        log.push_back("first:" + std::to_string(signal.Value));
        if (signal.Value == 1) {
            second.Dispose();
            added.Add(RecordPing("third"));
        }
    });
    second = RecordPing("second");
    bus.Fire(SignalPing{1});
    bus.Fire(SignalPing{2});
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "first:2", "third:2"}));
}

TEST_F(SignalBusTest, HandlerMayUnsubscribeItselfDuringDelivery) {
    std::optional<rx::Disposable> self;
    // Destroys its own handle while running. The handler must be able to finish, "other" must
    // still hear the same signal, and the second fire reaches only "other".
    self.emplace(bus.Subscribe<SignalPing>([&] {
        log.push_back("self");
        self.reset();
    }));
    rx::Disposable other = RecordPing("other");
    bus.Fire(SignalPing{1});
    bus.Fire(SignalPing{2});
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other:1", "other:2"}));
}

TEST_F(SignalBusTest, IdentifiersSeparateTheChannels) {
    // Four channels for one type: two ELayer values, one EOther value and the form without an
    // identifier. Each needs its own declaration.
    bus.DeclareSignal<SignalOpen>(ELayer::Local);
    bus.DeclareSignal<SignalOpen>(ELayer::Project);
    bus.DeclareSignal<SignalOpen>(EOther::Zero).OptionalSubscriber();
    bus.DeclareSignal<SignalOpen>().OptionalSubscriber();
    // Builds a handler that logs under the given name. who is copied into it because the parameter
    // is gone once this lambda returns.
    auto record = [&](const std::string& who) {
        return [&, who](const SignalOpen& signal) { log.push_back(who + ":" + signal.Name); };
    };
    rx::Disposable local = bus.Subscribe<SignalOpen>(ELayer::Local, record("local"));
    rx::Disposable project = bus.Subscribe<SignalOpen>(ELayer::Project, record("project"));
    rx::Disposable plain = bus.Subscribe<SignalOpen>(record("plain"));

    bus.FireId(ELayer::Local, SignalOpen{"a"});
    bus.FireId(ELayer::Project, SignalOpen{"b"});
    bus.FireId(EOther::Zero, SignalOpen{"c"});  // same number as Local, other enum: nobody
    bus.Fire(SignalOpen{"d"});
    EXPECT_EQ(log, (std::vector<std::string>{"local:a", "project:b", "plain:d"}));
    EXPECT_TRUE(bus.IsDeclared<SignalOpen>(ELayer::Project));
    EXPECT_FALSE(bus.IsDeclared<SignalOpen>(ELayer::Cheat));
    // The EOther fire reached nobody, but that channel was declared with OptionalSubscriber, so it
    // stays silent.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SignalBusTest, IntegerIdentifiersOfAnyWidthMatch) {
    bus.DeclareSignal<SignalOpen>(7);
    // Declared with an int, subscribed with a long and fired with an unsigned: the value 7
    // decides, not the integer type.
    rx::Disposable seven = bus.Subscribe<SignalOpen>(7L, [&] { log.push_back("seven"); });
    bus.FireId<SignalOpen>(7U);
    EXPECT_EQ(log, (std::vector<std::string>{"seven"}));
}

TEST_F(SignalBusTest, UndeclaredSignalIsAnErrorThatNamesIt) {
    // Runs an action that must throw a SignalError and looks for each part in its message. If
    // nothing is thrown, a failure is recorded; an exception of another type escapes and fails the
    // test.
    auto expectError = [](auto action, const std::vector<std::string>& parts) {
        try {
            action();
            ADD_FAILURE() << "expected a SignalError";
        } catch (const SignalError& error) {
            const std::string message = error.what();
            for (const std::string& part : parts) {
                EXPECT_NE(message.find(part), std::string::npos) << message;
            }
        }
    };
    // The message must name the signal, say what was attempted and point to the declaration call
    // that is needed.
    expectError([&] { bus.Fire<SignalNeverDeclared>(); },
                {"SignalNeverDeclared", "fired", "DeclareSignal<"});
    expectError([&] { (void)bus.Subscribe<SignalNeverDeclared>([] {}); },
                {"SignalNeverDeclared", "subscribed to"});
    expectError([&] { (void)bus.GetStream<SignalNeverDeclared>(); }, {"SignalNeverDeclared"});
    // Declared without identifier, fired with one: the message shows the declared form.
    expectError(
        [&] { bus.FireId(ELayer::Project, SignalPing{}); },
        {"SignalPing with identifier", "ELayer(1)", "Declared forms of this type", "separate"});
    // The fixture has already declared SignalPing, so a second declaration is an error and not a
    // silent repeat.
    expectError([&] { bus.DeclareSignal<SignalPing>(); }, {"SignalPing", "declared twice"});
}

// One row for a fire that finds nobody: the declared response, and whether it should warn or
// throw.
struct MissingCase {
    const char* name;
    EMissingSubscriber response;
    bool warns;
    bool throws;

    // GoogleTest finds this by argument-dependent lookup and prints the row's name in its reports
    // instead of the raw bytes of the struct.
    friend void PrintTo(const MissingCase& param, std::ostream* out) { *out << param.name; }
};

// Takes the bus and the warning sink from SignalBusTest. That class already derives from
// ::testing::Test, so the parameter comes in through WithParamInterface.
class SignalBusMissingSubscriberTest : public SignalBusTest,
                                       public ::testing::WithParamInterface<MissingCase> {};

TEST_P(SignalBusMissingSubscriberTest, FireWithNobodySubscribedFollowsTheDeclaration) {
    const MissingCase& param = GetParam();
    // The returned declaration is changed after the signal has been registered. The Warn row
    // changes nothing, which shows that warning is the default.
    SignalDeclaration declaration = bus.DeclareSignal<SignalOpen>(ELayer::Cheat);
    if (param.response == EMissingSubscriber::Ignore) {
        declaration.OptionalSubscriber();
    } else if (param.response == EMissingSubscriber::Throw) {
        declaration.RequireSubscriber();
    }
    {
        // Subscribes and lets go at once: a channel that has lost its last subscriber must respond
        // as one with nobody subscribed.
        rx::Disposable gone = bus.Subscribe<SignalOpen>(ELayer::Cheat, [] {});
    }
    if (param.throws) {
        EXPECT_THROW(bus.FireId(ELayer::Cheat, SignalOpen{}), SignalError);
    } else {
        bus.FireId(ELayer::Cheat, SignalOpen{});
    }
    ASSERT_EQ(warnings.size(), param.warns ? 1U : 0U);
    if (param.warns) {
        // The warning has to name the signal and mention the call that silences it.
        EXPECT_NE(warnings[0].find("SignalOpen with identifier"), std::string::npos);
        EXPECT_NE(warnings[0].find("OptionalSubscriber()"), std::string::npos);
    }
}

// The last argument uses the row's name as the test name suffix, so names here must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Responses, SignalBusMissingSubscriberTest,
    ::testing::Values(MissingCase{"Default", EMissingSubscriber::Warn, true, false},
                      MissingCase{"Optional", EMissingSubscriber::Ignore, false, false},
                      MissingCase{"Required", EMissingSubscriber::Throw, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignalBusTest, StreamSubscribesOnTheBusAndTakesOperators) {
    std::vector<int> firstEven;
    // 1 is stopped by Where, 2 goes through as the first even value, and First then ends the
    // subscription on the bus.
    rx::Disposable stream = bus.GetStream<SignalPing>()
                                .Where([](const SignalPing& s) { return s.Value % 2 == 0; })
                                .Select([](const SignalPing& s) { return s.Value; })
                                .First()
                                .Subscribe([&](int value) { firstEven.push_back(value); });
    for (int value = 1; value <= 6; ++value) {
        bus.Fire(SignalPing{value});
    }
    // Of the six fires only 2 arrives. Fire 1 was filtered out, but its channel still had a
    // subscriber, so it gives no warning.
    EXPECT_EQ(firstEven, (std::vector<int>{2}));
    EXPECT_EQ(warnings.size(), 4U);  // 3, 4, 5 and 6 found nobody once First had let go

    bus.DeclareSignal<SignalOpen>(ELayer::Local);
    rx::Disposable local =
        bus.GetStream<SignalOpen>(ELayer::Local).Subscribe([&] { log.push_back("local"); });
    bus.FireId<SignalOpen>(ELayer::Local);
    EXPECT_EQ(log, (std::vector<std::string>{"local"}));
}

TEST_F(SignalBusTest, ChildBusUsesItsParentsDeclarationsAndKeepsItsOwn) {
    // Built from another bus, a child finds the signals declared there and can add its own.
    auto child = std::make_unique<SignalBus>(bus);
    child->DeclareSignal<SignalOpen>(ELayer::Local);

    rx::Disposable parentSide = RecordPing("parent-side");
    rx::Disposable childSide = child->Subscribe<SignalPing>([&] { log.push_back("child-side"); });
    // Fired on the child, yet the parent's subscriber hears it too. Both buses deliver SignalPing
    // on one channel, in subscription order, whichever side fires.
    child->Fire(SignalPing{1});
    bus.Fire(SignalPing{2});
    EXPECT_EQ(log, (std::vector<std::string>{"parent-side:1", "child-side", "parent-side:2",
                                             "child-side"}));

    // Declarations are looked up from child to parent and not the other way, so the parent can
    // neither see nor fire this one.
    EXPECT_FALSE(bus.IsDeclared<SignalOpen>(ELayer::Local));
    EXPECT_THROW(bus.FireId<SignalOpen>(ELayer::Local), SignalError);
    EXPECT_THROW(child->DeclareSignal<SignalPing>(), SignalError);  // would hide the parent's

    child->FireId<SignalOpen>(ELayer::Local);  // nobody: the warning goes to the parent's sink
    EXPECT_EQ(warnings.size(), 1U);

    rx::Disposable localHandle = child->Subscribe<SignalOpen>(ELayer::Local, [] {});
    child.reset();  // the scope ends before its subscribers: their handles become harmless
    // The channel's bus is gone by now, so this call must do nothing.
    localHandle.Dispose();
    bus.Fire(SignalPing{3});
    EXPECT_EQ(log.back(), "child-side");  // the child's subscription lives on the parent's channel
}

}  // namespace
}  // namespace kit::signals
