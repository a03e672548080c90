#pragma once
// The black-screen step of a scene change. With isShow the black-screen window is opened at
// construction (before the chain starts) and the step ends when the fade to opaque has finished.
// Without, it asks for the fade back to transparent and ends on the next frame, while the fade is
// still running; the end of that fade only closes the window.

#include <functional>

#include "game/screens/loading/Process.h"
#include "kit/rx/Disposable.h"
#include "kit/rx/FrameScheduler.h"
#include "kit/signals/SignalBus.h"

namespace game {

class ProjectWindowBack : public Process {
public:
    /// Seconds of each fade.
    static constexpr float FADE_DURATION = 1.0f;

    ProjectWindowBack(kit::signals::SignalBus& signalBus, kit::rx::FrameScheduler& scheduler,
                      bool isShow);

    void Do(std::function<void()> complete) override;

private:
    kit::signals::SignalBus& _signalBus;
    kit::rx::FrameScheduler& _scheduler;
    bool _isShow = false;
    kit::rx::Disposable _nextFrame;
};

}  // namespace game
