// The life of a scope: eager objects, start-up order, per-frame hooks from the frame after the
// start, teardown order, and scopes that start or end while the project scope ticks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/di/Container.h"

namespace lifecycle_test {

using kit::di::Container;
using kit::di::ContainerError;
using kit::di::Deps;
using kit::di::IDisposable;
using kit::di::IInitializable;
using kit::di::ITickable;
using testing::ElementsAre;
using testing::IsEmpty;

// Ordered record that the probes write to and the tests compare against. Each line is an event,
// one space and a probe name, so one vector shows the order of events across several scopes. A
// test either matches the whole of Lines or filters one event out with Only.
struct Log {
    std::vector<std::string> Lines;

    /// The lines that start with prefix, without it ("init a" -> "a").
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> picked;
        for (const std::string& line : Lines) {
            // The added space makes prefix match as a whole word, and rfind from position 0 can
            // match only at the start of the line. For "init" and the line "init a", substr(5)
            // skips the word and its space and gives "a".
            if (line.rfind(prefix + " ", 0) == 0) {
                picked.push_back(line.substr(prefix.size() + 1));
            }
        }
        return picked;
    }
};

/// Writes every hook call and its own construction and destruction to the log.
class Probe : public IInitializable, public ITickable, public IDisposable {
public:
    using Inject = Deps<Log&, std::string>;
    using Interfaces = kit::di::Interfaces<IInitializable, ITickable, IDisposable>;

    // The name is stored before the body runs, so Write can already use it. The "made" line marks
    // the moment the scope builds the object, which is how tests tell eager from lazy building.
    Probe(Log& log, std::string name) : _log(&log), _name(std::move(name)) { Write("made"); }
    // Writes through the log pointer, so the log has to outlive each probe.
    ~Probe() override { Write("destroy"); }

    void Initialize() override { Write("init"); }
    void Tick() override { Write("tick"); }
    void Dispose() override { Write("dispose"); }

private:
    void Write(const std::string& what) { _log->Lines.push_back(what + " " + _name); }

    Log* _log = nullptr;
    std::string _name;
};

/// A project scope with a log registered in it.
struct LifecycleTest : testing::Test {
    // Must stay declared before root. Members are destroyed in reverse order, so root goes first
    // and the probes it still owns can write their "destroy" lines to a live log.
    Log log;
    Container root;

    // The log is borrowed, not copied, so tests read the same object that the probes write to.
    // Child scopes find it through their parents.
    LifecycleTest() { root.Bind<Log>().FromInstance(log); }

    // The name is used twice: as identifier, which keeps several probes in one scope apart, and as
    // the argument that fills Probe's string parameter. The Log& parameter is filled from the
    // registration made in the constructor.
    void AddProbe(Container& scope, const std::string& name, int startupOrder = 0) {
        scope.BindInterfacesAndSelfTo<Probe>()
            .WithId(name)
            .AsSingle()
            .WithArguments(name)
            .WithStartupOrder(startupOrder);
    }
};

// --- Building a scope --------------------------------------------------------------------------

TEST_F(LifecycleTest, EagerObjectsExistBeforeTheFirstStartUpHook) {
    // "hooked" is registered first and has no Eager(), yet Start builds it, because its start-up
    // hook has to run. It is made after the eager object. "lazy" is registered only as Probe and
    // nobody asks for it, so it leaves no line.
    AddProbe(root, "hooked");
    root.Bind<Probe>().WithId("eager").AsSingle().Eager().WithArguments("eager");
    root.Bind<Probe>().WithId("lazy").AsSingle().WithArguments("lazy");
    root.Start();
    EXPECT_THAT(log.Lines, ElementsAre("made eager", "made hooked", "init hooked"));
}

TEST_F(LifecycleTest, StartUpHooksRunInAscendingOrderAndTiesInRegistrationOrder) {
    AddProbe(root, "a");
    AddProbe(root, "stack", -1000);
    AddProbe(root, "b");
    AddProbe(root, "mapper", -1001);
    AddProbe(root, "late", 5);
    AddProbe(root, "c");
    AddProbe(root, "early", -1);
    root.Start();
    // Sorted by order value: mapper -1001, stack -1000, early -1, then a, b and c, which share the
    // default 0 and keep their registration order, then late 5.
    EXPECT_THAT(log.Only("init"), ElementsAre("mapper", "stack", "early", "a", "b", "c", "late"));
}

