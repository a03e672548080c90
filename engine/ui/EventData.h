#pragma once
// What the event system hands to event handlers: the pointer's state for pointer events (where
// it is, what it hits, what it pressed and drags), the direction of a navigation move, and the
// hit records the hit testers produce.

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

class Camera;
class EventSystem;
class IRaycaster;

enum class EInputButton { Left = 0, Right = 1, Middle = 2 };

enum class EMoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

/// One thing under the pointer, as a hit tester found it.
struct RaycastResult {
    Ref<engine::GameObject> GameObject;
    /// The hit tester that found it; valid during the frame it was found in.
    IRaycaster* Module = nullptr;
    /// The camera the hit tester reports with (empty for overlay canvases).
    Ref<Camera> EventCamera;
    /// From the event camera to the hit, in world units (0 for overlay canvases).
    float Distance = 0.0f;
    /// Draw position within its canvas: higher is drawn later (on top).
    int Depth = 0;
    /// The draw order of the canvas it belongs to (camera depth, sorting order, hierarchy).
    float SortingCameraDepth = 0.0f;
    int SortingOrder = 0;
    std::vector<int> CanvasPath;
    /// The pointer in screen pixels.
    Vector2 ScreenPosition;
    /// Where the pointer meets the canvas: world units of the canvas camera, or screen pixels
    /// (z = 0) for overlay canvases.
    Vector3 WorldPosition;
    Vector3 WorldNormal{0.0f, 0.0f, -1.0f};
    /// Position in the sorted list of hits of its frame.
    int Index = 0;

    bool IsValid() const { return GameObject.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
    /// True when a lies in front of (is hit before) b.
    static bool InFront(const RaycastResult& a, const RaycastResult& b);
};

/// What every event carries: the event system, and whether a handler used the event.
class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem) : _eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;
    BaseEventData(const BaseEventData&) = default;
    BaseEventData& operator=(const BaseEventData&) = default;

    EventSystem* GetEventSystem() const { return _eventSystem; }
    bool Used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }
    /// The event system's selected object.
    GameObject* SelectedObject() const;
    /// Selects object (null: nothing) through the event system, passing this event along.
    void SetSelectedObject(GameObject* object);

private:
    EventSystem* _eventSystem = nullptr;
    bool _used = false;
};

/// A navigation move: keyboard arrows or a game pad's d-pad.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 MoveVector;
    EMoveDirection MoveDir = EMoveDirection::None;
};

/// The state of one pointer button (the primary one: the mouse's left button or the first
/// finger; or the right or middle button) as the event system tracks it.
class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    int PointerId = 0;
    EInputButton Button = EInputButton::Left;
    /// Screen pixels from the bottom-left; the movement since the last frame.
    Vector2 Position;
    Vector2 Delta;
    /// Where the button went down.
    Vector2 PressPosition;
    /// Wheel movement this frame in notches.
    Vector2 ScrollDelta;
    /// What the pointer is over now, and what it was over when the button went down.
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    /// The object the pointer entered last (the deepest one) and every object it is inside.
    Ref<engine::GameObject> PointerEnter;
    std::vector<Ref<engine::GameObject>> Hovered;
    /// The object that took the press (pointer-down or, failing that, click handler), and the
    /// object hit when the button went down.
    Ref<engine::GameObject> PointerPress;
    Ref<engine::GameObject> RawPointerPress;
    /// The object that took the previous press (for counting clicks).
    Ref<engine::GameObject> LastPress;
    /// The object that takes drag events for this press.
    Ref<engine::GameObject> PointerDrag;
    bool Dragging = false;
    /// A release over the pressed object clicks it while this holds.
    bool EligibleForClick = false;
    /// Whether a drag starts only past the event system's threshold (a slider asks not).
    bool UseDragThreshold = true;
    int ClickCount = 0;
    double ClickTime = 0.0;

    bool IsPointerMoving() const { return Delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return ScrollDelta.SqrMagnitude() > 0.0f; }
    /// The camera of the hit tester that found the current and the pressed hit (null: overlay).
    Camera* EnterEventCamera() const;
    Camera* PressEventCamera() const;
};

}  // namespace engine
