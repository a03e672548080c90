#pragma once
// A band on one of the figure's limbs ("RopeBandView" in scene files): where a rope takes hold.
// It knows the limb's body and the rope it starts joined to; when the level set-up links it, it
// asks for that rope to be joined to it on the first frame.

#include <string_view>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/RopeView.h"
#include "game/world/LinkableView.h"
#include "game/world/SceneMarkerViews.h"

namespace game {

class RopeBandView : public LinkableViewT<RopeBandView, RopeBandViewBase> {
public:
    static constexpr std::string_view TypeName = "RopeBandView";
    static void Describe(engine::TypeBuilder<RopeBandView>& t) {
        t.Field("_rigidbody", &RopeBandView::_rigidbody);
        t.Field("_ropeView", &RopeBandView::_ropeView);
    }

    /// Stores the entity, raises IsConnectedComponent (with this band's identifier) on the
    /// entity of the band's own rope and tells that rope which band it holds. Throws when the
    /// band names no rope or its rope has no entity (it is not an active rope of the scene).
    void Link(kit::ecs::Entity entity) override;

    /// The body of the limb the band sits on.
    engine::Rigidbody* GetRigidbody() const { return _rigidbody.Get(); }
    RopeView* GetRopeView() const { return _ropeView.Get(); }

    void SetRigidbody(engine::Rigidbody* body) { _rigidbody = body; }
    void SetRopeView(RopeView* rope) { _ropeView = rope; }

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<RopeView> _ropeView;
};

}  // namespace game