TEST_F(LifecycleTest, OnlyObjectsRegisteredUnderAHookInterfaceGetThatHook) {
    // Probe implements all three hook interfaces, but this registration names only Probe, so the
    // scope calls none of them. The next one names ITickable and gets Tick alone.
    root.Bind<Probe>().WithId("self").AsSingle().Eager().WithArguments("self");
    root.Bind<ITickable, Probe>().To<Probe>().WithId("ticks").AsSingle().WithArguments("ticks");
    root.Start();
    root.Tick();
    root.Dispose();
    EXPECT_THAT(log.Only("init"), IsEmpty());
    EXPECT_THAT(log.Only("tick"), ElementsAre("ticks"));
    EXPECT_THAT(log.Only("dispose"), IsEmpty());
    // Destruction does not depend on the registered interfaces. "self" is eager and therefore
    // built before "ticks", so it is destroyed last.
    EXPECT_THAT(log.Only("destroy"), ElementsAre("ticks", "self"));
}

TEST_F(LifecycleTest, StartRunsOnce) {
    root.Start();
    // A repeated Start is an error, unlike a repeated Dispose, which is ignored.
    EXPECT_THROW(root.Start(), ContainerError);
}

// --- Per-frame hooks ---------------------------------------------------------------------------

TEST_F(LifecycleTest, ScopeTicksOncePerFrameFromTheFirstPassAfterItsStart) {
    AddProbe(root, "root");
    root.Tick();  // not started yet
    root.Start();
    root.Tick();
    root.Tick();
    EXPECT_THAT(log.Only("tick"), ElementsAre("root", "root"));
}

/// Starts a child scope with one probe from inside its second tick pass.
class ChildStarter : public ITickable {
public:
    using Inject = Deps<Container&, Log&>;
    // The test registers no Container, so the scope supplies itself for the Container& parameter.
    ChildStarter(Container& scope, Log& log) : _scope(&scope), _log(&log) {}

    void Tick() override {
        // The counter is raised before the comparison, so the first pass is 1. The condition holds
        // in the second pass alone, so one child is made.
        if (++_frame == 2) {
            Child = _scope->CreateChild("level");
            Child->Bind<Log>().FromInstance(*_log);
            Child->BindInterfacesTo<Probe>().AsSingle().WithArguments("child");
            Child->Start();
        }
    }

    // CreateChild hands ownership to the caller, so the child scope lives as long as this object
    // holds it.
    std::unique_ptr<Container> Child;

private:
    Container* _scope = nullptr;
    Log* _log = nullptr;
    int _frame = 0;
};

TEST_F(LifecycleTest, ScopeStartedDuringATickPassFirstTicksInTheNextPass) {
    root.Bind<ITickable>().To<ChildStarter>().AsSingle();
    AddProbe(root, "root");
    root.Start();
    root.Tick();
    root.Tick();  // the child starts here
    // Two passes have run and only root has ticked, so the child started inside the second pass
    // took no part in it. The third pass adds "root" and then "child": the parent's hooks come
    // before the child's.
    EXPECT_THAT(log.Only("tick"), ElementsAre("root", "root"));
    root.Tick();
    EXPECT_THAT(log.Only("tick"), ElementsAre("root", "root", "root", "child"));
}

TEST_F(LifecycleTest, ScopeStartedBetweenPassesTicksInTheNextPass) {
    root.Start();
    root.Tick();
    // No frame clock is set here, so a start between two passes is enough for the child to join
    // the next one. With a clock, the frame number decides as well.
    std::unique_ptr<Container> child = root.CreateChild("level");
    AddProbe(*child, "child");
    child->Start();
    root.Tick();
    EXPECT_THAT(log.Only("tick"), ElementsAre("child"));
}

