#pragma once
// Marker interfaces that change how the window stack treats a window or a controller.

namespace engine {
class Selectable;
}

namespace game {

/// On a window: it is a pop-up and opens over the current window, which stays visible.
class IPopUp {
public:
    virtual ~IPopUp() = default;
};

/// On a window: back requests are ignored while it is on top.
class INoneBack {
public:
    virtual ~INoneBack() = default;
};

/// On a window: a window of the same kind opening over it leaves it visible (without focus)
/// instead of hiding it; such pop-ups under the top pop-up come back together with it.
class INoneHidden {
public:
    virtual ~INoneHidden() = default;
};

/// On a controller: HasBack() false vetoes back requests for its window.
class ICheckWindowBack {
public:
    virtual ~ICheckWindowBack() = default;
    virtual bool HasBack() const = 0;
};

/// On a controller: the control that takes the selection when its window gets the focus first.
class IDefaultSelectable {
public:
    virtual ~IDefaultSelectable() = default;
    virtual engine::Selectable* DefaultSelectable() const = 0;
};

}  // namespace game
