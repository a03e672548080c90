// A screen laid out in data: a view template read from a view file, bound to its controller,
// shown by its window, with its buttons wired to the controller.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/DisposeWithObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/UiComponents.h"
#include "game/ui/CustomButton.h"
#include "game/ui/CustomSlider.h"
#include "game/ui/CustomToggle.h"
#include "game/ui/CustomToggleGroup.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "game/ui/SimpleUiComponents.h"
#include "game/ui/UiSelectableMapperManager.h"
#include "kit/di/Hooks.h"
#include "tests/game/ui/WindowFixture.h"

namespace game::testing {
namespace {

// Turns view files into live, clickable screens. A registry lists the component types a file may
// use, the reader builds a template from the file, and binding copies that template for its
// controller. The window then adds the controller and registers its default control, so that
// opening the window through the stack shows the view and selects the control. Types must be
// registered before a file is read, and bindings made before the scope starts.
class MenuView : public engine::DerivedComponent<MenuView, UiView> {
public:
    static constexpr std::string_view TypeName = "MenuView";
    // Ties field names in the file to members. The file's keys have to match these strings, not
    // the C++ names, so renaming one side alone breaks the link.
    static void Describe(engine::TypeBuilder<MenuView>& t) {
        t.Field("PlayGame", &MenuView::PlayGame);
        t.Field("Exit", &MenuView::Exit);
    }

    // Filled by the reader, then pointed at the copy's own buttons when the template is copied.
    engine::Ref<CustomButton> PlayGame;
    engine::Ref<CustomButton> Exit;
};

// Counts clicks on the play button and offers that button as the default selection. The Interfaces
// list includes IInitializable so that the scope calls Initialize.
class MenuController : public UiController<MenuView>,
                       public IDefaultSelectable,
                       public kit::di::IInitializable {
public:
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    // Dereferences the view and its play button, so both must be set by the time this runs. AddTo
    // ties the subscription to the button's object, so it ends when that object is destroyed.
    void Initialize() override {
        engine::AddTo(
            CustomUIComponentExtensions::OnClickAsObservable(*View->PlayGame).Subscribe([this] {
                ++Plays;
            }),
            View->PlayGame->GetGameObject());
    }
    engine::Selectable* DefaultSelectable() const override { return View->PlayGame.Get(); }

    int Plays = 0;
};

// The menu screen. INoneBack makes the stack ignore back requests while this window is on top.
class MenuWindow : public WindowBase, public INoneBack {
public:
    using Inject = kit::di::Deps<ISelectableMapper&>;
    explicit MenuWindow(ISelectableMapper& mapper) : _mapper(mapper) {}

    std::string Name() const override { return "MainMenu"; }

protected:
    // The controller is added first because its view supplies the control to register.
    // DefaultSelectable() is dereferenced, so the file has to set PlayGame.
    void AddControllers() override {
        MenuController& controller = AddController<MenuController>();
        // Filed under the window's name, which links the control to this window when it gets the
        // focus.
        _mapper.Register(Name(), *controller.DefaultSelectable());
    }

private:
    ISelectableMapper& _mapper;
};

/// The view files of these tests name no prefabs.
class NoPrefabs : public engine::IPrefabSource {
public:
    // Throws instead of returning an empty object, so a file that does refer to a prefab fails
    // with that prefab's name.
    const engine::GameObject& LoadPrefab(std::string_view name) override {
        throw engine::SceneFileError("no prefab \"" + std::string(name) + "\" in view tests");
    }
};

class ViewFileTest : public WindowFixture {
protected:
    // The engine's types, the game's controls and this file's own view are all registered here,
    // before a test creates a reader.
    ViewFileTest() {
        engine::RegisterUiComponents(registry);
        RegisterSimpleUiComponents(registry);
        registry.Add(MenuView::StaticType());
    }

