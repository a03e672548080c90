/*
 * Keeps the lines of connected ropes in step with their anchor and band on each run outside the
 * pause. Run draws intact ropes first, then cut ones; RopeComponent and CuttedRopeComponent decide
 * which filter a rope falls into. End points go into the component and from there into the line.
 * The loose ends of a cut rope carry over from frame to frame, so each step builds on the previous
 * result. DeclareFilters must come before Run, which dereferences the filter pointers.
 */
#include "game/gameplay/RopeViewSystem.h"

#include <stdexcept>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RopeView.h"

namespace game {

namespace {

engine::Transform& BandOf(const RopeView& rope) {
    if (engine::Transform* band = rope.GetRopeBand()) {
        return *band;
    }
    throw std::logic_error("RopeViewSystem: the rope \"" + rope.GetGameObject().Path() +
                           "\" is joined but has no band; bands must not be destroyed");
}

// The name only serves the error text, so a scene author can see which field of which rope is
// unset.
engine::LineRenderer& LineOf(engine::LineRenderer* line, const RopeView& rope, const char* name) {
    if (line == nullptr) {
        throw std::logic_error("RopeView on \"" + rope.GetGameObject().Path() + "\" has no " +
                               name + "; point it at one of the rope's lines");
    }
    return *line;
}

}  // namespace

void RopeViewSystem::DeclareFilters(kit::ecs::World& world) {
    _gameStage = &world.GetFilter<kit::ecs::Include<GameStageComponent>>();
    _intactRopes =
        &world.GetFilter<kit::ecs::Include<RopeComponent, LinkComponent, IsConnectedComponent>>();
    _cutRopes = &world.GetFilter<
        kit::ecs::Include<CuttedRopeComponent, LinkComponent, IsConnectedComponent>>();
}

void RopeViewSystem::Run() {
    if (CurrentStage(*_gameStage) == EGameStage::Pause) {
        return;
    }
    DrawIntact();
    DrawCut();
}

// The first line alone spans an intact rope, with index 0 at the anchor and index 1 at the band.
void RopeViewSystem::DrawIntact() {
    for (std::size_t i = 0; i < _intactRopes->GetEntitiesCount(); ++i) {
        _ropeView = &LinkedView<RopeView>(_intactRopes->Get<LinkComponent>(i));
        RopeComponent& rope = _intactRopes->Get<RopeComponent>(i);
        rope.Point1 = _ropeView->Transform().Position();
        rope.Point2 = BandOf(*_ropeView).Position();
        engine::LineRenderer& line =
            LineOf(_ropeView->GetLineRenderer1(), *_ropeView, "_lineRenderer1");
        line.SetPosition(0, rope.Point1);
        line.SetPosition(1, rope.Point2);
    }
}

void RopeViewSystem::DrawCut() {
    // Marking a finished rope for destruction does not change this filter; the lock keeps the
    // order steady all the same.
    kit::ecs::FilterLock lock(*_cutRopes);
    for (std::size_t i = 0; i < _cutRopes->GetEntitiesCount(); ++i) {
        _ropeEntity = _cutRopes->GetEntity(i);
        _ropeView = &LinkedView<RopeView>(_cutRopes->Get<LinkComponent>(i));
        const float duration = _ropeView->GetCollapseDuration();
        // Written as a negation so that NaN is rejected along with zero and negative values,
        // before the division below can spread it into the points.
        if (!(duration > 0.0f)) {
            throw std::logic_error("RopeView on \"" + _ropeView->GetGameObject().Path() +
                                   "\" has a _collapseDuration of " + std::to_string(duration) +
                                   "; it must be greater than zero");
        }
        const float elapsed = _ropeEntity.Get<ElapsedTimeComponent>().Value;
        // The raw ratio can pass 1 when a frame overshoots: 1.25 s elapsed of 1 s gives 1.25.
        // Clamping to 1 stops the loose ends at their targets instead of beyond them.
        _lerpValue = elapsed / duration;
        const float t = engine::Mathf::Clamp01(_lerpValue);

        CuttedRopeComponent& cut = _cutRopes->Get<CuttedRopeComponent>(i);
        // The outer ends are read afresh each frame, so the pieces follow an anchor or band that
        // moves while they shrink.
        cut.Point1 = _ropeView->Transform().Position();
        cut.Point4 = BandOf(*_ropeView).Position();
        // Each frame the loose ends cover the fraction t of what is left: slow at first, and
        // both pieces are gone on the frame t reaches 1.
        cut.Point2 = cut.Point2 + (cut.Point1 - cut.Point2) * t;
        // With 4 units left, t = 0.25 leaves 3; t = 0.5 on the next frame then leaves 1.5.
        cut.Point3 = cut.Point3 + (cut.Point4 - cut.Point3) * t;

        engine::LineRenderer& anchorPiece =
            LineOf(_ropeView->GetLineRenderer1(), *_ropeView, "_lineRenderer1");
        anchorPiece.SetPosition(0, cut.Point1);
        anchorPiece.SetPosition(1, cut.Point2);
        engine::LineRenderer& bandPiece =
            LineOf(_ropeView->GetLineRenderer2(), *_ropeView, "_lineRenderer2");
        bandPiece.SetPosition(0, cut.Point3);
        bandPiece.SetPosition(1, cut.Point4);

        // Checked after drawing, so the pieces have already closed up when the rope is marked. Get
        // is called for its effect of attaching the marker; its result is not needed.
        if (elapsed >= duration) {
            _ropeEntity.Get<IsDestroyedComponent>();
        }
    }
}

}  // namespace game
