#pragma once
// Fires a signal held by value (by its run-time type) and ends at once.

#include <functional>

#include "game/screens/loading/Process.h"
#include "kit/signals/AnySignal.h"
#include "kit/signals/SignalBus.h"

namespace game {

class SignalFireProcess : public Process {
public:
    SignalFireProcess(kit::signals::SignalBus& signalBus, kit::signals::AnySignal signalToFire);

    void Do(std::function<void()> complete) override;

private:
    kit::signals::SignalBus& _signalBus;
    kit::signals::AnySignal _signalToFire;
};

}  // namespace game
