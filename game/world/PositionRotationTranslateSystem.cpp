/*
 * Copies component values to scene transforms in two independent passes, positions first and then
 * rotations. Data flows one way, so a transform changed elsewhere is overwritten on the next run
 * while its entity stays in the filter.
 */
#include "game/world/PositionRotationTranslateSystem.h"

#include "engine/scene/Transform.h"

namespace game {

void PositionRotationTranslateSystem::DeclareFilters(kit::ecs::World& world) {
    // Two filters are needed because an entity with only one of the two components must still be
    // updated.
    _viewsPos = &world.GetFilter<kit::ecs::Include<LinkComponent, PositionComponent>,
                                 kit::ecs::Exclude<InTweenComponent>>();
    _viewsRot = &world.GetFilter<kit::ecs::Include<LinkComponent, RotationComponent>,
                                 kit::ecs::Exclude<InTweenComponent>>();
}

void PositionRotationTranslateSystem::Run() {
    // An entity linked to no view (a template without one, or a destroyed view) is skipped.
    for (std::size_t i = 0; i < _viewsPos->GetEntitiesCount(); ++i) {
        if (ILinkable* view = _viewsPos->Get1(i).View.Get()) {
            view->Transform().SetPosition(_viewsPos->Get2(i).Value);
        }
    }
    for (std::size_t i = 0; i < _viewsRot->GetEntitiesCount(); ++i) {
        if (ILinkable* view = _viewsRot->Get1(i).View.Get()) {
            view->Transform().SetRotation(_viewsRot->Get2(i).Value);
        }
    }
}

}  // namespace game
