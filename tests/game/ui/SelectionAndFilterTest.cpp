// The selectable mapper (each window gets its last control back when it regains the focus), the
// element mapper (elements of the active window by path) and the input filter of the canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomGraphicRaycaster.h"
#include "game/ui/UiElementView.h"
#include "game/ui/UiFilterManager.h"
#include "game/ui/UiMapperManager.h"
#include "game/ui/UiSelectableMapperManager.h"
#include "tests/game/ui/WindowFixture.h"

namespace game::testing {
namespace {

using MainMenuWindow = TestWindow<"MainMenu", Markers<INoneBack>, TestController<0>>;
using ConsentWindow = PopUpWindow<"ConsentPopUp", 2>;

class SelectableMapperTest : public WindowFixture {
protected:
    // The views and windows are bound first, then the scope is started, and only then is the
    // mapper resolved. The pop-up is bound but no test here registers it with the mapper, which
    // makes it the window whose selections are not remembered.
    void SetUp() override {
        BindView<0>();
        BindView<2>();
        BindWindow<MainMenuWindow>();
        BindWindow<ConsentWindow>();
        Start();
        mapper = &scope.Resolve<UiSelectableMapperManager>();
        play = &AddButton("Play");
        exit = &AddButton("Exit");
        events = engine::EventSystem::Current(runtime);
    }

    CustomButton& AddButton(const std::string& name) {
        engine::GameObject& object = runtime.CreateGameObject(name, &canvas->GetTransform());
        engine::RequireRectTransform(object);
        object.AddComponent<engine::Image>();
        return object.AddComponent<CustomButton>();
    }

    engine::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }

    UiSelectableMapperManager* mapper = nullptr;
    CustomButton* play = nullptr;
    CustomButton* exit = nullptr;
    engine::EventSystem* events = nullptr;
};

TEST_F(SelectableMapperTest, WindowGetsItsLastSelectedControlBackWithTheFocus) {
    // The typed form and the string form share one key: the window registered here by type is read
    // back below as "MainMenu".
    mapper->Register<MainMenuWindow>(*play);
    Open<MainMenuWindow>();
    EXPECT_EQ(Selected(), &play->GetGameObject()) << "the default control at the first focus";

    exit->Select();
    EXPECT_EQ(mapper->Get("MainMenu"), exit);
    Open<ConsentWindow>();
    play->Select();  // selected while the unregistered pop-up is current: not remembered
    EXPECT_EQ(mapper->Get("MainMenu"), exit);
    // Closing the pop-up gives the menu the focus again. Play is both the default and the last
    // control selected, so getting Exit back can only come from what the mapper remembered for the
    // menu.
    Back();
    EXPECT_EQ(Selected(), &exit->GetGameObject());
}

TEST_F(SelectableMapperTest, ControlSwitchedOffFallsBackToTheDefaultAndIsForgotten) {
    mapper->Register("MainMenu", *play);
    Open<MainMenuWindow>();
    exit->Select();
    // Exit is still the remembered control at this point. Its state matters when the menu regains
    // the focus, where the mapper finds it unusable and selects Play instead.
    exit->SetInteractable(false);
    Open<ConsentWindow>();
    Back();
    EXPECT_EQ(Selected(), &play->GetGameObject());
    // Exit is made usable again before the query. If the mapper had merely skipped it while it was
    // off, it would come back now; Play shows that the memory itself was replaced.
    exit->SetInteractable(true);
    EXPECT_EQ(mapper->Get("MainMenu"), play) << "the default is remembered again";

    exit->Select();
    // Destroys the object at once, so the next query meets a control that is already gone. The
    // exit pointer must not be used after this.
    runtime.DestroyImmediate(exit->GetGameObject());
    EXPECT_EQ(mapper->Get("MainMenu"), play) << "a destroyed control falls back too";
}

TEST_F(SelectableMapperTest, RegistrationRules) {
    mapper->Register("MainMenu", *play);
    // A name can be registered once; a second try throws even with another control. Unregister has
    // to come first, as the end of this test does.
    EXPECT_THROW(mapper->Register("MainMenu", *exit), std::invalid_argument);
    try {
        mapper->ChangeCurrent("Settings", *exit);
        FAIL() << "expected an unregistered-window error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The Window(Settings) must be registered first");
    }
    // Reading an unknown window gives null, whereas changing its current control throws, so a
    // caller may use Get to ask whether a name is registered.
    EXPECT_EQ(mapper->Get("Settings"), nullptr);
    mapper->Unregister("Settings");  // absent: ignored
    mapper->Unregister<MainMenuWindow>();
    EXPECT_EQ(mapper->Get("MainMenu"), nullptr);
    mapper->Register("MainMenu", *exit);
    EXPECT_EQ(mapper->Get<MainMenuWindow>(), exit);
}

