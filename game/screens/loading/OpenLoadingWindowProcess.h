#pragma once
// A placeholder for a loading window: it opens nothing and ends on the next frame.

#include <functional>

#include "game/screens/loading/Process.h"
#include "kit/rx/Disposable.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/signals/SignalBus.h"

namespace game {

class OpenLoadingWindowProcess : public Process {
public:
    OpenLoadingWindowProcess(kit::signals::SignalBus& signalBus,
                             kit::rx::FrameScheduler& scheduler);

    void Do(std::function<void()> complete) override;

private:
    // Kept for the window it would open; nothing is fired on it yet.
    [[maybe_unused]] kit::signals::SignalBus& _signalBus;
    kit::rx::FrameScheduler& _scheduler;
    kit::rx::Disposable _nextFrame;
};

}  // namespace game
