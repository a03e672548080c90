/*
 * Joins a rope to a limb through its spring joint and later cuts it, by a stroke crossing its line
 * or by letting go at the band. Both ways store a point in _intersectionPoint and then share
 * CutTheRope, which swaps the entity's RopeComponent for a CuttedRopeComponent. Crossings are
 * tested in the x-y plane alone, so depth plays no part.
 */
#include "game/gameplay/RopeView.h"

#include <stdexcept>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/services/KoAudioClips.h"
#include "game/world/Components.h"
#include "game/world/GameExtensions.h"
#include "kit/ecs/World.h"

namespace game {

namespace {

// Zero under the platform's approximate float comparison: in effect only an exact zero (or a
// denormal). The consequences are part of the game: a stroke that starts on the rope's line and
// a rope whose two points coincide never cut.
bool CountsAsZero(float value) {
    return engine::Mathf::Approximately(value, 0.0f);
}

engine::Vector2 XY(engine::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

void RopeView::GenerateRope(engine::Rigidbody& body, engine::Transform& band) {
    engine::SpringJoint& joint = Joint();
    // The band's local position serves as the anchor in the limb body's space, which holds when
    // the band is a direct child of that body's object.
    joint.SetConnectedAnchor(band.LocalPosition());
    joint.SetConnectedBody(&body);
    _ropeBand = &band;
    band.GetGameObject().SetActive(true);
    Line1().SetEnabled(true);
}

// Returns true only for the stroke that cuts the rope. Without a crossing the rope stays as it is
// and the stored point is left empty.
bool RopeView::TryToCut(engine::Vector2 cutterStart, engine::Vector2 cutterEnd) {
    if (Entity.IsNull()) {
        throw std::logic_error("RopeView on \"" + GetGameObject().Path() +
                               "\" is tested for a cut before the level set-up linked it");
    }
    const RopeComponent* rope = Entity.TryGet<RopeComponent>();
    if (rope == nullptr) {
        _intersectionPoint.reset();
        return false;  // already cut: the rope has no line to cross any more
    }
    if (!CheckIntersection(cutterStart, cutterEnd, XY(rope->Point1), XY(rope->Point2),
                           _intersectionPoint)) {
        return false;
    }
    CutTheRope();
    if (_audio != nullptr) {
        _audio->PlayFx(KoAudioClips::RopeSnap);
    }
    return true;
}

// Cuts at the band itself, so the piece between cut and band starts with zero length and the rest
// spans the whole rope. No snap is played here, unlike a cut by a stroke.
void RopeView::DetachBand() {
    _intersectionPoint = XY(Band().Position());
    CutTheRope();
}

Uid RopeView::GetUid() const {
    return Entity.Get<UIdComponent>().Value;
}

void RopeView::SetCollapseDuration(float seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(seconds > 0.0f)) {
        throw std::invalid_argument(
            "RopeView: the collapse duration must be greater than zero, got " +
            std::to_string(seconds));
    }
    _collapseDuration = seconds;
}

bool RopeView::CheckIntersection(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                 engine::Vector2 d,
                                 std::optional<engine::Vector2>& intersectionPoint) {
    intersectionPoint.reset();
    const float nr = (a.y - c.y) * (d.x - c.x) - (a.x - c.x) * (d.y - c.y);
    if (CountsAsZero(nr)) {
        return false;
    }
    const float den = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (CountsAsZero(den)) {
        return false;  // parallel or degenerate
    }
    const float s = ((b.x - a.x) * (a.y - c.y) - (b.y - a.y) * (a.x - c.x)) / den;
    if (s < 0.0f || s > 1.0f) {
        return false;
    }
    const float r = nr / den;
    if (r < 0.0f || r > 1.0f) {
        return false;
    }
    intersectionPoint = GetIntersection(a, b, c, d);
    return true;
}

// Solves the two infinite line equations, so it needs lines that are not parallel: both divisors
// are zero otherwise. CheckIntersection rules that out before calling.
engine::Vector2 RopeView::GetIntersection(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c,
                                          engine::Vector2 d) {
    const engine::Vector2 u = b - a;
    const engine::Vector2 v = d - c;
    const float x = (u.y * a.x * v.x - u.x * v.y * c.x - u.x * a.y * v.x + u.x * c.y * v.x) /
                    (u.y * v.x - u.x * v.y);
    const float y = (u.x * a.y * v.y - u.y * v.x * c.y - u.y * a.x * v.y + u.y * c.x * v.y) /
                    (u.x * v.y - u.y * v.x);
    return {x, y};
}

void RopeView::CutTheRope() {
    // Throws when no point was stored, before anything about the rope has changed.
    const engine::Vector2 crossing = _intersectionPoint.value();
    Line2().SetEnabled(true);
    Joint().GetGameObject().SetActive(false);
    GameExtensions::DelAndFire<RopeComponent>(Entity);
    const engine::Vector3 band = Band().Position();
    // Get adds the component here. Points 1 and 2 span the piece from the rope's own object to the
    // cut, points 3 and 4 the piece from the cut to the band; the two meet at the cut at first.
    // The crossing has no depth of its own, so it takes the band's z.
    CuttedRopeComponent& cut = Entity.Get<CuttedRopeComponent>();
    cut.Point1 = GetTransform().Position();
    cut.Point2 = {crossing.x, crossing.y, band.z};
    cut.Point3 = cut.Point2;
    cut.Point4 = band;
}

engine::LineRenderer& RopeView::Line1() const {
    if (engine::LineRenderer* line = _lineRenderer1.Get()) {
        return *line;
    }
    throw std::logic_error("RopeView on \"" + GetGameObject().Path() +
                           "\" has no _lineRenderer1; point it at the rope's first line");
}

engine::LineRenderer& RopeView::Line2() const {
    if (engine::LineRenderer* line = _lineRenderer2.Get()) {
        return *line;
    }
    throw std::logic_error("RopeView on \"" + GetGameObject().Path() +
                           "\" has no _lineRenderer2; point it at the rope's second line");
}

engine::SpringJoint& RopeView::Joint() const {
    if (engine::SpringJoint* joint = _springJoint.Get()) {
        return *joint;
    }
    throw std::logic_error("RopeView on \"" + GetGameObject().Path() +
                           "\" has no _springJoint; point it at the SpringJoint on the rope's "
                           "joint object");
}

engine::Transform& RopeView::Band() const {
    if (engine::Transform* band = _ropeBand.Get()) {
        return *band;
    }
    throw std::logic_error("RopeView on \"" + GetGameObject().Path() +
                           "\" has no band; a rope is cut only after a band joined it");
}

}  // namespace game
