#pragma once
// Every scene scope has its own signal bus under the project's: the scene's window layer
// declares its signals there, and they end with the scene, while the game signals declared on
// the project bus are heard and fired through it.

#include <memory>

#include "kit/di/Container.h"
#include "kit/signals/SignalBus.h"

namespace game {

inline void BindSceneSignalBus(kit::di::Container& container) {
    kit::di::Container* parent = container.Parent();
    auto bus = parent != nullptr
                   ? std::make_unique<kit::signals::SignalBus>(
                         parent->Resolve<kit::signals::SignalBus>())
                   : std::make_unique<kit::signals::SignalBus>();
    container.Bind<kit::signals::SignalBus>().FromInstance(std::move(bus));
}

}  // namespace game
