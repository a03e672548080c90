/*
 * Implements the view side of the entity link on top of the engine component's own transform and
 * scene object.
 */
#include "game/world/LinkableView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"

namespace game {

std::int32_t LinkableView::Hash() const {
    const std::int64_t id = GetTransform().GetInstanceID();
    // Folds the halves together by XOR, so identifier 5 gives 5 and 2^32 + 5 gives 4; different
    // identifiers can share a hash.
    return static_cast<std::int32_t>(id ^ (id >> 32));
}

engine::Transform& LinkableView::Transform() const {
    return GetTransform();
}

std::int32_t LinkableView::ObjectInstanceId() const {
    return static_cast<std::int32_t>(GetGameObject().GetInstanceID());
}

void LinkableView::Link(kit::ecs::Entity entity) {
    Entity = entity;
}

void LinkableView::DestroyObject() {
    engine::GameObject& object = GetGameObject();
    object.GetScene().Runtime().Destroy(object);
}

}  // namespace game
