#pragma once
// The cutter's view ("CutterView" in prefab files): it follows the finger on the cutting plane
// through the position sync, and its trail shows the cutting stroke while the cutting system
// says the movement cuts.

#include <string_view>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "game/world/LinkableView.h"

namespace game {

class CutterView : public LinkableViewT<CutterView> {
public:
    static constexpr std::string_view TypeName = "CutterView";
    static void Describe(engine::TypeBuilder<CutterView>& t) {
        t.Field("_trailRenderer", &CutterView::_trailRenderer);
    }

    /// Starts drawing the stroke.
    void EnableTrail();
    /// Stops drawing; the samples already taken fade out.
    void DisableTrail();

    engine::TrailRenderer* GetTrailRenderer() const { return _trailRenderer.Get(); }
    void SetTrailRenderer(engine::TrailRenderer* trail) { _trailRenderer = trail; }

private:
    engine::TrailRenderer& Trail() const;

    engine::Ref<engine::TrailRenderer> _trailRenderer;
};

}  // namespace game
