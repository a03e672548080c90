/*
 * Requests the splash window over the signal bus from its container hook, placing it on the Local
 * layer. The bus is held by reference and must outlive this object; constructing the object alone
 * opens nothing.
 */
#pragma once
// Opens the splash window when the splash scope starts.

#include "game/screens/menus/SplashScreenWindow.h"
#include "game/ui/SignalExtensions.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/signals/SignalBus.h"

namespace game {

class SplashInitializer : public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<kit::signals::SignalBus&>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable>;

    explicit SplashInitializer(kit::signals::SignalBus& signalBus) : _signalBus(signalBus) {}

    void Initialize() override {
        SignalExtensions::OpenWindow<SplashScreenWindow>(_signalBus, EWindowLayer::Local);
    }

private:
    kit::signals::SignalBus& _signalBus;
};

}  // namespace game