TEST_F(SelectableMapperTest, TeardownLeavesTheProcessWideHook) {
    mapper->Register("MainMenu", *play);
    Open<MainMenuWindow>();
    // The hook is shared by the whole process and may have other listeners, so the test compares
    // the count before and after instead of expecting a fixed number.
    const std::size_t before = CustomSelectable::OnChangeSelect().ListenerCount();
    // Disposed by hand so that the count can be read while the test is still running. A listener
    // left on the hook would outlast the scope that owned the mapper.
    scope.Dispose();
    EXPECT_EQ(CustomSelectable::OnChangeSelect().ListenerCount(), before - 1);
}

/// An addressable element: counts highlights and resets.
class TestElement : public engine::DerivedComponent<TestElement, UiElementView> {
public:
    // The object's name serves as the element's name, and so as the second piece of a path such as
    // "MainMenu.Play".
    std::string Name() const override { return GetGameObject().Name(); }
    void Highlight() override { ++Highlights; }
    void Reset() override { ++Resets; }
    int Highlights = 0;
    int Resets = 0;
};

class ElementMapperTest : public WindowFixture {
protected:
    void SetUp() override {
        // Views whose templates carry elements: Play and Exit in the menu, Yes in the pop-up.
        AddViewWithElements<0>({"Play", "Exit", "Hidden"});
        AddViewWithElements<2>({"Yes"});
        BindWindow<MainMenuWindow>();
        BindWindow<ConsentWindow>();
        UiBindExtensions::BindWindowsController<WindowsController>(scope, EWindowLayer::Local);
        UiBindExtensions::BindUiSignals(scope, EWindowLayer::Local);
        scope.Start();
        bus = &scope.Resolve<kit::signals::SignalBus>();
        elements = &scope.Resolve<UiMapperManager>();
    }

    // N ties the parts together: the template gets a TestView<N> and is then bound with the
    // controller of the same number. The children are attached before the binding, so the template
    // already carries its elements when it is handed over.
    template <int N>
    void AddViewWithElements(std::vector<std::string> names) {
        engine::GameObject& view =
            engine::GameObject::Create(runtime.TemplateScene(), "View" + Tag(N));
        view.AddComponent<TestView<N>>();
        for (const std::string& name : names) {
            engine::GameObject& child = engine::GameObject::Create(runtime.TemplateScene(), name);
            child.GetTransform().SetParent(&view.GetTransform(), false);
            child.AddComponent<TestElement>();
            child.SetActive(name != "Hidden");  // switched-off parts of a view are not listed
        }
        UiBindExtensions::BindUiView<TestController<N>, TestView<N>>(
            scope, view, &canvas->GetTransform(), false);
    }

    // Reaches the element through the view's own transforms and not through the mapper, so the
    // counts are checked independently. The path is relative to the view, "Play" and not
    // "MainMenu.Play". View 0 must exist and the path must lead to a TestElement, because each
    // step is dereferenced without a check.
    TestElement& Element(const std::string& path) {
        return *runtime.FindObjectOfType<TestView<0>>(true)
                    ->GetTransform()
                    .Find(path)
                    ->GetGameObject()
                    .GetComponent<TestElement>();
    }

    UiMapperManager* elements = nullptr;
};

TEST_F(ElementMapperTest, AddressesTheElementsOfTheActiveWindowByPath) {
    EXPECT_FALSE(elements->GetWindowData().has_value());
    elements->Highlight("MainMenu.Play");  // before any activation: ignored

    Open<MainMenuWindow>();
    ASSERT_TRUE(elements->GetWindowData().has_value());
    // The menu's template has three children, but Hidden is switched off, which leaves Play and
    // Exit.
    EXPECT_EQ(elements->GetWindowData()->Count(), 2u);
    elements->Highlight("MainMenu.Play");
    elements->Reset(".MainMenu..Exit.");  // empty pieces are dropped
    EXPECT_EQ(Element("Play").Highlights, 1);
    EXPECT_EQ(Element("Exit").Resets, 1);
    EXPECT_EQ(elements->GetElementId("MainMenu.Exit"), Element("Exit").Id());
    // A well-formed path to an unknown element gives an empty result, not an exception; only the
    // shape of a path makes it throw.
    EXPECT_EQ(elements->GetElementId("MainMenu.Missing"), std::nullopt);

    Open<ConsentWindow>();
    EXPECT_EQ(elements->GetElementId("MainMenu.Play"), std::nullopt)
        << "the menu is not the active window while the pop-up is";
    EXPECT_TRUE(elements->GetElementId("ConsentPopUp.Yes").has_value());
    EXPECT_EQ(scope.Resolve<IWindowState>().CurrentWindowName(), "ConsentPopUp");
}

