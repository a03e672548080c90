// The HUD's touch area: the view hands the UI's pointer events to its callbacks, and the
// controller writes them into the level's world, presses and releases only once switched on.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/TouchpadView.h"
#include "game/gameplay/TouchpadViewController.h"
#include "game/world/Components.h"
#include "kit/ecs/World.h"
#include "kit/tween/TweenManager.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

// Sends pointer input through a small UI scene: the event system finds the touch area by raycast,
// its view calls the controller's callbacks, and the controller writes an entity into the world.
// The controller has to be constructed with the view and initialized before any event arrives. No
// systems run here, so the entities stay and can be counted after each step. Presses and releases
// need SetActive(true), drags do not.
class TouchpadTest : public ::testing::Test {
protected:
    TouchpadTest() {
        runtime.SetService<engine::Screen>(&screen);
        runtime.SetService<engine::Input>(&input);
        runtime.SetService<kit::tween::TweenManager>(&tweens);
        runtime.SetActiveScene(runtime.CreateScene("Hud"));
        engine::GameObject& canvas = runtime.CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::GraphicRaycaster>();
        engine::GameObject& area = runtime.CreateGameObject("Touchpad", &canvas.GetTransform());
        area.AddComponent<engine::RectTransform>().StretchToParent();
        // Fully transparent, so the area shows nothing but still gives the raycaster a graphic to
        // hit.
        area.AddComponent<engine::Image>(engine::Color::White().WithAlpha(0.0f));
        view = &area.AddComponent<TouchpadView>();
        runtime.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
        controller.Construct(*view);
        controller.Initialize();
    }

    void Pointer(engine::EPointerAction action, Vector2 position) {
        // Each call is a frame of its own: the input is moved on first, so that the action
        // injected next is still fresh when the scene updates.
        input.BeginFrame();
        input.InjectPointer(action, position);
        runtime.Update();
    }
    template <typename T>
    std::size_t Count() {
        return world.GetFilter<kit::ecs::Include<T>>().GetEntitiesCount();
    }
    template <typename T>
    const T& Only() {
        auto& filter = world.GetFilter<kit::ecs::Include<T>>();
        // ASSERT cannot be used in a function that returns a value, so a wrong count is reported
        // but does not stop the read of the first entry below.
        EXPECT_EQ(filter.GetEntitiesCount(), 1U);
        return filter.Get1(0);
    }

    engine::Screen screen{540, 960};
    // The same size as the screen, so that a pointer position means the same point to the input
    // and to the canvas.
    engine::Input input{540, 960};
    kit::tween::TweenManager tweens;
    // Declared after the services it holds pointers to, so it is destroyed before them.
    engine::SceneRuntime runtime;
    kit::ecs::World world;
    TouchpadView* view = nullptr;
    TouchpadViewController controller{world};
};

TEST_F(TouchpadTest, BeforeItIsSwitchedOnOnlyDragsReachTheWorld) {
    Pointer(engine::EPointerAction::Down, {100.0f, 200.0f});
    Pointer(engine::EPointerAction::Move, {160.0f, 260.0f});
    Pointer(engine::EPointerAction::Up, {160.0f, 260.0f});

    EXPECT_EQ(Count<PointerDownComponent>(), 0U);
    EXPECT_EQ(Count<PointerUpComponent>(), 0U);
    // The press and release are dropped while the drag passes. Its exact number is left open here.
    EXPECT_GE(Count<PointerDragComponent>(), 1U);
}

TEST_F(TouchpadTest, OnceSwitchedOnEveryEventBecomesAnEntityOfItsOwn) {
    controller.SetActive(true);
    Pointer(engine::EPointerAction::Down, {100.0f, 200.0f});
    EXPECT_EQ(Only<PointerDownComponent>().Position, (Vector2{100.0f, 200.0f}));

    Pointer(engine::EPointerAction::Move, {160.0f, 260.0f});
    ASSERT_EQ(Count<PointerDragComponent>(), 1U);
    const kit::ecs::Entity drag =
        world.GetFilter<kit::ecs::Include<PointerDragComponent>>().GetEntity(0);
    EXPECT_FALSE(drag.Has<PointerDownComponent>()) << "one component per entity";

    // The drag's and the press's entities are still in the world; Only() filters by component, so
    // they do not disturb the count.
    Pointer(engine::EPointerAction::Up, {160.0f, 260.0f});
    EXPECT_EQ(Only<PointerUpComponent>().Position, (Vector2{160.0f, 260.0f}));
}

TEST_F(TouchpadTest, ADragCarriesTheWorldPositionOfTheCurrentHit) {
    // Built by hand and given straight to the view, so the world position comes from the test and
    // not from a raycast. The controller is not switched on, which drags do not need.
    engine::PointerEventData event(nullptr);
    event.PointerCurrentRaycast.WorldPosition = {1.0f, 2.0f, 3.0f};
    view->OnDrag(event);
    EXPECT_EQ(Only<PointerDragComponent>().Position, (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(TouchpadTest, AViewWithoutCallbacksLetsEventsPassUnheard) {
    // No controller was constructed with this view, so its callbacks are unset and the world must
    // stay empty.
    TouchpadView& bare = runtime.CreateGameObject("Bare").AddComponent<TouchpadView>();
    engine::PointerEventData event(nullptr);
    EXPECT_NO_THROW(bare.OnPointerDown(event));
    EXPECT_NO_THROW(bare.OnDrag(event));
    EXPECT_NO_THROW(bare.OnPointerUp(event));
    EXPECT_EQ(world.GetAliveCount(), 0U);
}

}  // namespace
}  // namespace game
