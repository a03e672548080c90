#pragma once
// The group of the game's toggles: the stock group (at most one on; without allowSwitchOff one
// always stays on) under the game's own type name.

#include <string_view>

#include "engine/ui/ToggleGroup.h"

namespace game {

class CustomToggleGroup : public engine::DerivedComponent<CustomToggleGroup, engine::ToggleGroup> {
public:
    static constexpr std::string_view TypeName = "CustomToggleGroup";
    /// In files: allowSwitchOff.
    static void Describe(engine::TypeBuilder<CustomToggleGroup>& t) {
        t.Field("allowSwitchOff", &CustomToggleGroup::_allowSwitchOffInFile);
    }

    CustomToggleGroup() = default;

protected:
    // The stock group keeps its flag private, so the file's value is handed over on waking,
    // before the group first checks its toggles.
    void Awake() override {
        if (_allowSwitchOffInFile) {
            SetAllowSwitchOff(true);
        }
    }

private:
    bool _allowSwitchOffInFile = false;
};

}  // namespace game
