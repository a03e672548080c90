// The window stack: which windows are visible and focused after each open and back request,
// the order of the hooks, the stacking of views, and the requests it refuses.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/game/ui/WindowFixture.h"

namespace game::testing {
namespace {

using WindowA = NormalWindow<"A", 0>;
using WindowB = NormalWindow<"B", 1>;
using PopUpP = PopUpWindow<"P", 2>;
using PopUpQ = PopUpWindow<"Q", 3>;
using MenuM = TestWindow<"M", Markers<INoneBack>, TestController<4>>;
using WindowC = NormalWindow<"C", 5>;
using KeptPopUpR = TestWindow<"R", Markers<IPopUp, INoneHidden>, TestController<9>>;
using VetoWindow = TestWindow<"V", Markers<IPopUp>, VetoController<8>>;
using TwoPartWindow = TestWindow<"H", Markers<>, TestController<6>, TestController<7>>;

class WindowsControllerTest : public WindowFixture {
protected:
    // The common setup: two normal windows and one pop-up. The order of the bindings shows up
    // again in the sibling order after the start.
    void BindABP() {
        BindView<0>();
        BindView<1>();
        BindView<2>();
        BindWindow<WindowA>();
        BindWindow<WindowB>();
        BindWindow<PopUpP>();
    }
};

TEST_F(WindowsControllerTest, ScopeBuildMakesEveryViewHiddenUnderTheCanvasWithAnEmptyStack) {
    BindABP();
    Start();
    EXPECT_TRUE(stack->Windows().empty());
    // The order matches that of the bindings, since no window has been opened and so nothing has
    // been moved to the top.
    EXPECT_EQ(SiblingNames(), (std::vector<std::string>{"ViewA", "ViewB", "ViewP"}));
    EXPECT_EQ(Looks<0>(), "hidden");
    EXPECT_EQ(Looks<1>(), "hidden");
    EXPECT_EQ(Looks<2>(), "hidden");
    // A controller has no state until something sets one, which is different from holding a
    // default, hidden state.
    EXPECT_FALSE(Controller<0>().CurrentState().has_value());
}

// One row of the table below: a request, the stack it should leave with the top first, and how
// views A, B and P should look then.
struct SequenceStep {
    const char* Action;
    std::vector<std::string> Stack;
    const char* A;
    const char* B;
    const char* P;
};

TEST_F(WindowsControllerTest, WorkedSequenceOfOpensAndBacks) {
    BindABP();
    Start();
    // B covers the pop-up and its window together, and the next back brings both back with the
    // focus on the pop-up, exactly as in the second row.
    const std::vector<SequenceStep> steps = {
        {"open A", {"A"}, "shown, focused", "hidden", "hidden"},
        {"open P", {"P", "A"}, "shown, unfocused", "hidden", "shown, focused"},
        {"open B", {"B", "P", "A"}, "hidden", "shown, focused", "hidden"},
        {"back", {"P", "A"}, "shown, unfocused", "hidden", "shown, focused"},
        {"back", {"A"}, "shown, focused", "hidden", "hidden"},
    };
    for (const SequenceStep& step : steps) {
        const std::string action = step.Action;
        if (action == "open A") {
            Open<WindowA>();
        } else if (action == "open B") {
            Open<WindowB>();
        } else if (action == "open P") {
            // Any text other than the three opens counts as a back request, so a misspelled action
            // would run as "back".
            Open<PopUpP>();
        } else {
            Back();
        }
        // Adds the action to failure messages, since the checks below are the same lines for every
        // step.
        SCOPED_TRACE(action);
        EXPECT_EQ(StackNames(), step.Stack);
        EXPECT_EQ(Looks<0>(), step.A);
        EXPECT_EQ(Looks<1>(), step.B);
        EXPECT_EQ(Looks<2>(), step.P);
    }
    // The state follows the stack down again and does not stay at the last window opened.
    EXPECT_EQ(scope.Resolve<WindowState>().CurrentWindowName(), "A");
}

TEST_F(WindowsControllerTest, NormalOverNormalHidesTheOldOneBeforeShowingTheNewOne) {
    BindABP();
    Start();
    Open<WindowA>();
    // The controller's hooks come first and the stack's reports after them, so a listener sees a
    // window that is already visible.
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"A:show", "A:focus", "active:A", "focus:A"}));
    Open<WindowB>();
    // A is hidden and loses the focus before B appears, so the two are never shown together. No
    // "close:A" is reported, because A stays on the stack.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"A:hide", "A:unfocus", "B:show", "B:focus",
                                                        "active:B", "focus:B"}));
    EXPECT_EQ(stack->CurrentWindow(), &scope.Resolve<WindowB>());
}

