/*
 * Turns both eyes of each linked figure towards the camera's position, afresh on each frame in the
 * stages Play and Complete. Nothing is kept between frames apart from the filters, so in other
 * stages the system leaves the eyes as they are.
 */
#include "game/gameplay/EyesFollowingSystem.h"

#include "game/gameplay/CameraView.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RagdollView.h"

namespace game {

void EyesFollowingSystem::DeclareFilters(kit::ecs::World& world) {
    _gameStage = &world.GetFilter<kit::ecs::Include<GameStageComponent>>();
    _ragdolls = &world.GetFilter<kit::ecs::Include<RagdollComponent, LinkComponent>>();
    _cameras = &world.GetFilter<kit::ecs::Include<CameraComponent, LinkComponent>>();
}

void EyesFollowingSystem::Run() {
    const EGameStage stage = CurrentStage(*_gameStage);
    if (stage != EGameStage::Play && stage != EGameStage::Complete) {
        return;
    }
    for (std::size_t f = 0; f < _ragdolls->GetEntitiesCount(); ++f) {
        const RagdollView& figure = LinkedView<RagdollView>(_ragdolls->Get<LinkComponent>(f));
        for (std::size_t c = 0; c < _cameras->GetEntitiesCount(); ++c) {
            const engine::Vector3 camera =
                LinkedView<CameraView>(_cameras->Get<LinkComponent>(c)).Transform().Position();
            // World up settles the eye's roll around its line of sight. With several cameras, each
            // pass overwrites the one before, so the last in filter order wins.
            figure.GetEye1().LookAt(camera, engine::Vector3::Up());
            figure.GetEye2().LookAt(camera, engine::Vector3::Up());
        }
    }
}

}  // namespace game
