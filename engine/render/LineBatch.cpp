/*
 * Turns polylines, lines and trails into one shared vertex and index list, with a range for each
 * band. AddLine and AddTrail work out width and colour per point in _scratch and hand the points
 * to AddPolyline, which alone writes the output lists. Clear starts a new batch; without it, bands
 * pile up on the earlier ones.
 */
#include "engine/render/LineBatch.h"

#include <algorithm>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

void Put(float (&out)[3], Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace

void LineBatch::Clear() {
    _vertices.clear();
    _indices.clear();
    _ranges.clear();
}

void LineBatch::AddPolyline(std::span<const Point> points, ELineShading shading, int layer) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += Vector3::Distance(points[i - 1].position, points[i].position);
    }
    if (points.size() < 2 || length <= 0.0f) {
        return;  // a zero-length piece (a rope cut right at its band) shows nothing
    }
    // Indices count from the start of the shared vertex list, so the band's first vertex is noted
    // before any are added.
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    const Range range{static_cast<std::uint32_t>(_indices.size()), 0, layer};
    float along = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        if (i > 0) {
            // Each step is measured in widths of the point it reaches: 2 units at width 0.5 add 4.
            // The floor avoids dividing by a zero width.
            along +=
                Vector3::Distance(points[i - 1].position, p.position) / std::max(p.width, 1e-4f);
        }
        // An end point has no neighbour on one side and stands in for it itself, so previous or
        // next equals position there.
        const Vector3 previous = points[i > 0 ? i - 1 : i].position;
        const Vector3 next = points[i + 1 < points.size() ? i + 1 : i].position;
        for (const float side : {-1.0f, 1.0f}) {
            Vertex v{};
            Put(v.position, p.position);
            Put(v.previous, previous);
            Put(v.next, next);
            v.side = side;
            v.width = p.width;
            v.color[0] = p.color.r;
            v.color[1] = p.color.g;
            v.color[2] = p.color.b;
            v.color[3] = p.color.a;
            v.along = along;
            v.rope = shading == ELineShading::Rope ? 1.0f : 0.0f;
            _vertices.push_back(v);
        }
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        const std::uint32_t a = base + i * 2;
        // Two triangles join the vertex pairs of neighbouring points. With base 0, the segment
        // from point 1 to point 2 has a = 2 and gives 2, 3, 5 and 2, 5, 4.
        _indices.insert(_indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    _ranges.push_back(range);
    _ranges.back().indexCount = static_cast<std::uint32_t>(_indices.size()) - range.firstIndex;
}

void LineBatch::AddLine(const LineRenderer& line) {
    const int count = line.PositionCount();
    _scratch.clear();
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vector3 p = line.WorldPosition(i);
        if (i > 0) {
            total += Vector3::Distance(_scratch.back().position, p);
        }
        _scratch.push_back({p, 0.0f, Color()});
    }
    // The blend needs the whole length, hence a second pass. Points at distances 0, 1 and 4 along
    // the line get t = 0, 0.25 and 1, so uneven spacing does not skew the blend.
    float run = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            run += Vector3::Distance(_scratch[i - 1].position, _scratch[i].position);
        }
        const float t = total > 0.0f ? run / total : 0.0f;
        _scratch[i].width = Mathf::Lerp(line.StartWidth(), line.EndWidth(), t);
        _scratch[i].color = Color::Lerp(line.StartColor(), line.EndColor(), t);
    }
    AddPolyline(_scratch, line.Shading(), line.HasGameObject() ? line.GetGameObject().Layer() : 0);
}

void LineBatch::AddTrail(const TrailRenderer& trail) {
    const int layer = trail.HasGameObject() ? trail.GetGameObject().Layer() : 0;
    // Keeps the division below defined when the trail's time is zero.
    const float life = std::max(trail.Time(), 1e-6f);
    _scratch.clear();
    for (const TrailRenderer::Sample& s : trail.Samples()) {
        // A new stroke closes the one gathered so far, so no band bridges the gap between them.
        if (s.StartsStroke && !_scratch.empty()) {
            AddPolyline(_scratch, trail.Shading(), layer);
            _scratch.clear();
        }
        const float t = Mathf::Clamp01(s.Age / life);
        // Samples run oldest first; the band's colour at a sample depends on its age only.
        _scratch.push_back({s.Position, Mathf::Lerp(trail.StartWidth(), trail.EndWidth(), t),
                            Color::Lerp(trail.StartColor(), trail.EndColor(), t)});
    }
    // The last stroke has no successor to close it; with no samples this adds nothing.
    AddPolyline(_scratch, trail.Shading(), layer);
}

}  // namespace engine