TEST_F(LifecycleTest, WithAFrameClockAScopeNeverTicksInTheFrameItStartedIn) {
    std::int64_t frame = 0;
    // The clock captures frame by reference, so the test moves time on by assigning to the
    // variable.
    root.SetFrameClock([&] { return frame; });
    AddProbe(root, "root");
    root.Start();
    root.Tick();  // frame 0: the root started in it
    frame = 1;
    // Started early in frame 1 (before the frame's pass), as a scene loaded by an input handler.
    std::unique_ptr<Container> child = root.CreateChild("level");
    AddProbe(*child, "child");
    child->Start();
    root.Tick();
    frame = 2;
    root.Tick();
    // In frame 0 nothing ticks, as root started in it. In frame 1 root ticks, but the child
    // started in that frame and is left out. In frame 2 both tick, which gives root, root, child.
    EXPECT_THAT(log.Only("tick"), ElementsAre("root", "root", "child"));
}

TEST_F(LifecycleTest, OnlyTheProjectScopeIsTicked) {
    std::unique_ptr<Container> child = root.CreateChild("level");
    // A child gets its ticks through the project scope's pass, so both driving it directly and
    // giving it a clock of its own are refused.
    EXPECT_THROW(child->Tick(), ContainerError);
    EXPECT_THROW(child->SetFrameClock([] { return std::int64_t{0}; }), ContainerError);
}

/// Ends a given scope from its Tick, in the frame it is told.
class ScopeEnder : public ITickable {
public:
    void Tick() override {
        // Passes are counted only while a target is set, starting at 1. The equality test makes
        // Dispose run in one pass and not again in later ones.
        if (Target != nullptr && ++_frame == EndFrame) {
            Target->Dispose();
        }
    }
    Container* Target = nullptr;
    int EndFrame = 0;

private:
    int _frame = 0;
};

TEST_F(LifecycleTest, ChildEndedByAParentHookDuringThePassIsNotTickedAgain) {
    ScopeEnder ender;
    // The ender is borrowed, so the test can still set its target after the child scopes exist.
    root.Bind<ITickable>().FromInstance(ender);
    std::unique_ptr<Container> first = root.CreateChild("first");
    std::unique_ptr<Container> second = root.CreateChild("second");
    AddProbe(*first, "first");
    AddProbe(*second, "second");
    root.Start();
    first->Start();
    second->Start();
    ender.Target = first.get();
    ender.EndFrame = 2;
    root.Tick();
    root.Tick();
    root.Tick();
    // Pass 1 ticks both children. In pass 2 the root hook runs ahead of the children and ends
    // "first" before its turn, so "first" has one line and "second" has three.
    EXPECT_THAT(log.Only("tick"), ElementsAre("first", "second", "second", "second"));
    EXPECT_TRUE(first->HasEnded());
    // An ended scope is detached from its parent, although the unique_ptr still keeps the
    // Container object alive.
    EXPECT_EQ(first->Parent(), nullptr);
}

TEST_F(LifecycleTest, SiblingEndedDuringThePassDoesNotMakeTheOthersMissTheirTick) {
    ScopeEnder ender;
    std::unique_ptr<Container> first = root.CreateChild("first");
    std::unique_ptr<Container> second = root.CreateChild("second");
    std::unique_ptr<Container> third = root.CreateChild("third");
    AddProbe(*first, "first");
    second->Bind<ITickable>().FromInstance(ender);
    AddProbe(*third, "third");
    ender.Target = first.get();
    ender.EndFrame = 1;
    for (Container* scope : {&root, first.get(), second.get(), third.get()}) {
        scope->Start();
    }
    root.Tick();
    root.Tick();
    // In pass 1 "first" ticks, then the hook in "second" ends it. "third" must still get its turn
    // in that pass, even though a sibling ahead of it has just gone. Pass 2 ticks "third" alone.
    EXPECT_THAT(log.Only("tick"), ElementsAre("first", "third", "third"));
}

