// Every view template and canvas the menus ship reads, resolves its references inside the copy
// and is laid out the way its controller expects.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/screens/menus/BlackScreenView.h"
#include "game/screens/menus/ConsentPopUpTarget.h"
#include "game/screens/menus/FocusView.h"
#include "game/screens/menus/MainMenuView.h"
#include "game/screens/menus/SplashScreenView.h"
#include "game/ui/CustomGraphicRaycaster.h"
#include "tests/game/screens/menus/MenusFixture.h"

namespace game::testing {
namespace {

/// True when ref points into the copy rooted at root (not into the template).
template <typename T>
bool InCopy(const engine::Ref<T>& ref, const engine::GameObject& root) {
    if (!ref) {
        return false;
    }
    // The climb starts at the referenced object itself, so a component on the root passes as well
    // as one on a deep child. A reference that still points into the template climbs to the
    // template's own top, misses the copy's root and gives false.
    for (const engine::Transform* t = &ref->GetTransform(); t != nullptr; t = t->Parent()) {
        if (t == &root.GetTransform()) {
            return true;
        }
    }
    return false;
}

// Pairs the name of a shipped file with the check its copy has to pass. The check gets the
// instantiated copy, not the template, because a reference can resolve correctly in the template
// and still be wrong after copying.
struct ViewFile {
    std::string Name;
    std::function<void(const engine::GameObject& copy)> Check;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// object's raw bytes. It has to stay in the namespace of ViewFile to be found.
void PrintTo(const ViewFile& file, std::ostream* os) {
    *os << file.Name;
}

// Shared by QuitView and ConsentPopUpTarget, which both carry a ConsentPopUpTarget component on
// their root.
void CheckQuestion(const engine::GameObject& copy) {
    const auto* view = copy.GetComponent<ConsentPopUpTarget>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(InCopy(view->Title, copy));
    EXPECT_TRUE(InCopy(view->Yes, copy));
    EXPECT_TRUE(InCopy(view->No, copy));
    EXPECT_TRUE(InCopy(view->canvasGroup, copy));
    ASSERT_TRUE(InCopy(view->blockMouse, copy));
    EXPECT_FLOAT_EQ(view->canvasGroup->Alpha(), 0.0f) << "it fades in from transparent";
    EXPECT_FALSE(view->blockMouse->ActiveSelf());
    const auto* blocker = view->blockMouse->GetComponent<engine::Image>();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->RaycastTarget());
    // Sibling indices count from 0, so the last of four children has index 3. A child added after
    // the blocker in the file would fail here.
    EXPECT_EQ(view->blockMouse->GetTransform().GetSiblingIndex(),
              copy.GetTransform().ChildCount() - 1)
        << "the blocker lies over everything else of the pop-up";
}

// Shared by the four canvas files. The expected camera is looked up under the copy, so a canvas
// that still refers to the template's camera fails the comparison.
void CheckCanvas(const engine::GameObject& copy) {
    const auto* canvas = copy.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->RenderMode(), engine::ECanvasRenderMode::ScreenSpaceCamera);
    const engine::Transform* cameraNode = copy.GetTransform().Find("Camera");
    ASSERT_NE(cameraNode, nullptr);
    EXPECT_EQ(canvas->WorldCamera(), cameraNode->GetGameObject().GetComponent<engine::Camera>());
    const auto* scaler = copy.GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->ReferenceResolution(), engine::Vector2(540.0f, 960.0f));
    EXPECT_NE(canvas->Raycaster(), nullptr) << "the canvas takes pointer input";
}

// Each name is used twice: to load the template and as the suffix of the generated test. It must
// therefore be unique in the table and hold only letters, digits and underscores, as GoogleTest
// requires.
const ViewFile kViewFiles[] = {
    {"SplashScreenView",
     [](const engine::GameObject& copy) {
         EXPECT_NE(copy.GetComponent<SplashScreenView>(), nullptr);
     }},
    {"MainMenuView",
     [](const engine::GameObject& copy) {
         const auto* view = copy.GetComponent<MainMenuView>();
         ASSERT_NE(view, nullptr);
         EXPECT_TRUE(InCopy(view->PlayGame, copy));
         EXPECT_TRUE(InCopy(view->Exit, copy));
     }},
    {"QuitView", CheckQuestion},
    {"ConsentPopUpTarget", CheckQuestion},
    {"BlackScreenView",
     [](const engine::GameObject& copy) {
         const auto* view = copy.GetComponent<BlackScreenView>();
         ASSERT_NE(view, nullptr);
         ASSERT_TRUE(InCopy(view->image, copy));
         EXPECT_TRUE(view->image->RaycastTarget()) << "it swallows presses while shown";
         EXPECT_EQ(view->Shade(), engine::Color::Black()) << "the screen reads black";
     }},
    {"FocusView",
     [](const engine::GameObject& copy) {
         const auto* view = copy.GetComponent<FocusView>();
         ASSERT_NE(view, nullptr);
         // The canvas has to be the one on the root, so the pointers are compared; InCopy would
         // also accept a canvas on some child.
         EXPECT_EQ(view->canvas.Get(), copy.GetComponent<engine::Canvas>());
         EXPECT_TRUE(InCopy(view->image, copy));
         EXPECT_NE(copy.GetComponent<CustomGraphicRaycaster>(), nullptr)
             << "the dimming blocks what is under it";
     }},
    {"ProjectCanvas", CheckCanvas},
    {"SplashCanvas", CheckCanvas},
    {"MenuCanvas", CheckCanvas},
    {"GameCanvas", CheckCanvas},
};

class ViewFilesTest : public MenusFixture, public ::testing::WithParamInterface<ViewFile> {};

// A fatal assertion inside a check returns only from that check function, so the call is kept as
// the last statement and nothing runs on after a failure.
TEST_P(ViewFilesTest, ReadsAndResolvesItsReferencesInTheCopy) {
    const engine::GameObject& original = Template(GetParam().Name);
    const engine::GameObject& copy = runtime.Instantiate(original);
    EXPECT_EQ(copy.Name(), GetParam().Name);
    GetParam().Check(copy);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ViewFilesTest, ::testing::ValuesIn(kViewFiles),
                         [](const ::testing::TestParamInfo<ViewFile>& info) {
                             return info.param.Name;
                         });

class ViewFileErrorTest : public MenusFixture {};

TEST_F(ViewFileErrorTest, AFieldPathToNothingOrToTheWrongControlFails) {
    // The first path names a child that does not exist. The second finds the Label child, but that
    // one carries only a RectTransform and a Text, so the control PlayGame asks for is missing.
    for (const char* play : {"Nowhere/Play", "Label"}) {
        // The raw string is split in two so that the tried path can be put in as the value of
        // PlayGame; the rest of the prefab is the same in both rounds.
        const std::string file = std::string(R"json({"root": {"name": "Broken",
            "components": [{"type": "RectTransform"},
                           {"type": "MainMenuView", "PlayGame": ")json") +
                                 play +
                                 R"json(", "Exit": null}],
            "children": [{"name": "Label", "components": [{"type": "RectTransform"},
                                                          {"type": "Text"}]}]}})json";
        EXPECT_THROW(reader.ReadPrefabText(file, "Broken.json"), engine::SceneFileError) << play;
    }
}

}  // namespace
}  // namespace game::testing