TEST_F(WindowsControllerTest, PopUpOnlyTakesTheFocusAndBackGivesItBackWithoutShowHooks) {
    BindABP();
    Start();
    Open<WindowA>();
    journal.Take();
    Open<PopUpP>();
    // A reports a lost focus but no hide, since it remains visible under the pop-up.
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"A:unfocus", "P:show", "P:focus", "active:P", "focus:P"}));
    EXPECT_EQ(stack->CurrentWindow(), &scope.Resolve<WindowA>())
        << "a pop-up never becomes current";
    // This differs from CurrentWindow above: the state names the window that was activated last,
    // pop-up or not.
    EXPECT_EQ(scope.Resolve<WindowState>().CurrentWindowName(), "P");
    Back();
    // The pop-up is reported closed before A is activated again. There is no "A:show", because A
    // was never hidden.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"P:hide", "P:unfocus", "close:P", "A:focus",
                                                        "active:A", "focus:A"}));
}

TEST_F(WindowsControllerTest, OpeningTheTopWindowAgainStacksItTwiceAndOneBackRestoresIt) {
    BindABP();
    Start();
    Open<WindowA>();
    journal.Take();
    Open<WindowA>();
    // Two entries for one window object: the stack does not drop duplicates.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A", "A"}));
    // The single view plays both parts, first as the old window that is hidden and then as the new
    // one that is shown.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"A:hide", "A:unfocus", "A:show", "A:focus",
                                                        "active:A", "focus:A"}));
    Back();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
    // The hide belongs to the upper entry and the show to the lower one, with the close reported
    // between them.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"A:hide", "A:unfocus", "close:A", "A:show",
                                                        "A:focus", "active:A", "focus:A"}));
    EXPECT_EQ(Looks<0>(), "shown, focused");
}

TEST_F(WindowsControllerTest, BackOnTheOnlyWindowHidesItAndActivatesNothing) {
    BindABP();
    Start();
    Open<WindowA>();
    journal.Take();
    Back();
    EXPECT_TRUE(stack->Windows().empty());
    // The list ends with the close: no window is left below, so no "active" or "focus" line
    // follows.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"A:hide", "A:unfocus", "close:A"}));
    EXPECT_EQ(stack->CurrentWindow(), &scope.Resolve<WindowA>())
        << "the closed window stays current";
    EXPECT_EQ(Controller<0>().StateDepth(), 0u) << "opened once, backed once: back to the default";

    Back();  // on an empty stack: ignored, nothing fired
    // An empty journal also rules out a repeated close report.
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(WindowsControllerTest, NoneBackWindowOnTopIgnoresBackRequests) {
    BindView<4>();
    BindWindow<MenuM>();
    Start();
    Open<MenuM>();
    journal.Take();
    // Two requests in a row, to show that a refusal leaves nothing behind that would let the next
    // one through.
    Back();
    Back();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"M"}));
    EXPECT_EQ(Looks<4>(), "shown, focused");
    // A refused back runs no hooks and sends no reports, so the window does not even flicker.
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(WindowsControllerTest, ControllerThatChecksBackVetoesUntilItAllowsIt) {
    BindABP();
    // The two-argument form is needed because the controller is not the plain TestController<8>,
    // although it uses view 8.
    BindView<VetoController<8>, 8>();
    BindWindow<VetoWindow>();
    Start();
    Open<WindowA>();
    Open<VetoWindow>();
    journal.Take();
    Back();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"V", "A"}));
    // The veto is asked for before anything changes, so a refusal leaves no trace in the journal.
    EXPECT_TRUE(journal.Take().empty());

    // The scope hands out the same controller the window uses, so changing it here affects the
    // next request.
    scope.Resolve<VetoController<8>>().CanBack = true;
    Back();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Looks<0>(), "shown, focused");
}

