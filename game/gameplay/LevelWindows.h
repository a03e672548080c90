#pragma once
// The level's windows that gameplay opens. The window classes belong to the screens, which sit
// above gameplay, so they are asked for by the names their stack knows them by.

#include <string>

#include "game/ui/EWindowLayer.h"
#include "game/ui/SignalExtensions.h"
#include "kit/signals/SignalBus.h"

namespace game {

struct LevelWindows {
    /// The name of GameHudWindow (a literal of the window framework, not its class name).
    static constexpr const char* GameHud = "GetType";
    /// The name of LevelCompleteWindow.
    static constexpr const char* LevelComplete = "LevelComplete";
    /// The name of GameOverWindow.
    static constexpr const char* GameOver = "GameOver";

    /// Asks the level's window stack (layer Local) to open the named window.
    static void Open(kit::signals::SignalBus& signalBus, const std::string& name) {
        SignalExtensions::OpenWindow(signalBus, name, EWindowLayer::Local);
    }
};

}  // namespace game
