/*
 * Keeps a list of toggles in the order they registered and limits how many are on. A toggle that
 * turns on calls NotifyToggleOn, which switches the others off through their own setters, and
 * those setters ask the group in turn whether they may stay off. The list holds plain pointers and
 * owns nothing, so a toggle must unregister before it is destroyed.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Toggle.h"

namespace engine {

// The copy starts without members, since toggles register themselves.
ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : DerivedComponent(other), _allowSwitchOff(other._allowSwitchOff) {}

ToggleGroup::~ToggleGroup() = default;

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Registering twice has no effect, so the turning-off loops meet each toggle once.
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.push_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        const std::string where =
            toggle.HasGameObject() ? toggle.GetGameObject().Path() : "a toggle";
        const std::string group = HasGameObject() ? GetGameObject().Path() : "a toggle group";
        throw std::invalid_argument("The toggle \"" + where + "\" is not in the toggle group \"" +
                                    group + "\"; give it the group (Toggle::SetGroup) first.");
    }
    // A copy: the toggles' listeners may leave or join the group.
    const std::vector<Toggle*> toggles = _toggles;
    // The notifying toggle must already be on: each other toggle's Set then finds one on and
    // accepts going off instead of switching itself back on.
    for (Toggle* other : toggles) {
        if (other == &toggle) {
            continue;
        }
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::EnsureValidState() {
    if (!_allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) {
        Toggle& first = *_toggles.front();
        first.SetIsOn(true);
        // SetIsOn notifies the group only when group and toggle are active; this call covers the
        // remaining cases.
        NotifyToggleOn(first);
    }
    const std::vector<Toggle*> active = ActiveToggles();
    if (active.size() > 1) {
        // With several on, the one registered earliest stays on.
        const Toggle* firstActive = GetFirstActiveToggle();
        for (Toggle* toggle : active) {
            if (toggle != firstActive) {
                toggle->SetIsOn(false);
            }
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

// Active here means switched on; whether the toggle is enabled is not checked.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    std::copy_if(_toggles.begin(), _toggles.end(), std::back_inserter(on),
                 [](const Toggle* t) { return t->IsOn(); });
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto it =
        std::find_if(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
    return it != _toggles.end() ? *it : nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool oldAllowSwitchOff = _allowSwitchOff;
    // Without this, the last toggle on would find none left on and switch itself back on.
    _allowSwitchOff = true;
    const std::vector<Toggle*> toggles = _toggles;
    for (Toggle* toggle : toggles) {
        if (sendCallback) {
            toggle->SetIsOn(false);
        } else {
            toggle->SetIsOnWithoutNotify(false);
        }
    }
    _allowSwitchOff = oldAllowSwitchOff;
}

}  // namespace engine