TEST_F(ElementMapperTest, MalformedPathsFailWithThePathInTheMessage) {
    // An active window is needed here, so that a call which does nothing cannot be put down to
    // there being no window to address.
    Open<MainMenuWindow>();
    // A path needs exactly two pieces once empty ones are dropped. "MainMenu" has one,
    // "MainMenu.Play.Extra" has three and "..." has none. The message repeats the path as it was
    // given, before any splitting.
    for (const char* bad : {"MainMenu", "MainMenu.Play.Extra", "", "..."}) {
        try {
            elements->Highlight(bad);
            FAIL() << "expected a path error for \"" << bad << "\"";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("[Path] Path to element not correct: ") + bad);
        }
    }
}

TEST(WindowDataTest, RejectsTwoElementsOfOneNameAndAbsentNames) {
    engine::SceneRuntime runtime;
    runtime.CreateScene("Ui");
    TestElement& a = runtime.CreateGameObject("Same").AddComponent<TestElement>();
    TestElement& b = runtime.CreateGameObject("Same").AddComponent<TestElement>();
    // Names are the keys within a window, so two elements called "Same" could not be told apart
    // and construction fails. Asking for an absent name later throws a different type,
    // out_of_range, which separates a bad set of elements from a bad lookup.
    EXPECT_THROW(WindowData("W", {&a, &b}), std::invalid_argument);
    const WindowData data("W", {&a});
    EXPECT_EQ(&data.GetElement("Same"), &a);
    EXPECT_THROW(static_cast<void>(data.GetElement("Other")), std::out_of_range);
}

class InputFilterTest : public WindowFixture {
protected:
    // The three images are all stretched over the canvas, so a single point hits each of them and
    // only the filter decides which remain. The ids follow the order of the names: ids[0] is One
    // and ids[2] is Three.
    InputFilterTest() {
        filter = &canvas->AddComponent<CustomGraphicRaycaster>();
        for (const char* name : {"One", "Two", "Three"}) {
            engine::GameObject& object = runtime.CreateGameObject(name, &canvas->GetTransform());
            engine::RequireRectTransform(object).StretchToParent();
            object.AddComponent<engine::Image>();
            ids.push_back(static_cast<int>(object.GetInstanceID()));
        }
    }

    /// Names of what the canvas's hit tester finds at the screen's centre, front first.
    std::vector<std::string> HitsAtCentre() {
        engine::EventSystem* events = engine::EventSystem::Current(runtime);
        engine::PointerEventData pointer(events);
        pointer.Position = {270.0f, 480.0f};
        std::vector<engine::RaycastResult> results;
        events->RaycastAll(pointer, results);
        std::vector<std::string> names;
        for (const engine::RaycastResult& hit : results) {
            names.push_back(hit.GameObject->Name());
        }
        return names;
    }

    CustomGraphicRaycaster* filter = nullptr;
    std::vector<int> ids;
};

TEST_F(InputFilterTest, FilterAddsUpAllowsOnlyListedObjectsAndDropsBackToEverything) {
    // Siblings created later lie in front, hence the reverse of the order of creation.
    EXPECT_EQ(HitsAtCentre(), (std::vector<std::string>{"Three", "Two", "One"}));
    filter->SetFilter(std::vector<int>{ids[0], ids[1]});
    EXPECT_EQ(HitsAtCentre(), (std::vector<std::string>{"Two", "One"}));
    filter->SetFilter(std::span<const int>(&ids[2], 1));
    EXPECT_EQ(filter->Filter().size(), 3u) << "filters add up";
    EXPECT_EQ(HitsAtCentre(), (std::vector<std::string>{"Three", "Two", "One"}));

    UiFilterManager manager(*filter);
    // Works on the same raycaster, so it clears the three ids set directly above. Without this
    // step the next filter would be added to them and all three objects would still be hit.
    manager.DropFilter();
    manager.SetFilter({ids[2]});
    EXPECT_EQ(HitsAtCentre(), (std::vector<std::string>{"Three"}));
    // An empty filter means no restriction, not that nothing is allowed.
    manager.DropFilter();
    EXPECT_EQ(HitsAtCentre(), (std::vector<std::string>{"Three", "Two", "One"}));
}

TEST_F(InputFilterTest, BlockAllWinsOverAFilter) {
    filter->SetFilter(std::vector<int>{ids[0]});
    filter->SetBlockAll(true);
    EXPECT_TRUE(HitsAtCentre().empty());
    // Blocking leaves the stored filter alone: once it is lifted, One is again the only object
    // hit, without the filter being set a second time.
    filter->SetBlockAll(false);
    EXPECT_EQ(HitsAtCentre(), (std::vector<std::string>{"One"}));
}

}  // namespace
}  // namespace game::testing
