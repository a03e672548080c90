/*
 * A number between a minimum and a maximum is shown by moving the anchors of a fill and a handle
 * rectangle, and is changed by dragging or by directional moves. Set is the gate for range changes
 * and moves: it clamps, ignores equal values, redraws and then notifies. The direction is reduced
 * to an axis and a reverse flag, which drawing, dragging and moves share. A press stores the grab
 * offset that later drags subtract. The navigation overrides decide whether a move changes the
 * value or the selection.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Returning a reference lets the drawing code assign to one component, so horizontal and vertical
// sliders share the same lines.
float& On(Vector2& v, ERectAxis axis) {
    return axis == ERectAxis::Horizontal ? v.x : v.y;
}

// This overload accepts constants and temporaries, such as the difference computed in UpdateDrag.
float On(const Vector2& v, ERectAxis axis) {
    return axis == ERectAxis::Horizontal ? v.x : v.y;
}

}  // namespace

float Slider::Value() const {
    // Rounding on read covers a stored fraction that has not passed through Set yet: 2.6 reads as
    // 3.
    return _wholeNumbers ? std::nearbyint(_value) : _value;
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it counts as the start of the slider.
    if (Mathf::Approximately(_minValue, _maxValue)) {
        return 0.0f;
    }
    return Mathf::InverseLerp(_minValue, _maxValue, Value());
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(_minValue, _maxValue, value));
}

void Slider::SetMinValue(float value) {
    if (value == _minValue) {
        return;
    }
    _minValue = value;
    // The value is clamped to the new range, with a callback if it moves: raising the minimum to 5
    // turns a value of 2 into 5.
    Set(_value, true);
    // Set returns early when the value is unchanged, yet its relative position may have shifted: 5
    // in 0..10 sits at 0.5, but in 4..10 at about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (value == _maxValue) {
        return;
    }
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    if (value == _wholeNumbers) {
        return;
    }
    _wholeNumbers = value;
    // Switching whole numbers on rounds the stored value, so 2.6 becomes 3 and listeners hear of
    // it. Switching them off again does not bring the fraction back.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

ERectAxis Slider::Axis() const {
    return _direction == ESliderDirection::LeftToRight ||
                   _direction == ESliderDirection::RightToLeft
               ? ERectAxis::Horizontal
               : ERectAxis::Vertical;
}

// Anchors grow to the right and upward, so the two directions that run against them are the
// reversed ones.
bool Slider::ReverseValue() const {
    return _direction == ESliderDirection::RightToLeft ||
           _direction == ESliderDirection::TopToBottom;
}

float Slider::StepSize() const {
    // A range of 0..50 moves in steps of 5, or in steps of 1 with whole numbers.
    return _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
}

float Slider::ClampValue(float value) const {
    // std::nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float clamped = Mathf::Clamp(value, _minValue, _maxValue);
    return _wholeNumbers ? std::nearbyint(clamped) : clamped;
}

void Slider::Set(float value, bool sendCallback) {
    const float newValue = ClampValue(value);
    // The comparison uses the clamped value, so pushing against an end of the range neither
    // redraws nor notifies.
    if (_value == newValue) {
        return;
    }
    // Value and visuals are updated before the callback, so a listener that reads the slider sees
    // the new state.
    _value = newValue;
    UpdateVisuals();
    if (sendCallback) {
        _onValueChanged.Invoke(newValue);
    }
}

void Slider::UpdateVisuals() {
    const ERectAxis axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 min = Vector2::Zero();
        Vector2 max = Vector2::One();
        // At 0.25 the fill spans 0 to 0.25 of its parent along the axis, or 0.75 to 1 when
        // reversed. The other axis keeps its full 0 to 1 span.
        if (ReverseValue()) {
            On(min, axis) = 1.0f - n;
        } else {
            On(max, axis) = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        Vector2 min = Vector2::Zero();
        Vector2 max = Vector2::One();
        // Equal minimum and maximum anchors pin the handle to a single point along the axis, while
        // it still stretches across the other one.
        On(min, axis) = On(max, axis) = ReverseValue() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetDirection(ESliderDirection direction, bool includeRectLayouts) {
    // The old axis and reverse flag must be read before the assignment, since both are derived
    // from the direction.
    const ERectAxis oldAxis = Axis();
    const bool oldReverse = ReverseValue();
    _direction = direction;
    if (includeRectLayouts && HasGameObject()) {
        if (RectTransform* own = GetGameObject().GetComponent<RectTransform>()) {
            // The two flips are independent: LeftToRight to BottomToTop swaps the axes only,
            // LeftToRight to RightToLeft mirrors only, and LeftToRight to TopToBottom does both,
            // mirroring on the new axis.
            if (Axis() != oldAxis) {
                RectTransformUtility::FlipLayoutAxes(*own, true, true);
            }
            if (ReverseValue() != oldReverse) {
                RectTransformUtility::FlipLayoutOnAxis(*own, Axis(), true, true);
            }
        }
    }
    UpdateVisuals();
}

// The area in which the handle travels is preferred. A handle without a parent falls through to
// the fill's parent, and null means that there is nothing to drag in.
RectTransform* Slider::ClickRect() const {
    if (const RectTransform* handle = _handleRect.Get()) {
        if (RectTransform* container = handle->ParentRectTransform()) {
            return container;
        }
    }
    if (const RectTransform* fill = _fillRect.Get()) {
        return fill->ParentRectTransform();
    }
    return nullptr;
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.Button == EInputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* clickRect = ClickRect();
    if (clickRect == nullptr) {
        return;
    }
    const Rect area = clickRect->GetRect();
    const ERectAxis axis = Axis();
    const float size = axis == ERectAxis::Horizontal ? area.width : area.height;
    // Written as a negation so that a NaN size is rejected along with zero and negative ones.
    if (!(size > 0.0f)) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.Position,
                                                                  local)) {
        return;
    }
    // Measuring from the rectangle's minimum corner removes the influence of the pivot. With a
    // width of 200 and x starting at -100, a local x of 50 becomes 150, so t is 0.75, or 0.25
    // after reversal.
    local -= Vector2{area.x, area.y};
    const float t = Mathf::Clamp01(On(local - _offset, axis) / size);
    SetNormalizedValue(ReverseValue() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) {
        return;
    }
    Selectable::OnPointerDown(eventData);
    // The offset of an earlier grab would otherwise shift this press and its drags.
    _offset = Vector2::Zero();
    const RectTransform* handle = _handleRect.Get();
    // Pressing on the handle leaves the value as it is until a drag follows; pressing elsewhere
    // moves the value to the pointer at once.
    if (handle != nullptr && handle->ParentRectTransform() != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.Position)) {
        // Grabbing the handle off its centre keeps that offset while dragging.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.Position,
                                                                     local)) {
            _offset = local;
        }
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag(eventData)) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Dragging responds to small movements at once, without a minimum distance first.
    eventData.UseDragThreshold = false;
}

void Slider::OnMove(AxisEventData& eventData) {
    if (!IsActive() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = Axis() == ERectAxis::Horizontal;
    const bool reverse = ReverseValue();
    const float step = StepSize();
    const float value = Value();
    switch (eventData.MoveDir) {
        case EMoveDirection::Left:
            // A null neighbour on the slider's own axis means the move is free to change the
            // value; otherwise it navigates. At the end of the range the value simply stays, and
            // the selection does not move on.
            if (horizontal && FindSelectableOnLeft() == nullptr) {
                Set(reverse ? value + step : value - step, true);
            } else {
                Selectable::OnMove(eventData);
            }
            break;
        case EMoveDirection::Right:
            if (horizontal && FindSelectableOnRight() == nullptr) {
                Set(reverse ? value - step : value + step, true);
            } else {
                Selectable::OnMove(eventData);
            }
            break;
        case EMoveDirection::Up:
            if (!horizontal && FindSelectableOnUp() == nullptr) {
                Set(reverse ? value - step : value + step, true);
            } else {
                Selectable::OnMove(eventData);
            }
            break;
        case EMoveDirection::Down:
            if (!horizontal && FindSelectableOnDown() == nullptr) {
                Set(reverse ? value + step : value - step, true);
            } else {
                Selectable::OnMove(eventData);
            }
            break;
        case EMoveDirection::None:
            break;
    }
}

Selectable* Slider::FindSelectableOnLeft() {
    // In Automatic mode the slider keeps its own axis for value changes, so a horizontal one
    // reports no left or right neighbour while up and down still search. Other modes use the base
    // lookup, and a neighbour found there takes the move.
    if (GetNavigation().Mode == ENavigationMode::Automatic && Axis() == ERectAxis::Horizontal) {
        return nullptr;
    }
    return Selectable::FindSelectableOnLeft();
}

Selectable* Slider::FindSelectableOnRight() {
    if (GetNavigation().Mode == ENavigationMode::Automatic && Axis() == ERectAxis::Horizontal) {
        return nullptr;
    }
    return Selectable::FindSelectableOnRight();
}

Selectable* Slider::FindSelectableOnUp() {
    // The same rule for vertical sliders: up and down adjust the value, left and right navigate.
    if (GetNavigation().Mode == ENavigationMode::Automatic && Axis() == ERectAxis::Vertical) {
        return nullptr;
    }
    return Selectable::FindSelectableOnUp();
}

Selectable* Slider::FindSelectableOnDown() {
    if (GetNavigation().Mode == ENavigationMode::Automatic && Axis() == ERectAxis::Vertical) {
        return nullptr;
    }
    return Selectable::FindSelectableOnDown();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The stored value is brought into range without notifying listeners. The redraw that follows
    // is still needed because Set does nothing when the value was already valid.
    Set(_value, false);
    UpdateVisuals();
}

}  // namespace engine
