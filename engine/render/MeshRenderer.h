#pragma once
// Draws one generated primitive with a material at its object's transform. The shape's own
// measures (centre, box size, radius, height, axis) follow the colliders' conventions, so a
// renderer can be set up to match a collider exactly without scaling the object.

#include <string_view>

#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/MeshData.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public ComponentT<MeshRenderer> {
public:
    static constexpr std::string_view TypeName = "MeshRenderer";
    static void Describe(TypeBuilder<MeshRenderer>& t);

    MeshRenderer() = default;
    explicit MeshRenderer(EPrimitiveType mesh, Material material = {})
        : _mesh(mesh), _material(material) {}

    EPrimitiveType Mesh() const { return _mesh; }
    void SetMesh(EPrimitiveType mesh) { _mesh = mesh; }
    const Material& GetMaterial() const { return _material; }
    Material& GetMaterial() { return _material; }
    void SetMaterial(const Material& material) { _material = material; }
    void SetColor(Color color) { _material.color = color; }

    /// Offset of the shape from the object's origin, in the object's local space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    /// Box size (cube), or width and depth (plane, x and z), or width and height (quad, x and y).
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }
    /// Sphere, capsule and cylinder radius.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    /// Capsule (caps included) and cylinder length along the axis.
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    /// The capsule's or cylinder's axis: 0 X, 1 Y, 2 Z.
    int Direction() const { return _direction; }
    void SetDirection(int axis);

    /// Places the primitive's generated unit shape: the object's world matrix times the
    /// shape's own centre, axis and size. Capsules are generated per shape (see CapsuleShape),
    /// so their matrix scales only uniformly and the caps stay round.
    Matrix4x4 ShapeMatrix() const;
    /// Capsule length over diameter minus one: 0 for a sphere; the key of its generated mesh.
    float CapsuleShape() const;

protected:
    void Awake() override;

private:
    EPrimitiveType _mesh = EPrimitiveType::Cube;
    Material _material;
    Vector3 _center;
    Vector3 _size = Vector3::One();
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
