#pragma once
// An on/off switch: a click of the primary button or a submit flips it when it is active and
// interactable. Setting the same value does nothing; a change raises OnValueChanged with the
// final value (SetIsOnWithoutNotify does not) and fades its check-mark graphic, if it has one.
// In an active group, turning it on turns the others off, and the last one on in a group that
// does not allow switching off stays on.

#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class EToggleTransition { None = 0, Fade = 1 };

template <>
struct EnumNames<EToggleTransition> {
    static constexpr std::array<std::pair<std::string_view, EToggleTransition>, 2> Items{{
        {"None", EToggleTransition::None},
        {"Fade", EToggleTransition::Fade},
    }};
};
template <>
struct FieldTraits<EToggleTransition> : NamedEnumTraits<EToggleTransition> {};

class Toggle : public DerivedComponent<Toggle, Selectable>,
               public IPointerClickHandler,
               public ISubmitHandler {
public:
    static constexpr std::string_view TypeName = "Toggle";
    /// Seconds the check mark takes to fade in or out.
    static constexpr float CheckFadeDuration = 0.1f;
    /// In files: the Selectable's fields, isOn, group, graphic, toggleTransition.
    static void Describe(TypeBuilder<Toggle>& t) { DescribeToggle(t); }
    template <typename D>
    static void DescribeToggle(TypeBuilder<D>& t) {
        DescribeSelectable(t);
        t.Field("isOn", &Toggle::_isOn);
        t.Field("group", &Toggle::_group);
        t.Field("graphic", &Toggle::_graphic);
        t.Field("toggleTransition", &Toggle::_toggleTransition);
    }

    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    /// Leaves the old group and joins group (null: none).
    void SetGroup(ToggleGroup* group);
    /// The check mark shown while on (optional).
    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    EToggleTransition ToggleTransition() const { return _toggleTransition; }
    void SetToggleTransition(EToggleTransition transition) { _toggleTransition = transition; }

    UiEvent<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    virtual void Set(bool value, bool sendCallback);
    /// Flips the value when the toggle is active and interactable.
    void InternalToggle();
    /// Shows or hides the check mark (at once when instant).
    void PlayEffect(bool instant);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void SetToggleGroup(ToggleGroup* group, bool setMemberValue);

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    EToggleTransition _toggleTransition = EToggleTransition::Fade;
    UiEvent<bool> _onValueChanged;
};

}  // namespace engine