TEST_F(LifecycleTest, ScopeCannotEndFromItsOwnTick) {
    ScopeEnder ender;
    std::unique_ptr<Container> level = root.CreateChild("level");
    level->Bind<ITickable>().FromInstance(ender);
    ender.Target = level.get();
    ender.EndFrame = 1;
    root.Start();
    level->Start();
    // The hook belongs to the scope it tries to end, so that scope is still in the middle of its
    // tick. The refusal travels out through root.Tick() and leaves the scope running.
    EXPECT_THROW(root.Tick(), ContainerError);
    EXPECT_FALSE(level->HasEnded());
    level->Dispose();  // outside the pass it works
    EXPECT_TRUE(level->HasEnded());
}

// --- Teardown ----------------------------------------------------------------------------------

TEST_F(LifecycleTest, TeardownDisposesNewestFirstThenDestroysNewestFirst) {
    for (const char* name : {"a", "b", "c", "never"}) {
        root.Bind<IDisposable, Probe>().To<Probe>().WithId(name).AsSingle().WithArguments(name);
    }
    root.Start();
    // Building in another order than registration shows which one teardown follows. Built b, c, a,
    // the probes go a, c, b. Start built none of them, so an IDisposable registration alone does
    // not make an object eager, and "never" leaves no line.
    for (const char* name : {"b", "c", "a"}) {
        root.Resolve<Probe>(name);
    }
    // Drops the "made" lines so that the comparison covers teardown alone.
    log.Lines.clear();
    root.Dispose();
    EXPECT_THAT(log.Lines, ElementsAre("dispose a", "dispose c", "dispose b", "destroy a",
                                       "destroy c", "destroy b"));
    root.Dispose();  // a second time does nothing
    EXPECT_EQ(log.Lines.size(), 6u);
}

TEST_F(LifecycleTest, ChildScopesEndBeforeTheirParent) {
    AddProbe(root, "root");
    std::unique_ptr<Container> child = root.CreateChild("level");
    AddProbe(*child, "child");
    std::unique_ptr<Container> grandChild = child->CreateChild("popup");
    AddProbe(*grandChild, "grandchild");
    root.Start();
    child->Start();
    grandChild->Start();
    root.Dispose();
    // Disposing root alone ends the whole tree, deepest scope first, so a child's hooks run while
    // its parent's objects still exist.
    EXPECT_THAT(log.Only("dispose"), ElementsAre("grandchild", "child", "root"));
    EXPECT_TRUE(grandChild->HasEnded());
    EXPECT_THROW(child->Resolve<Log>(), ContainerError);
}

class FailingDisposable : public IDisposable {
public:
    void Dispose() override { throw std::runtime_error("socket already closed"); }
};

TEST_F(LifecycleTest, AFailingDisposeHookDoesNotStopTheTeardownAndIsRethrown) {
    AddProbe(root, "before");
    // Needs Eager(): the IDisposable contract does not make Start build the object, and an object
    // never built has no Dispose call to fail.
    root.Bind<IDisposable>().To<FailingDisposable>().AsSingle().Eager();
    AddProbe(root, "after");
    root.Start();
    try {
        root.Dispose();
        // Reached only if Dispose returns normally. The failure is recorded without leaving the
        // test, so the checks below still run.
        ADD_FAILURE() << "the dispose error was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "socket already closed");
    }
    EXPECT_THAT(log.Only("dispose"), ElementsAre("after", "before"));
    // Destruction follows the dispose hooks, so these lines show that teardown carried on after
    // the exception.
    EXPECT_THAT(log.Only("destroy"), ElementsAre("after", "before"));
    EXPECT_TRUE(root.HasEnded());
}

TEST_F(LifecycleTest, ChildDestroyedBeforeItsParentLeavesTheParentWorking) {
    std::unique_ptr<Container> child = root.CreateChild("level");
    AddProbe(*child, "child");
    child->Start();
    // Destroying the Container ends the scope as Dispose would, hence the "dispose child" line.
    // The parent has to forget the child here, or its later Start and Tick would reach a dead
    // object.
    child.reset();
    AddProbe(root, "root");
    root.Start();
    root.Tick();
    EXPECT_THAT(log.Only("dispose"), ElementsAre("child"));
    EXPECT_THAT(log.Only("tick"), ElementsAre("root"));
}

}  // namespace lifecycle_test
