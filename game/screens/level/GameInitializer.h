#pragma once
// The level scope's start-up object: starts the UI objects that wait for the level's windows,
// opens the start prompt, then lets the touch area's presses through.

#include <vector>

#include "game/gameplay/ITouchpadViewController.h"
#include "game/gameplay/IUiInitializable.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/signals/SignalBus.h"

namespace game {

class GameInitializer : public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<kit::signals::SignalBus&, ITouchpadViewController&,
                                 std::vector<IUiInitializable*>>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable>;

    GameInitializer(kit::signals::SignalBus& signalBus,
                    ITouchpadViewController& touchpadViewController,
                    std::vector<IUiInitializable*> uiInitializables)
        : _signalBus(signalBus),
          _touchpadViewController(touchpadViewController),
          _uiInitializables(std::move(uiInitializables)) {}

    void Initialize() override;

private:
    kit::signals::SignalBus& _signalBus;
    ITouchpadViewController& _touchpadViewController;
    std::vector<IUiInitializable*> _uiInitializables;
};

}  // namespace game
