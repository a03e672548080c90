/*
 * Builds the generated primitives as indexed triangles, with a normal stored beside each position.
 * CheckCounts throws before a round shape is started, Around supplies points on a unit circle, and
 * AddVertex and AddQuad append to the arrays. Indices are places in Positions, so a shape made of
 * several parts notes the current size before adding the next one. Sphere has no geometry of its
 * own: it is a capsule without a straight part.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Has to pass before any geometry is made: Around divides by segments, and Capsule divides by
// twice its ring count.
void CheckCounts(std::string_view shape, int segments, int rings) {
    if (segments < 3 || rings < 1) {
        throw std::invalid_argument(
            std::string(shape) + " needs at least 3 segments and 1 ring; got " +
            std::to_string(segments) + " and " + std::to_string(rings) + ".");
    }
}

// A ring of unit directions around Y.
Vector3 Around(int i, int segments) {
    // i = segments makes a full turn back to the point of i = 0, up to rounding; callers use it to
    // close a ring with a duplicate column instead of wrapping indices.
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    return {std::cos(a), 0.0f, std::sin(a)};
}

}  // namespace

void MeshData::AddVertex(Vector3 position, Vector3 normal) {
    Positions.push_back(position);
    Normals.push_back(normal);
}

// Splits along the a-c diagonal, so the corners must come in order around the edge: 0, 1, 2, 3
// becomes 0, 1, 2 and 0, 2, 3.
void MeshData::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Indices.insert(Indices.end(), {a, b, c, a, c, d});
}

MeshData MeshData::Box(Vector3 size) {
    MeshData m;
    const Vector3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes; four corners per face keep the faces flat.
    const Vector3 faces[6][3] = {
        {Vector3::Right(), Vector3::Up(), Vector3::Forward()},
        {Vector3::Left(), Vector3::Up(), Vector3::Back()},
        {Vector3::Up(), Vector3::Forward(), Vector3::Right()},
        {Vector3::Down(), Vector3::Back(), Vector3::Right()},
        {Vector3::Forward(), Vector3::Up(), Vector3::Left()},
        {Vector3::Back(), Vector3::Up(), Vector3::Right()},
    };
    for (const auto& f : faces) {
        const Vector3 n = f[0];
        const Vector3 u = f[1];
        const Vector3 v = f[2];
        const auto base = static_cast<std::uint32_t>(m.Positions.size());
        for (const auto& [su, sv] :
             {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
            // The sum is a corner of the cube from -1 to 1, which h then sizes: for size (2, 1,
            // 1), corner (1, 1, 1) becomes (1, 0.5, 0.5).
            m.AddVertex(Vector3::Scale(n + u * su + v * sv, h), n);
        }
        m.AddQuad(base, base + 1, base + 2, base + 3);
    }
    return m;
}

MeshData MeshData::Sphere(float radius, int segments, int rings) {
    CheckCounts("A sphere", segments, rings);
    // Capsule counts rings per cap, so 16 becomes 8 and an odd 5 becomes 2; max keeps a single
    // ring from becoming 0.
    return Capsule(radius, 2.0f * radius, segments, std::max(1, rings / 2));
}

MeshData MeshData::Capsule(float radius, float height, int segments, int capRings) {
    CheckCounts("A capsule", segments, capRings);
    MeshData m;
    // A height below the diameter clamps to a plain sphere; radius 0.5 and height 2 give 0.5.
    const float halfLine = std::max(height * 0.5f - radius, 0.0f);
    // Latitude rows from the top pole to the bottom pole; the two rows at the equator are split
    // apart by the straight part (and coincide for a sphere, which keeps it smooth).
    const int rows = capRings * 2 + 2;
    for (int row = 0; row < rows; ++row) {
        const bool upper = row <= capRings;
        // With capRings 8, rows 8 and 9 both get index 8, latitude 0, and the last row, 17, gets
        // index 16, the bottom pole.
        const int latIndex = upper ? row : row - 1;
        const float lat = Mathf::PI * 0.5f - Mathf::PI * static_cast<float>(latIndex) /
                                                 static_cast<float>(capRings * 2);
        const float y = std::sin(lat);
        const float r = std::cos(lat);
        const float shift = upper ? halfLine : -halfLine;
        for (int i = 0; i <= segments; ++i) {
            const Vector3 dir = Around(i, segments) * r + Vector3(0.0f, y, 0.0f);
            m.AddVertex(dir * radius + Vector3(0.0f, shift, 0.0f), dir.Normalized());
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int row = 0; row + 1 < rows; ++row) {
        for (int i = 0; i < segments; ++i) {
            const auto a = static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(i);
            m.AddQuad(a, a + 1, a + 1 + stride, a + stride);
        }
    }
    return m;
}

MeshData MeshData::Cylinder(float radius, float height, int segments) {
    CheckCounts("A cylinder", segments, 1);
    MeshData m;
    const float h = height * 0.5f;
    for (int i = 0; i <= segments; ++i) {
        const Vector3 d = Around(i, segments);
        m.AddVertex(d * radius + Vector3(0.0f, h, 0.0f), d);
        m.AddVertex(d * radius - Vector3(0.0f, h, 0.0f), d);
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint32_t>(i * 2);
        m.AddQuad(a, a + 2, a + 3, a + 1);
    }
    // The caps need rim vertices of their own, because their normals point along Y and the side's
    // point outward.
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 n(0.0f, side, 0.0f);
        const auto centre = static_cast<std::uint32_t>(m.Positions.size());
        m.AddVertex(n * h, n);
        for (int i = 0; i <= segments; ++i) {
            m.AddVertex(Around(i, segments) * radius + n * h, n);
        }
        for (int i = 0; i < segments; ++i) {
            // Skips the centre vertex: with 32 segments the side fills 0 to 65, so the first cap
            // has its centre at 66 and its rim at 67 to 99.
            const auto a = centre + 1 + static_cast<std::uint32_t>(i);
            m.Indices.insert(m.Indices.end(), {centre, a, a + 1});
        }
    }
    return m;
}

MeshData MeshData::Plane(float width, float depth) {
    MeshData m;
    const float x = width * 0.5f;
    const float z = depth * 0.5f;
    for (const auto& [sx, sz] :
         {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        m.AddVertex({x * sx, 0.0f, z * sz}, Vector3::Up());
    }
    m.AddQuad(0, 1, 2, 3);
    return m;
}

MeshData MeshData::Quad(float width, float height) {
    MeshData m;
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    for (const auto& [sx, sy] :
         {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        m.AddVertex({x * sx, y * sy, 0.0f}, Vector3::Back());
    }
    m.AddQuad(0, 1, 2, 3);
    return m;
}

}  // namespace engine
