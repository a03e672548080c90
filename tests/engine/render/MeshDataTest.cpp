/*
 * Verifies generated primitive meshes by measuring them: extents, index validity, and normals of
 * unit length that point outwards. The last test places such a mesh with a renderer component's
 * shape matrix and compares the resulting bounds with figures worked out from the component's
 * radius, height, direction and centre. Everything runs on vertex data in memory, with no drawing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

// Starts inside out, with min above max, so the first point measured replaces both. A mesh without
// points would keep these values and fail the extent checks.
struct Bounds {
    Vector3 min{1e9f, 1e9f, 1e9f};
    Vector3 max{-1e9f, -1e9f, -1e9f};
};

Bounds Measure(const MeshData& m) {
    Bounds b;
    for (const Vector3& p : m.Positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

TEST(MeshDataTest, PrimitivesHaveTheirSizesAndWellFormedTriangles) {
    struct Case {
        const char* name;
        MeshData mesh;
        Vector3 min;
        Vector3 max;
    };
    // Capsule heights include the round caps: radius 0.2 and height 3 reach y = 1.5, not 1.7.
    const Case cases[] = {
        {"cube", MeshData::Box(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"box", MeshData::Box({2.0f, 1.0f, 4.0f}), {-1.0f, -0.5f, -2.0f}, {1.0f, 0.5f, 2.0f}},
        {"sphere", MeshData::Sphere(), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", MeshData::Capsule(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"long capsule", MeshData::Capsule(0.2f, 3.0f), {-0.2f, -1.5f, -0.2f}, {0.2f, 1.5f, 0.2f}},
        {"cylinder", MeshData::Cylinder(), {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"plane", MeshData::Plane(), {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
        {"quad", MeshData::Quad(), {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bounds b = Measure(c.mesh);
        // With a tolerance of 1e-4, round shapes need vertices at, or very close to, their
        // extremes on the axes. A segment count that misses them would shrink the bounds.
        EXPECT_TRUE(Vector3::Approximately(b.min, c.min, 1e-4f));
        EXPECT_TRUE(Vector3::Approximately(b.max, c.max, 1e-4f));
        ASSERT_EQ(c.mesh.Normals.size(), c.mesh.Positions.size());
        ASSERT_GT(c.mesh.TriangleCount(), 0u);
        ASSERT_EQ(c.mesh.Indices.size() % 3, 0u);
        // An index past the end would read foreign memory when drawn. ASSERT ends the whole test
        // at the first bad one, and the trace above names the shape.
        for (const std::uint32_t i : c.mesh.Indices) {
            ASSERT_LT(i, c.mesh.Positions.size());
        }
        for (const Vector3& n : c.mesh.Normals) {
            ASSERT_NEAR(n.Magnitude(), 1.0f, 1e-4f);
        }
    }
}

TEST(MeshDataTest, RoundShapesPointTheirNormalsOutwards) {
    const MeshData sphere = MeshData::Sphere(2.0f);
    for (std::size_t i = 0; i < sphere.Positions.size(); ++i) {
        // For a sphere around the origin the outward unit normal is the position divided by the
        // radius, here 2.
        EXPECT_TRUE(Vector3::Approximately(sphere.Normals[i], sphere.Positions[i] / 2.0f, 1e-4f));
    }
    // Height 3 less two caps of radius 0.5 leaves a straight part of length 2, hence the axis
    // segment from -1 to 1.
    const MeshData capsule = MeshData::Capsule(0.5f, 3.0f);
    for (std::size_t i = 0; i < capsule.Positions.size(); ++i) {
        const Vector3 p = capsule.Positions[i];
        // The nearest point of the capsule's axis segment, y in [-1, 1].
        const Vector3 axis{0.0f, std::clamp(p.y, -1.0f, 1.0f), 0.0f};
        EXPECT_NEAR((p - axis).Magnitude(), 0.5f, 1e-4f);
        // Only the side is tested here: a positive dot product means the normal leans away from
        // the axis.
        EXPECT_GT(Vector3::Dot(capsule.Normals[i], p - axis), 0.0f);
    }
}

TEST(MeshDataTest, TooFewSegmentsIsRefused) {
    EXPECT_THROW(MeshData::Sphere(0.5f, 2, 8), std::invalid_argument);
    EXPECT_THROW(MeshData::Cylinder(0.5f, 1.0f, 0), std::invalid_argument);
}

// The renderer's shape matrix must put the unit mesh where a collider of the same measures is.
TEST(MeshRendererTest, ShapeMatrixMatchesColliderMeasures) {
    SceneRuntime runtime;
    runtime.CreateScene("S");
    GameObject& o = runtime.CreateGameObject("Arm");
    o.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    MeshRenderer& r = o.AddComponent<MeshRenderer>(EPrimitiveType::Capsule);
    r.SetRadius(0.25f);
    r.SetHeight(1.5f);
    r.SetDirection(0);
    r.SetCenter({0.0f, 0.5f, 0.0f});
    // The generated capsule for this shape has radius 1 and runs along Y.
    const MeshData unit = MeshData::Capsule(1.0f, 2.0f + 2.0f * r.CapsuleShape());
    // Scaling evenly by the radius 0.25 keeps the caps round, and then the mesh must be 1.5 / 0.25
    // = 6 high, which corresponds to a CapsuleShape of 2.
    const Matrix4x4 m = r.ShapeMatrix();
    const Bounds b = [&] {
        MeshData placed = unit;
        for (Vector3& p : placed.Positions) {
            p = m.MultiplyPoint3x4(p);
        }
        return Measure(placed);
    }();
    // The centre is the object's position plus the shape's offset, (1, 2.5, 3). Direction 0 lays
    // the capsule along X, so half the height, 0.75, applies there and the radius 0.25 on the
    // other two axes.
    EXPECT_TRUE(Vector3::Approximately(b.min, {1.0f - 0.75f, 2.5f - 0.25f, 3.0f - 0.25f}, 1e-3f));
    EXPECT_TRUE(Vector3::Approximately(b.max, {1.0f + 0.75f, 2.5f + 0.25f, 3.0f + 0.25f}, 1e-3f));

    r.SetMesh(EPrimitiveType::Cube);
    r.SetSize({2.0f, 4.0f, 6.0f});
    const Vector3 corner = r.ShapeMatrix().MultiplyPoint3x4({0.5f, 0.5f, 0.5f});
    // Half the size added to the centre: (1 + 1, 2.5 + 2, 3 + 3). The direction of 0 set for the
    // capsule is still in place and must not turn the cube.
    EXPECT_TRUE(Vector3::Approximately(corner, {2.0f, 4.5f, 6.0f}, 1e-4f));
    EXPECT_THROW(r.SetDirection(3), std::invalid_argument);
}

}  // namespace
}  // namespace engine
