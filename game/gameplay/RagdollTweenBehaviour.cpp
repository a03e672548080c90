/*
 * Keeps two rope lines stretched between bands and fastenings while the fastenings bob. Start
 * launches one endless tween per fastening, the tweens move the transforms, and Update copies the
 * resulting positions into the lines. OnDestroy kills what Start began, since the loops never
 * finish by themselves.
 */
#include "game/gameplay/RagdollTweenBehaviour.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "kit/tween/TweenManager.h"

namespace game {

namespace {

// An endless back-and-forth of the transform's world height to height.
kit::tween::Tween BobTo(kit::tween::TweenManager& tweens, engine::Transform& transform,
                        float height, float duration) {
    // The lambdas hold a Ref instead of a raw pointer because an endless tween can outlive its
    // transform; once that is gone, the getter gives 0 and the setter does nothing.
    engine::Ref<engine::Transform> ref = &transform;
    return tweens
        .To(
            &transform, [ref] { return ref ? ref->Position().y : 0.0f; },
            [ref](float y) {
                if (engine::Transform* t = ref.Get()) {
                    engine::Vector3 p = t->Position();
                    p.y = y;
                    t->SetPosition(p);
                }
            },
            height, duration)
        .SetLoops(-1, kit::tween::ELoopType::Yoyo);
}

engine::Transform& Required(const engine::Ref<engine::Transform>& ref, const char* field,
                            const engine::GameObject& owner) {
    if (engine::Transform* transform = ref.Get()) {
        return *transform;
    }
    throw std::logic_error("RagdollTweenBehaviour on \"" + owner.Path() + "\" has no " + field);
}

// Index 0 is the band end, index 1 the fastening end. A missing reference skips the line quietly,
// whereas Start throws for a missing fastening.
void Draw(const engine::Ref<engine::LineRenderer>& line, const engine::Ref<engine::Transform>& band,
          const engine::Ref<engine::Transform>& fastening) {
    engine::LineRenderer* renderer = line.Get();
    if (renderer != nullptr && band && fastening) {
        renderer->SetPosition(0, band->Position());
        renderer->SetPosition(1, fastening->Position());
    }
}

}  // namespace

// The tween handles are not copied: a copy gets its own in Start, so destroying it cannot kill the
// original's bobs.
RagdollTweenBehaviour::RagdollTweenBehaviour(const RagdollTweenBehaviour& other)
    : engine::ComponentT<RagdollTweenBehaviour>(other),
      _lineRenderer1(other._lineRenderer1),
      _lineRenderer2(other._lineRenderer2),
      _ropeBand1(other._ropeBand1),
      _ropeBand2(other._ropeBand2),
      _fastening1(other._fastening1),
      _fastening2(other._fastening2) {}

void RagdollTweenBehaviour::Start() {
    auto* tweens = GetGameObject().GetScene().Runtime().GetService<kit::tween::TweenManager>();
    if (tweens == nullptr) {
        throw std::logic_error("RagdollTweenBehaviour needs the runtime's TweenManager service");
    }
    // One way takes 4 s here and 3.5 s below, so the full cycles of 8 s and 7 s line up again only
    // every 56 s.
    _bob1 = BobTo(*tweens, Required(_fastening1, "_fastening1", GetGameObject()), BobHeight,
                  FirstBobDuration);
    _bob2 = BobTo(*tweens, Required(_fastening2, "_fastening2", GetGameObject()), BobHeight,
                  SecondBobDuration);
}

void RagdollTweenBehaviour::Update() {
    Draw(_lineRenderer1, _ropeBand1, _fastening1);
    Draw(_lineRenderer2, _ropeBand2, _fastening2);
}

void RagdollTweenBehaviour::OnDestroy() {
    _bob1.Kill();
    _bob2.Kill();
}

}  // namespace game
