// Binding a controller with its view: where the view copy goes, when it is made, and how it
// starts.

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Injection.h"
#include "tests/game/ui/WindowFixture.h"

namespace game::testing {
namespace {

// Binds a controller and its view in a hand-built scope and checks the copy that results. A test
// makes a template in the template scene, registers the pair before scope.Start(), and resolves
// the controller or view afterwards. One test leaves creation to the first resolve, another passes
// a spawn callback and finds the copy already made by the start, and the last one assembles a
// window stack from the separate binding calls. The scope, canvas and runtime come from the base
// fixture.
class UiBindExtensionsTest : public WindowFixture {
protected:
    engine::GameObject& Template(const std::string& name) {
        engine::GameObject& view = engine::GameObject::Create(runtime.TemplateScene(), name);
        view.AddComponent<TestView<0>>();
        return view;
    }
};

TEST_F(UiBindExtensionsTest, LazyViewIsCopiedUnderItsParentOnFirstNeedWithTheFlagGiven) {
    const engine::GameObject& viewTemplate = Template("Lazy");
    UiBindExtensions::BindUiView<TestController<0>, TestView<0>>(scope, viewTemplate,
                                                                 &canvas->GetTransform(), true);
    // No window is bound here, so nothing in the start asks for the controller and the canvas has
    // to stay empty.
    scope.Start();
    EXPECT_EQ(canvas->ChildCount(), 0) << "nothing asked for the controller yet";

    TestController<0>& controller = scope.Resolve<TestController<0>>();
    TestView<0>& view = controller.GetView();
    // Equal addresses through the class and through IUiView prove that both lead to the one copy
    // the controller holds.
    EXPECT_EQ(&view, &scope.Resolve<TestView<0>>());
    EXPECT_EQ(&scope.Resolve<IUiView>(), &view);
    EXPECT_NE(&view.GetGameObject(), &viewTemplate) << "a copy, not the template";
    EXPECT_EQ(view.GetTransform().Parent(), &canvas->GetTransform());
    EXPECT_TRUE(view.GetGameObject().ActiveInHierarchy()) << "enabled as asked";
    EXPECT_FALSE(view.IsShow()) << "switched on is not shown: only the stack shows views";
}

TEST_F(UiBindExtensionsTest, EagerViewIsMadeAtScopeBuildAndSpawnedBeforeItsFlagIsSet) {
    // Filled by the spawn callback, so it holds one entry per copy along with the active flag at
    // that moment.
    std::vector<bool> activeWhenSpawned;
    UiBindExtensions::BindUiView<TestController<0>, TestView<0>>(
        scope, Template("Eager"), nullptr,
        [&](engine::GameObject& copy) {
            activeWhenSpawned.push_back(copy.ActiveSelf());
            EXPECT_NE(copy.GetComponent<TestView<0>>(), nullptr);
        },
        false);
    // Nothing is resolved between the start and the next check, so the recorded entry can only
    // come from the start itself.
    scope.Start();
    EXPECT_EQ(activeWhenSpawned, (std::vector<bool>{true})) << "the template's flag, not yet off";
    TestView<0>& view = scope.Resolve<TestView<0>>();
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_EQ(view.GetTransform().Parent(), nullptr) << "without a parent: the scene's root";
    EXPECT_EQ(&view.GetGameObject().GetScene(), &scene);
}

TEST_F(UiBindExtensionsTest, WindowStackBoundThroughTheExtensionsSharesOneWindowState) {
    BindView<0>();
    BindWindow<NormalWindow<"A", 0>>();
    UiBindExtensions::BindWindowsController<WindowsController>(scope, EWindowLayer::Project);
    UiBindExtensions::BindUiSignals(scope, EWindowLayer::Project);
    scope.Start();
    // The fixture's bus pointer is set by its own Start(), which this test bypasses, so the bus is
    // resolved here.
    auto& bus = scope.Resolve<kit::signals::SignalBus>();
    SignalExtensions::OpenWindow(bus, "A", EWindowLayer::Project);
    EXPECT_EQ(scope.Resolve<IWindowState>().CurrentWindowName(), "A");
    EXPECT_EQ(scope.Resolve<IWindowsController>().Windows().size(), 1u);
    EXPECT_EQ(scope.TryResolve<WindowState>(), nullptr)
        << "the state itself goes to the stack only";
}

}  // namespace
}  // namespace game::testing
