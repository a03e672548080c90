#pragma once
// A capsule collider: a cylinder with half-sphere caps along one axis of its object. Height is
// measured from end to end, caps included; a height below twice the radius gives a sphere.

#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/physics/DerivedComponentT.h"

namespace engine {

class CapsuleCollider : public DerivedComponentT<CapsuleCollider, Collider> {
public:
    static constexpr std::string_view TypeName = "CapsuleCollider";
    static void Describe(TypeBuilder<CapsuleCollider>& t) {
        DescribeCollider(t);
        t.Field("radius", &CapsuleCollider::_radius);
        t.Field("height", &CapsuleCollider::_height);
        t.Field("direction", &CapsuleCollider::_direction);
    }

    float Radius() const { return _radius; }
    /// A negative radius throws.
    void SetRadius(float radius) {
        RequireSize(radius, "radius");
        _radius = radius;
        ShapeChanged();
    }
    float Height() const { return _height; }
    /// A negative height throws.
    void SetHeight(float height) {
        RequireSize(height, "height");
        _height = height;
        ShapeChanged();
    }
    ECapsuleDirection Direction() const { return _direction; }
    void SetDirection(ECapsuleDirection direction) {
        _direction = direction;
        ShapeChanged();
    }
    ColliderShape Shape() const override {
        ColliderShape shape;
        shape.Kind = EColliderShape::Capsule;
        shape.Center = Center();
        shape.Radius = _radius;
        shape.Height = _height;
        shape.Direction = _direction;
        return shape;
    }

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    ECapsuleDirection _direction = ECapsuleDirection::Y;
};

}  // namespace engine
