/*
 * Turns a collider's description and its object's world scale into a Bullet shape and a volume,
 * and combines several placed shapes into one centre of mass and inertia. Shape sizes are clamped
 * to a small minimum, so zero sizes and zero scales still give a usable shape. The collider's
 * Center is checked but not applied here: placement reaches the mass computation through each
 * part's transform.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Mathf.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

namespace {

// Applied to half extents and radii, so the thinnest box is 0.2 mm thick.
constexpr float kMinExtent = 1.0e-4f;    // metres; keeps degenerate shapes solvable
constexpr float kDefaultMargin = 0.04f;  // Bullet's collision margin, metres
constexpr float kEmptyBodyRadius = 0.5f;

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float AxisOf(Vector3 v, ECapsuleDirection axis) {
    return axis == ECapsuleDirection::X ? v.x : (axis == ECapsuleDirection::Y ? v.y : v.z);
}

// Capsules scale their length by the scale along their axis and their radius by the larger of
// the two other scales, so a squashed capsule still encloses what it should.
void CapsuleDimensions(const ColliderShape& shape, Vector3 scale, float& radius, float& height) {
    // A Y capsule of radius 0.5 and height 2 under scale (1, 0.25, 3) gets radius 1.5; its scaled
    // height of 0.5 is raised to 3, twice the radius, which leaves a sphere. Absolute values make
    // a mirrored object's capsule the same size.
    const Vector3 s = Abs(scale);
    const float across = shape.Direction == ECapsuleDirection::X   ? std::max(s.y, s.z)
                         : shape.Direction == ECapsuleDirection::Y ? std::max(s.x, s.z)
                                                                   : std::max(s.x, s.y);
    radius = std::max(shape.Radius * across, kMinExtent);
    height = std::max(shape.Height * AxisOf(s, shape.Direction), 2.0f * radius);
}

void RequireFinite(float value, const char* field, const std::string& where) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(where + ": the collider's " + field +
                                    " is not a finite number; give it a real value.");
    }
}

void RequireNonNegative(float value, const char* field, const std::string& where) {
    RequireFinite(value, field, where);
    if (value < 0.0f) {
        throw std::invalid_argument(where + ": the collider's " + field + " is negative (" +
                                    std::to_string(value) + "); sizes must be 0 or more.");
    }
}

}  // namespace

// Checks just the fields that the shape's kind uses. Zero sizes pass because BuildShape clamps
// them. The direction is compared as a number since a cast can put a value outside the enumerators
// into it, and the capsule case falls through to share the sphere's radius check.
void ValidateShape(const ColliderShape& shape, const std::string& where) {
    RequireFinite(shape.Center.x, "center", where);
    RequireFinite(shape.Center.y, "center", where);
    RequireFinite(shape.Center.z, "center", where);
    switch (shape.Kind) {
        case EColliderShape::Box:
            RequireNonNegative(shape.Size.x, "size", where);
            RequireNonNegative(shape.Size.y, "size", where);
            RequireNonNegative(shape.Size.z, "size", where);
            break;
        case EColliderShape::Capsule:
            RequireNonNegative(shape.Height, "height", where);
            if (static_cast<int>(shape.Direction) < 0 || static_cast<int>(shape.Direction) > 2) {
                throw std::invalid_argument(where +
                                            ": a capsule's direction is 0 (X), 1 (Y) or "
                                            "2 (Z), not " +
                                            std::to_string(static_cast<int>(shape.Direction)) +
                                            ".");
            }
            [[fallthrough]];
        case EColliderShape::Sphere:
            RequireNonNegative(shape.Radius, "radius", where);
            break;
    }
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, Vector3 lossyScale) {
    switch (shape.Kind) {
        case EColliderShape::Box: {
            Vector3 half = Vector3::Scale(Abs(shape.Size), Abs(lossyScale)) * 0.5f;
            half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent),
                    std::max(half.z, kMinExtent)};
            // A smallest half extent of 0.05 gets a margin of 0.01; from 0.2 upwards the default
            // 0.04 applies.
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box; thin boxes (a cutting plane) need a
            // thinner margin or their core would turn inside out.
            box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case EColliderShape::Sphere: {
            const Vector3 s = Abs(lossyScale);
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 under scale (1, 2,
            // -3) becomes 1.5.
            const float radius = std::max(shape.Radius * std::max({s.x, s.y, s.z}), kMinExtent);
            return std::make_unique<btSphereShape>(radius);
        }
        case EColliderShape::Capsule: {
            float radius = 0.0f;
            float height = 0.0f;
            CapsuleDimensions(shape, lossyScale, radius, height);
            // Not negative, because CapsuleDimensions keeps the height at twice the radius or
            // more.
            const float between = height - 2.0f * radius;  // Bullet measures between cap centres
            switch (shape.Direction) {
                case ECapsuleDirection::X:
                    return std::make_unique<btCapsuleShapeX>(radius, between);
                case ECapsuleDirection::Z:
                    return std::make_unique<btCapsuleShapeZ>(radius, between);
                case ECapsuleDirection::Y:
                    break;
            }
            return std::make_unique<btCapsuleShape>(radius, between);
        }
    }
    throw std::logic_error("BuildShape: unknown collider shape kind");
}

// Boxes and spheres are measured without the minimum size, so a flat box has volume 0 even though
// its Bullet shape has some thickness. Capsules use the clamped dimensions.
float ShapeVolume(const ColliderShape& shape, Vector3 lossyScale) {
    switch (shape.Kind) {
        case EColliderShape::Box: {
            const Vector3 size = Vector3::Scale(Abs(shape.Size), Abs(lossyScale));
            return size.x * size.y * size.z;
        }
        case EColliderShape::Sphere: {
            const Vector3 s = Abs(lossyScale);
            const float r = shape.Radius * std::max({s.x, s.y, s.z});
            return 4.0f / 3.0f * Mathf::PI * r * r * r;
        }
        case EColliderShape::Capsule: {
            float r = 0.0f;
            float h = 0.0f;
            CapsuleDimensions(shape, lossyScale, r, h);
            return Mathf::PI * r * r * (h - 2.0f * r) + 4.0f / 3.0f * Mathf::PI * r * r * r;
        }
    }
    return 0.0f;
}

MassProperties ComputeMassProperties(const std::vector<MassPart>& parts, float mass) {
    MassProperties out;
    if (parts.empty()) {
        // Without shapes the body turns like a solid sphere, 2/5 × mass × radius²: 0.1 for 1 kg.
        const float moment = 0.4f * mass * kEmptyBodyRadius * kEmptyBodyRadius;
        out.Inertia = {moment, moment, moment};
        return out;
    }
    float totalVolume = 0.0f;
    for (const MassPart& p : parts) {
        totalVolume += p.Volume;
    }
    const auto massOf = [&](const MassPart& p) {
        // Volumes 1 and 3 share 8 kg as 2 and 6. If all volumes are 0 the parts share equally,
        // which avoids dividing by zero; a flat part beside solid ones gets no mass.
        return totalVolume > 0.0f ? mass * p.Volume / totalVolume
                                  : mass / static_cast<float>(parts.size());
    };
    btVector3 com(0.0f, 0.0f, 0.0f);
    for (const MassPart& p : parts) {
        com += p.Placement.getOrigin() * massOf(p);
    }
    // The shares add up to mass, so this gives the weighted mean; mass must not be zero. With 2 kg
    // at x = 0 and 6 kg at x = 4, the centre is x = 3.
    com /= mass;
    // Each part's tensor turned into the body frame, moved to the common centre (parallel
    // axes), summed; the diagonal is kept, since Bullet's body frame is not re-oriented to the
    // principal axes.
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const MassPart& p : parts) {
        const float m = massOf(p);
        btVector3 local(0.0f, 0.0f, 0.0f);
        p.Shape->calculateLocalInertia(m, local);
        const btMatrix3x3& r = p.Placement.getBasis();
        btMatrix3x3 turned = r.scaled(local) * r.transpose();
        // Needs the finished centre, hence the second loop. The 2 kg part lies 3 m from the centre
        // along X, so it adds 2 × 9 = 18 about Y and Z and nothing about X.
        const btVector3 d = p.Placement.getOrigin() - com;
        const float dd = d.dot(d);
        btMatrix3x3 shift(dd - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(),  //
                          -d.y() * d.x(), dd - d.y() * d.y(), -d.y() * d.z(),  //
                          -d.z() * d.x(), -d.z() * d.y(), dd - d.z() * d.z());
        for (int i = 0; i < 3; ++i) {
            tensor[i] += turned[i] + shift[i] * m;
        }
    }
    // Bullet takes a zero inertia to mean that the body cannot turn about that axis, so each
    // moment is kept slightly above zero.
    const float floor = 1.0e-6f * mass;
    out.CenterOfMass = com;
    out.Inertia = {std::max(tensor[0][0], floor), std::max(tensor[1][1], floor),
                   std::max(tensor[2][2], floor)};
    return out;
}

}  // namespace engine::detail
