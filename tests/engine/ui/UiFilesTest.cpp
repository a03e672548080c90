/*
 * Interface views and scenes are written as JSON into a temporary directory, loaded through an
 * asset database, and checked as live objects. A component registry maps the type names in the
 * files to component classes, so it has to be filled before anything is loaded. A loaded view
 * serves as a template: it is instantiated under a canvas, and the tests look at that copy. Scenes
 * take the same view in by its path, and a bad value has to end in an error that helps the file's
 * author.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "UiFixture.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace engine::testing {
namespace {

// The tests below compare against these values, so a change here needs the matching change there.
// References are written as object names; "Quit" is used by Play before it appears in the file, so
// names can be resolved only once the whole tree is known.
const char* const kMenuView = R"({
  "root": {
    "name": "MenuView",
    "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "CanvasGroup", "alpha": 0.5, "interactable": false }
    ],
    "children": [
      { "name": "Play", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [400, 120] },
          { "type": "Image", "kind": "RoundedRect", "cornerRadius": 24, "color": "#3d7effff" },
          { "type": "Button", "targetGraphic": "Play",
            "colors": { "fadeDuration": 0.2, "pressedColor": [0.5, 0.5, 0.5, 1] },
            "navigation": { "mode": "Explicit", "selectOnDown": "Quit" } }
        ],
        "children": [
          { "name": "Label", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "Text", "text": "Play", "fontSize": 48, "alignment": "MiddleCenter", "fontStyle": "Bold" }
          ] }
        ] },
      { "name": "Quit", "components": [
          { "type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [400, 120] },
          { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Volume", "components": [
          { "type": "RectTransform" },
          { "type": "Slider", "maxValue": 10, "wholeNumbers": true, "value": 3, "direction": "BottomToTop" } ] }
    ]
  }
})";

class UiFilesTest : public UiFixture {
protected:
    // The process id and test name in the path keep tests that run in parallel out of each other's
    // files.
    UiFilesTest()
        : root(std::filesystem::temp_directory_path() /
               ("snipfall-ui-files-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        RegisterUiComponents(registry);
        std::filesystem::create_directories(root / "views");
        std::filesystem::create_directories(root / "scenes");
        Write(root / "views" / "MenuView.json", kMenuView);
    }
    // Removes the directory along with the files that individual tests added to it.
    ~UiFilesTest() override { std::filesystem::remove_all(root); }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a loader opens the file. The directory has to exist already.
        std::ofstream(file) << text;
    }

    std::filesystem::path root;
    ComponentRegistry registry;
};

TEST_F(UiFilesTest, EveryUiTypeIsRegistered) {
    for (const char* name :
         {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "GraphicRaycaster",
          "RectMask2D", "Image", "Text", "Selectable", "Button", "Slider", "Toggle", "ToggleGroup",
          "ScrollRect", "EventSystem"}) {
        // An unknown name gives null, and the message prints which one was missing.
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
}

TEST_F(UiFilesTest, AViewFileBecomesAWorkingView) {
    AssetDatabase assets(root, runtime, registry);
    EXPECT_EQ(assets.ViewPath("MenuView"), root / "views" / "MenuView.json");
    Canvas& canvas = MakeCanvas();
    // The view is placed under the canvas as it is created, which gives its stretched root a
    // parent to fill.
    GameObject& view = runtime.Instantiate(assets.LoadView("MenuView"), &canvas.GetTransform());

    EXPECT_FLOAT_EQ(view.GetComponent<CanvasGroup>()->Alpha(), 0.5f);
    Button& play = *view.GetTransform().Find("Play")->GetGameObject().GetComponent<Button>();
    Button& quit = *view.GetTransform().Find("Quit")->GetGameObject().GetComponent<Button>();
    const Image& image = *play.GetGameObject().GetComponent<Image>();
    // The file says "Play", and after copying that has to mean the copy's own image, not the
    // template's.
    EXPECT_EQ(play.TargetGraphic(), &image) << "references point into the copy";
    EXPECT_EQ(image.Kind(), EImageKind::RoundedRect);
    // The last two digits of "#3d7effff" are the alpha, here fully opaque.
    EXPECT_EQ(image.GetColor(), Color::FromRgba8(0x3d, 0x7e, 0xff));
    EXPECT_FLOAT_EQ(play.Colors().FadeDuration, 0.2f);
    EXPECT_EQ(play.GetNavigation().Mode, ENavigationMode::Explicit);
    EXPECT_EQ(play.FindSelectableOnDown(), &quit);
    // Nothing in the button's own entry disables it; the lock comes from the CanvasGroup on the
    // root.
    EXPECT_FALSE(play.IsInteractable()) << "the view's group locks it";

    const Text& label =
        *view.GetTransform().Find("Play/Label")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(label.GetText(), "Play");
    EXPECT_EQ(label.FontStyle(), EFontStyle::Bold);
    EXPECT_EQ(label.Alignment(), ETextAnchor::MiddleCenter);
    const Slider& volume =
        *view.GetTransform().Find("Volume")->GetGameObject().GetComponent<Slider>();
    // The value 3 survives because the maximum of 10 is in force when it is applied; under the
    // default maximum of 1 it would be clamped.
    EXPECT_EQ(volume.Value(), 3.0f);
    EXPECT_EQ(volume.Direction(), ESliderDirection::BottomToTop);

    const auto corners = play.GetGameObject().GetComponent<RectTransform>()->GetWorldCorners();
    // The canvas centre is at (270, 480) and the button 100 above it, so its lower left corner is
    // at 270 - 200 = 70 and 580 - 60 = 520.
    EXPECT_EQ(corners[0], Vector3(70.0f, 520.0f, 0.0f)) << "laid out in the canvas it landed in";
}

TEST_F(UiFilesTest, ScenesPlaceViewsAsPrefabs) {
    // The child entry names a view file instead of listing components, and its own name replaces
    // the view's, so the lookup below starts with "Menu" and not "MenuView".
    Write(root / "scenes" / "Menu.json", R"({ "objects": [
        { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                                            { "type": "GraphicRaycaster" } ],
          "children": [ { "prefab": "views/MenuView", "name": "Menu" } ] } ] })");
    AssetDatabase assets(root, runtime, registry);
    const std::vector<GameObject*> roots =
        assets.Reader().LoadInto(assets.ScenePath("Menu"), *runtime.ActiveScene());
    // Only top-level objects are returned; the view is reached through the canvas. The test stops
    // here on a wrong count because the next line reads the first entry.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_NE(roots[0]->GetTransform().Find("Menu/Quit"), nullptr);
}

TEST_F(UiFilesTest, ABadValueNamesTheFieldAndTheChoices) {
    // The JSON is well formed and the types are known, so the image kind is the one thing that can
    // be rejected.
    Write(root / "views" / "Broken.json", R"({ "root": { "name": "Broken", "components": [
        { "type": "RectTransform" }, { "type": "Image", "kind": "Circle" } ] } })");
    AssetDatabase assets(root, runtime, registry);
    try {
        assets.LoadView("Broken");
        FAIL() << "a bad image kind was accepted";
    } catch (const SceneFileError& e) {
        const std::string what = e.what();
        // The message has to carry the file, the field and at least one accepted value.
        EXPECT_NE(what.find("Broken.json"), std::string::npos) << what;
        EXPECT_NE(what.find("kind"), std::string::npos) << what;
        EXPECT_NE(what.find("RoundedRect"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace engine::testing
