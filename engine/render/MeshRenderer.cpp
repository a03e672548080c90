/*
 * Turns a renderer's measures into the matrix that places a generated unit mesh. ShapeMatrix
 * scales the mesh, turns it to its axis, offsets it by the centre and then applies the object's
 * transform. For capsules it depends on CapsuleShape, which picks the proportions of the mesh, so
 * the two must round the same way.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Capsule shapes are generated in steps of this much length per diameter; the shape matrix
// stretches the nearest step to the exact length, a change too small to see on the caps.
constexpr float kCapsuleShapeStep = 1.0f / 32.0f;

Quaternion AxisRotation(int direction) {
    switch (direction) {
        case 0:
            return Quaternion::FromToRotation(Vector3::Up(), Vector3::Right());
        case 2:
            return Quaternion::FromToRotation(Vector3::Up(), Vector3::Forward());
        default:
            return Quaternion::Identity();
    }
}

void CheckDirection(const Component& c, int axis) {
    if (axis < 0 || axis > 2) {
        // SetDirection may run before the component has an object, so the path is added only when
        // there is one.
        const std::string where =
            c.HasGameObject() ? " on \"" + c.GetGameObject().Path() + "\"" : "";
        throw std::invalid_argument("The MeshRenderer" + where + " has direction " +
                                    std::to_string(axis) + "; use 0 (X), 1 (Y) or 2 (Z).");
    }
}

}  // namespace

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::_mesh);
    t.Field("material", &MeshRenderer::_material);
    t.Field("center", &MeshRenderer::_center);
    t.Field("size", &MeshRenderer::_size);
    t.Field("radius", &MeshRenderer::_radius);
    t.Field("height", &MeshRenderer::_height);
    t.Field("direction", &MeshRenderer::_direction);
}

void MeshRenderer::Awake() {
    // Describe binds the field itself, so a value read through it has not passed the check in
    // SetDirection.
    CheckDirection(*this, _direction);
}

void MeshRenderer::SetDirection(int axis) {
    CheckDirection(*this, axis);
    _direction = axis;
}

float MeshRenderer::CapsuleShape() const {
    // The floor avoids dividing by zero. Radius 0.5 and height 2 give 2 / 1 - 1 = 1; height 1.99
    // gives 0.99, which rounds to 32 steps and so shares the same shape.
    const float r = std::max(std::fabs(_radius), 1e-6f);
    const float extra = std::max(std::fabs(_height) / (2.0f * r) - 1.0f, 0.0f);
    return std::round(extra / kCapsuleShapeStep) * kCapsuleShapeStep;
}

Matrix4x4 MeshRenderer::ShapeMatrix() const {
    const Transform& t = GetTransform();
    const Matrix4x4 world = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
    const float r = std::fabs(_radius);
    Quaternion axis = Quaternion::Identity();
    Vector3 scale = Vector3::One();
    switch (_mesh) {
        case EPrimitiveType::Cube:
            scale = _size;
            break;
        case EPrimitiveType::Sphere:
            scale = Vector3::One() * (2.0f * r);
            break;
        case EPrimitiveType::Cylinder:
            axis = AxisRotation(_direction);
            // The unit cylinder is 1 across and 2 high, hence the doubled radius and the halved
            // height.
            scale = {2.0f * r, std::fabs(_height) * 0.5f, 2.0f * r};
            break;
        case EPrimitiveType::Capsule: {
            axis = AxisRotation(_direction);
            // Radius 0.5 and height 2 have shape 1, a mesh of length 4, so the axis scales by 0.5,
            // the same as r.
            const float length = std::max(std::fabs(_height), 2.0f * r);
            // The generated capsule has radius 1 and length 2 + 2 * CapsuleShape().
            scale = {r, length / (2.0f + 2.0f * CapsuleShape()), r};
            break;
        }
        case EPrimitiveType::Plane:
            scale = {_size.x, 1.0f, _size.z};
            break;
        case EPrimitiveType::Quad:
            scale = {_size.x, _size.y, 1.0f};
            break;
    }
    return world * Matrix4x4::TRS(_center, axis, scale);
}

}  // namespace engine
