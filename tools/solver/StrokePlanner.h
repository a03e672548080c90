#pragma once
// Where a cutting stroke goes: a straight finger path across one rope's drawn segment that stays
// clear of every other rope, in world x and y on the cutting plane.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"

namespace tools::solver {

struct Segment {
    engine::Vector2 A;
    engine::Vector2 B;
};

struct StrokeShape {
    /// Whole length of the stroke, world units. Long enough that a rope swinging during the
    /// stroke's frames still meets it.
    float Length = 2.4f;
    /// Move events after the down; each step is Length / Steps, which must stay well below the
    /// cutter's 2-unit jump limit.
    int Steps = 4;
    /// Closest a stroke may come to a rope it must not cut, world units.
    float Clearance = 0.35f;
};

/// Whether segments p and q cross or touch.
bool SegmentsCross(const Segment& p, const Segment& q);
/// Shortest distance between two segments, world units (0 when they cross).
float SegmentDistance(const Segment& p, const Segment& q);

/// The points of a stroke across ropes[target] (down, then shape.Steps moves), crossing the rope
/// near its middle where possible and passing no other rope closer than shape.Clearance; nothing
/// when no such stroke was found. cutterFrom: where the cutter rests now, when it is close enough
/// to the stroke's first point for the jump to count as a cut too.
std::optional<std::vector<engine::Vector2>> PlanStroke(
    const std::vector<Segment>& ropes, std::size_t target, const StrokeShape& shape = {},
    std::optional<engine::Vector2> cutterFrom = {});

/// The points of one stroke across both ropes[first] and ropes[second] (down, then shape.Steps
/// moves), through a point of each and a little beyond, passing no other rope closer than
/// shape.Clearance; nothing when the ropes lie too far apart for one stroke or none is clear.
std::optional<std::vector<engine::Vector2>> PlanPairStroke(
    const std::vector<Segment>& ropes, std::size_t first, std::size_t second,
    const StrokeShape& shape = {}, std::optional<engine::Vector2> cutterFrom = {});

}  // namespace tools::solver
