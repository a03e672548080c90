/*
 * Scrolls by rewriting the content's anchored position, with the edges measured in the viewport's
 * local space. Drag and wheel handlers propose a position, CalculateOffset tells how far it would
 * leave a gap at an edge, and SetContentAnchoredPosition applies it on the enabled axes. Update
 * then takes over each frame: it springs back or glides while no drag is on, derives the velocity
 * during a drag, and reports changes. OnBeginDrag must come before OnDrag, which measures from the
 * start points recorded there.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/FrameClock.h"
#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Frame time assumed when the runtime has no FrameClock service.
constexpr float kDefaultFrameTime = 1.0f / 60.0f;

float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float On(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far an elastic view gives when pulled overStretching past its edge.
float RubberDelta(float overStretching, float viewSize) {
    // The give grows ever more slowly and stays below viewSize however far the pull goes. Pulled
    // 200 past the edge of a view 110 long: 200 * 0.55 / 110 = 1, so the result is (1 - 1/2) * 110
    // = 55, with the sign of the pull.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// A critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of e^-x. It stays within 0..1 for any frame time, so a long frame
    // can't make the spring explode.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or crossed the target from the side it started on. The value then
    // snaps to the target and the velocity becomes 0, so the spring doesn't swing past.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::_content);
    t.Field("viewport", &ScrollRect::_viewport);
    t.Field("horizontal", &ScrollRect::_horizontal);
    t.Field("vertical", &ScrollRect::_vertical);
    t.Field("movementType", &ScrollRect::_movementType);
    t.Field("elasticity", &ScrollRect::_elasticity);
    t.Field("inertia", &ScrollRect::_inertia);
    t.Field("decelerationRate", &ScrollRect::_decelerationRate);
    t.Field("scrollSensitivity", &ScrollRect::_scrollSensitivity);
}

ScrollRect::ScrollRect() {
    SetWantsUpdate(true);
}

// Copies the settings only. Velocity, drag state, the last reported values and the listeners of
// _onValueChanged start fresh, so a copy made in mid-drag is not dragging. A new setting has to be
// added to this list by hand.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ComponentT(other),
      _content(other._content),
      _viewport(other._viewport),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _movementType(other._movementType),
      _elasticity(other._elasticity),
      _inertia(other._inertia),
      _decelerationRate(other._decelerationRate),
      _scrollSensitivity(other._scrollSensitivity) {
    SetWantsUpdate(true);
}

void ScrollRect::Awake() {
    RequireRectTransform(GetGameObject());
}

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* viewport = _viewport.Get()) {
        return *viewport;
    }
    return RequireRectTransform(GetGameObject());
}

float ScrollRect::FrameTime() const {
    const FrameClock* clock = GetGameObject().GetScene().Runtime().GetService<FrameClock>();
    // A missing clock or a frame time of 0 both give the default, so Update can divide by the
    // result.
    return clock != nullptr && clock->DeltaTime > 0.0f ? clock->DeltaTime : kDefaultFrameTime;
}

// ---- Bounds and positions ----------------------------------------------------------------

UiBounds ScrollRect::ViewBounds() const {
    const Rect r = ViewRect().GetRect();
    return {{r.x, r.y}, {r.XMax(), r.YMax()}};
}

// Measures the content in the view's local space from all four world corners, so a rotated or
// scaled content gets the box that encloses it. Without content the box is empty at the origin.
UiBounds ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    if (content == nullptr) {
        return {};
    }
    const RectTransform& view = ViewRect();
    const Matrix4x4 toView = view.WorldToLocalMatrix();
    const auto corners = content->GetWorldCorners();
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const Vector3& c : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, grown around its pivot, so it
    // rests where its pivot puts it.
    UiBounds bounds{min, max};
    const UiBounds viewBounds = ViewBounds();
    Vector2 size = bounds.Size();
    Vector2 center = bounds.Center();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = On(viewBounds.Size(), axis) - On(size, axis);
        if (excess > 0.0f) {
            // Shifts the centre so that growing the box keeps the pivot's side in place. With a
            // view of 300 and content at 0..100, the excess is 200: pivot 0 moves the centre from
            // 50 to 150 and gives 0..300, while pivot 1 moves it to -50 and gives -200..100.
            On(center, axis) -= excess * (On(pivot, axis) - 0.5f);
            On(size, axis) = On(viewBounds.Size(), axis);
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

float ScrollRect::NormalizedPositionOn(ERectAxis axis) const {
    const int a = static_cast<int>(axis);
    const UiBounds view = ViewBounds();
    const UiBounds content = ContentBounds();
    const float hidden = On(content.Size(), a) - On(view.Size(), a);
    // Nothing is hidden on this axis, so the division below has no meaning; the answer is just one
    // end or the other.
    if (hidden <= 0.0f || Mathf::Approximately(On(content.Size(), a), On(view.Size(), a))) {
        return On(view.Min, a) > On(content.Min, a) ? 1.0f : 0.0f;
    }
    // With 500 of content in a view of 200, 300 is hidden. Content starting 150 before the view's
    // lower edge gives 150 / 300 = 0.5.
    return (On(view.Min, a) - On(content.Min, a)) / hidden;
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {NormalizedPositionOn(ERectAxis::Horizontal), NormalizedPositionOn(ERectAxis::Vertical)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPositionOn(position.x, ERectAxis::Horizontal);
    SetNormalizedPositionOn(position.y, ERectAxis::Vertical);
}

// The inverse of NormalizedPositionOn. The value is not clamped, so one outside 0..1 places the
// content past its edge, and an elastic or clamped view corrects that in Update.
void ScrollRect::SetNormalizedPositionOn(float value, ERectAxis axis) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const int a = static_cast<int>(axis);
    const UiBounds view = ViewBounds();
    const UiBounds bounds = ContentBounds();
    const float hidden = On(bounds.Size(), a) - On(view.Size(), a);
    const float contentMin = On(view.Min, a) - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    // Moves the anchored position by the distance between the wanted and the present lower edge,
    // treating one unit of the view's space as one unit of anchored position.
    const float target = On(anchored, a) + contentMin - On(bounds.Min, a);
    // Tiny differences are ignored, which also leaves a running glide alone. A real move stops the
    // glide on this axis, or it would carry the content away from the position just set.
    if (std::fabs(On(anchored, a) - target) > 0.01f) {
        On(anchored, a) = target;
        content->SetAnchoredPosition(anchored);
        On(_velocity, a) = 0.0f;
    }
}

// Returns the correction that closes the gap left at an edge if the content moved by delta, or
// zero where it still covers the view. With the view at 0..200 and content at 0..500, a delta of
// 30 on x leaves a gap of 30 at the left, so offset.x is -30. ContentBounds is never smaller than
// the view, so at most one side of an axis can have a gap. Disabled axes get no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == EScrollMovementType::Unrestricted) {
        return offset;
    }
    const UiBounds view = ViewBounds();
    const UiBounds content = ContentBounds();
    const Vector2 min = content.Min + delta;
    const Vector2 max = content.Max + delta;
    if (_horizontal) {
        const float minOffset = view.Min.x - min.x;
        const float maxOffset = view.Max.x - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (_vertical) {
        const float minOffset = view.Min.y - min.y;
        const float maxOffset = view.Max.y - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    // A disabled axis keeps its present value, so callers can pass a full position without
    // checking the axes themselves.
    if (!_horizontal) {
        position.x = content->AnchoredPosition().x;
    }
    if (!_vertical) {
        position.y = content->AnchoredPosition().y;
    }
    if (!(position == content->AnchoredPosition())) {
        content->SetAnchoredPosition(position);
    }
}

// ---- Dragging and the wheel --------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A press that may turn into a drag catches a gliding content at once, even if no drag
    // follows.
    if (eventData.Button == EInputButton::Left) {
        _velocity = Vector2::Zero();
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.Button != EInputButton::Left || !IsActiveAndEnabled() ||
        _content.Get() == nullptr) {
        return;
    }
    // The conversion leaves its output untouched when it fails, so the start point needs a defined
    // value first.
    _pointerStartLocal = Vector2::Zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.Position,
                                                             _pointerStartLocal);
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!_dragging || eventData.Button != EInputButton::Left || !IsActiveAndEnabled() ||
        content == nullptr) {
        return;
    }
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.Position,
                                                                  local)) {
        return;
    }
    // Measured from the start of the drag, not added up per event, so edge corrections don't
    // accumulate and the content finds its place under the pointer again when it comes back.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The bounds are taken at the content's present position, so the correction needs the move
    // relative to that, not to the drag's start.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This puts the content exactly at the edge, which is the final result for clamped movement.
    position += offset;
    if (_movementType == EScrollMovementType::Elastic) {
        const UiBounds view = ViewBounds();
        if (offset.x != 0.0f) {
            // Gives back part of the overshoot. In a view 110 wide pulled 200 too far right, the
            // offset is -200 and RubberDelta is -55, so the content ends 55 past the edge.
            position.x -= RubberDelta(offset.x, view.Size().x);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberDelta(offset.y, view.Size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // The velocity is kept for Update to glide on with. There is no check for being active, so a
    // drag also ends on a view disabled in the meantime.
    if (eventData.Button == EInputButton::Left) {
        _dragging = false;
    }
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    RectTransform* content = _content.Get();
    if (!IsActiveAndEnabled() || content == nullptr) {
        return;
    }
    // The wheel turned away from the user shows what lies above: the content moves down.
    Vector2 delta{eventData.ScrollDelta.x, -eventData.ScrollDelta.y};
    // A view with one axis follows whichever wheel direction is stronger, so an ordinary vertical
    // wheel also scrolls a horizontal list.
    if (_vertical && !_horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (_horizontal && !_vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    // Read by the next Update, which pulls an elastic view back more slowly while the wheel is
    // turning.
    _scrolling = eventData.IsScrolling();
    Vector2 position = content->AnchoredPosition() + delta * _scrollSensitivity;
    // Only clamped movement is corrected here; an elastic view may pass its edge and is pulled
    // back in Update.
    if (_movementType == EScrollMovementType::Clamped) {
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

// ---- Per frame ---------------------------------------------------------------------------

void ScrollRect::Update() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const float dt = FrameTime();
    // With no delta, this is how far the content is past its edge right now.
    const Vector2 offset = CalculateOffset(Vector2::Zero());
    if (!_dragging && (!(offset == Vector2::Zero()) || !(_velocity == Vector2::Zero()))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring takes over on an axis past its edge and starts from the glide's velocity,
            // so a fast glide runs over the edge a little before it returns.
            if (_movementType == EScrollMovementType::Elastic && On(offset, axis) != 0.0f) {
                float speed = On(_velocity, axis);
                const float smoothTime = _scrolling ? _elasticity * 3.0f : _elasticity;
                On(position, axis) =
                    SmoothDamp(On(position, axis), On(position, axis) + On(offset, axis), speed,
                               smoothTime, dt);
                On(_velocity, axis) = std::fabs(speed) < 1.0f ? 0.0f : speed;
            } else if (_inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 falls to 135 after one second, however many frames that
                // took.
                On(_velocity, axis) *= std::pow(_decelerationRate, dt);
                if (std::fabs(On(_velocity, axis)) < 1.0f) {
                    On(_velocity, axis) = 0.0f;
                }
                On(position, axis) += On(_velocity, axis) * dt;
            } else {
                On(_velocity, axis) = 0.0f;
            }
        }
        // A glide may have run past the edge in this step, so the new position is corrected before
        // it is applied.
        if (_movementType == EScrollMovementType::Clamped) {
            position += CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // Tracks the drag's speed for the glide after release. This has to run before
    // _previousPosition is updated below. The blend smooths jerky input: at dt = 0.02 it moves 20%
    // of the way to the new speed, and holding the pointer still lets the velocity fade.
    if (_dragging && _inertia) {
        const Vector2 newVelocity = (content->AnchoredPosition() - _previousPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, newVelocity, dt * 10.0f);
    }
    const UiBounds view = ViewBounds();
    const UiBounds bounds = ContentBounds();
    // Comparing the bounds as well as the position also reports a resized view or content, which
    // changes the normalised position without a scroll.
    if (!(view == _previousViewBounds) || !(bounds == _previousContentBounds) ||
        !(content->AnchoredPosition() == _previousPosition)) {
        _onValueChanged.Invoke(NormalizedPosition());
        // These bounds were taken before the listeners ran, so if a listener moves the content,
        // the next frame sees a difference and reports again.
        _previousViewBounds = view;
        _previousContentBounds = bounds;
        _previousPosition = content->AnchoredPosition();
    }
    // Lasts for one update, so the slower pull back holds only while wheel events keep arriving.
    _scrolling = false;
}

}  // namespace engine
