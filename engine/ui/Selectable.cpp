/*
 * Turns pointer, selection and move events into a control's shown state and into the neighbour a
 * move selects. Event handlers record what happened in flags, CurrentSelectionState ranks them,
 * and DoStateTransition shows the result as scale, ring and tint. Handlers show nothing while the
 * control is not interactable, so entering or leaving Disabled goes through SetInteractable or
 * through Update, which compares against _lastInteractable. Scale and ring overwrite properties of
 * the transform and the image, so their rest values are saved on entry and put back on exit, or by
 * InstantClearState on disable. A move runs from OnMove through a directional find to Navigate.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/ComponentCast.h"

namespace engine {

namespace {

// Tests the mode as bit flags: Automatic (3) & Vertical (2) is 2, so the axis is included, while
// Horizontal (1) & Vertical (2) is 0.
bool HasAxis(ENavigationMode mode, ENavigationMode axis) {
    return (static_cast<int>(mode) & static_cast<int>(axis)) != 0 &&
           mode != ENavigationMode::Explicit;
}

// Alpha is scaled along with the colour: opaque white times 0.5 becomes half-transparent grey.
// Nothing is clamped here, so a factor above 1 can give components above 1.
Color Multiply(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}

}  // namespace

// The quoted names are the keys used in files. A member can be renamed freely, but changing its
// key changes the file format.
void ColorBlock::Describe(RecordBuilder<ColorBlock>& r) {
    r.Field("normalColor", &ColorBlock::NormalColor);
    r.Field("highlightedColor", &ColorBlock::HighlightedColor);
    r.Field("pressedColor", &ColorBlock::PressedColor);
    r.Field("selectedColor", &ColorBlock::SelectedColor);
    r.Field("disabledColor", &ColorBlock::DisabledColor);
    r.Field("colorMultiplier", &ColorBlock::ColorMultiplier);
    r.Field("fadeDuration", &ColorBlock::FadeDuration);
}

void Navigation::Describe(RecordBuilder<Navigation>& r) {
    r.Field("mode", &Navigation::Mode);
    r.Field("wrapAround", &Navigation::WrapAround);
    r.Field("selectOnUp", &Navigation::SelectOnUp);
    r.Field("selectOnDown", &Navigation::SelectOnDown);
    r.Field("selectOnLeft", &Navigation::SelectOnLeft);
    r.Field("selectOnRight", &Navigation::SelectOnRight);
}

Selectable::Selectable() {
    // Update is where a change in the canvas groups above is noticed, so every control asks for
    // it.
    SetWantsUpdate(true);
}

// Copies the settings alone. Pointer, selection, scale and ring state start from their defaults,
// and a new setting must be added to this list by hand to reach copies.
Selectable::Selectable(const Selectable& other)
    : DerivedComponent(other),
      _interactable(other._interactable),
      _transition(other._transition),
      _targetGraphic(other._targetGraphic),
      _colors(other._colors),
      _navigation(other._navigation),
      _selectedScale(other._selectedScale) {
    SetWantsUpdate(true);
}

Selectable::~Selectable() = default;

// ---- Interactable and state --------------------------------------------------------------

void Selectable::SetInteractable(bool value) {
    // Setting the same value again must not start another fade.
    if (_interactable == value) {
        return;
    }
    _interactable = value;
    // Without an object there is nothing to show; the stored flag takes effect when OnEnable
    // applies the state.
    if (!HasGameObject()) {
        return;
    }
    EventSystem* events = CurrentEventSystem();
    if (!_interactable && events != nullptr &&
        events->CurrentSelectedGameObject() == &GetGameObject()) {
        events->SetSelectedGameObject(nullptr);
    }
    // Stores the combined answer, not the raw flag, since a canvas group may still forbid
    // interaction. Recording it here keeps the next Update from seeing the same change and
    // starting the transition a second time.
    _lastInteractable = IsInteractable();
    DoStateTransition(CurrentSelectionState(), false);
}

// Before the control is on an object there are no groups to ask, so its own flag decides.
bool Selectable::IsInteractable() const {
    return _interactable && (!HasGameObject() || CanvasGroup::AllowsInteraction(GetGameObject()));
}

// New colours appear without a fade, because the state itself has not changed.
void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    if (HasGameObject()) {
        DoStateTransition(CurrentSelectionState(), true);
    }
}

// The order of the tests is the priority. A control that is pressed, selected and under the
// pointer reports Pressed; on release it reports Selected, and Highlighted only once it also loses
// the selection.
ESelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) {
        return ESelectionState::Disabled;
    }
    if (_isPointerDown) {
        return ESelectionState::Pressed;
    }
    if (_hasSelection) {
        return ESelectionState::Selected;
    }
    if (_isPointerInside) {
        return ESelectionState::Highlighted;
    }
    return ESelectionState::Normal;
}

// Callers set their flag before this returns early, so nothing is lost while the control is
// disabled. If the pointer enters a disabled control, Update goes straight to Highlighted once
// interaction is allowed again.
void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    DoStateTransition(CurrentSelectionState(), false);
}

void Selectable::DoStateTransition(ESelectionState state, bool instant) {
    if (!HasGameObject() || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // Comes before the transition test so that a control with ETransition::None still shows the
    // selected size and ring.
    ApplySelectedScale(state);
    if (_transition != ETransition::ColorTint) {
        return;
    }
    Color tint = _colors.NormalColor;
    switch (state) {
        case ESelectionState::Normal:
            tint = _colors.NormalColor;
            break;
        case ESelectionState::Highlighted:
            tint = _colors.HighlightedColor;
            break;
        case ESelectionState::Pressed:
            tint = _colors.PressedColor;
            break;
        case ESelectionState::Selected:
            tint = _colors.SelectedColor;
            break;
        case ESelectionState::Disabled:
            tint = _colors.DisabledColor;
            break;
    }
    StartColorTween(Multiply(tint, _colors.ColorMultiplier), instant);
}

void Selectable::StartColorTween(Color target, bool instant) {
    if (Graphic* graphic = _targetGraphic.Get()) {
        graphic->CrossFadeColor(target, instant ? 0.0f : _colors.FadeDuration, true);
    }
}

// Acts only when the grown look starts or ends, tracked by _scaled. From rest scale 1, Selected
// gives 1.08; a following Pressed changes nothing. Without the flag, 1.08 would be taken as the
// rest scale and the control would grow to 1.1664.
void Selectable::ApplySelectedScale(ESelectionState state) {
    // A press keeps the selected size, so a submitted button does not jump.
    const bool grown =
        _hasSelection && (state == ESelectionState::Selected || state == ESelectionState::Pressed);
    Transform& transform = GetGameObject().GetTransform();
    // A factor of 1 leaves _scaled false, so the transform is not touched at all.
    if (grown && !_scaled && _selectedScale != 1.0f) {
        _restScale = transform.LocalScale();
        transform.SetLocalScale(_restScale * _selectedScale);
        _scaled = true;
    } else if (!grown && _scaled) {
        // Restores the saved scale instead of dividing by the factor, so the result is exact even
        // if the factor changed meanwhile. A scale set by other code while the control was grown
        // is replaced.
        transform.SetLocalScale(_restScale);
        _scaled = false;
    }
    ApplySelectedRing(grown);
}

void Selectable::ApplySelectedRing(bool selected) {
    // A tint multiplies the control's own colour, so on a grey or dark button it reads as a
    // muddy shade rather than a selection; a light ring inside the edge shows on every colour.
    Image* image = detail::ComponentCast<Image>(_targetGraphic.Get());
    // The ring is drawn with the image's outline, and only rounded rectangles get it; other
    // graphics rely on size and tint.
    if (image == nullptr || image->Kind() != EImageKind::RoundedRect) {
        return;
    }
    if (selected && !_ringShown) {
        _restOutlineWidth = image->OutlineWidth();
        _restOutlineColor = image->OutlineColor();
        // An outline already wider than the ring keeps its width: a rest width of 2 becomes 7, one
        // of 10 stays 10.
        image->SetOutlineWidth(std::max(_restOutlineWidth, SelectedRingWidth));
        image->SetOutlineColor(SelectedRingColor);
        _ringShown = true;
    } else if (!selected && _ringShown) {
        image->SetOutlineWidth(_restOutlineWidth);
        image->SetOutlineColor(_restOutlineColor);
        _ringShown = false;
    }
}

// Resets scale, ring and tint directly, because DoStateTransition returns early once the object is
// inactive, which it can be when OnDisable calls this.
void Selectable::InstantClearState() {
    _isPointerInside = false;
    _isPointerDown = false;
    _hasSelection = false;
    if (HasGameObject() && _scaled) {
        GetGameObject().GetTransform().SetLocalScale(_restScale);
        _scaled = false;
    }
    ApplySelectedRing(false);
    if (_transition == ETransition::ColorTint) {
        // White leaves the graphic's own colour unchanged. The tint of the real state comes back
        // with the next OnEnable.
        StartColorTween(Color::White(), true);
    }
}

// ---- Life cycle --------------------------------------------------------------------------

EventSystem* Selectable::CurrentEventSystem() const {
    return HasGameObject() ? EventSystem::Current(GetGameObject()) : nullptr;
}

void Selectable::Awake() {
    RequireRectTransform(GetGameObject());
    // A graphic already assigned is kept. If the object has none either, the reference stays null
    // and tint and ring quietly do nothing.
    if (_targetGraphic.Get() == nullptr) {
        _targetGraphic = GetGameObject().GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    const EventSystem* events = CurrentEventSystem();
    // The object may already be the selected one, and InstantClearState dropped the flag at the
    // last disable, so it is read back from the event system here.
    if (events != nullptr && events->CurrentSelectedGameObject() == &GetGameObject()) {
        _hasSelection = true;
    }
    _isPointerDown = false;
    // Brings the remembered answer up to date so the first Update does not fade into a state shown
    // at once below.
    _lastInteractable = IsInteractable();
    DoStateTransition(CurrentSelectionState(), true);
}

void Selectable::OnDisable() {
    InstantClearState();
}

// Compares with the last answer so that each change starts one fade. It calls DoStateTransition
// directly, because EvaluateAndTransitionToSelectionState returns when the control is not
// interactable and Disabled would not be shown.
void Selectable::Update() {
    const bool interactable = IsInteractable();
    if (interactable != _lastInteractable) {
        _lastInteractable = interactable;
        DoStateTransition(CurrentSelectionState(), false);
    }
}

void Selectable::Select() {
    EventSystem* events = CurrentEventSystem();
    // A call made during a selection change is dropped, not queued.
    if (events == nullptr || events->AlreadySelecting()) {
        return;
    }
    events->SetSelectedGameObject(&GetGameObject());
}

// ---- Pointer and selection events --------------------------------------------------------

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.Button != EInputButton::Left) {
        return;
    }
    EventSystem* events = CurrentEventSystem();
    // With navigation mode None the control can still be pressed, but pressing does not select it.
    // Selecting comes before the press is shown, since a pressed control takes the selected size
    // only if _hasSelection is set.
    if (IsInteractable() && _navigation.Mode != ENavigationMode::None && events != nullptr) {
        events->SetSelectedGameObject(&GetGameObject(), &eventData);
    }
    _isPointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.Button != EInputButton::Left) {
        return;
    }
    _isPointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _isPointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

// Leaving while the button is held keeps _isPointerDown, so the control goes on showing Pressed
// until the release.
void Selectable::OnPointerExit(PointerEventData&) {
    _isPointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

// ---- Navigation --------------------------------------------------------------------------

void Selectable::OnMove(AxisEventData& eventData) {
    // The find methods are virtual, so a derived control can change its neighbours without
    // replacing this dispatch.
    switch (eventData.MoveDir) {
        case EMoveDirection::Right:
            Navigate(eventData, FindSelectableOnRight());
            break;
        case EMoveDirection::Up:
            Navigate(eventData, FindSelectableOnUp());
            break;
        case EMoveDirection::Left:
            Navigate(eventData, FindSelectableOnLeft());
            break;
        case EMoveDirection::Down:
            Navigate(eventData, FindSelectableOnDown());
            break;
        case EMoveDirection::None:
            break;
    }
}

void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    // Explicit neighbours skip the filters of FindSelectable, so an unset or inactive one is
    // caught here and the selection stays put. Interactability is not tested: an explicit
    // neighbour that is active but disabled for interaction is still selected.
    if (target != nullptr && target->IsActive()) {
        eventData.SetSelectedObject(&target->GetGameObject());
    }
}

// In Explicit mode an unset neighbour means null, with no fallback to searching. The search
// direction turns with the control: after a quarter turn counterclockwise, its left points down in
// the world.
Selectable* Selectable::FindSelectableOnLeft() {
    if (_navigation.Mode == ENavigationMode::Explicit) {
        return _navigation.SelectOnLeft.Get();
    }
    if (HasAxis(_navigation.Mode, ENavigationMode::Horizontal)) {
        return FindSelectable(GetRectTransformRotation() * Vector3::Left());
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() {
    if (_navigation.Mode == ENavigationMode::Explicit) {
        return _navigation.SelectOnRight.Get();
    }
    if (HasAxis(_navigation.Mode, ENavigationMode::Horizontal)) {
        return FindSelectable(GetRectTransformRotation() * Vector3::Right());
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() {
    if (_navigation.Mode == ENavigationMode::Explicit) {
        return _navigation.SelectOnUp.Get();
    }
    // A Horizontal control finds nothing above or below, so vertical moves leave the selection
    // where it is.
    if (HasAxis(_navigation.Mode, ENavigationMode::Vertical)) {
        return FindSelectable(GetRectTransformRotation() * Vector3::Up());
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() {
    if (_navigation.Mode == ENavigationMode::Explicit) {
        return _navigation.SelectOnDown.Get();
    }
    if (HasAxis(_navigation.Mode, ENavigationMode::Vertical)) {
        return FindSelectable(GetRectTransformRotation() * Vector3::Down());
    }
    return nullptr;
}

Quaternion Selectable::GetRectTransformRotation() const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return rect != nullptr ? rect->WorldRotation() : GetTransform().Rotation();
}

Vector3 Selectable::GetPointOnRectEdge(const RectTransform* rect, Vector2 direction) {
    if (rect == nullptr) {
        return Vector3::Zero();
    }
    // Dividing by the larger component stretches the direction to the edge of a unit square, which
    // the half sizes then scale to the rectangle. For 200 x 100 centred on the origin, (0.6, 0.8)
    // becomes (0.75, 1) and gives the point (75, 50). A zero direction skips the division by zero
    // and yields the centre.
    if (direction.SqrMagnitude() > 0.0f) {
        direction = direction / std::max(std::fabs(direction.x), std::fabs(direction.y));
    }
    const Rect r = rect->GetRect();
    const Vector2 center = r.Center();
    return {center.x + r.width * direction.x * 0.5f, center.y + r.height * direction.y * 0.5f,
            0.0f};
}

Selectable* Selectable::FindSelectable(Vector3 direction) {
    // Unit length makes the dot products below plain distances along the direction.
    direction = direction.Normalized();
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    // The edge point is computed in the rectangle's own space, so the world direction is first
    // turned back by the inverse rotation; the result then returns to world space as the start.
    const Vector3 localDirection = Quaternion::Inverse(GetRectTransformRotation()) * direction;
    const Vector3 localEdge = GetPointOnRectEdge(rect, localDirection.XY());
    const Vector3 start = rect != nullptr ? rect->TransformPoint(localEdge)
                                          : GetTransform().TransformPoint(localEdge);
    // Automatic mode does not wrap, even with WrapAround set.
    const bool wantsWrapAround =
        _navigation.WrapAround && (_navigation.Mode == ENavigationMode::Vertical ||
                                   _navigation.Mode == ENavigationMode::Horizontal);

    float bestScore = -std::numeric_limits<float>::infinity();
    float bestFurthestScore = -std::numeric_limits<float>::infinity();
    Selectable* best = nullptr;
    Selectable* bestFurthest = nullptr;
    for (Selectable* candidate : AllSelectables(GetGameObject().GetScene().Runtime())) {
        // Mode None takes a control out of the search as a target too, not just as a starting
        // point.
        if (candidate == this || !candidate->IsInteractable() ||
            candidate->_navigation.Mode == ENavigationMode::None) {
            continue;
        }
        const RectTransform* other =
            detail::FindComponent<RectTransform>(candidate->GetGameObject());
        const Vector3 center = other != nullptr
                                   ? other->TransformPoint(Vector3(other->GetRect().Center()))
                                   : candidate->GetTransform().Position();
        const Vector3 toCandidate = center - start;
        const float dot = Vector3::Dot(direction, toCandidate);
        // Candidates behind are ranked for wrapping, the furthest first: an offset of -300
        // straight back scores 300 x 90000, one of -100 only 100 x 10000.
        if (wantsWrapAround && dot < 0.0f) {
            const float score = -dot * toCandidate.SqrMagnitude();
            if (score > bestFurthestScore) {
                bestFurthestScore = score;
                bestFurthest = candidate;
            }
            continue;
        }
        // Also drops centres exactly sideways, and one lying on the start point, which would
        // otherwise divide zero by zero.
        if (dot <= 0.0f) {
            continue;
        }
        // Favours near and well-aligned controls: straight ahead at 100 scores 100 / 10000 = 0.01,
        // while 100 ahead and 50 aside scores 100 / 12500 = 0.008. On equal scores the earlier one
        // in scene order stays.
        const float score = dot / toCandidate.SqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    // The furthest one behind counts only when nothing lies ahead; the result is null when neither
    // exists.
    return wantsWrapAround && best == nullptr ? bestFurthest : best;
}

// Builds the list anew by walking the scenes on each call. The pointers are not owned, so use them
// at once and do not keep them.
std::vector<Selectable*> Selectable::AllSelectables(SceneRuntime& runtime) {
    std::vector<Selectable*> out;
    for (Scene* scene : UiScenes(runtime)) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            root->VisitHierarchy(false, [&](const GameObject& o) {
                for (const auto& c : o.Components()) {
                    Selectable* s = detail::ComponentCast<Selectable>(c.get());
                    if (s != nullptr && s->IsActiveAndEnabled()) {
                        out.push_back(s);
                    }
                }
                return true;
            });
        }
    }
    return out;
}

}  // namespace engine
