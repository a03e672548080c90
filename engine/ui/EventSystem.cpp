/*
 * Each frame this turns polled keys and pointer state into calls on the handler interfaces of
 * scene objects. Update runs Process only on the system registered as the runtime's service, and
 * Process advances the clock, sends navigation keys to the selected object, then handles the
 * pointer. The pointer pass hit tests once, stores the front hit in the left button's record and
 * shares it with the other two, then runs press, hover and drag in that order. The records live
 * from frame to frame, so a press remembers who took it until the release. Selection is a separate
 * state that both the keys and presses change through SetSelectedGameObject.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IRaycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/detail/ComponentCast.h"

// Sections: set-up and the runtime service; selection; hit testing; navigation keys; the
// pointer (press, release, hover, drag).

namespace engine {

namespace {

// A move shorter than this (keys give whole units) is no move.
constexpr float kMoveDeadZone = 0.6f;
// Presses of the same object closer than this (seconds) count as one multi-click.
constexpr double kMultiClickTime = 0.3;
// Frame time assumed when the runtime has no FrameClock service.
constexpr float kDefaultFrameTime = 1.0f / 60.0f;

// A tie between the axes goes to the vertical one, so Right and Up together, (1, 1), give Up.
// Lengths are compared squared: a single key gives 1, well above 0.6 * 0.6 = 0.36.
EMoveDirection DetermineMoveDirection(Vector2 move) {
    if (move.SqrMagnitude() < kMoveDeadZone * kMoveDeadZone) {
        return EMoveDirection::None;
    }
    if (std::fabs(move.x) > std::fabs(move.y)) {
        return move.x > 0.0f ? EMoveDirection::Right : EMoveDirection::Left;
    }
    return move.y > 0.0f ? EMoveDirection::Up : EMoveDirection::Down;
}

// A key that went down this frame counts even if it is no longer reported as held, so a very short
// tap still moves.
bool KeyActive(const Input& input, EKey key) {
    return input.GetKey(key) || input.GetKeyDown(key);
}

// An arrow and the d-pad in the same direction count once, so each axis stays at -1, 0 or 1.
// Opposite keys cancel: Left with Right gives 0, which SendMove treats like no key at all.
Vector2 RawMoveVector(const Input& input) {
    Vector2 move;
    if (KeyActive(input, EKey::Left) || KeyActive(input, EKey::DpadLeft)) {
        move.x -= 1.0f;
    }
    if (KeyActive(input, EKey::Right) || KeyActive(input, EKey::DpadRight)) {
        move.x += 1.0f;
    }
    if (KeyActive(input, EKey::Up) || KeyActive(input, EKey::DpadUp)) {
        move.y += 1.0f;
    }
    if (KeyActive(input, EKey::Down) || KeyActive(input, EKey::DpadDown)) {
        move.y -= 1.0f;
    }
    return move;
}

bool AnyMoveKeyDown(const Input& input) {
    for (EKey key : {EKey::Left, EKey::Right, EKey::Up, EKey::Down, EKey::DpadLeft, EKey::DpadRight,
                     EKey::DpadUp, EKey::DpadDown}) {
        if (input.GetKeyDown(key)) {
            return true;
        }
    }
    return false;
}

// The distance is taken straight from the press point and compared squared: with a threshold of
// 10, a move of (6, 8) gives 100 >= 100 and starts the drag.
bool ShouldStartDrag(Vector2 pressPosition, Vector2 position, float threshold, bool useThreshold) {
    return !useThreshold || (pressPosition - position).SqrMagnitude() >= threshold * threshold;
}

// Walks up from a and returns the first object that is also b or above b, so the result is the
// deepest shared one and may be a or b itself. Null when either is null or they share no ancestor.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x != nullptr; x = x->Parent()) {
        for (GameObject* y = b; y != nullptr; y = y->Parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

// Resets the selection guard even when a select handler throws.
class SelectionGuard {
public:
    // Guards do not nest: the destructor writes false whatever the flag was before.
    // SetSelectedGameObject therefore returns on a set flag before it makes one.
    explicit SelectionGuard(bool& flag) : _flag(flag) { _flag = true; }
    ~SelectionGuard() { _flag = false; }
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;

private:
    bool& _flag;
};

}  // namespace

// ---- Set-up and the runtime service ------------------------------------------------------

EventSystem::EventSystem()
    : _pointers{PointerEventData(this), PointerEventData(this), PointerEventData(this)} {
    // The array index, the EInputButton value and the button number passed to Input are the same
    // number; PointerData and ProcessPointer rely on that.
    for (int i = 0; i < 3; ++i) {
        _pointers[static_cast<std::size_t>(i)].Button = static_cast<EInputButton>(i);
    }
    SetWantsUpdate(true);
}

// Delegating builds fresh pointer records that point to this event system. Copying them member by
// member would leave each one pointing to the other system.
EventSystem::EventSystem(const EventSystem& other) : EventSystem() {
    _firstSelected = other._firstSelected;
    _sendNavigationEvents = other._sendNavigationEvents;
    _dragThreshold = other._dragThreshold;
}

void EventSystem::Describe(TypeBuilder<EventSystem>& t) {
    t.Field("firstSelected", &EventSystem::_firstSelected);
    t.Field("sendNavigationEvents", &EventSystem::_sendNavigationEvents);
    t.Field("dragThreshold", &EventSystem::_dragThreshold);
}

SceneRuntime& EventSystem::Runtime() const {
    return GetGameObject().GetScene().Runtime();
}

EventSystem* EventSystem::Current(const SceneRuntime& runtime) {
    return runtime.GetService<EventSystem>();
}

EventSystem* EventSystem::Current(const GameObject& object) {
    return Current(object.GetScene().Runtime());
}

void EventSystem::OnEnable() {
    // Checked here as well as in the setter, because Describe exposes the field directly and a
    // value set that way does not pass through SetPixelDragThreshold.
    if (_dragThreshold < 0) {
        throw std::invalid_argument("The event system on \"" + GetGameObject().Path() +
                                    "\" has a drag threshold of " + std::to_string(_dragThreshold) +
                                    " pixels; use 0 or more (10 is usual).");
    }
    // A second system leaves the registered one in place and stays idle in Update until OnDisable
    // hands the service over.
    if (Current(Runtime()) == nullptr) {
        Runtime().SetService<EventSystem>(this);
    }
}

void EventSystem::OnDisable() {
    SceneRuntime& runtime = Runtime();
    if (Current(runtime) != this) {
        return;
    }
    // The service is cleared before the search so that the null test below picks the first enabled
    // system found and skips the later ones.
    runtime.SetService<EventSystem>(nullptr);
    for (Scene* scene : UiScenes(runtime)) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (EventSystem* other : root->GetComponentsInChildren<EventSystem>()) {
                // This system is excluded explicitly, so the choice does not depend on whether it
                // still reports itself enabled while being disabled.
                if (other != this && other->IsActiveAndEnabled() && Current(runtime) == nullptr) {
                    runtime.SetService<EventSystem>(other);
                }
            }
        }
    }
}

void EventSystem::Update() {
    if (Current(Runtime()) == this) {
        Process();
    }
}

float EventSystem::DeltaTime() const {
    const FrameClock* clock = Runtime().GetService<FrameClock>();
    return clock != nullptr ? clock->DeltaTime : kDefaultFrameTime;
}

void EventSystem::SetPixelDragThreshold(int pixels) {
    // ShouldStartDrag squares the threshold, so -10 would quietly behave like 10 if it were let
    // through.
    if (pixels < 0) {
        throw std::invalid_argument("A drag threshold cannot be negative; got " +
                                    std::to_string(pixels) + " pixels.");
    }
    _dragThreshold = pixels;
}

const PointerEventData& EventSystem::PointerData(EInputButton button) const {
    // A value outside the three buttons throws std::out_of_range instead of reading past the
    // array.
    return _pointers.at(static_cast<std::size_t>(button));
}

bool EventSystem::IsPointerOverGameObject() const {
    // Hover is tracked in the left button's record alone; PointerEnter of the other two stays
    // null.
    return _pointers[0].PointerEnter.Get() != nullptr;
}

// ---- Selection ---------------------------------------------------------------------------

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData* eventData) {
    if (_selecting) {
        Log::Error("[EventSystem] Cannot select \"" +
                   (object != nullptr ? object->Path() : "nothing") +
                   "\" while a selection is being made (from a select or deselect handler); "
                   "select it afterwards, for instance on the next frame.");
        return;
    }
    // Selecting the current object again, or nothing when nothing is selected, sends no events.
    if (object == _selected.Get()) {
        return;
    }
    SelectionGuard guard(_selecting);
    BaseEventData local(this);
    BaseEventData& data = eventData != nullptr ? *eventData : local;
    // Deselect handlers run while the old object is still the selected one; select handlers
    // already see the new one. Swapping these steps would change what CurrentSelectedGameObject
    // returns inside them.
    ExecuteEvents::Execute(_selected.Get(), data, &IDeselectHandler::OnDeselect);
    _selected = object;
    ExecuteEvents::Execute(object, data, &ISelectHandler::OnSelect);
}

// ---- Hit testing -------------------------------------------------------------------------

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) {
    results.clear();
    // The hit testers are gathered before any of them runs, so no hit test happens in the middle
    // of the hierarchy walk.
    std::vector<IRaycaster*> raycasters;
    for (Scene* scene : UiScenes(Runtime())) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(false, [&](const GameObject& o) {
                for (const auto& c : o.Components()) {
                    if (auto* r = detail::ComponentCast<IRaycaster>(c.get());
                        r != nullptr && c->IsActiveAndEnabled()) {
                        raycasters.push_back(r);
                    }
                }
                return true;
            });
        }
    }
    for (IRaycaster* raycaster : raycasters) {
        // Hits from here on belong to this hit tester. Stamping them here means it need not fill
        // in Module and EventCamera itself.
        const std::size_t first = results.size();
        raycaster->Raycast(eventData, results);
        for (std::size_t i = first; i < results.size(); ++i) {
            results[i].Module = raycaster;
            results[i].EventCamera = raycaster->EventCamera();
        }
    }
    // Stable, so hits that InFront ranks equal keep the order in which their hit testers were
    // found. Index is assigned afterwards because sorting moves the entries.
    std::stable_sort(results.begin(), results.end(), RaycastResult::InFront);
    for (std::size_t i = 0; i < results.size(); ++i) {
        results[i].Index = static_cast<int>(i);
    }
}

// ---- Navigation keys ---------------------------------------------------------------------

void EventSystem::Process() {
    const Input* input = Runtime().GetService<Input>();
    if (input == nullptr) {
        Log::Once(ELogLevel::Warning, "EventSystem.NoInput",
                  "[EventSystem] The scene runtime has no Input service, so the UI gets no "
                  "events; set one with runtime.SetService<Input>(&input).");
        return;
    }
    // This clock times both key repeats and multi-clicks, so it must advance before either is
    // handled. It stands still while there is no Input service or another system is the current
    // one.
    _time += DeltaTime();
    // Keys go first, so they reach the object selected before this frame's press; a selection
    // changed by the press gets keys from the next frame.
    if (_sendNavigationEvents) {
        ProcessNavigation(*input);
    }
    ProcessPointer(*input);
}

// A used move suppresses submit and cancel for the frame. This includes the move that only selects
// something, so Enter pressed together with it does not activate the object just selected.
bool EventSystem::ProcessNavigation(const Input& input) {
    const bool used = SendMove(input);
    if (!used) {
        SendSubmitOrCancel(input);
    }
    return used;
}

// Fires at once on a fresh move, then repeats while the keys stay held. A key pressed at 2.0 s
// fires then, again in the first frame from 2.5 s on, and after that about every 0.1 s. Returns
// true when the move was used up, which is not the same as having been sent.
bool EventSystem::SendMove(const Input& input) {
    const Vector2 move = RawMoveVector(input);
    if (move.SqrMagnitude() == 0.0f) {
        _moveRepeat.Held = false;
        return false;
    }
    // Besides a new key press, a turn of 90 degrees or more is fresh: (1, 0) to (0, 1) has dot
    // product 0. Letting go of Up in (1, 1) leaves (1, 0), dot product 1, so the running repeat
    // continues.
    const bool fresh = AnyMoveKeyDown(input) || !_moveRepeat.Held ||
                       Vector2::Dot(move, _moveRepeat.LastVector) <= 0.0f;
    bool fire = fresh;
    if (fresh) {
        _moveRepeat.NextTime = static_cast<float>(_time) + MoveRepeatDelay;
    } else if (static_cast<float>(_time) >= _moveRepeat.NextTime) {
        fire = true;
        // Counted from this frame rather than from the missed deadline, so a long frame yields one
        // repeat and not a burst.
        _moveRepeat.NextTime = static_cast<float>(_time) + MoveRepeatInterval;
    }
    _moveRepeat.Held = true;
    _moveRepeat.LastVector = move;
    if (!fire) {
        return false;
    }
    AxisEventData data(this);
    data.MoveVector = move;
    data.MoveDir = DetermineMoveDirection(move);
    if (data.MoveDir == EMoveDirection::None) {
        return false;
    }
    GameObject* selected = _selected.Get();
    if (selected == nullptr || !selected->ActiveInHierarchy()) {
        // The first move only wakes navigation up: it selects something to move from.
        SelectSomethingToNavigate();
        return true;
    }
    ExecuteEvents::Execute(selected, data, &IMoveHandler::OnMove);
    // A handler has to call Use on the event to hold back submit and cancel; merely receiving the
    // move does not.
    return data.Used();
}

void EventSystem::SendSubmitOrCancel(const Input& input) {
    GameObject* selected = _selected.Get();
    if (selected == nullptr) {
        return;
    }
    BaseEventData data(this);
    if (input.GetKeyDown(EKey::Enter) || input.GetKeyDown(EKey::Space) ||
        input.GetKeyDown(EKey::GamepadA)) {
        ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
    }
    if (input.GetKeyDown(EKey::Escape) || input.GetKeyDown(EKey::GamepadB)) {
        // The same event object serves both calls, so a submit handler's Use must not carry over
        // into the cancel.
        data.Reset();
        // Read again because the submit handler may have changed or cleared the selection; cancel
        // goes to whatever is selected now.
        ExecuteEvents::Execute(_selected.Get(), data, &ICancelHandler::OnCancel);
    }
}

// Falls back to the first interactable selectable that takes part in navigation. One with mode
// None is passed over, and if none fits the selection stays as it was.
void EventSystem::SelectSomethingToNavigate() {
    if (GameObject* first = _firstSelected.Get(); first != nullptr && first->ActiveInHierarchy()) {
        SetSelectedGameObject(first);
        return;
    }
    for (Selectable* s : Selectable::AllSelectables(Runtime())) {
        if (s->IsInteractable() && s->GetNavigation().Mode != ENavigationMode::None) {
            SetSelectedGameObject(&s->GetGameObject());
            return;
        }
    }
}

// ---- The pointer -------------------------------------------------------------------------

void EventSystem::ProcessPointer(const Input& input) {
    const Vector2 position = input.PrimaryPointerPosition();
    bool anyDown = false;
    for (int b = 0; b < Input::MouseButtonCount; ++b) {
        anyDown = anyDown || input.GetMouseButtonDown(b);
    }
    const bool scrolled = input.MouseScrollDelta().SqrMagnitude() > 0.0f;
    if (!_pointerSeen) {
        // Until the pointer shows up, its (0, 0) start is no place it hovers.
        if (position == _lastPointerPosition && !anyDown && !scrolled) {
            return;
        }
        _pointerSeen = true;
        // Makes the first delta zero; otherwise the jump from the start position would look like
        // pointer movement.
        _lastPointerPosition = position;
    }
    const Vector2 delta = position - _lastPointerPosition;
    _lastPointerPosition = position;
    // The flag outlasts the touch: after the finger lifts, with no movement or press, it stays
    // true, and that is what ends the hover below. Mouse movement or a button press without a
    // touch switches it back.
    if (input.TouchCount() > 0) {
        _touchDriven = true;
    } else if (delta.SqrMagnitude() > 0.0f || anyDown) {
        _touchDriven = false;
    }

    PointerEventData& left = _pointers[0];
    UpdatePointerData(input, left, position, delta);
    // The other buttons reuse the left one's hit, so the scene is hit tested once a frame. The
    // wheel is reported through the left record only.
    for (std::size_t b = 1; b < _pointers.size(); ++b) {
        PointerEventData& other = _pointers[b];
        other.Reset();
        other.Position = position;
        other.Delta = delta;
        other.ScrollDelta = Vector2::Zero();
        other.PointerCurrentRaycast = left.PointerCurrentRaycast;
    }

    // A finger hovers only while it touches; the mouse always does.
    const bool hover = !_touchDriven || input.GetMouseButton(0) || input.GetMouseButtonDown(0);
    // Press comes before drag on purpose. A press zeroes Delta, so no drag starts in its own
    // frame, and a release clears PointerDrag, so no OnDrag follows OnEndDrag.
    ProcessPress(left, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), hover);
    ProcessMove(left, hover);
    ProcessDrag(left);
    for (std::size_t b = 1; b < _pointers.size(); ++b) {
        const int button = static_cast<int>(b);
        ProcessPress(_pointers[b], input.GetMouseButtonDown(button), input.GetMouseButtonUp(button),
                     hover);
        ProcessDrag(_pointers[b]);
    }
    if (scrolled) {
        GameObject* handler = ExecuteEvents::GetEventHandler<IScrollHandler>(
            left.PointerCurrentRaycast.GameObject.Get());
        ExecuteEvents::ExecuteHierarchy(handler, left, &IScrollHandler::OnScroll);
    }
}

void EventSystem::UpdatePointerData(const Input& input, PointerEventData& data, Vector2 position,
                                    Vector2 delta) {
    data.Reset();
    data.Position = position;
    data.Delta = delta;
    data.ScrollDelta = input.MouseScrollDelta();
    // Position has to be set before this call, since the hit testers receive this record. The hits
    // come back front first, so the first valid one below is the topmost object.
    RaycastAll(data, _hits);
    data.PointerCurrentRaycast.Clear();
    for (const RaycastResult& hit : _hits) {
        if (hit.IsValid()) {
            data.PointerCurrentRaycast = hit;
            break;
        }
    }
}

// Both flags can be set in one frame; handling down before up lets such a quick tap still click.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool hover) {
    GameObject* currentOver = data.PointerCurrentRaycast.GameObject.Get();
    if (pressed) {
        PressDown(data, currentOver);
    }
    if (released) {
        PressUp(data, currentOver, hover);
    }
}

// Records the press and decides who takes it, who would take a drag and which click of a series
// this is. The used flag and Position come from UpdatePointerData or ProcessPointer, which must
// have run earlier in the frame.
void EventSystem::PressDown(PointerEventData& data, GameObject* currentOver) {
    data.EligibleForClick = true;
    data.Delta = Vector2::Zero();
    data.Dragging = false;
    data.UseDragThreshold = true;
    data.PressPosition = data.Position;
    data.PointerPressRaycast = data.PointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOver, data);
    // A press at a new place (a finger, or a click in the frame the mouse arrived) enters there
    // first, so the control knows the pointer is inside before it is pressed.
    if (&data == &_pointers[0] && data.PointerEnter.Get() != currentOver) {
        HandlePointerExitAndEnter(data, currentOver);
    }
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy(currentOver, data, &IPointerDownHandler::OnPointerDown);
    // An object with only a click handler can still take the press this way; without it, PressUp
    // would have nothing to match and would send no click.
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
    }
    // The gap runs from press to press. Presses of one object at 1.00, 1.25 and 1.50 s count 1, 2,
    // 3, while one at 1.90 s starts again at 1. The count is updated after OnPointerDown, so down
    // handlers still see the previous value.
    if (pressed != nullptr && pressed == data.LastPress.Get() &&
        _time - data.ClickTime < kMultiClickTime) {
        ++data.ClickCount;
    } else {
        data.ClickCount = 1;
    }
    data.ClickTime = _time;
    data.PointerPress = pressed;
    data.RawPointerPress = currentOver;
    // Looked up separately from the press, so the two can differ: a button may take the press
    // while a scrolling area above it takes the drag.
    data.PointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOver);
    if (GameObject* drag = data.PointerDrag.Get()) {
        // Must follow the reset of UseDragThreshold above, or a handler's request to drop the
        // threshold would be overwritten.
        ExecuteEvents::Execute(drag, data,
                               &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

// Sends up, then click or drop, then end-drag. Dragging and PointerDrag are cleared only after the
// last of these, so up, click and drop handlers can still tell that a drag was going on.
void EventSystem::PressUp(PointerEventData& data, GameObject* currentOver, bool hover) {
    GameObject* pressed = data.PointerPress.Get();
    ExecuteEvents::Execute(pressed, data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOver);
    // The handler is searched upwards from the object now under the pointer, so pressing a
    // button's label and releasing on its icon still clicks the button. A click and a drop exclude
    // each other.
    if (pressed != nullptr && pressed == clickHandler && data.EligibleForClick) {
        ExecuteEvents::Execute(pressed, data, &IPointerClickHandler::OnPointerClick);
    } else if (data.PointerDrag.Get() != nullptr && data.Dragging) {
        ExecuteEvents::ExecuteHierarchy(currentOver, data, &IDropHandler::OnDrop);
    }
    data.EligibleForClick = false;
    // Null when a drag has already taken the press away, so the next press starts counting at 1.
    data.LastPress = data.PointerPress;
    data.PointerPress = nullptr;
    data.RawPointerPress = nullptr;
    if (GameObject* drag = data.PointerDrag.Get(); drag != nullptr && data.Dragging) {
        ExecuteEvents::Execute(drag, data, &IEndDragHandler::OnEndDrag);
    }
    data.Dragging = false;
    data.PointerDrag = nullptr;
    if (&data == &_pointers[0] && hover && currentOver != data.PointerEnter.Get()) {
        // Leaving completely first means that ancestors shared by the old and new objects also get
        // an exit and a new enter, unlike in ordinary movement.
        HandlePointerExitAndEnter(data, nullptr);
        HandlePointerExitAndEnter(data, currentOver);
    }
}

void EventSystem::ProcessMove(PointerEventData& data, bool hover) {
    HandlePointerExitAndEnter(data, hover ? data.PointerCurrentRaycast.GameObject.Get() : nullptr);
}

// Does nothing in frames without movement. With a threshold of 10 and 4 pixels a frame in one
// direction, the drag begins in the third frame, at 12, and that frame sends both OnBeginDrag and
// the first OnDrag.
void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.PointerDrag.Get();
    if (!data.IsPointerMoving() || drag == nullptr) {
        return;
    }
    if (!data.Dragging &&
        ShouldStartDrag(data.PressPosition, data.Position, static_cast<float>(_dragThreshold),
                        data.UseDragThreshold)) {
        ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.Dragging = true;
    }
    if (!data.Dragging) {
        return;
    }
    // Once it drags, the press no longer clicks: its object hears the release now.
    if (data.PointerPress.Get() != data.PointerDrag.Get()) {
        ExecuteEvents::Execute(data.PointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.EligibleForClick = false;
        data.PointerPress = nullptr;
        data.RawPointerPress = nullptr;
    }
    // Read through the Ref again because the handlers called above may have destroyed the object.
    ExecuteEvents::Execute(data.PointerDrag.Get(), data, &IDragHandler::OnDrag);
}

// Moves the hover from the old object to the new one and notifies only the objects whose state
// changes. Going from a label in button A to button B of the same panel exits the label and A,
// then enters B; the panel hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    GameObject* entered = data.PointerEnter.Get();
    // The entered object also reads as null once destroyed. Its ancestors may still be in Hovered,
    // so everything listed there gets its exit and the new target is entered from scratch.
    if (newEnterTarget == nullptr || entered == nullptr) {
        // A copy, so a handler that changes the record's list cannot disturb the loop.
        const std::vector<Ref<GameObject>> hovered = data.Hovered;
        for (const Ref<GameObject>& h : hovered) {
            ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        }
        data.Hovered.clear();
        if (newEnterTarget == nullptr) {
            data.PointerEnter = nullptr;
            return;
        }
        entered = nullptr;
    }
    if (entered == newEnterTarget) {
        return;
    }
    GameObject* commonRoot = FindCommonRoot(entered, newEnterTarget);
    for (GameObject* o = entered; o != nullptr && o != commonRoot; o = o->Parent()) {
        ExecuteEvents::Execute(o, data, &IPointerExitHandler::OnPointerExit);
        // Also drops entries whose objects have been destroyed in the meantime.
        std::erase_if(data.Hovered, [o](const Ref<GameObject>& h) { return h.Get() == o || !h; });
    }
    // Set before the enter events so that their handlers already see the new target.
    data.PointerEnter = newEnterTarget;
    for (GameObject* o = newEnterTarget; o != nullptr && o != commonRoot; o = o->Parent()) {
        ExecuteEvents::Execute(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.Hovered.emplace_back(o);
    }
}

// A press inside the selected object keeps the selection, because the search goes upwards to it. A
// press elsewhere, or on nothing, clears it; this method never selects the object pressed.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data) {
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
    if (handler != _selected.Get()) {
        SetSelectedGameObject(nullptr, &data);
    }
}

}  // namespace engine
