/*
 * Asks the signal bus for the main menu window on the Local layer, then sends one analytics
 * request, both from a single container hook. The two services are held by reference, so they must
 * outlive this object.
 */
#pragma once
// Opens the main menu when the menu scope starts and reports the launch.

#include "game/screens/menus/MainMenuWindow.h"
#include "game/services/IAnalyticsService.h"
#include "game/ui/SignalExtensions.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/signals/SignalBus.h"

namespace game {

class MenuInitializer : public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<IAnalyticsService&, kit::signals::SignalBus&>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable>;

    MenuInitializer(IAnalyticsService& analyticsService, kit::signals::SignalBus& signalBus)
        : _analyticsService(analyticsService), _signalBus(signalBus) {}

    void Initialize() override {
        // The window request comes first, so an exception thrown here would leave the launch
        // unreported.
        SignalExtensions::OpenWindow<MainMenuWindow>(_signalBus, EWindowLayer::Local);
        _analyticsService.SendRequest("game_launched");
    }

private:
    IAnalyticsService& _analyticsService;
    kit::signals::SignalBus& _signalBus;
};

}  // namespace game
