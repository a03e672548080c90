#pragma once
// The death zone ("DeathZoneView" in scene files): a wide trigger below the level; the figure
// loses by falling into it.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "game/world/LinkableView.h"
#include "game/world/SceneMarkerViews.h"

namespace game {

class DeathZoneView : public LinkableViewT<DeathZoneView, DeathZoneViewBase> {
public:
    static constexpr std::string_view TypeName = "DeathZoneView";
    static void Describe(engine::TypeBuilder<DeathZoneView>& t) {
        t.Field("_triggerCollider", &DeathZoneView::_triggerCollider);
    }

    /// The zone's trigger. Throws when it is not set.
    engine::Collider& GetCollider() const {
        if (engine::Collider* collider = _triggerCollider.Get()) {
            return *collider;
        }
        throw std::logic_error("DeathZoneView on \"" + GetGameObject().Path() +
                               "\" has no _triggerCollider; point it at the zone's trigger");
    }
    void SetCollider(engine::Collider* collider) { _triggerCollider = collider; }

private:
    engine::Ref<engine::Collider> _triggerCollider;
};

}  // namespace game
