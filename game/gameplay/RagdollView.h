#pragma once
// The ragdoll figure ("RagdollView" in scene files), the player's piece. It sits on the object
// of the figure's root body, so its position is where the figure is; its children hold the
// limbs, the eyes and the point the camera follows.

#include <string_view>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/world/LinkableView.h"
#include "game/world/SceneMarkerViews.h"

namespace game {

class RagdollView : public LinkableViewT<RagdollView, RagdollViewBase> {
public:
    static constexpr std::string_view TypeName = "RagdollView";
    static void Describe(engine::TypeBuilder<RagdollView>& t) {
        t.Field("_animator", &RagdollView::_animator);
        t.Field("_mainRigidbody", &RagdollView::_mainRigidbody);
        t.Field("_tweenDuration", &RagdollView::_tweenDuration);
        t.Field("_offset", &RagdollView::_offset);
        t.Field("_interactionDistance", &RagdollView::_interactionDistance);
        t.Field("_eye1", &RagdollView::_eye1);
        t.Field("_eye2", &RagdollView::_eye2);
    }

    /// Stores the entity, then collects the bodies of this object and its active children.
    void Link(kit::ecs::Entity entity) override;

    /// Every body of the figure, as collected at the link.
    const std::vector<engine::Ref<engine::Rigidbody>>& GetChildRbs() const { return childRbs; }
    /// Switches the celebration pose on. Throws when the figure has no animator.
    void EnableAnimator();
    /// Seconds the move onto the tower takes.
    float GetTweenDuration() const { return _tweenDuration; }
    /// Makes the root body kinematic. Throws when the figure has no root body.
    void SetKinematic();
    /// The point the camera follows and zooms to. Throws when it is not set.
    engine::Transform& GetOffset() const;
    engine::Transform& GetEye1() const;
    engine::Transform& GetEye2() const;
    /// Reach of the clues, in world units.
    float GetInteractionDistance() const { return _interactionDistance; }

    engine::Animator* GetAnimator() const { return _animator.Get(); }
    engine::Rigidbody* GetMainRigidbody() const { return _mainRigidbody.Get(); }

    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    void SetMainRigidbody(engine::Rigidbody* body) { _mainRigidbody = body; }
    void SetTweenDuration(float seconds) { _tweenDuration = seconds; }
    void SetOffset(engine::Transform* offset) { _offset = offset; }
    void SetEyes(engine::Transform* eye1, engine::Transform* eye2) {
        _eye1 = eye1;
        _eye2 = eye2;
    }
    void SetInteractionDistance(float distance) { _interactionDistance = distance; }

private:
    engine::Transform& Required(const engine::Ref<engine::Transform>& ref, const char* field) const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Rigidbody> _mainRigidbody;
    float _tweenDuration = 1.5f;
    engine::Ref<engine::Transform> _offset;
    float _interactionDistance = 2.5f;
    engine::Ref<engine::Transform> _eye1;
    engine::Ref<engine::Transform> _eye2;
    std::vector<engine::Ref<engine::Rigidbody>> childRbs;
};

}  // namespace game
