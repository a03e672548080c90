#pragma once
// A tower ("TowerView" in scene files): the figure wins by entering the box trigger on its top.
// It also holds where the camera goes at a win and the celebration objects it shows then.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/world/LinkableView.h"
#include "game/world/SceneMarkerViews.h"

namespace game {

/// Marks the tower entity that the figure entered first: the win lands on it and celebrates there.
struct TouchedTowerComponent {};

class TowerView : public LinkableViewT<TowerView, TowerViewBase> {
public:
    static constexpr std::string_view TypeName = "TowerView";
    static void Describe(engine::TypeBuilder<TowerView>& t) {
        t.Field("_triggerCollider", &TowerView::_triggerCollider);
        t.Field("_cameraZoomOffset", &TowerView::_cameraZoomOffset);
        t.Field("_rain", &TowerView::_rain);
    }

    /// The box trigger on top of the tower. Throws when it is not set.
    engine::BoxCollider& GetCollider() const {
        if (engine::BoxCollider* collider = _triggerCollider.Get()) {
            return *collider;
        }
        throw std::logic_error("TowerView on \"" + GetGameObject().Path() +
                               "\" has no _triggerCollider; point it at the box trigger on top");
    }
    /// Its local position is the camera's offset from the figure after a win. Throws when unset.
    engine::Transform& GetCameraZoomOffset() const {
        if (engine::Transform* offset = _cameraZoomOffset.Get()) {
            return *offset;
        }
        throw std::logic_error("TowerView on \"" + GetGameObject().Path() +
                               "\" has no _cameraZoomOffset; point it at the zoom point");
    }
    /// The celebration objects, hidden during play.
    const std::vector<engine::Ref<engine::GameObject>>& GetRain() const { return _rain; }

    void SetCollider(engine::BoxCollider* collider) { _triggerCollider = collider; }
    void SetCameraZoomOffset(engine::Transform* offset) { _cameraZoomOffset = offset; }
    void SetRain(std::vector<engine::Ref<engine::GameObject>> rain) { _rain = std::move(rain); }

private:
    engine::Ref<engine::BoxCollider> _triggerCollider;
    engine::Ref<engine::Transform> _cameraZoomOffset;
    std::vector<engine::Ref<engine::GameObject>> _rain;
};

}  // namespace game