TEST_F(WindowsControllerTest, ActivationMovesViewsOnTopInControllerOrderAndHidingLeavesThem) {
    BindABP();
    BindView<6>();
    BindView<7>();
    BindWindow<TwoPartWindow>();
    Start();
    // The starting order, with each view where its binding put it. The lists below run from the
    // bottom sibling to the top one.
    EXPECT_EQ(SiblingNames(),
              (std::vector<std::string>{"ViewA", "ViewB", "ViewP", "ViewH0", "ViewH1"}));

    Open<TwoPartWindow>();  // controller 0 on top, controller 1 directly beneath
    // H0 belongs to controller 0 and ends on top, with H1 right beneath it, so the pair is
    // reversed compared with the start.
    EXPECT_EQ(SiblingNames(),
              (std::vector<std::string>{"ViewA", "ViewB", "ViewP", "ViewH1", "ViewH0"}));
    Open<WindowA>();  // the covered window is hidden in place
    // A moves to the end. H1 and H0 keep their places, since hiding does not reorder.
    EXPECT_EQ(SiblingNames(),
              (std::vector<std::string>{"ViewB", "ViewP", "ViewH1", "ViewH0", "ViewA"}));
    Open<PopUpP>();  // the window under a pop-up is re-placed (active, unfocused), then the pop-up
    // From B, P, H1, H0, A the window A is placed on top again and then P goes above it, which
    // gives B, H1, H0, A, P.
    EXPECT_EQ(SiblingNames(),
              (std::vector<std::string>{"ViewB", "ViewH1", "ViewH0", "ViewA", "ViewP"}));
    Back();  // restoring A by back moves it on top of the hidden pop-up
    // Only A moves. P is hidden where it was, so it now lies just below A.
    EXPECT_EQ(SiblingNames(),
              (std::vector<std::string>{"ViewB", "ViewH1", "ViewH0", "ViewP", "ViewA"}));
    Back();  // and backing A restores the two-part window above it
    // H1 and H0 go to the end as a pair in the same order as when they were opened, and the hidden
    // A stays behind them.
    EXPECT_EQ(SiblingNames(),
              (std::vector<std::string>{"ViewB", "ViewP", "ViewA", "ViewH1", "ViewH0"}));
}

// Starting from ViewA, ViewB, ViewP, the three opens lead to A, P, B. Back then raises A first and
// P after it, giving B, A, P. In the opposite order the window would cover its own pop-up.
TEST_F(WindowsControllerTest, BackingANormalWindowOverAPopUpGroupPutsThePopUpAboveItsWindow) {
    BindABP();
    Start();
    Open<WindowA>();
    Open<PopUpP>();
    Open<WindowB>();
    Back();
    EXPECT_EQ(SiblingNames(), (std::vector<std::string>{"ViewB", "ViewA", "ViewP"}));
    EXPECT_EQ(Looks<0>(), "shown, unfocused");
    EXPECT_EQ(Looks<2>(), "shown, focused");
    // The pop-up has the focus, but the normal window beneath it is the current one.
    EXPECT_EQ(stack->CurrentWindow(), &scope.Resolve<WindowA>());
}

TEST_F(WindowsControllerTest, PopUpOverPopUpHidesItUnlessItStaysVisible) {
    BindABP();
    BindView<3>();
    BindView<9>();
    BindWindow<PopUpQ>();
    BindWindow<KeptPopUpR>();
    Start();
    Open<WindowA>();
    Open<PopUpP>();
    Open<PopUpQ>();
    EXPECT_EQ(Looks<0>(), "shown, unfocused");
    // A plain pop-up is hidden by the next one, while the normal window at the bottom of the group
    // stays visible.
    EXPECT_EQ(Looks<2>(), "hidden");
    EXPECT_EQ(Looks<3>(), "shown, focused");
    Back();
    // Closing Q shows P again with the focus. A was not next in line, so it stays unfocused.
    EXPECT_EQ(Looks<2>(), "shown, focused");
    EXPECT_EQ(Looks<3>(), "hidden");

    // Closes P, so the second half starts again from A alone, now with R, which carries
    // INoneHidden.
    Back();
    Open<KeptPopUpR>();
    Open<PopUpQ>();
    // R loses just the focus when Q opens above it, so all three windows are visible at this
    // point.
    EXPECT_EQ(Looks<9>(), "shown, unfocused");
    EXPECT_EQ(Looks<3>(), "shown, focused");
}

