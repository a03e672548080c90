/*
 * Gives window tests numbered views and controllers, named windows built from them, and a scope to
 * run them in. A test calls BindView and BindWindow first and then Start, which installs the
 * stack, sets the stack and bus pointers and subscribes to the report signals. After that, Open
 * and Back send requests over the bus. Hooks and signals write to one journal, so a single list
 * shows their relative order, while Looks, StackNames and SiblingNames describe the resulting
 * state.
 */
#pragma once
// A hand-built scope for window-stack tests: a live scene with a canvas, view templates made in
// code, windows of one recording controller each, and the layer's window stack.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SignalExtensions.h"
#include "game/ui/SimpleUiInstaller.h"
#include "game/ui/UiBindExtensions.h"
#include "game/ui/UiController.h"
#include "game/ui/UiView.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WindowMarkers.h"
#include "game/ui/WindowSignals.h"
#include "game/ui/WindowsController.h"
#include "kit/di/Container.h"
#include "kit/signals/SignalBus.h"

namespace game::testing {

/// What the hooks and the stack's report signals said, in order.
struct Journal {
    std::vector<std::string> Lines;

    void Add(std::string line) { Lines.push_back(std::move(line)); }
    // Empties the journal as it reads, so the next call returns just what was said in between.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(Lines);
        return taken;
    }
};

/// The tag of controller/view number N in journal lines.
inline std::string Tag(int n) {
    // Indexed directly by N, so valid numbers run from 0 to 9: 0 gives "A", 6 gives "H0" and 9
    // gives "R". A further controller needs a further entry.
    static const char* const tags[] = {"A", "B", "P", "Q", "M", "C", "H0", "H1", "V", "R"};
    return tags[n];
}

// The number makes each view a type of its own, which lets one scope bind several of them side by
// side.
template <int N>
class TestView : public engine::DerivedComponent<TestView<N>, UiView> {};

// Writes a line for every show, hide and focus hook. The journal is injected by reference, so it
// must outlive the scope.
template <int N>
class TestController : public UiController<TestView<N>> {
public:
    using Inject = kit::di::Deps<Journal&>;
    explicit TestController(Journal& journal) : _journal(journal) {}

    TestView<N>& GetView() const { return *this->View; }

protected:
    void OnShow() override { _journal.Add(Tag(N) + ":show"); }
    void OnHide() override { _journal.Add(Tag(N) + ":hide"); }
    void OnHasFocus(bool inFocus) override {
        // One hook serves both directions, and the suffix tells gaining the focus from losing it.
        _journal.Add(Tag(N) + (inFocus ? ":focus" : ":unfocus"));
    }

private:
    Journal& _journal;
};

/// A controller that vetoes back requests until told otherwise.
template <int N>
class VetoController : public TestController<N>, public ICheckWindowBack {
public:
    using TestController<N>::TestController;
    // Asked before the stack closes the window. False keeps the window open.
    bool HasBack() const override { return CanBack; }
    bool CanBack = false;
};

// An empty wrapper that marks where the markers end and the controllers begin, since two packs in
// a row could not be told apart.
template <typename... Ts>
struct Markers {};

// Declared without a body: the specialization below is the one usable form, so leaving out
// Markers<...> fails to compile.
template <kit::di::FixedName TName, typename TMarkers, typename... TControllers>
class TestWindow;

/// A window named TName with the given markers and controllers (order 0, 1, ...).
template <kit::di::FixedName TName, typename... TMarkers, typename... TControllers>
class TestWindow<TName, Markers<TMarkers...>, TControllers...> : public WindowBase,
                                                                 public TMarkers... {
public:
    std::string Name() const override { return TName.Text; }

protected:
    // The comma fold runs left to right, so controllers are added in the order they are listed.
    // That order decides how their views are layered.
    void AddControllers() override { (AddController<TControllers>(), ...); }
};

