#pragma once
// Turns the Input service's pointer and keys into UI events, once a frame in its Update.
//  [X] Pointer: enter/exit along the hierarchy, down, up, click (up over the object that took
//      the down, before any drag), begin-drag past a threshold in pixels, drag, end-drag, drop,
//      scroll wheel; the left button (or first finger) and the right and middle buttons, each
//      with its own press state. Stock controls react to the left button only.
//  [X] Touch: the first finger is the primary pointer; lifting it also ends the hover.
//  [X] Navigation: arrows and d-pad move (repeating while held), Enter/Space/pad A submit,
//      Escape/pad B cancel, all sent to the selected object. A move with nothing selected
//      selects firstSelected, or else the first interactable selectable in scene order.
//  [X] Selection: one selected object; select/deselect events when it changes.
//  [ ] Several fingers at once; text entry.
//
// One event system serves a runtime: the first enabled one registers itself as the runtime's
// EventSystem service and the others wait. Hits come from every enabled hit tester
// (IRaycaster) of the runtime's scenes, front first.

#include <array>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class Input;
class SceneRuntime;

class EventSystem : public ComponentT<EventSystem> {
public:
    static constexpr std::string_view TypeName = "EventSystem";
    /// Pixels the pointer moves after a press before a drag begins, by default.
    static constexpr int DefaultDragThreshold = 10;
    /// Seconds a held move key waits before it repeats, then seconds between repeats.
    static constexpr float MoveRepeatDelay = 0.5f;
    static constexpr float MoveRepeatInterval = 0.1f;
    /// In files: firstSelected, sendNavigationEvents, dragThreshold.
    static void Describe(TypeBuilder<EventSystem>& t);

    EventSystem();
    /// A copy takes the settings, not the selection or the pointer state.
    EventSystem(const EventSystem& other);

    /// The runtime's event system, or null.
    static EventSystem* Current(const SceneRuntime& runtime);
    /// The event system of the runtime object lives in, or null.
    static EventSystem* Current(const GameObject& object);

    /// The selected object, or null (also once it is destroyed).
    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    /// Deselects the current object and selects object (null: none), sending deselect and
    /// select events. Ignored (with an error logged) while a selection is being made.
    void SetSelectedGameObject(GameObject* object, BaseEventData* eventData = nullptr);
    /// True while SetSelectedGameObject is sending its events.
    bool AlreadySelecting() const { return _selecting; }
    GameObject* FirstSelectedGameObject() const { return _firstSelected.Get(); }
    void SetFirstSelectedGameObject(GameObject* object) { _firstSelected = object; }
    bool SendNavigationEvents() const { return _sendNavigationEvents; }
    void SetSendNavigationEvents(bool value) { _sendNavigationEvents = value; }
    int PixelDragThreshold() const { return _dragThreshold; }
    /// Pixels (>= 0).
    void SetPixelDragThreshold(int pixels);

    /// Every hit under the pointer of eventData from every enabled hit tester, front first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    /// Whether the pointer was over a UI object in the last processed frame.
    bool IsPointerOverGameObject() const;
    /// The pointer state of a button as of the last processed frame.
    const PointerEventData& PointerData(EInputButton button) const;

    /// One frame of input: navigation keys, then the pointer. Update calls it.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct MoveRepeat {
        Vector2 LastVector;
        float NextTime = 0.0f;
        bool Held = false;
    };

    SceneRuntime& Runtime() const;
    float DeltaTime() const;
    bool ProcessNavigation(const Input& input);
    bool SendMove(const Input& input);
    void SendSubmitOrCancel(const Input& input);
    void SelectSomethingToNavigate();
    void ProcessPointer(const Input& input);
    void UpdatePointerData(const Input& input, PointerEventData& data, Vector2 position,
                           Vector2 delta);
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool hover);
    void PressDown(PointerEventData& data, GameObject* currentOver);
    void PressUp(PointerEventData& data, GameObject* currentOver, bool hover);
    void ProcessMove(PointerEventData& data, bool hover);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
    void DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data);

    Ref<GameObject> _firstSelected;
    bool _sendNavigationEvents = true;
    int _dragThreshold = DefaultDragThreshold;

    Ref<GameObject> _selected;
    bool _selecting = false;
    std::array<PointerEventData, 3> _pointers;
    Vector2 _lastPointerPosition;
    bool _pointerSeen = false;
    bool _touchDriven = false;
    double _time = 0.0;
    MoveRepeat _moveRepeat;
    std::vector<RaycastResult> _hits;
};

}  // namespace engine
