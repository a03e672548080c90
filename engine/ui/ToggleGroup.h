#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off. Without
// allowSwitchOff one always stays on (EnsureValidState, run when the group starts and when it is
// enabled, turns the first registered toggle on when none is, and all but the first active one
// off when several are). Toggles register themselves while they are enabled.

#include <string_view>
#include <vector>

#include "engine/ui/DerivedComponent.h"

namespace engine {

class Toggle;

class ToggleGroup : public DerivedComponent<ToggleGroup, Component> {
public:
    static constexpr std::string_view TypeName = "ToggleGroup";
    /// In files: allowSwitchOff.
    static void Describe(TypeBuilder<ToggleGroup>& t) {
        t.Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
    }

    ToggleGroup() = default;
    /// A copy has no toggles: they join it themselves.
    ToggleGroup(const ToggleGroup& other);
    ~ToggleGroup() override;

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Turns every other toggle off (raising their events when sendCallback). Throws when toggle
    /// is not in this group.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    void EnsureValidState();
    bool AnyTogglesOn() const;
    /// The toggles that are on, in registration order.
    std::vector<Toggle*> ActiveToggles() const;
    /// The first toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    /// Turns every toggle off, even without allowSwitchOff.
    void SetAllTogglesOff(bool sendCallback = true);
    /// The registered toggles, in registration order.
    const std::vector<Toggle*>& Toggles() const { return _toggles; }

protected:
    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

private:
    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;
};

}  // namespace engine
