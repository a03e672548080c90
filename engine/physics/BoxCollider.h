#pragma once
// A box collider: an axis-aligned box in its object's frame, edge lengths Size around Center.

#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/physics/DerivedComponentT.h"

namespace engine {

class BoxCollider : public DerivedComponentT<BoxCollider, Collider> {
public:
    static constexpr std::string_view TypeName = "BoxCollider";
    static void Describe(TypeBuilder<BoxCollider>& t) {
        DescribeCollider(t);
        t.Field("size", &BoxCollider::_size);
    }

    Vector3 Size() const { return _size; }
    /// Edge lengths in the object's frame; negative lengths throw.
    void SetSize(Vector3 size) {
        RequireSize(size.x, "size");
        RequireSize(size.y, "size");
        RequireSize(size.z, "size");
        _size = size;
        ShapeChanged();
    }
    ColliderShape Shape() const override {
        ColliderShape shape;
        shape.Kind = EColliderShape::Box;
        shape.Center = Center();
        shape.Size = _size;
        return shape;
    }

private:
    Vector3 _size = Vector3::One();
};

}  // namespace engine
