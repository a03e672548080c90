#pragma once
// The end of a level. The first Complete or Lose request opens the level-complete or game-over
// window; a win also stages the finish: the remaining ropes let go at their bands, the figure
// is carried onto the middle of the cap of the tower it touched and turned to the camera, the
// camera zooms in on it there, that tower's celebration shows and the reward is set. Later
// outcomes change the stage but open nothing, and so does any request once the player has left
// the attempt. The request is kept for the pause and stage systems after it.

#include "engine/core/Vector3.h"
#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"
#include "kit/signals/SignalBus.h"
#include "kit/tween/TweenManager.h"

namespace game {

class CameraView;
class RagdollView;
class TowerView;

class LevelEndSystem : public ReactiveSystem<ChangeStageComponent> {
public:
    using Inject = kit::di::Deps<kit::signals::SignalBus&, kit::tween::TweenManager&>;

    /// Coins the level-complete window awards.
    static constexpr int Reward = 500;
    /// How the figure ends up on the tower: leaning back, facing the camera (Euler, degrees).
    static constexpr engine::Vector3 WinRotation{-30.0f, 180.0f, 0.0f};

    LevelEndSystem(kit::signals::SignalBus& signalBus, kit::tween::TweenManager& tweens)
        : _signalBus(signalBus), _tweens(tweens) {}

    /// True once an outcome has opened its window.
    bool IsDisabled() const { return disable; }

protected:
    bool DeleteEvent() const override { return false; }
    void Execute(kit::ecs::Entity entity) override;
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using TowerFilter = kit::ecs::Filter<kit::ecs::Include<TowerComponent, LinkComponent>>;
    using RagdollFilter = kit::ecs::Filter<kit::ecs::Include<RagdollComponent, LinkComponent>>;
    using CameraFilter = kit::ecs::Filter<kit::ecs::Include<CameraComponent, LinkComponent>>;
    using RopeFilter =
        kit::ecs::Filter<kit::ecs::Include<RopeComponent, LinkComponent, IsConnectedComponent>>;

    std::size_t TowerIndex() const;
    void FindViews();
    void DetachRopes();
    void MoveFigureOntoTower();
    void ZoomCamera();
    void ShowCelebration();
    void Win();

    kit::signals::SignalBus& _signalBus;
    kit::tween::TweenManager& _tweens;
    TowerFilter* _towers = nullptr;
    RagdollFilter* _ragdolls = nullptr;
    CameraFilter* _cameras = nullptr;
    RopeFilter* _ropes = nullptr;
    bool disable = false;

    TowerView* _towerView = nullptr;
    RagdollView* _ragdollView = nullptr;
    CameraView* _cameraView = nullptr;
    kit::ecs::Entity _ragdollEntity;
    kit::ecs::Entity _cameraEntity;
    // Where the figure's root lands, and how far that is from where the win found it.
    engine::Vector3 _landing;
    engine::Vector3 _landingShift;
};

}  // namespace game
