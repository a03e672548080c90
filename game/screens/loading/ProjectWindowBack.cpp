#include "game/screens/loading/ProjectWindowBack.h"

#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "game/screens/loading/BlackScreenWindowName.h"
#include "game/screens/loading/SignalBlackScreen.h"
#include "game/ui/EWindowLayer.h"
#include "game/ui/SignalExtensions.h"

namespace game {

ProjectWindowBack::ProjectWindowBack(kit::signals::SignalBus& signalBus,
                                     kit::rx::FrameScheduler& scheduler, bool isShow)
    : _signalBus(signalBus), _scheduler(scheduler), _isShow(isShow) {
    if (_isShow) {
        // The black screen never opens its own window; whoever fades it in does.
        SignalExtensions::OpenWindow(_signalBus, std::string(BlackScreenWindowName),
                                     EWindowLayer::Project);
    }
}

void ProjectWindowBack::Do(std::function<void()> complete) {
    // An all-zero colour tells the black screen to keep the colour it has.
    const engine::Color keepColour(0.0f, 0.0f, 0.0f, 0.0f);
    if (_isShow) {
        _signalBus.Fire(
            SignalBlackScreen(true, WhileAlive(std::move(complete)), FADE_DURATION, keepColour));
        return;
    }
    _signalBus.Fire(SignalBlackScreen(false, {}, FADE_DURATION, keepColour));
    _nextFrame = _scheduler.TimerFrame(1).Subscribe(std::move(complete));
}

}  // namespace game