TEST_F(WindowsControllerTest, NormalWindowOverAKeptPopUpGroupRestoresTheWholeGroup) {
    BindABP();
    BindView<3>();
    BindView<9>();
    BindWindow<PopUpQ>();
    BindWindow<KeptPopUpR>();
    Start();
    Open<WindowA>();
    Open<KeptPopUpR>();
    Open<PopUpQ>();
    Open<WindowB>();
    // INoneHidden protects a window against other pop-ups, not against a normal window: B hides
    // the whole group.
    EXPECT_EQ(Looks<0>(), "hidden");
    EXPECT_EQ(Looks<9>(), "hidden");
    EXPECT_EQ(Looks<3>(), "hidden");
    journal.Take();

    Back();
    // One back closes B alone. The three windows below were hidden but never left the stack.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"Q", "R", "A"}));
    EXPECT_EQ(Looks<0>(), "shown, unfocused");
    EXPECT_EQ(Looks<9>(), "shown, unfocused");
    EXPECT_EQ(Looks<3>(), "shown, focused");
    // Just the end of the journal is compared: whatever the order in which the group is restored,
    // the top window has to be reported last.
    const std::vector<std::string> lines = journal.Take();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"active:Q", "focus:Q"}));
}

TEST_F(WindowsControllerTest, RootRequestBacksDownToTheBottomWindow) {
    BindABP();
    BindView<5>();
    BindWindow<WindowC>();
    Start();
    Open<WindowA>();
    Open<WindowB>();
    Open<PopUpP>();
    // The stack is now C, P, B, A from the top, a mix of normal windows and a pop-up, so the
    // request has to back out three times.
    Open<WindowC>();
    SignalExtensions::OpenRootWindow(*bus, EWindowLayer::Local);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
    // The bottom window is itself kept open and ends up as if it had just been backed to.
    EXPECT_EQ(Looks<0>(), "shown, focused");
    EXPECT_EQ(Looks<1>(), "hidden");
    EXPECT_EQ(Looks<2>(), "hidden");
    EXPECT_EQ(Looks<5>(), "hidden");
}

TEST_F(WindowsControllerTest, RootAndResetStopAtAWindowThatRefusesBack) {
    BindABP();
    BindView<VetoController<8>, 8>();
    BindWindow<VetoWindow>();
    Start();
    Open<WindowA>();
    Open<VetoWindow>();
    Open<WindowB>();
    // The stack is B, V, A from the top. B closes, then V refuses, so the walk stops there and
    // never reaches A.
    SignalExtensions::OpenRootWindow(*bus, EWindowLayer::Local);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"V", "A"}));
    stack->Reset();
    // Reset is no stronger than a back request: with the veto still in place, both windows stay.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"V", "A"}));
    // The current window is cleared even though the stack could not be emptied.
    EXPECT_EQ(stack->CurrentWindow(), nullptr);

    // With the veto lifted, the same call empties the stack, the bottom window included.
    scope.Resolve<VetoController<8>>().CanBack = true;
    stack->Reset();
    EXPECT_TRUE(stack->Windows().empty());
    EXPECT_EQ(Looks<0>(), "hidden");
    EXPECT_EQ(Looks<8>(), "hidden");
}

using FirstNamedTwin = NormalWindow<"Twin", 0>;
using SecondNamedTwin = NormalWindow<"Twin", 1>;

TEST_F(WindowsControllerTest, OpenByNamePicksTheFirstRegisteredWindowOfThatName) {
    BindView<0>();
    BindView<1>();
    // Both windows answer to "Twin", so the order of these two lines decides which of them the
    // name opens.
    BindWindow<FirstNamedTwin>();
    BindWindow<SecondNamedTwin>();
    Start();
    SignalExtensions::OpenWindow(*bus, "Twin", EWindowLayer::Local);
    EXPECT_EQ(Looks<0>(), "shown, focused");
    EXPECT_EQ(Looks<1>(), "hidden");
}

TEST_F(WindowsControllerTest, OpeningAnUnknownWindowLogsAndLeavesTheStackAlone) {
    BindABP();
    Start();
    Open<WindowA>();
    journal.Take();
    // Created after the setup, so the count of two below covers just the two requests of this
    // test.
    engine::LogCapture log;
    SignalExtensions::OpenWindow(*bus, "Nowhere", EWindowLayer::Local);
    // The message names both the window and the layer, since the same name may exist on another
    // layer.
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "named \"Nowhere\" on layer Local"));
    Open<WindowC>();  // a type nobody registered in this scope
    // When opened by type there is no name to report, so the message carries the type. The
    // fragment checked is the end of WindowC's template arguments.
    EXPECT_TRUE(log.Contains(engine::ELogLevel::Error, "TestController<5> > on layer Local"));
    EXPECT_EQ(log.Count(engine::ELogLevel::Error), 2u);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Looks<0>(), "shown, focused");
    // A failed request must not touch the window that is open, not even by taking its focus for a
    // moment.
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(WindowsControllerTest, ControllerStateBackReturnsToThePreviousStateThenTheDefault) {
    BindABP();
    Start();
    TestController<0>& controller = Controller<0>();
    // Two states are stacked by hand: active with focus, then active without it. The third
    // argument is the order, 0 in both.
    controller.SetState(UiControllerState(true, true, 0));
    controller.SetState(UiControllerState(true, false, 0));
    // Drops the unfocused state, so the depth goes from 2 to 1 and the focused one is current
    // again.
    controller.Back();
    ASSERT_TRUE(controller.CurrentState().has_value());
    EXPECT_TRUE(controller.CurrentState()->InFocus);
    EXPECT_EQ(controller.StateDepth(), 1u);
    EXPECT_FALSE(controller.IsActive()) << "Back itself applies nothing";
    // The last stacked state goes too. What is left is the default, which is inactive and does not
    // count towards the depth.
    controller.Back();
    EXPECT_FALSE(controller.CurrentState()->IsActive);
    EXPECT_EQ(controller.StateDepth(), 0u);
    controller.Back();  // nothing left: stays on the default
    EXPECT_FALSE(controller.CurrentState()->IsActive);
}

