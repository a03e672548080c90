#pragma once
// The start prompt's controller: its button asks the level to start (the camera entity gets a
// CameraInitFollowingEventComponent). The prompt stays open; the HUD covers it once the level's
// start system has reacted.

#include "game/screens/level/StartToPlayView.h"
#include "game/ui/UiController.h"
#include "game/ui/WindowMarkers.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/ecs/World.h"

namespace game {

class StartToPlayController : public UiController<StartToPlayView>,
                              public IDefaultSelectable,
                              public kit::di::IInitializable {
public:
    using Inject = kit::di::Deps<kit::ecs::World&>;
    using Interfaces = kit::di::Interfaces<IUiController, kit::di::IInitializable>;

    explicit StartToPlayController(kit::ecs::World& world) : _world(world) {}

    /// Subscribes the start button.
    void Initialize() override;
    /// START: the prompt's selection starts there.
    engine::Selectable* DefaultSelectable() const override { return View->StartToPlay.Get(); }

private:
    void OnStartToPlay();

    kit::ecs::World& _world;
};

}  // namespace game
