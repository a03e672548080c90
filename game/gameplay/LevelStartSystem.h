#pragma once
// Starts the level when asked (by the end of the overview or the start button): stage Play, the
// HUD, the "level_start" report, and the camera taken from its glide into following the figure.
// The glide has already turned the camera to its playing angle when it ends by itself.
// A second request after the start changes nothing.

#include <string_view>

#include "game/services/IAnalyticsService.h"
#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"
#include "game/world/ScreenVariables.h"
#include "kit/di/Deps.h"
#include "kit/signals/SignalBus.h"
#include "kit/tween/TweenManager.h"

namespace game {

class LevelStartSystem : public ReactiveSystem<CameraInitFollowingEventComponent> {
public:
    using Inject = kit::di::Deps<IAnalyticsService&, kit::signals::SignalBus&, ScreenVariables&,
                                 kit::tween::TweenManager&>;

    static constexpr std::string_view EndTween = "CameraLevelStart";
    static constexpr std::string_view FollowingOffset = "CameraFollowingOffset";
    /// The analytics event of a level start.
    static constexpr const char* LevelStartEvent = "level_start";

    LevelStartSystem(IAnalyticsService& analyticsService, kit::signals::SignalBus& signalBus,
                     ScreenVariables& screenVariables, kit::tween::TweenManager& tweens)
        : _analyticsService(analyticsService),
          _signalBus(signalBus),
          _screenVariables(screenVariables),
          _tweens(tweens) {}

protected:
    void Execute(kit::ecs::Entity entity) override;

private:
    IAnalyticsService& _analyticsService;
    kit::signals::SignalBus& _signalBus;
    ScreenVariables& _screenVariables;
    kit::tween::TweenManager& _tweens;
};

}  // namespace game
