/*
 * Connects an entity with the Camera beside this view; Link must run before the other two methods
 * are used.
 */
#include "game/gameplay/CameraView.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "game/world/Components.h"
#include "kit/ecs/World.h"

namespace game {

void CameraView::Link(kit::ecs::Entity entity) {
    // The base class stores the entity that DelFollowing works on.
    LinkableView::Link(entity);
    _camera = GetGameObject().GetComponent<engine::Camera>();
    if (_camera == nullptr) {
        throw std::logic_error("CameraView on \"" + GetGameObject().Path() +
                               "\" needs a Camera on the same object");
    }
}

engine::Camera& CameraView::GetCamera() const {
    if (engine::Camera* camera = _camera.Get()) {
        return *camera;
    }
    throw std::logic_error("CameraView on \"" + GetGameObject().Path() +
                           "\" has no camera; it takes its Camera when it is linked");
}

void CameraView::DelFollowing() {
    // Either change alone takes the camera out of the following filter, so resuming would need
    // both undone.
    Entity.Remove<FollowingComponent>();
    Entity.Get<InTweenComponent>();
}

}  // namespace game
