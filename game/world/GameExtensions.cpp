/*
 * Makes the entities a fresh level starts with. The camera and cutter get a spawn key and no view
 * here, while the other makers link a view already in the scene. Each maker takes its identifier
 * through NewEntityWithUid, so the order of calls and the scene order decide which entity gets
 * which number.
 */
#include "game/world/GameExtensions.h"

#include <stdexcept>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/SceneRuntime.h"
#include "game/world/SceneMarkerViews.h"
#include "game/world/UidGenerator.h"

namespace game {

namespace {

// The camera looks down on the level at this pitch until its view takes over.
constexpr float CameraPitchDegrees = 47.0f;
// These keys are stored in PrefabComponent and so end up in the saved snapshot; changing one
// affects levels already stored.
constexpr const char* CameraPrefab = "MainCamera";
constexpr const char* CutterPrefab = "Cutter";

// Names for the search's bool argument, so that each call shows whether inactive objects count.
constexpr bool ActiveOnly = false;
constexpr bool IncludeInactive = true;

kit::ecs::Entity NewEntityWithUid(kit::ecs::World& world) {
    const kit::ecs::Entity entity = world.NewEntity();
    // Get adds the component when the entity lacks it, which is how the makers here attach
    // components.
    entity.Get<UIdComponent>().Value = UidGenerator::Next();
    return entity;
}

template <typename TView>
TView& RequireFirstActive(const engine::SceneRuntime& scenes, const char* kind) {
    // Several active views are no error: the first one found is used and the rest get no entity.
    TView* view = scenes.FindObjectOfType<TView>(ActiveOnly);
    if (view == nullptr) {
        throw std::runtime_error(
            std::string("[GameInitializeSystem] The level scene has no active ") + kind +
            "; every level scene needs one");
    }
    return *view;
}

}  // namespace

void GameExtensions::LinkView(kit::ecs::Entity entity, ILinkable& view) {
    // Link runs while the entity has no LinkComponent from this call, so a view's Link must not
    // count on finding it.
    view.Link(entity);
    entity.Get<LinkComponent>().View = &view;
}

kit::ecs::Entity GameExtensions::CreateCamera(kit::ecs::World& world) {
    const kit::ecs::Entity entity = NewEntityWithUid(world);
    entity.Get<PositionComponent>().Value = engine::Vector3::Zero();
    entity.Get<RotationComponent>().Value =
        engine::Quaternion::Euler(CameraPitchDegrees, 0.0f, 0.0f);
    GetAndFire<CameraComponent>(entity);
    // The add-event goes on before the key is written. That works because the key is in place when
    // this statement ends, before another system can react to the event.
    GetAndFire<PrefabComponent>(entity).Value = CameraPrefab;
    return entity;
}

kit::ecs::Entity GameExtensions::CreateCutter(kit::ecs::World& world) {
    const kit::ecs::Entity entity = NewEntityWithUid(world);
    entity.Get<PositionComponent>().Value = engine::Vector3::Zero();
    entity.Get<RotationComponent>().Value = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    entity.Get<CutterComponent>().LastPosition = engine::Vector3::Zero();
    GetAndFire<PrefabComponent>(entity).Value = CutterPrefab;
    return entity;
}

kit::ecs::Entity GameExtensions::CreateDeathZone(kit::ecs::World& world,
                                                 const engine::SceneRuntime& scenes) {
    // Looked up before the entity is made, so a scene without the view throws and leaves no
    // half-built entity in the world.
    DeathZoneViewBase& view = RequireFirstActive<DeathZoneViewBase>(scenes, "death-zone view");
    const kit::ecs::Entity entity = NewEntityWithUid(world);
    LinkView(entity, view);
    GetAndFire<DeathZoneComponent>(entity);
    return entity;
}

void GameExtensions::CreateRopes(kit::ecs::World& world, const engine::SceneRuntime& scenes) {
    // A level with no active rope view is accepted: the loop does nothing and no error is raised.
    for (RopeViewBase* view : scenes.FindObjectsOfType<RopeViewBase>(ActiveOnly)) {
        const kit::ecs::Entity entity = NewEntityWithUid(world);
        LinkView(entity, *view);
        RopeComponent& rope = entity.Get<RopeComponent>();
        rope.Point1 = engine::Vector3::Zero();
        rope.Point2 = engine::Vector3::Zero();
    }
}

void GameExtensions::CreateRopeBands(kit::ecs::World& world, const engine::SceneRuntime& scenes) {
    // Inactive bands get entities as well, so one that is switched on later is already linked.
    for (RopeBandViewBase* view : scenes.FindObjectsOfType<RopeBandViewBase>(IncludeInactive)) {
        const kit::ecs::Entity entity = NewEntityWithUid(world);
        LinkView(entity, *view);
        entity.Get<RopeBandComponent>();
    }
}

void GameExtensions::CreateRagdoll(kit::ecs::World& world, const engine::SceneRuntime& scenes) {
    RagdollViewBase& view = RequireFirstActive<RagdollViewBase>(scenes, "ragdoll view");
    const kit::ecs::Entity entity = NewEntityWithUid(world);
    // Both components go on before LinkView, so the view's Link can already find them on the
    // entity.
    entity.Get<RagdollComponent>();
    entity.Get<PlayerComponent>();
    LinkView(entity, view);
}

void GameExtensions::CreateTower(kit::ecs::World& world, const engine::SceneRuntime& scenes) {
    for (TowerViewBase* view : scenes.FindObjectsOfType<TowerViewBase>(ActiveOnly)) {
        const kit::ecs::Entity entity = NewEntityWithUid(world);
        // Here the link comes first: during Link the entity has its identifier but not yet its
        // TowerComponent.
        LinkView(entity, *view);
        GetAndFire<TowerComponent>(entity);
    }
}

void GameExtensions::CreateClues(kit::ecs::World& world, const engine::SceneRuntime& scenes) {
    for (ClueViewBase* view : scenes.FindObjectsOfType<ClueViewBase>(IncludeInactive)) {
        const kit::ecs::Entity entity = NewEntityWithUid(world);
        entity.Get<ClueComponent>();
        // A clue's link is set before the view hears of its entity: the reverse of LinkView.
        entity.Get<LinkComponent>().View = view;
        // By now the entity has its identifier, ClueComponent and LinkComponent, so Link can read
        // all three.
        view->Link(entity);
    }
}

}  // namespace game
