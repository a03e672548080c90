#pragma once
// Remembers, per window name, which control was selected last, and puts the selection back on it
// whenever that window gets the focus: keyboard and game-pad navigation resume where the player
// left the window. A window enters itself with its default control:
//
//     _selectableMapper.Register<MainMenuWindow>(*controller.DefaultSelectable());

#include <string>

#include "game/ui/WindowType.h"

namespace engine {
class Selectable;
}

namespace game {

class ISelectableMapper {
public:
    virtual ~ISelectableMapper() = default;

    /// Enters defaultSelectable as the window's default and current control; throws when the
    /// name is registered already.
    virtual void Register(const std::string& name, engine::Selectable& defaultSelectable) = 0;
    /// Makes selectable the window's current control; throws
    /// "The Window(<name>) must be registered first" for an unregistered name.
    virtual void ChangeCurrent(const std::string& name, engine::Selectable& selectable) = 0;
    /// Forgets the window; an absent name is ignored.
    virtual void Unregister(const std::string& name) = 0;
    /// The window's current control, falling back to its default when the current one is gone
    /// or switched off; null for an unregistered window.
    virtual engine::Selectable* Get(const std::string& name) = 0;
    /// The name of the scope's instance of the window type.
    virtual std::string WindowName(const WindowType& type) const = 0;

    template <typename TWindow>
    void Register(engine::Selectable& defaultSelectable) {
        Register(WindowName(WindowType::Of<TWindow>()), defaultSelectable);
    }
    template <typename TWindow>
    void ChangeCurrent(engine::Selectable& selectable) {
        ChangeCurrent(WindowName(WindowType::Of<TWindow>()), selectable);
    }
    template <typename TWindow>
    void Unregister() {
        Unregister(WindowName(WindowType::Of<TWindow>()));
    }
    template <typename TWindow>
    engine::Selectable* Get() {
        return Get(WindowName(WindowType::Of<TWindow>()));
    }
};

}  // namespace game
