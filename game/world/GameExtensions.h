#pragma once
// Operations that raise events beside components, link views, and make the entities of a fresh
// level from the scene's markers. The makers search the loaded scenes for the marker kinds of
// SceneMarkerViews.h, in scene order, and take one identifier per entity from UidGenerator.

#include "game/world/Components.h"
#include "game/world/ILinkable.h"
#include "kit/ecs/World.h"

namespace engine {
class SceneRuntime;
}  // namespace engine

namespace game {

struct GameExtensions {
    /// Gets T and its add-event (raised again even when T was present); returns T to fill in.
    template <typename T>
    static T& GetAndFire(kit::ecs::Entity entity) {
        T& component = entity.Get<T>();
        entity.Get<EventAddComponent<T>>();  // another pool: the reference above stays valid
        return component;
    }
    /// Removes T and raises its remove-event. The event goes on first, so removing the entity's
    /// last component cannot destroy the entity before its event exists.
    template <typename T>
    static void DelAndFire(kit::ecs::Entity entity) {
        entity.Get<EventRemoveComponent<T>>();
        entity.Remove<T>();
    }
    /// Runs view.Link(entity), then sets the entity's LinkComponent to the view.
    static void LinkView(kit::ecs::Entity entity, ILinkable& view);

    /// The camera: identifier, position and rotation, CameraComponent and the spawn key
    /// "MainCamera", both with their add-events.
    static kit::ecs::Entity CreateCamera(kit::ecs::World& world);
    /// The cutter: identifier, position, the all-zero rotation, CutterComponent and the spawn
    /// key "Cutter" with its add-event.
    static kit::ecs::Entity CreateCutter(kit::ecs::World& world);
    /// The death zone, linked to the first active death-zone view. Throws when there is none.
    static kit::ecs::Entity CreateDeathZone(kit::ecs::World& world,
                                            const engine::SceneRuntime& scenes);
    /// One rope per active rope view.
    static void CreateRopes(kit::ecs::World& world, const engine::SceneRuntime& scenes);
    /// One band per band view, inactive ones included.
    static void CreateRopeBands(kit::ecs::World& world, const engine::SceneRuntime& scenes);
    /// The figure, linked to the first active ragdoll view. Throws when there is none.
    static void CreateRagdoll(kit::ecs::World& world, const engine::SceneRuntime& scenes);
    /// One tower per active tower view.
    static void CreateTower(kit::ecs::World& world, const engine::SceneRuntime& scenes);
    /// One clue per clue view, inactive ones included; the link is set before Link runs.
    static void CreateClues(kit::ecs::World& world, const engine::SceneRuntime& scenes);
};

}  // namespace game
