#pragma once
// The camera overview at the start of a level: on the frame the camera's view has been spawned,
// the camera jumps to the scene's overview start and glides to the level's start position,
// turning on the way to the angle it plays at, so that play begins without a jolt of the view;
// at the end of the glide it asks for the level to start.

#include <memory>
#include <string_view>

#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"
#include "game/world/ScreenVariables.h"
#include "kit/di/Deps.h"
#include "kit/tween/TweenManager.h"

namespace game {

class CameraInitSystem : public ReactiveSystem<EventAddComponent<CameraComponent>> {
public:
    using Inject = kit::di::Deps<ScreenVariables&, kit::tween::TweenManager&>;

    static constexpr std::string_view StartTween = "CameraOverviewStart";
    static constexpr std::string_view EndTween = "CameraLevelStart";
    static constexpr std::string_view OverviewDuration = "CameraOverviewDuration";
    static constexpr std::string_view FollowingOffset = "CameraFollowingOffset";

    CameraInitSystem(ScreenVariables& screenVariables, kit::tween::TweenManager& tweens)
        : _screenVariables(screenVariables), _tweens(tweens) {}

protected:
    void Execute(kit::ecs::Entity entity) override;

private:
    ScreenVariables& _screenVariables;
    kit::tween::TweenManager& _tweens;
    // The glide outlives a level scope that ends mid-way; its completion asks this token whether
    // the world it would write to still exists.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

}  // namespace game
