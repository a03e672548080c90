/*
 * Builds a small live UI in its constructor, for tests to derive from. Add places a control on the
 * canvas, and the small factories make event data tied to the same event system, ready to be
 * passed to a control's handlers. The screen is registered with the runtime before any UI object
 * exists.
 */
#pragma once
// A live overlay canvas with an event system, and custom controls laid out on it by position.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::testing {

class UiControlsFixture : public ::testing::Test {
protected:
    UiControlsFixture() {
        runtime.SetService(&screen);
        engine::GameObject& events = runtime.CreateGameObject("EventSystem");
        eventSystem = &events.AddComponent<engine::EventSystem>();
        canvas = &runtime.CreateGameObject("Canvas");
        // The canvas object gets its rect first, so the controls added later have a parent rect to
        // be placed against.
        engine::RequireRectTransform(*canvas);
        canvas->AddComponent<engine::Canvas>();
    }

    /// A control T with an image, its centre at (x, y) from the canvas centre, 100 x 50 units.
    template <typename T>
    T& Add(const std::string& name, float x, float y) {
        // Parented on creation, so the anchored position set below is relative to the canvas from
        // the start.
        engine::GameObject& object = runtime.CreateGameObject(name, &canvas->GetTransform());
        engine::RectTransform& rect = engine::RequireRectTransform(object);
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({100.0f, 50.0f});
        // The image goes on before the control, so the control finds it on its object when it is
        // added.
        object.AddComponent<engine::Image>();
        return object.AddComponent<T>();
    }

    engine::PointerEventData Pointer() { return engine::PointerEventData(eventSystem); }
    engine::BaseEventData Base() { return engine::BaseEventData(eventSystem); }
    // MoveDir is the one field filled in. The rest keeps the defaults of the event data.
    engine::AxisEventData Move(engine::EMoveDirection direction) {
        engine::AxisEventData data(eventSystem);
        data.MoveDir = direction;
        return data;
    }

    // Declared before runtime, which holds a pointer to it as a service, so the screen is
    // destroyed after the runtime.
    engine::Screen screen{engine::Screen::DefaultWidth, engine::Screen::DefaultHeight};
    engine::SceneRuntime runtime;
    engine::Scene& scene = runtime.CreateScene("Ui");
    engine::EventSystem* eventSystem = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace game::testing
