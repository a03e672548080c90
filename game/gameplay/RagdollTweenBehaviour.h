#pragma once
// A decoration for menu-like scenes ("RagdollTweenBehaviour" in scene files): two ropes of a
// hanging figure whose upper ends bob up and down for ever. It has no entity and no tie to the
// level's world.

#include <string_view>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "kit/tween/Tween.h"

namespace game {

class RagdollTweenBehaviour : public engine::ComponentT<RagdollTweenBehaviour> {
public:
    static constexpr std::string_view TypeName = "RagdollTweenBehaviour";
    static void Describe(engine::TypeBuilder<RagdollTweenBehaviour>& t) {
        t.Field("_lineRenderer1", &RagdollTweenBehaviour::_lineRenderer1);
        t.Field("_lineRenderer2", &RagdollTweenBehaviour::_lineRenderer2);
        t.Field("_ropeBand1", &RagdollTweenBehaviour::_ropeBand1);
        t.Field("_ropeBand2", &RagdollTweenBehaviour::_ropeBand2);
        t.Field("_fastening1", &RagdollTweenBehaviour::_fastening1);
        t.Field("_fastening2", &RagdollTweenBehaviour::_fastening2);
    }

    /// World height the fastenings bob to and back from.
    static constexpr float BobHeight = 8.3f;
    /// Seconds of one way for the first and the second fastening.
    static constexpr float FirstBobDuration = 4.0f;
    static constexpr float SecondBobDuration = 3.5f;

    RagdollTweenBehaviour() { SetWantsUpdate(true); }
    RagdollTweenBehaviour(const RagdollTweenBehaviour& other);

    engine::Ref<engine::LineRenderer> _lineRenderer1;
    engine::Ref<engine::LineRenderer> _lineRenderer2;
    engine::Ref<engine::Transform> _ropeBand1;
    engine::Ref<engine::Transform> _ropeBand2;
    engine::Ref<engine::Transform> _fastening1;
    engine::Ref<engine::Transform> _fastening2;

protected:
    void Start() override;
    /// Redraws both ropes. The engine has no per-step hook for components, and the lines are
    /// only seen once per frame, so the frame is the step here.
    void Update() override;
    void OnDestroy() override;

private:
    kit::tween::Tween _bob1;
    kit::tween::Tween _bob2;
};

}  // namespace game
