#include "game/gameplay/CutterView.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"

namespace game {

void CutterView::EnableTrail() {
    Trail().SetEmitting(true);
}

void CutterView::StartTrail() {
    // Off and on again within the frame breaks the trail before its next sample.
    Trail().SetEmitting(false);
    Trail().SetEmitting(true);
}

void CutterView::MoveTo(engine::Vector3 position) {
    Transform().SetPosition(position);
}

void CutterView::DisableTrail() {
    Trail().SetEmitting(false);
}

engine::TrailRenderer& CutterView::Trail() const {
    engine::TrailRenderer* trail = _trailRenderer.Get();
    if (trail == nullptr) {
        throw std::logic_error("CutterView on \"" + GetGameObject().Path() +
                               "\" has no _trailRenderer; point it at the cutter's TrailRenderer");
    }
    return *trail;
}

}  // namespace game
