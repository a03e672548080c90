#include "game/services/IntervalTimeManager.h"

#include <chrono>

namespace game {

void IntervalTimeManager::StartTimer(std::chrono::milliseconds interval) {
    // The old ticks end first, so a restarted countdown never hears from the old one again.
    _disposables.Set(kit::rx::Disposable{});
    _remainTimeUpdated.OnNext(interval);
    _remainTimeInterval = interval;
    const double period = std::chrono::duration<double>(_secondInterval).count();
    _disposables.Set(_scheduler.Interval(period).Subscribe([this] { OnTick(); }));
}

void IntervalTimeManager::OnTick() {
    if (_remainTimeInterval <= std::chrono::milliseconds::zero()) {
        // Cancelled before publishing: an Elapsed handler may start the next countdown.
        _disposables.Set(kit::rx::Disposable{});
        _elapsed.OnNext();
        return;
    }
    _remainTimeInterval -= _secondInterval;
    _remainTimeUpdated.OnNext(_remainTimeInterval);
}

}  // namespace game
