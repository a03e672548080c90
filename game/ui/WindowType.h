#pragma once
// A window type as a value: what an open request by type carries, and how the receiving stack
// finds the instance of that type in its own scope.

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "game/ui/IWindow.h"
#include "kit/di/Container.h"
#include "kit/di/TypeName.h"

namespace game {

class WindowType {
public:
    /// The descriptor of TWindow.
    template <typename TWindow>
    static WindowType Of() {
        static_assert(std::is_base_of_v<IWindow, TWindow>, "a window type implements IWindow");
        return WindowType(typeid(TWindow), kit::di::TypeName<TWindow>(), &Find<TWindow>);
    }

    std::type_index Index() const { return _index; }
    /// "game::MainMenuWindow", for messages.
    const std::string& Name() const { return *_name; }
    /// The instance registered for the type in scope (or a parent), or null when none is.
    IWindow* Resolve(kit::di::Container& scope) const { return _find(scope); }

    friend bool operator==(const WindowType& a, const WindowType& b) {
        return a._index == b._index;
    }

private:
    using FindFunction = IWindow* (*)(kit::di::Container&);

    template <typename TWindow>
    static IWindow* Find(kit::di::Container& scope) {
        return scope.TryResolve<TWindow>();
    }

    WindowType(const std::type_info& type, const std::string& name, FindFunction find)
        : _index(type), _name(&name), _find(find) {}

    std::type_index _index;
    const std::string* _name;
    FindFunction _find;
};

}  // namespace game
