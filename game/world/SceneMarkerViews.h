#pragma once
// The kinds of view that a level scene places as markers and that the level set-up turns into
// entities. The game's views derive from these (RopeView from RopeViewBase, and so on, through
// LinkableViewT); the set-up searches the scene for each kind, so it needs no view of its own.

#include "game/world/LinkableView.h"

namespace game {

/// A rope: one entity per active view.
class RopeViewBase : public LinkableView {};
/// A band on the figure's limbs: one entity per view, inactive ones included.
class RopeBandViewBase : public LinkableView {};
/// The figure: the first active view is linked.
class RagdollViewBase : public LinkableView {};
/// A tower: one entity per active view.
class TowerViewBase : public LinkableView {};
/// The death zone: the first active view is linked.
class DeathZoneViewBase : public LinkableView {};
/// A clue: one entity per view, inactive ones included.
class ClueViewBase : public LinkableView {};

}  // namespace game
