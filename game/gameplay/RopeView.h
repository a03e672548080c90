#pragma once
// A rope ("RopeView" in scene files): a spring joint from the anchor (this view's own position)
// to a band on the figure, drawn as a line. A cutting stroke is tested against the rope as it
// was drawn on the previous frame; a cut switches the joint off and leaves two pieces that the
// rope view system shrinks away. A player's cut snaps audibly; a rope let go at the win does not.

#include <optional>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/services/IKoAudio.h"
#include "game/world/LinkableView.h"
#include "game/world/SceneMarkerViews.h"
#include "game/world/Uid.h"

namespace game {

class RopeView : public LinkableViewT<RopeView, RopeViewBase> {
public:
    static constexpr std::string_view TypeName = "RopeView";
    static void Describe(engine::TypeBuilder<RopeView>& t) {
        t.Field("_lineRenderer1", &RopeView::_lineRenderer1);
        t.Field("_lineRenderer2", &RopeView::_lineRenderer2);
        t.Field("_springJoint", &RopeView::_springJoint);
        t.Field("_collapseDuration", &RopeView::_collapseDuration);
        t.Field("_hookRadius", &RopeView::_hookRadius);
    }

    /// Reach of a free rope when the scene does not set it, in world units.
    static constexpr float DefaultHookRadius = 5.0f;

    /// Joins the rope to a band: the spring pulls body at the band's local position, the band is
    /// shown and the rope drawn.
    void GenerateRope(engine::Rigidbody& body, engine::Transform& band);
    /// Tests the stroke cutterStart-cutterEnd (x and y of world positions) against the rope's
    /// last drawn points and cuts it when they cross, with its snap; true when it was cut.
    bool TryToCut(engine::Vector2 cutterStart, engine::Vector2 cutterEnd);
    /// Cuts the rope right at its band, silently: a full-length anchor piece and an empty band
    /// piece.
    void DetachBand();
    /// Where the snap of a cut plays (not owned; null: the cut is silent).
    void SetAudio(IKoAudio* audio) { _audio = audio; }
    IKoAudio* GetAudio() const { return _audio; }
    /// The band this rope holds (or will hold once joined).
    void SetRopeBand(engine::Transform& band) { _ropeBand = &band; }

    engine::LineRenderer* GetLineRenderer1() const { return _lineRenderer1.Get(); }
    engine::LineRenderer* GetLineRenderer2() const { return _lineRenderer2.Get(); }
    engine::SpringJoint* GetSpringJoint() const { return _springJoint.Get(); }
    /// Seconds the two pieces of a cut rope take to disappear.
    float GetCollapseDuration() const { return _collapseDuration; }
    /// Null until a band names this rope or the rope hooks one.
    engine::Transform* GetRopeBand() const { return _ropeBand.Get(); }
    float GetHookRadius() const { return _hookRadius; }
    /// Where the last successful cut test crossed the rope; empty after a failed one.
    const std::optional<engine::Vector2>& GetIntersectionPoint() const {
        return _intersectionPoint;
    }
    /// The rope entity's identifier.
    Uid GetUid() const;
    kit::ecs::Entity GetEntity() const { return Entity; }

    void SetLineRenderers(engine::LineRenderer* first, engine::LineRenderer* second) {
        _lineRenderer1 = first;
        _lineRenderer2 = second;
    }
    /// The joint must sit on an object of its own: cutting switches that object off.
    void SetSpringJoint(engine::SpringJoint* joint) { _springJoint = joint; }
    /// Seconds; must be greater than zero.
    void SetCollapseDuration(float seconds);
    void SetHookRadius(float radius) { _hookRadius = radius; }

private:
    /// Segment a-b (the stroke) against c-d (the rope) in the plane, both ends inclusive; fills
    /// intersectionPoint on success.
    static bool CheckIntersection(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                  engine::Vector2 d,
                                  std::optional<engine::Vector2>& intersectionPoint);
    /// Where the lines through a-b and c-d cross.
    static engine::Vector2 GetIntersection(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                           engine::Vector2 d);
    void CutTheRope();

    engine::LineRenderer& Line1() const;
    engine::LineRenderer& Line2() const;
    engine::SpringJoint& Joint() const;
    engine::Transform& Band() const;

    engine::Ref<engine::LineRenderer> _lineRenderer1;
    engine::Ref<engine::LineRenderer> _lineRenderer2;
    engine::Ref<engine::SpringJoint> _springJoint;
    float _collapseDuration = 1.0f;
    float _hookRadius = DefaultHookRadius;
    std::optional<engine::Vector2> _intersectionPoint;
    engine::Ref<engine::Transform> _ropeBand;
    IKoAudio* _audio = nullptr;
};

}  // namespace game
