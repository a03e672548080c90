#pragma once
// How callers ask a layer's window stack for something: they fire its request signals.
//
//     SignalExtensions::OpenWindow<InGameMenuWindow>(_signalBus, EWindowLayer::Local);
//     SignalExtensions::BackWindow(_signalBus, EWindowLayer::Local);

#include <string>

#include "game/ui/EWindowLayer.h"
#include "game/ui/WindowSignals.h"
#include "game/ui/WindowType.h"
#include "kit/signals/SignalBus.h"

namespace game {

struct SignalExtensions {
    /// Opens the layer's instance of TWindow.
    template <typename TWindow>
    static void OpenWindow(kit::signals::SignalBus& signalBus, EWindowLayer layer) {
        OpenWindow(signalBus, WindowType::Of<TWindow>(), layer);
    }
    /// Opens the layer's instance of the window type.
    static void OpenWindow(kit::signals::SignalBus& signalBus, const WindowType& type,
                           EWindowLayer layer) {
        signalBus.FireId(layer, SignalOpenWindow(type));
    }
    /// Opens the first window of the layer's scope with this name.
    static void OpenWindow(kit::signals::SignalBus& signalBus, const std::string& name,
                           EWindowLayer layer) {
        signalBus.FireId(layer, SignalOpenWindow(name));
    }
    /// Closes the layer's top window.
    static void BackWindow(kit::signals::SignalBus& signalBus, EWindowLayer layer) {
        signalBus.FireId(layer, SignalBackWindow{});
    }
    /// Closes windows until only the layer's bottom window is left.
    static void OpenRootWindow(kit::signals::SignalBus& signalBus, EWindowLayer layer) {
        signalBus.FireId(layer, SignalOpenRootWindow{});
    }
};

}  // namespace game