// Builds its scopes by hand instead of using the fixture, because it needs two: a project scope
// and a local one inside it, each with its own stack but with one shared bus.
TEST(WindowsControllerLayers, EachLayerHearsOnlyItsOwnSignals) {
    engine::SceneRuntime runtime;
    runtime.CreateScene("Ui");
    engine::GameObject& canvas = runtime.CreateGameObject("Canvas");
    Journal journal;
    kit::di::Container project("project");
    // The bus and the journal are bound in the project scope alone. The local scope finds them
    // through its parent.
    project.Bind<kit::signals::SignalBus>().AsSingle();
    project.Bind<Journal>().FromInstance(journal);
    engine::GameObject& viewA = engine::GameObject::Create(runtime.TemplateScene(), "ViewA");
    viewA.AddComponent<TestView<0>>();
    UiBindExtensions::BindUiView<TestController<0>, TestView<0>>(project, viewA,
                                                                 &canvas.GetTransform(), false);
    // Window A is registered in the project scope and window B in the local one, so each stack has
    // one window of its own.
    project.BindInterfacesAndSelfTo<WindowA>().AsSingle();
    SimpleUiInstaller projectUi(EWindowLayer::Project);
    project.Install(projectUi);
    // The parent is started before the child is created, so the shared bus is ready when the local
    // stack subscribes.
    project.Start();

    std::unique_ptr<kit::di::Container> local = project.CreateChild("local");
    engine::GameObject& viewB = engine::GameObject::Create(runtime.TemplateScene(), "ViewB");
    viewB.AddComponent<TestView<1>>();
    UiBindExtensions::BindUiView<TestController<1>, TestView<1>>(*local, viewB,
                                                                 &canvas.GetTransform(), false);
    local->BindInterfacesAndSelfTo<WindowB>().AsSingle();
    SimpleUiInstaller localUi(EWindowLayer::Local);
    local->Install(localUi);
    local->Start();

    auto& bus = project.Resolve<kit::signals::SignalBus>();
    // Both scopes are asked for the same type, yet each gives the stack installed in it, not a
    // shared one.
    auto& projectStack = project.Resolve<WindowsController>();
    auto& localStack = local->Resolve<WindowsController>();
    SignalExtensions::OpenWindow(bus, "A", EWindowLayer::Project);
    SignalExtensions::OpenWindow(bus, "B", EWindowLayer::Local);
    // ASSERT, since the checks below call back() on both lists, which needs at least one element.
    ASSERT_EQ(projectStack.Windows().size(), 1u);
    ASSERT_EQ(localStack.Windows().size(), 1u);
    EXPECT_EQ(projectStack.Windows().back()->Name(), "A");
    EXPECT_EQ(localStack.Windows().back()->Name(), "B");

    // Both stacks hear the same bus, so the layer given with the request is what keeps the project
    // window open.
    SignalExtensions::BackWindow(bus, EWindowLayer::Local);
    EXPECT_TRUE(localStack.Windows().empty());
    EXPECT_EQ(projectStack.Windows().size(), 1u);
    EXPECT_TRUE(project.Resolve<TestView<0>>().IsShow());

    SignalExtensions::BackWindow(bus, EWindowLayer::Project);
    EXPECT_TRUE(projectStack.Windows().empty());
    // The child is disposed of while its parent still exists, because its controllers and stack
    // use the parent's bus and journal.
    local->Dispose();
}

}  // namespace
}  // namespace game::testing