// No markers, so this window covers the ones below it instead of sharing the screen with them.
template <kit::di::FixedName TName, int N>
using NormalWindow = TestWindow<TName, Markers<>, TestController<N>>;
template <kit::di::FixedName TName, int N>
using PopUpWindow = TestWindow<TName, Markers<IPopUp>, TestController<N>>;

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture() {
        // The screen service is registered before the canvas is made.
        runtime.SetService(&screen);
        runtime.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        canvas = &runtime.CreateGameObject("Canvas");
        engine::RequireRectTransform(*canvas);
        canvas->AddComponent<engine::Canvas>();
        // The bus and the journal are bound before any test adds its own bindings, since
        // controllers need the journal and the stack works through the bus.
        scope.Bind<kit::signals::SignalBus>().AsSingle();
        scope.Bind<Journal>().FromInstance(journal);
    }

    /// A view template for view N (in the template scene) and its controller's registration.
    template <typename TController, int N>
    void BindView() {
        // The tag goes into the object's name, so view 0 shows up as "ViewA" in SiblingNames.
        engine::GameObject& view =
            engine::GameObject::Create(runtime.TemplateScene(), "View" + Tag(N));
        view.AddComponent<TestView<N>>();
        // False keeps the copy switched off until a window shows it.
        UiBindExtensions::BindUiView<TController, TestView<N>>(scope, view, &canvas->GetTransform(),
                                                               false);
    }
    template <int N>
    void BindView() {
        BindView<TestController<N>, N>();
    }

    template <typename TWindow>
    void BindWindow() {
        // Registered under its interfaces as well as its own type, so the stack can find it as a
        // window and a test can resolve it by class.
        scope.BindInterfacesAndSelfTo<TWindow>().AsSingle();
    }

    /// Installs the framework for the layer and starts the scope; journal lines of the start
    /// are dropped.
    void Start(EWindowLayer layer = EWindowLayer::Local) {
        SimpleUiInstaller installer(layer);
        // Installed after the test's own bindings and before the start, so the stack is built with
        // the windows already registered.
        scope.Install(installer);
        scope.Start();
        stack = &scope.Resolve<WindowsController>();
        bus = &scope.Resolve<kit::signals::SignalBus>();
        // Subscribed after the start, and the journal is emptied afterwards, so a test begins with
        // lines from its own requests.
        Listen(layer);
        journal.Take();
    }

    template <typename TWindow>
    void Open(EWindowLayer layer = EWindowLayer::Local) {
        SignalExtensions::OpenWindow<TWindow>(*bus, layer);
    }
    void Back(EWindowLayer layer = EWindowLayer::Local) {
        SignalExtensions::BackWindow(*bus, layer);
    }

    template <int N>
    TestController<N>& Controller() {
        return scope.Resolve<TestController<N>>();
    }
    template <int N>
    TestView<N>& View() {
        return scope.Resolve<TestView<N>>();
    }
    /// "shown, focused", "shown, unfocused" or "hidden", as the view and controller say.
    template <int N>
    std::string Looks() {
        const bool shown = View<N>().IsShow();
        // Being shown and being switched on must agree. The check sits here so that every use of
        // Looks covers it.
        EXPECT_EQ(shown, View<N>().GetGameObject().ActiveSelf());
        if (!shown) {
            return "hidden";
        }
        // The focus belongs to the controller and not to the view, so it is asked there.
        return Controller<N>().InFocus() ? "shown, focused" : "shown, unfocused";
    }
    /// Window names on the stack, top first.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        const auto& windows = stack->Windows();
        // The newest window is at the back of the stack, so walking in reverse puts the top first.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            names.push_back((*it)->Name());
        }
        return names;
    }
    /// Names of the canvas's children, bottom (first sibling) to top (last).
    std::vector<std::string> SiblingNames() const {
        std::vector<std::string> names;
        // Hidden views are included, because hiding does not take them out of the canvas.
        for (int i = 0; i < canvas->ChildCount(); ++i) {
            names.push_back(canvas->Child(i).Name());
        }
        return names;
    }

    // Members are destroyed in reverse order. The screen and runtime come before the scope, so
    // they outlive the controllers and views it refers to, and the journal outlives it too.
    engine::Screen screen{engine::Screen::DefaultWidth, engine::Screen::DefaultHeight};
    engine::SceneRuntime runtime;
    engine::Scene& scene = runtime.CreateScene("Ui");
    engine::GameObject* canvas = nullptr;
    Journal journal;
    kit::di::Container scope{"ui"};
    // Null until Start() has run, as is the bus pointer below.
    WindowsController* stack = nullptr;
    kit::signals::SignalBus* bus = nullptr;

private:
    // Turns the three report signals of one layer into journal lines. Signals of another layer are
    // not recorded.
    void Listen(EWindowLayer layer) {
        _listening.push_back(std::make_unique<kit::rx::Disposable>(
            bus->Subscribe<SignalActiveWindow>(layer, [this](const SignalActiveWindow& s) {
                journal.Add("active:" + s.Window->Name());
            })));
        _listening.push_back(std::make_unique<kit::rx::Disposable>(
            bus->Subscribe<SignalFocusWindow>(layer, [this](const SignalFocusWindow& s) {
                journal.Add("focus:" + s.Window->Name());
            })));
        _listening.push_back(std::make_unique<kit::rx::Disposable>(
            bus->Subscribe<SignalCloseWindow>(layer, [this](const SignalCloseWindow& s) {
                journal.Add("close:" + s.Window->Name());
            })));
    }

    // Holds the subscriptions whose handlers use this fixture. Declared last, so they are released
    // first, while the bus and journal still exist.
    std::vector<std::unique_ptr<kit::rx::Disposable>> _listening;
};

}  // namespace game::testing
