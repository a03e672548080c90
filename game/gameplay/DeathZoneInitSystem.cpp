/*
 * Turns a figure's fall into a lost level. The figure's layer is looked up once at construction,
 * and each death zone entity that is added gets a trigger subscription. The callbacks come later,
 * on contact, and they alone stop the camera and change the stage.
 */
#include "game/gameplay/DeathZoneInitSystem.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/DeathZoneView.h"
#include "game/gameplay/LevelAttempt.h"
#include "game/gameplay/LinkedView.h"
#include "game/world/EcsExtensions.h"

namespace game {

DeathZoneInitSystem::DeathZoneInitSystem()
    : _collisionLayer(engine::Layers::NameToLayer(CollisionLayer)) {
    // A negative index means the name is unknown; failing here beats comparing colliders against a
    // layer that none can have.
    if (_collisionLayer < 0) {
        throw std::logic_error("There is no physics layer \"" + std::string(CollisionLayer) +
                               "\"; the figure's colliders need it");
    }
}

void DeathZoneInitSystem::DeclareFilters(kit::ecs::World& world) {
    _cameras = &world.GetFilter<kit::ecs::Include<CameraComponent, LinkComponent>>();
}

void DeathZoneInitSystem::Execute(kit::ecs::Entity entity) {
    DeathZoneView& view = LinkedView<DeathZoneView>(entity.Get<LinkComponent>());
    _disposables.Add(view.GetCollider().OnTriggerEnter([this](engine::Collider& other) {
        // Asked at the contact, not when subscribing, since the player can leave the attempt in
        // between.
        if (other.GetGameObject().Layer() == _collisionLayer && !LevelAttempt::IsLeft(World())) {
            OnFigureEntered();
        }
    }));
}

void DeathZoneInitSystem::OnFigureEntered() {
    if (_cameras->IsEmpty()) {
        throw std::logic_error(
            "DeathZoneInitSystem: the level has no camera entity to stop; the level set-up "
            "creates it");
    }
    LinkedView<CameraView>(_cameras->Get<LinkComponent>(0)).DelFollowing();
    EcsExtensions::SetStage(World(), EGameStage::Lose);
}

}  // namespace game
