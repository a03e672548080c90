#pragma once
// Listens to the death zone's trigger: a collider of the figure (layer "Ragdoll") that enters it
// stops the camera and asks for the stage Lose, unless the player has already left the attempt.
// The subscriptions end with the level scope.

#include <string_view>

#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"
#include "kit/di/Hooks.h"
#include "kit/ecs/Filter.h"
#include "kit/rx/CompositeDisposable.h"

namespace game {

class DeathZoneInitSystem : public ReactiveSystem<EventAddComponent<DeathZoneComponent>>,
                            public kit::di::IDisposable {
public:
    using Interfaces = kit::di::Interfaces<IEcsUpdateSystem, kit::di::IDisposable>;

    static constexpr std::string_view CollisionLayer = "Ragdoll";

    DeathZoneInitSystem();

    /// Ends the trigger subscriptions.
    void Dispose() override { _disposables.Dispose(); }

protected:
    void Execute(kit::ecs::Entity entity) override;
    void DeclareFilters(kit::ecs::World& world) override;

private:
    void OnFigureEntered();

    using CameraFilter = kit::ecs::Filter<kit::ecs::Include<CameraComponent, LinkComponent>>;

    int _collisionLayer = 0;
    CameraFilter* _cameras = nullptr;
    kit::rx::CompositeDisposable _disposables;
};

}  // namespace game
