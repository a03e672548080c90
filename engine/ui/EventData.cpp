/*
 * Orders raycast hits from front to back and gives event data its access to the selection and
 * cameras. InFront is the mirror image of the canvas draw order: what draws later is hit first.
 * Selection calls go through the event system; without one, reading gives null and setting does
 * nothing.
 */
#include "engine/ui/EventData.h"

#include "engine/ui/EventSystem.h"

namespace engine {

bool RaycastResult::InFront(const RaycastResult& a, const RaycastResult& b) {
    if (a.SortingCameraDepth != b.SortingCameraDepth) {
        return a.SortingCameraDepth > b.SortingCameraDepth;
    }
    if (a.SortingOrder != b.SortingOrder) {
        return a.SortingOrder > b.SortingOrder;
    }
    if (a.CanvasPath != b.CanvasPath) {
        return a.CanvasPath > b.CanvasPath;  // later in the hierarchy draws on top
    }
    if (a.Depth != b.Depth) {
        return a.Depth > b.Depth;
    }
    // Distance decides only between hits equal in all the keys above; the nearer one wins.
    return a.Distance < b.Distance;
}

GameObject* BaseEventData::SelectedObject() const {
    return _eventSystem != nullptr ? _eventSystem->CurrentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* object) {
    if (_eventSystem != nullptr) {
        _eventSystem->SetSelectedGameObject(object, this);
    }
}

Camera* PointerEventData::EnterEventCamera() const {
    return PointerCurrentRaycast.EventCamera.Get();
}

Camera* PointerEventData::PressEventCamera() const {
    return PointerPressRaycast.EventCamera.Get();
}

}  // namespace engine
