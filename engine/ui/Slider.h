#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle rectangle whose
// anchors the slider drives, changed by dragging (at once, without a drag threshold) or by moves
// along its axis. Values are clamped, and with whole numbers rounded to the nearest whole number
// (halves to even). Setting an equal value does nothing; a change updates the visuals and raises
// OnValueChanged (SetValueWithoutNotify does not). A move along the axis steps the value (1 with
// whole numbers, else a tenth of the range; reversed directions step the other way) unless an
// explicit neighbour lies that way; moves across the axis navigate. With automatic navigation
// the slider reports no neighbour along its own axis.

#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ESliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

template <>
struct EnumNames<ESliderDirection> {
    static constexpr std::array<std::pair<std::string_view, ESliderDirection>, 4> Items{{
        {"LeftToRight", ESliderDirection::LeftToRight},
        {"RightToLeft", ESliderDirection::RightToLeft},
        {"BottomToTop", ESliderDirection::BottomToTop},
        {"TopToBottom", ESliderDirection::TopToBottom},
    }};
};
template <>
struct FieldTraits<ESliderDirection> : NamedEnumTraits<ESliderDirection> {};

class Slider : public DerivedComponent<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    static constexpr std::string_view TypeName = "Slider";
    /// In files: the Selectable's fields, fillRect, handleRect, direction, minValue, maxValue,
    /// wholeNumbers, value.
    static void Describe(TypeBuilder<Slider>& t) { DescribeSlider(t); }
    template <typename D>
    static void DescribeSlider(TypeBuilder<D>& t) {
        DescribeSelectable(t);
        t.Field("fillRect", &Slider::_fillRect);
        t.Field("handleRect", &Slider::_handleRect);
        t.Field("direction", &Slider::_direction);
        t.Field("minValue", &Slider::_minValue);
        t.Field("maxValue", &Slider::_maxValue);
        t.Field("wholeNumbers", &Slider::_wholeNumbers);
        t.Field("value", &Slider::_value);
    }

    // Growing under a dragging pointer would move the value it maps to, so a slider shows its
    // selection by its tint alone.
    Slider() { SetSelectedScale(1.0f); }

    float Value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// Where the value lies between min and max, 0..1 (0 when they are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    ESliderDirection Direction() const { return _direction; }
    void SetDirection(ESliderDirection direction) { SetDirection(direction, false); }
    /// With includeRectLayouts the layout of the slider's rectangles follows: a change of axis
    /// transposes them, a change of reversal mirrors them along the axis.
    void SetDirection(ESliderDirection direction, bool includeRectLayouts);
    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    /// 0 for left-right directions, 1 for up-down ones.
    ERectAxis Axis() const;
    bool ReverseValue() const;
    /// What one move changes the value by.
    float StepSize() const;

    UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    Selectable* FindSelectableOnLeft() override;
    Selectable* FindSelectableOnRight() override;
    Selectable* FindSelectableOnUp() override;
    Selectable* FindSelectableOnDown() override;

protected:
    /// Clamps (and rounds) value, stores it, updates the visuals, raises the event if asked.
    virtual void Set(float value, bool sendCallback);
    float ClampValue(float value) const;
    /// Moves the fill's and the handle's anchors to the value.
    void UpdateVisuals();
    /// Maps the pointer inside the handle's (or fill's) area to the value.
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;

    void OnEnable() override;

private:
    RectTransform* ClickRect() const;

    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    ESliderDirection _direction = ESliderDirection::LeftToRight;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    UiEvent<float> _onValueChanged;
    Vector2 _offset;
};

}  // namespace engine
