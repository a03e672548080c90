/*
 * Gives checked access to the parts of the figure that the scene wires up. Link gathers the rigid
 * bodies once, while the single references are checked at each use. A figure lacking one part
 * therefore fails only when that part is asked for, with an error naming the object and the field.
 */
#include "game/gameplay/RagdollView.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"

namespace game {

// The list is cleared before it is filled, so linking again replaces the bodies instead of
// doubling them.
void RagdollView::Link(kit::ecs::Entity entity) {
    LinkableView::Link(entity);
    childRbs.clear();
    for (engine::Rigidbody* body : GetGameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        childRbs.emplace_back(body);
    }
}

void RagdollView::EnableAnimator() {
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr) {
        throw std::logic_error("RagdollView on \"" + GetGameObject().Path() +
                               "\" has no _animator; point it at the figure's Animator");
    }
    animator->SetEnabled(true);
}

// Only the root body is switched here; the other bodies in childRbs keep their own state.
void RagdollView::SetKinematic() {
    engine::Rigidbody* body = _mainRigidbody.Get();
    if (body == nullptr) {
        throw std::logic_error("RagdollView on \"" + GetGameObject().Path() +
                               "\" has no _mainRigidbody; point it at the figure's root body");
    }
    body->SetIsKinematic(true);
}

engine::Transform& RagdollView::GetOffset() const {
    return Required(_offset, "_offset");
}

engine::Transform& RagdollView::GetEye1() const {
    return Required(_eye1, "_eye1");
}

engine::Transform& RagdollView::GetEye2() const {
    return Required(_eye2, "_eye2");
}

engine::Transform& RagdollView::Required(const engine::Ref<engine::Transform>& ref,
                                         const char* field) const {
    if (engine::Transform* transform = ref.Get()) {
        return *transform;
    }
    throw std::logic_error("RagdollView on \"" + GetGameObject().Path() + "\" has no " + field +
                           "; point it at a child of the figure");
}

}  // namespace game
