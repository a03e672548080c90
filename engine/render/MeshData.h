#pragma once
// Triangle meshes on the CPU side, and the generated primitives that levels are built from. The
// unit primitives match the usual editor sizes: a cube of side 1, a sphere of diameter 1, a
// capsule and a cylinder 2 high and 1 across (along Y), a 1x1 plane facing +Y, a 1x1 quad facing
// -Z (towards a camera that looks along +Z).

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/NamedEnumField.h"

namespace engine {

/// The generated shapes a MeshRenderer can draw (numbered as scene files write them).
enum class EPrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

template <>
struct EnumNames<EPrimitiveType> {
    static constexpr std::array<std::pair<std::string_view, EPrimitiveType>, 6> Items{{
        {"Sphere", EPrimitiveType::Sphere},
        {"Capsule", EPrimitiveType::Capsule},
        {"Cylinder", EPrimitiveType::Cylinder},
        {"Cube", EPrimitiveType::Cube},
        {"Plane", EPrimitiveType::Plane},
        {"Quad", EPrimitiveType::Quad},
    }};
};
template <>
struct FieldTraits<EPrimitiveType> : NamedEnumTraits<EPrimitiveType> {};

struct MeshData {
    std::vector<Vector3> Positions;
    /// One unit normal per position.
    std::vector<Vector3> Normals;
    /// Three per triangle.
    std::vector<std::uint32_t> Indices;

    std::size_t TriangleCount() const { return Indices.size() / 3; }

    /// An axis-aligned box of the given size, centred on the origin, with flat faces.
    static MeshData Box(Vector3 size = Vector3::One());
    /// A smooth sphere; segments around, rings from pole to pole.
    static MeshData Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
    /// A capsule along Y: a cylinder of the given radius whose ends are half spheres; height is
    /// the whole length, caps included (at least 2 * radius).
    static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 32,
                            int capRings = 8);
    /// A cylinder along Y with flat caps.
    static MeshData Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 32);
    /// A flat rectangle in the XZ plane facing +Y.
    static MeshData Plane(float width = 1.0f, float depth = 1.0f);
    /// A flat rectangle in the XY plane facing -Z.
    static MeshData Quad(float width = 1.0f, float height = 1.0f);

private:
    void AddVertex(Vector3 position, Vector3 normal);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
};

}  // namespace engine
