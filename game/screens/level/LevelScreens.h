#pragma once
// What the level's screens share: the level label, the slide-in time of their panels, and the
// look-up of a widget that the view template must provide.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "game/util/EScene.h"

namespace game {

struct LevelScreens {
    /// Seconds a panel takes to slide in from off-screen.
    static constexpr float SlideDuration = 0.7f;
    /// Which side a panel slides in from (the sign of its start x).
    static constexpr int FromLeft = -1;
    static constexpr int FromRight = 1;

    /// The scene's name with every "_" shown as a space: Level_3 reads "Level 3".
    static std::string LevelLabel(EScene level);

    /// The widget a view field names; a template that leaves the field empty is a data error,
    /// reported with the view and the field instead of a crash on first use.
    template <typename T>
    static T& Require(const engine::Ref<T>& widget, std::string_view view, std::string_view field) {
        if (T* found = widget.Get()) {
            return *found;
        }
        ThrowMissing(view, field);
    }

private:
    [[noreturn]] static void ThrowMissing(std::string_view view, std::string_view field);
};

}  // namespace game
