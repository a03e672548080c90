// The focus overlay of a level: dimming, the sorting orders of the lifted objects, and the
// dimming going away when the last one is put back.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/screens/menus/ECameraType.h"
#include "game/screens/menus/FocusView.h"
#include "game/screens/menus/FocusViewController.h"
#include "tests/game/screens/menus/MenusFixture.h"

namespace game::testing {
namespace {

// Runs the focus overlay on views read from the shipped files and checks what it does to plain
// images of a level. The constructor makes the level canvas, binds its camera, adds three images
// and starts the scope; the tests then lift the images with Focus and put them back with Unfocus
// or UnfocusAll. No test runs a whole frame: fades advance only by the seconds passed to Tween,
// and removed components go when a test calls FlushDestroyed.
class FocusViewControllerTest : public MenusFixture {
protected:
    FocusViewControllerTest() {
        engine::GameObject& level = MakeCanvas("GameCanvas");
        camera =
            level.GetTransform().Find("Camera")->GetGameObject().GetComponent<engine::Camera>();
        // Bound under its id before Start; the first test expects the overlay's canvas to render
        // through this very camera.
        scope.Bind<engine::Camera>().WithId(ECameraType::GameCamera).FromInstance(*camera);
        // The overlay has a canvas of its own: no parent.
        BindView<FocusViewController, FocusView>("FocusView", nullptr);
        // The objects get an image but no canvas or raycaster, so one found on them later was put
        // there by Focus.
        for (const char* name : {"A", "B", "C"}) {
            engine::GameObject& o = runtime.CreateGameObject(name, &level.GetTransform());
            engine::RequireRectTransform(o);
            o.AddComponent<engine::Image>(engine::Color::White());
            objects.push_back(&o);
        }
        Start();
        focus = &scope.Resolve<FocusViewController>();
        view = &scope.Resolve<FocusView>();
    }

    float Dim() const { return view->image->GetColor().a; }
    bool OverlayActive() const { return view->canvas->GetGameObject().ActiveInHierarchy(); }
    // Gives -1 for an object without a canvas, which can't be mistaken for the orders expected
    // here, as those begin at 2.
    static int OrderOf(const engine::GameObject& o) {
        const auto* canvas = o.GetComponent<engine::Canvas>();
        return canvas != nullptr ? canvas->SortingOrder() : -1;
    }

    engine::Camera* camera = nullptr;
    FocusViewController* focus = nullptr;
    FocusView* view = nullptr;
    std::vector<engine::GameObject*> objects;
};

TEST_F(FocusViewControllerTest, StartsOffWithTheLevelsUiCamera) {
    EXPECT_EQ(view->canvas->WorldCamera(), camera);
    EXPECT_FALSE(view->canvas->GetGameObject().ActiveSelf());
}

TEST_F(FocusViewControllerTest, FocusedObjectsSortAboveTheDimmingInFocusOrder) {
    int dimmed = 0;
    for (engine::GameObject* o : objects) {
        focus->Focus(*o, [&] { ++dimmed; });
    }
    EXPECT_TRUE(OverlayActive());
    EXPECT_EQ(OrderOf(*objects[0]), 2);
    EXPECT_EQ(OrderOf(*objects[1]), 3);
    EXPECT_EQ(OrderOf(*objects[2]), 4);
    for (engine::GameObject* o : objects) {
        EXPECT_TRUE(o->GetComponent<engine::Canvas>()->OverrideSorting());
        EXPECT_NE(o->GetComponent<engine::GraphicRaycaster>(), nullptr) << o->Name();
    }
    // The fade must be under way after 0.1 s and complete after 0.1 + 0.15 = 0.25 s.
    Tween(0.1f);
    EXPECT_GT(Dim(), 0.0f);
    EXPECT_LT(Dim(), FocusViewController::DimAlpha);
    Tween(0.15f);
    EXPECT_FLOAT_EQ(Dim(), FocusViewController::DimAlpha);
    EXPECT_EQ(dimmed, 1) << "only the focus that started the dimming hears its end";
}

TEST_F(FocusViewControllerTest, UnfocusingAllClearsTheDimmingThenSwitchesTheOverlayOff) {
    for (engine::GameObject* o : objects) {
        focus->Focus(*o, {});
    }
    Tween(0.3f);
    focus->UnfocusAll();
    EXPECT_TRUE(focus->InFocusObjects().empty());
    // Tween moves only the tween clock, so the destroyed components have to be flushed by hand
    // before the test looks for them.
    runtime.FlushDestroyed();
    for (engine::GameObject* o : objects) {
        EXPECT_EQ(o->GetComponent<engine::Canvas>(), nullptr) << o->Name();
        EXPECT_EQ(o->GetComponent<engine::GraphicRaycaster>(), nullptr) << o->Name();
    }
    Tween(0.1f);
    EXPECT_TRUE(OverlayActive()) << "the dimming is still fading out";
    Tween(0.15f);
    EXPECT_FLOAT_EQ(Dim(), 0.0f);
    EXPECT_FALSE(OverlayActive());

    // A count carried on from the three earlier focuses (2, 3, 4) would give 5 here.
    focus->Focus(*objects[1], {});
    EXPECT_EQ(OrderOf(*objects[1]), 2) << "the orders start again from the bottom";
}

TEST_F(FocusViewControllerTest, PuttingBackOneKeepsTheDimmingForTheOthers) {
    focus->Focus(*objects[0], {});
    focus->Focus(*objects[1], {});
    Tween(0.3f);
    focus->Unfocus(*objects[0]);
    // Longer than a whole fade, so a fade-out started by this single Unfocus would show in the
    // alpha.
    Tween(0.3f);
    EXPECT_FLOAT_EQ(Dim(), FocusViewController::DimAlpha);
    EXPECT_TRUE(OverlayActive());
    // The two focuses took 2 and 3, and the one Unfocus steps the next order back from 4 to 3.
    focus->Focus(*objects[2], {});
    EXPECT_EQ(OrderOf(*objects[2]), 3);
}

TEST_F(FocusViewControllerTest, UnfocusOfAnObjectNotInFocusStillLowersTheOrder) {
    focus->Focus(*objects[0], {});
    // This object was never lifted: the list keeps its one entry, but the next order still drops
    // from 3 to 2.
    focus->Unfocus(*objects[2]);
    runtime.FlushDestroyed();
    EXPECT_EQ(focus->InFocusObjects().size(), 1u);
    EXPECT_EQ(OrderOf(*objects[0]), 2) << "the focused object keeps its canvas";
    focus->Focus(*objects[1], {});
    EXPECT_EQ(OrderOf(*objects[1]), 2);
}

TEST_F(FocusViewControllerTest, ANewFocusStopsTheDimmingFromFadingOut) {
    focus->Focus(*objects[0], {});
    Tween(0.3f);
    focus->Unfocus(*objects[0]);
    // Stops partway through the fade-out. The 0.3 s after the new focus would be enough for that
    // old fade to end and switch the overlay off, had it gone on running.
    Tween(0.1f);
    focus->Focus(*objects[1], {});
    Tween(0.3f);
    EXPECT_FLOAT_EQ(Dim(), FocusViewController::DimAlpha);
    EXPECT_TRUE(OverlayActive()) << "the stopped fade-out does not switch the overlay off";
}

}  // namespace
}  // namespace game::testing
