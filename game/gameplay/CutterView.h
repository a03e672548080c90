#pragma once
// The cutter's view ("CutterView" in prefab files): it follows the finger on the cutting plane
// (the cutting system places it as soon as the cutter moves; the position sync keeps it there),
// and its trail draws the strokes the cutting system follows, one trail stroke per stroke.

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
    /// Starts drawing a new stroke from where the view is now, never joined to the last one.
    void StartTrail();
    /// Puts the view at a world position at once.
    void MoveTo(engine::Vector3 position);
    /// Stops drawing; the samples already taken fade out.
    void DisableTrail();

    engine::TrailRenderer* GetTrailRenderer() const { return _trailRenderer.Get(); }
    void SetTrailRenderer(engine::TrailRenderer* trail) { _trailRenderer = trail; }

private:
    engine::TrailRenderer& Trail() const;

    engine::Ref<engine::TrailRenderer> _trailRenderer;
};

}  // namespace game
