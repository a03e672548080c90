#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging it (past the drag
// threshold) or with the mouse wheel, per axis. The normalised position per axis is 0 with the
// content's lower-left edge at the viewport's and 1 with its upper-right edge there. Movement is
// unrestricted, clamped to the content, or elastic (pulled back over elasticity seconds); with
// inertia a released drag glides on and slows by decelerationRate per second.

#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/render/NamedEnumField.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class EScrollMovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

template <>
struct EnumNames<EScrollMovementType> {
    static constexpr std::array<std::pair<std::string_view, EScrollMovementType>, 3> Items{{
        {"Unrestricted", EScrollMovementType::Unrestricted},
        {"Elastic", EScrollMovementType::Elastic},
        {"Clamped", EScrollMovementType::Clamped},
    }};
};
template <>
struct FieldTraits<EScrollMovementType> : NamedEnumTraits<EScrollMovementType> {};

/// An axis-aligned box in a viewport's local space (what scroll bounds are measured in).
struct UiBounds {
    Vector2 Min;
    Vector2 Max;

    Vector2 Size() const { return Max - Min; }
    Vector2 Center() const { return (Min + Max) * 0.5f; }
    bool operator==(const UiBounds&) const = default;
};

class ScrollRect : public ComponentT<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    static constexpr std::string_view TypeName = "ScrollRect";
    /// In files: content, viewport, horizontal, vertical, movementType, elasticity, inertia,
    /// decelerationRate, scrollSensitivity.
    static void Describe(TypeBuilder<ScrollRect>& t);

    ScrollRect();
    ScrollRect(const ScrollRect& other);

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    /// The viewport (by default the scroll view's own rectangle).
    RectTransform* Viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    /// The viewport, or the scroll view's own rectangle when it has none.
    RectTransform& ViewRect() const;
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    EScrollMovementType MovementType() const { return _movementType; }
    void SetMovementType(EScrollMovementType type) { _movementType = type; }
    /// Seconds an elastic view takes to pull back.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    /// Share of the glide speed kept per second (0..1).
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    /// Canvas units per wheel notch.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float units) { _scrollSensitivity = units; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const {
        return NormalizedPositionOn(ERectAxis::Horizontal);
    }
    void SetHorizontalNormalizedPosition(float value) {
        SetNormalizedPositionOn(value, ERectAxis::Horizontal);
    }
    float VerticalNormalizedPosition() const { return NormalizedPositionOn(ERectAxis::Vertical); }
    void SetVerticalNormalizedPosition(float value) {
        SetNormalizedPositionOn(value, ERectAxis::Vertical);
    }
    float NormalizedPositionOn(ERectAxis axis) const;
    void SetNormalizedPositionOn(float value, ERectAxis axis);
    /// Glide speed in canvas units per second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2::Zero(); }
    bool IsDragging() const { return _dragging; }

    /// The viewport's box and the content's box in the viewport's local space (the content's at
    /// least the viewport's size, grown around the content's pivot).
    UiBounds ViewBounds() const;
    UiBounds ContentBounds() const;

    /// The normalised position whenever it moves.
    UiEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void Awake() override;
    /// Glides, pulls back and reports the position; runs every frame.
    void Update() override;

private:
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    float FrameTime() const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    EScrollMovementType _movementType = EScrollMovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 30.0f;
    UiEvent<Vector2> _onValueChanged;

    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Vector2 _previousPosition;
    UiBounds _previousContentBounds;
    UiBounds _previousViewBounds;
};

}  // namespace engine
