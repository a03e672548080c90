/*
 * Checks 4x4 matrices against independent expectations: a placement matrix against the transform
 * hierarchy it is taken from, an inverse by multiplying it back to identity, and a transpose by
 * single elements. Comparisons of computed values allow a small tolerance for float rounding.
 */
#include <gtest/gtest.h>

#include "engine/render/Matrix4x4.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

// Compares element by element, so that a failure names the row and column that is off.
void ExpectIdentity(const Matrix4x4& m, float tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, tolerance)
                << "row " << r << ", column " << c;
        }
    }
}

TEST(Matrix4x4Test, TrsPlacesPointsLikeATransformHierarchy) {
    SceneRuntime runtime;
    runtime.CreateScene("S");
    GameObject& parent = runtime.CreateGameObject("Parent");
    GameObject& child = runtime.CreateGameObject("Child", &parent.GetTransform());
    parent.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    parent.GetTransform().SetLocalEulerAngles({10.0f, 70.0f, -20.0f});
    // The parent's scale is uniform on purpose. An uneven scale above a rotated child would shear
    // it, and a single position, rotation and scale cannot express shear.
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    child.GetTransform().SetLocalPosition({0.5f, -1.0f, 4.0f});
    child.GetTransform().SetLocalEulerAngles({-35.0f, 5.0f, 60.0f});
    const Transform& t = child.GetTransform();
    const Matrix4x4 m = Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
    // The origin tests the translation alone; the other two points bring in rotation and scale.
    for (const Vector3 local :
         {Vector3::Zero(), Vector3(1.0f, 0.0f, 0.0f), Vector3(-2.0f, 3.0f, 0.5f)}) {
        EXPECT_TRUE(
            Vector3::Approximately(m.MultiplyPoint3x4(local), t.TransformPoint(local), 1e-4f));
        EXPECT_TRUE(Vector3::Approximately(m.MultiplyPoint(local), t.TransformPoint(local), 1e-4f));
    }
    // The vector comes out with the scale of 2 still in it, so it is normalized before being
    // compared with the unit forward direction.
    EXPECT_TRUE(Vector3::Approximately(m.MultiplyVector(Vector3::Forward()).Normalized(),
                                       t.Forward(), 1e-5f));
}

TEST(Matrix4x4Test, InverseUndoesPlacementsAndProjections) {
    // The placement has uneven scale, and the perspective matrix has a last row other than 0, 0,
    // 0, 1, so an inverse that handled only placements would not pass.
    const Matrix4x4 cases[] = {
        Matrix4x4::TRS({3.0f, -1.0f, 7.0f}, Quaternion::Euler(20.0f, 40.0f, 60.0f),
                       {1.0f, 2.0f, 0.5f}),
        Matrix4x4::Perspective(60.0f, 0.5625f, 0.3f, 1000.0f),
        Matrix4x4::Orthographic(5.0f, 1.5f, 0.1f, 100.0f),
    };
    for (const Matrix4x4& m : cases) {
        ExpectIdentity(m * m.Inverse(), 1e-4f);
        ExpectIdentity(m.Inverse() * m, 1e-4f);
    }
    // Zero scale makes the determinant 0. Element (3, 3) is telling because it would be 1 in the
    // inverse of an ordinary placement.
    EXPECT_EQ(Matrix4x4::TRS({}, {}, Vector3::Zero()).Inverse()(3, 3), 0.0f)
        << "a singular matrix inverts to zero";
}

TEST(Matrix4x4Test, TransposeSwapsRowsAndColumns) {
    Matrix4x4 m;
    m(0, 3) = 5.0f;
    m(2, 1) = -2.0f;
    const Matrix4x4 t = m.Transposed();
    EXPECT_EQ(t(3, 0), 5.0f);
    EXPECT_EQ(t(1, 2), -2.0f);
    EXPECT_EQ(t(0, 3), 0.0f);
    // Column-major means index = column * 4 + row, so row 0, column 3 lands at 3 * 4 + 0 = 12.
    EXPECT_EQ(m.Data()[12], 5.0f) << "column-major storage, as GL reads it";
}

}  // namespace
}  // namespace engine
