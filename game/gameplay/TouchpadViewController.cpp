/*
 * Passes pointer events from the touch view into the ECS world, each as a component on an entity
 * of its own. Initialize must run before events can arrive here, and SetActive then opens the way
 * for presses and releases.
 */
#include "game/gameplay/TouchpadViewController.h"

#include <stdexcept>

#include "game/world/Components.h"

namespace game {

void TouchpadViewController::Initialize() {
    if (View == nullptr) {
        throw std::logic_error(
            "TouchpadViewController has no view; the container hands it the HUD's TouchpadView");
    }
    TouchpadView& view = *View;
    // The handlers capture this, so the controller must stay alive for as long as the view can
    // call them.
    view.SetDragAction([this](engine::PointerEventData& e) { OnDrag(e); });
    view.SetPointerDownAction([this](engine::PointerEventData& e) { OnPointerDown(e); });
    view.SetPointerUpAction([this](engine::PointerEventData& e) { OnPointerUp(e); });
}

void TouchpadViewController::OnDrag(const engine::PointerEventData& eventData) {
    // Get attaches the component to the fresh entity and returns it for filling in.
    _world.NewEntity().Get<PointerDragComponent>().Position =
        eventData.PointerCurrentRaycast.WorldPosition;
}

void TouchpadViewController::OnPointerDown(const engine::PointerEventData& eventData) {
    if (!_active) {
        return;
    }
    _world.NewEntity().Get<PointerDownComponent>().Position = eventData.Position;
}

void TouchpadViewController::OnPointerUp(const engine::PointerEventData& eventData) {
    if (!_active) {
        return;
    }
    _world.NewEntity().Get<PointerUpComponent>().Position = eventData.Position;
}

}  // namespace game
