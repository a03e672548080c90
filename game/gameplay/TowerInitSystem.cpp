/*
 * Gives each newly added tower entity its own trigger handler, which filters contacts by layer and
 * by whether the attempt is still on, then passes its tower to one shared finish step. A single
 * flag serves all the towers, so one tower at most is marked, while every accepted contact
 * requests the stage again.
 */
#include "game/gameplay/TowerInitSystem.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/gameplay/LevelAttempt.h"
#include "game/gameplay/LinkedView.h"
#include "game/world/EcsExtensions.h"

namespace game {

namespace {

// A missing layer throws during construction, before any trigger is subscribed.
int RequireLayer(std::string_view name) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer < 0) {
        throw std::logic_error("There is no physics layer \"" + std::string(name) +
                               "\"; the figure's colliders need it");
    }
    return layer;
}

}  // namespace

TowerInitSystem::TowerInitSystem() : _collisionLayer(RequireLayer(CollisionLayer)) {}

void TowerInitSystem::Execute(kit::ecs::Entity entity) {
    TowerView& view = LinkedView<TowerView>(entity.Get<LinkComponent>());
    _towerView = &view;
    // The handler captures this, so the subscription must end before the system does.
    _disposables.Add(view.GetCollider().OnTriggerEnter([this, entity](engine::Collider& other) {
        if (other.GetGameObject().Layer() == _collisionLayer && !LevelAttempt::IsLeft(World())) {
            OnFigureEntered(entity);
        }
    }));
}

void TowerInitSystem::OnFigureEntered(kit::ecs::Entity tower) {
    // The first tower reached is the one the figure lands on; bouncing on to another tower
    // afterwards does not move the finish.
    if (!_touched) {
        // Called for its effect: the marker is attached before Complete is requested.
        tower.Get<TouchedTowerComponent>();
        _touched = true;
    }
    EcsExtensions::SetStage(World(), EGameStage::Complete);
}

}  // namespace game
