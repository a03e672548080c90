#include "tools/solver/StrokePlanner.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tools::solver {

namespace {

using engine::Vector2;

// Kept from when the cutter joined a new press to the last stroke's end within this distance:
// planning clear of that jump too is stricter than the game now needs, never looser.
constexpr float CutterJump = 2.0f;
// Shortest rope worth aiming at: a rope whose ends (nearly) coincide cannot be crossed.
constexpr float MinRopeLength = 0.05f;

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float PointSegmentDistance(Vector2 p, const Segment& s) {
    const Vector2 d = s.B - s.A;
    const float lengthSq = d.SqrMagnitude();
    const float t =
        lengthSq > 0.0f ? std::clamp(Vector2::Dot(p - s.A, d) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, s.A + d * t);
}

// Middle first (a rope moves least there relative to its length), then outwards.
constexpr std::array<float, 9> Places{0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.12f, 0.88f};

bool TooShort(const Segment& rope) {
    return (rope.B - rope.A).Magnitude() < MinRopeLength;
}

// The points of stroke (down, then steps moves) when it, and the cutter's jump to its start
// from where the cutter rests, pass every rope but the targets at clearance or more.
std::optional<std::vector<Vector2>> PointsIfClear(const Segment& stroke,
                                                  const std::vector<Segment>& ropes,
                                                  std::size_t target, std::size_t other,
                                                  const StrokeShape& shape,
                                                  std::optional<Vector2> cutterFrom) {
    std::vector<Segment> paths{stroke};
    if (cutterFrom && Vector2::Distance(*cutterFrom, stroke.A) < CutterJump) {
        paths.push_back({*cutterFrom, stroke.A});
    }
    for (std::size_t i = 0; i < ropes.size(); ++i) {
        if (i == target || i == other || TooShort(ropes[i])) {
            continue;
        }
        for (const Segment& path : paths) {
            if (SegmentDistance(path, ropes[i]) < shape.Clearance) {
                return std::nullopt;
            }
        }
    }
    std::vector<Vector2> points;
    for (int step = 0; step <= shape.Steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(shape.Steps);
        points.push_back(stroke.A + (stroke.B - stroke.A) * t);
    }
    return points;
}

}  // namespace

bool SegmentsCross(const Segment& p, const Segment& q) {
    const Vector2 r = p.B - p.A;
    const Vector2 s = q.B - q.A;
    const float d1 = Cross(r, q.A - p.A);
    const float d2 = Cross(r, q.B - p.A);
    const float d3 = Cross(s, p.A - q.A);
    const float d4 = Cross(s, p.B - q.A);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    // Touching or collinear: some end lies on the other segment.
    constexpr float Touch = 1e-6f;
    return PointSegmentDistance(q.A, p) < Touch || PointSegmentDistance(q.B, p) < Touch ||
           PointSegmentDistance(p.A, q) < Touch || PointSegmentDistance(p.B, q) < Touch;
}

float SegmentDistance(const Segment& p, const Segment& q) {
    if (SegmentsCross(p, q)) {
        return 0.0f;
    }
    return std::min({PointSegmentDistance(p.A, q), PointSegmentDistance(p.B, q),
                     PointSegmentDistance(q.A, p), PointSegmentDistance(q.B, p)});
}

std::optional<std::vector<Vector2>> PlanStroke(const std::vector<Segment>& ropes,
                                               std::size_t target, const StrokeShape& shape,
                                               std::optional<Vector2> cutterFrom) {
    if (target >= ropes.size() || shape.Steps < 1) {
        return std::nullopt;
    }
    const Segment& rope = ropes[target];
    const Vector2 along = rope.B - rope.A;
    const float ropeLength = along.Magnitude();
    if (ropeLength < MinRopeLength) {
        return std::nullopt;
    }
    const Vector2 unit = along / ropeLength;
    const Vector2 normal{-unit.y, unit.x};
    // Square across first, then slanted.
    constexpr std::array<float, 5> Slants{0.0f, 0.5f, -0.5f, 1.0f, -1.0f};  // radians
    for (float place : Places) {
        const Vector2 centre = rope.A + along * place;
        for (float slant : Slants) {
            const Vector2 dir = normal * std::cos(slant) + unit * std::sin(slant);
            const Segment stroke{centre - dir * (shape.Length * 0.5f),
                                 centre + dir * (shape.Length * 0.5f)};
            if (auto points = PointsIfClear(stroke, ropes, target, target, shape, cutterFrom)) {
                return points;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Vector2>> PlanPairStroke(const std::vector<Segment>& ropes,
                                                   std::size_t first, std::size_t second,
                                                   const StrokeShape& shape,
                                                   std::optional<Vector2> cutterFrom) {
    if (first >= ropes.size() || second >= ropes.size() || first == second || shape.Steps < 1 ||
        TooShort(ropes[first]) || TooShort(ropes[second])) {
        return std::nullopt;
    }
    const Segment& one = ropes[first];
    const Segment& two = ropes[second];
    // Past each rope by a quarter of a single stroke's length, so that ropes swinging during
    // the stroke's frames still meet it.
    const float beyond = shape.Length * 0.25f;
    for (float p1 : Places) {
        for (float p2 : Places) {
            const Vector2 a = one.A + (one.B - one.A) * p1;
            const Vector2 b = two.A + (two.B - two.A) * p2;
            const float span = Vector2::Distance(a, b);
            if (span < MinRopeLength) {
                continue;
            }
            const Vector2 dir = (b - a) / span;
            const Segment stroke{a - dir * beyond, b + dir * beyond};
            // Every step must stay under the cutter's jump limit, with room to spare.
            if ((span + 2.0f * beyond) / static_cast<float>(shape.Steps) > CutterJump * 0.8f) {
                continue;
            }
            if (auto points = PointsIfClear(stroke, ropes, first, second, shape, cutterFrom)) {
                return points;
            }
        }
    }
    return std::nullopt;
}

}  // namespace tools::solver
