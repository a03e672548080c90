/*
 * Fires the stored signal, then completes within the same call.
 */
#include "game/screens/loading/SignalFireProcess.h"

#include <utility>

namespace game {

SignalFireProcess::SignalFireProcess(kit::signals::SignalBus& signalBus,
                                     kit::signals::AnySignal signalToFire)
    : _signalBus(signalBus), _signalToFire(std::move(signalToFire)) {}

void SignalFireProcess::Do(std::function<void()> complete) {
    _signalBus.FireAny(_signalToFire);
    // Follows the firing, so the next step starts only after FireAny returns.
    complete();
}

}  // namespace game
