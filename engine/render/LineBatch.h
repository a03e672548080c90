#pragma once
// The vertices of every line and trail band of a frame, built on the CPU once and drawn by each
// camera: two vertices per point (one each side), each knowing its neighbours so that the
// vertex shader can widen the band towards the camera. No GL here, so it is tested without one.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/LineRenderer.h"

namespace engine {

class TrailRenderer;

class LineBatch {
public:
    struct Point {
        Vector3 position;
        /// World units.
        float width = 0.1f;
        Color color;
    };
    /// The layout of the vertex buffer: 17 floats.
    struct Vertex {
        float position[3];
        float previous[3];
        float next[3];
        float side;   // -1 or +1: which edge of the band
        float width;  // world units
        float color[4];
        float along;  // distance from the first point, in widths (for the rope's strands)
        float rope;   // 1 for rope shading
    };
    /// The indices of one polyline, with the layer of its object for cameras' culling masks.
    struct Range {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        int layer = 0;
    };

    void Clear();
    /// Adds a band through the points; fewer than two points, or no length, adds nothing.
    void AddPolyline(std::span<const Point> points, ELineShading shading, int layer);
    /// The line's points in world space, widths and colours blended along its length.
    void AddLine(const LineRenderer& line);
    /// Each stroke of the trail, widths and colours blended by the samples' ages.
    void AddTrail(const TrailRenderer& trail);

    bool Empty() const { return _indices.empty(); }
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<Range>& Ranges() const { return _ranges; }

private:
    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Range> _ranges;
    std::vector<Point> _scratch;
};

}  // namespace engine
