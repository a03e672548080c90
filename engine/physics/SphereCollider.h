#pragma once
// A sphere collider of Radius around Center; the object's largest scale axis scales the radius.

#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/physics/DerivedComponentT.h"

namespace engine {

class SphereCollider : public DerivedComponentT<SphereCollider, Collider> {
public:
    static constexpr std::string_view TypeName = "SphereCollider";
    static void Describe(TypeBuilder<SphereCollider>& t) {
        DescribeCollider(t);
        t.Field("radius", &SphereCollider::_radius);
    }

    float Radius() const { return _radius; }
    /// A negative radius throws.
    void SetRadius(float radius) {
        RequireSize(radius, "radius");
        _radius = radius;
        ShapeChanged();
    }
    ColliderShape Shape() const override {
        ColliderShape shape;
        shape.Kind = EColliderShape::Sphere;
        shape.Center = Center();
        shape.Radius = _radius;
        return shape;
    }

private:
    float _radius = 0.5f;
};

}  // namespace engine
