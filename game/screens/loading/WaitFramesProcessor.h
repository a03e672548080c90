#pragma once
// Ends a number of frames later. The frame timers tick last in the per-frame update, after the
// scenes, their objects and the scopes, which is as near the end of the frame as a step can be
// told about; the engine's end-of-frame hooks belong to the frame loop, which the scopes do not
// hold.

#include <functional>

#include "game/screens/loading/Process.h"
#include "kit/rx/Disposable.h"
#include "kit/rx/FrameScheduler.h"

namespace game {

class WaitFramesProcessor : public Process {
public:
    /// frames: frames to wait (0 waits one frame).
    WaitFramesProcessor(kit::rx::FrameScheduler& scheduler, int frames);

    void Do(std::function<void()> complete) override;

private:
    kit::rx::FrameScheduler& _scheduler;
    int _frames = 0;
    kit::rx::Disposable _timer;
};

}  // namespace game