    engine::ComponentRegistry registry;
    NoPrefabs prefabs;
};

TEST_F(ViewFileTest, ViewTemplateFromAFileBecomesAWorkingScreen) {
    // The reader is given the same runtime as the scope, so its templates can be copied into the
    // live scene.
    engine::SceneFile reader(runtime, registry, prefabs);
    const engine::GameObject& menuTemplate =
        reader.ReadPrefab(std::string(SNIPFALL_UI_FIXTURES) + "/MenuView.json");
    UiBindExtensions::BindUiView<MenuController, MenuView>(scope, menuTemplate,
                                                           &canvas->GetTransform(), false);
    BindWindow<MenuWindow>();
    Start();

    MenuView& view = scope.Resolve<MenuView>();
    // The binding passed false, so the copy exists after the start but stays off until the window
    // opens.
    EXPECT_FALSE(view.GetGameObject().ActiveSelf()) << "views start hidden";
    // An ASSERT, because the checks that follow dereference the button.
    ASSERT_TRUE(view.PlayGame);
    // The template's own button is looked up by path and must be a different object from the one
    // the copied view refers to.
    EXPECT_NE(view.PlayGame.Get(), menuTemplate.GetTransform()
                                       .Find("Buttons/Play")
                                       ->GetGameObject()
                                       .GetComponent<CustomButton>());
    // Two steps up, from Play to Buttons to the view's root, so the button sits inside the copied
    // hierarchy.
    EXPECT_EQ(view.PlayGame->GetTransform().Parent()->Parent(), &view.GetTransform())
        << "references point into the copy, not the template";
    // A value that comes from the file: both vertical directions are set, and neither horizontal
    // one.
    EXPECT_EQ(view.Exit->AutomaticNavigationDirection(), Direction::Up | Direction::Down);

    Open<MenuWindow>();
    EXPECT_TRUE(view.IsShow());
    engine::EventSystem* events = engine::EventSystem::Current(runtime);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &view.PlayGame->GetGameObject())
        << "the window's default control takes the selection with the focus";

    // The handler is called directly, so the count shows the subscription at work without any
    // pointer raycasting.
    engine::PointerEventData click(events);
    view.PlayGame->OnPointerClick(click);
    EXPECT_EQ(scope.Resolve<MenuController>().Plays, 1);
    Back();
    EXPECT_TRUE(view.IsShow()) << "the menu ignores back";
}

TEST_F(ViewFileTest, CustomControlsReadTheirFieldsFromFiles) {
    engine::SceneFile reader(runtime, registry, prefabs);
    const engine::GameObject& optionsTemplate = reader.ReadPrefabText(R"json({"root": {
        "name": "Options",
        "components": [{"type": "RectTransform"}, {"type": "CustomToggleGroup", "allowSwitchOff": true}],
        "children": [
            {"name": "Sound", "components": [{"type": "RectTransform"},
                {"type": "CustomToggle", "group": "", "isOn": true, "pointerEnterSelecting": false}]},
            {"name": "Volume", "components": [{"type": "RectTransform"},
                {"type": "CustomSlider", "minValue": 0, "maxValue": 10, "wholeNumbers": true,
                 "value": 4}]}]}})json",
                                                                      "Options.json");
    // Copied directly under the canvas with no controller or scope, since just the fields read
    // from the text matter here.
    engine::GameObject& options = runtime.Instantiate(optionsTemplate, &canvas->GetTransform());
    auto* group = options.GetComponent<CustomToggleGroup>();
    auto* sound =
        options.GetTransform().Find("Sound")->GetGameObject().GetComponent<CustomToggle>();
    auto* volume =
        options.GetTransform().Find("Volume")->GetGameObject().GetComponent<CustomSlider>();
    // These stop the test early, because a missing component would make the checks below
    // dereference null.
    ASSERT_NE(group, nullptr);
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(group->AllowSwitchOff());
    // The toggle's reference has to lead to the copied group on the root, not to the template's.
    EXPECT_EQ(sound->group(), group);
    EXPECT_FALSE(sound->PointerEnterSelecting());
    // Sound is the only toggle in the group, so this leaves none on, which the group accepts
    // because allowSwitchOff was read as true.
    sound->SetIsOn(false);
    EXPECT_FALSE(sound->IsOn()) << "the group allows switching off";
    // 4 is whole and lies between 0 and 10, so neither rounding nor clamping changes it.
    EXPECT_FLOAT_EQ(volume->Value(), 4.0f);
}

}  // namespace
}  // namespace game::testing
