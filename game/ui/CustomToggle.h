#pragma once
// The game's toggle: the stock toggle (a click or a submit flips it; a group keeps one on) with
// the custom control layer on top. It has no check mark of its own: its look follows its
// selection state and whatever listens to OnValueChanged.

#include <string_view>

#include "engine/ui/Toggle.h"
#include "game/ui/CustomSelectable.h"

namespace game {

class CustomToggleGroup;

class CustomToggle
    : public engine::DerivedComponent<CustomToggle, CustomSelectableT<engine::Toggle>> {
public:
    static constexpr std::string_view TypeName = "CustomToggle";
    /// In files: the stock toggle's fields (its group a CustomToggleGroup), then the custom ones.
    static void Describe(engine::TypeBuilder<CustomToggle>& t) {
        engine::Toggle::DescribeToggle(t);
        DescribeCustom(t);
    }

    CustomToggle() = default;

    /// The group, when it is a CustomToggleGroup (null otherwise or without a group).
    CustomToggleGroup* group() const;
    /// Leaves the old group and joins group (null: none).
    void SetGroup(CustomToggleGroup* group);
};

}  // namespace game
