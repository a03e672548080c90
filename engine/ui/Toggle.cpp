/*
 * Holds an on/off value and settles each change with the toggle's group. Clicks and submits go
 * through InternalToggle to Set, which stores the value, lets the group turn others off or this
 * one back on, then fades the graphic and raises the event. OnEnable registers with the group and
 * OnDisable unregisters, both through SetToggleGroup.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// Listeners are not copied, and the copy is not registered with the group here.
Toggle::Toggle(const Toggle& other)
    : DerivedComponent(other),
      _isOn(other._isOn),
      _group(other._group),
      _graphic(other._graphic),
      _toggleTransition(other._toggleTransition) {}

Toggle::~Toggle() {
    // The group keeps plain pointers, so this one must be removed before the toggle is gone.
    if (ToggleGroup* group = _group.Get()) {
        group->UnregisterToggle(*this);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    SetToggleGroup(group, true);
    PlayEffect(true);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic = graphic;
    PlayEffect(true);
}

void Toggle::SetToggleGroup(ToggleGroup* group, bool setMemberValue) {
    if (ToggleGroup* old = _group.Get()) {
        old->UnregisterToggle(*this);
    }
    // OnDisable passes null with false here: the toggle leaves the group's list but remembers the
    // group, so OnEnable can rejoin it.
    if (setMemberValue) {
        _group = group;
    }
    if (group != nullptr && IsActive()) {
        group->RegisterToggle(*this);
    }
    // Joining while on: the group keeps only this one on.
    if (group != nullptr && _isOn && IsActive()) {
        group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (_isOn == value) {
        return;
    }
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group != nullptr && group->IsActiveAndEnabled() && IsActive()) {
        // The new value is already stored, so AnyTogglesOn counts this toggle as off; if it was
        // the last one on and the group forbids that, it goes back on.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(*this, sendCallback);
        }
    }
    PlayEffect(_toggleTransition == EToggleTransition::None);
    if (sendCallback) {
        _onValueChanged.Invoke(_isOn);
    }
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != EInputButton::Left) {
        return;
    }
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* graphic = _graphic.Get()) {
        graphic->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : CheckFadeDuration);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(_group.Get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

}  // namespace engine
