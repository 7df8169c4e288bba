/*
 * Checks the matrix type against answers reached another way: element positions written out by
 * hand, transforms rebuilt from quaternion and vector arithmetic, and projections probed at the
 * edges of the volume they map. The ExpectNear overloads absorb float rounding, while whole
 * matrices that must match exactly, such as identity and zero, go through EXPECT_EQ. The camera
 * tests lean on the earlier ones, since LookAt is compared with the inverse of a TRS pose.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Printers_test.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << ::testing::PrintToString(actual);
}

// Compares raw storage, so a reported element i sits in column i / 4 and row i % 4; element 12 is
// the x translation.
void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

TEST(Matrix4x4Layout, RowColumnAccessAndColumnMajorStorage) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t(0, 3), 1.0f);
    // Row 0 of column 3 is stored at 3 * 4 + 0 = 12.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(1), Vector4(0, 1, 0, 2));
    Matrix4x4 m = Matrix4x4::zero;
    // The row and the column cross at (2, 0), where the later SetColumn replaces the 1 with 7. The
    // 4 at (2, 3) lies outside column 0 and survives.
    m.SetRow(2, {1, 2, 3, 4});
    m.SetColumn(0, {5, 6, 7, 8});
    EXPECT_EQ(m(2, 0), 7.0f);
    EXPECT_EQ(m(2, 3), 4.0f);
    EXPECT_EQ(m(3, 0), 8.0f);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity);
    EXPECT_EQ(m.Transpose()(3, 2), 4.0f);
}

TEST(Matrix4x4Transform, TrsScalesThenRotatesThenTranslates) {
    const Vector3 position{1, -2, 3};
    const Quaternion rotation = Quaternion::Euler(20, 130, -40);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -4, 2}};
    for (const Vector3& p : points) {
        ExpectNear(trs.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p));
        ExpectNear(trs.MultiplyPoint(p), position + rotation * Vector3::Scale(scale, p));
        // A direction must not pick up the position, so the expected value leaves it out.
        ExpectNear(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p));
    }
    ExpectNear(trs.GetPosition(), position);
    ExpectNear(trs.LossyScale(), scale);
    EXPECT_LT(Quaternion::Angle(trs.Rotation(), rotation), 1e-2f);
    // A rotation has determinant 1, which leaves the product of the scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-4f);
    ExpectNear(Matrix4x4::Rotate(rotation).MultiplyVector(Vector3::forward), rotation * Vector3::forward);
    ExpectNear(Matrix4x4::Scale({2, 3, 4}).MultiplyPoint({1, 1, 1}), {2, 3, 4});
}

TEST(Matrix4x4Transform, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one);
    const Matrix4x4 b = Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(30, 0, 0), {2, 2, 2});
    const Vector3 p{1, 2, 3};
    ExpectNear((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p)));
    // With w = 1 the translation column counts in full, and affine matrices keep w at 1, so XYZ
    // needs no divide.
    const Vector4 h = (a * b) * Vector4(p, 1);
    ExpectNear(h.XYZ(), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p)));
}

TEST(Matrix4x4Inverse, UndoesTheTransformAndIsZeroWhenSingular) {
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
    ExpectNear(trs * trs.Inverse(), Matrix4x4::identity);
    ExpectNear(Matrix4x4::Inverse(trs).MultiplyPoint3x4(trs.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6});
    // A zero x scale flattens space and makes the determinant 0. The result is compared exactly,
    // so callers can detect it with ==.
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).Inverse(), Matrix4x4::zero);
    EXPECT_EQ(Matrix4x4::zero.Inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4Camera, PerspectiveMapsTheLeftHandedFrustumToOpenGlClipSpace) {
    const float fov = 60.0f;
    const float aspect = 16.0f / 9.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, 0.3f, 100.0f);
    ExpectNear(p.MultiplyPoint({0, 0, 0.3f}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, 100.0f}), {0, 0, 1}, 1e-3f);
    // At depth 10 the top edge of a 60 degree view is 10 * tan(30) = 5.77 above the axis and must
    // land on y = 1. The expected z comes from the matrix itself, so these two checks are about x
    // and y.
    const float halfHeight = 10.0f * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    ExpectNear(p.MultiplyPoint({0, halfHeight, 10}), {0, 1, p.MultiplyPoint({0, 0, 10}).z});
    ExpectNear(p.MultiplyPoint({halfHeight * aspect, 0, 10}), {1, 0, p.MultiplyPoint({0, 0, 10}).z});
    // Points behind the camera have a negative w.
    EXPECT_LT((p * Vector4(0, 0, -1, 1)).w, 0.0f);
}

TEST(Matrix4x4Camera, OrthoMapsTheBoxToTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 50.0f);
    ExpectNear(o.MultiplyPoint({-4, -3, 0.5f}), {-1, -1, -1});
    ExpectNear(o.MultiplyPoint({4, 3, 50}), {1, 1, 1});
    // Orthographic depth is linear, so the midpoint (0.5 + 50) / 2 = 25.25 maps to 0.
    ExpectNear(o.MultiplyPoint({0, 0, 25.25f}), {0, 0, 0});
}

TEST(Matrix4x4Camera, LookAtIsTheInverseOfTheCameraPose) {
    struct Case {
        Vector3 eye, target, up;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, 0}, Vector3::up},
        {{3, 4, 5}, {-1, 0, 2}, Vector3::up},
        {{0, 10, 0}, {0, 0, 0}, Vector3::up},  // straight down: LookRotation's degenerate rule
        {{1, 1, 1}, {1, 1, 1}, Vector3::up},   // eye on the target: identity rotation
    };
    for (const auto& c : cases) {
        const Matrix4x4 pose =
            Matrix4x4::TRS(c.eye, Quaternion::LookRotation(c.target - c.eye, c.up), Vector3::one);
        // The pose takes camera space to world space, so its inverse is the view matrix.
        ExpectNear(Matrix4x4::LookAt(c.eye, c.target, c.up), pose.Inverse());
    }
    const Matrix4x4 view = Matrix4x4::LookAt({0, 0, -10}, Vector3::zero);
    // The camera stands 10 units behind the origin, which therefore appears straight ahead at
    // depth 10.
    ExpectNear(view.MultiplyPoint3x4(Vector3::zero), {0, 0, 10});
    ExpectNear(view.MultiplyPoint3x4({1, 2, 0}), {1, 2, 10});
    const Matrix4x4 fromSide = Matrix4x4::LookAt({10, 0, 0}, Vector3::zero);
    // Looking along -x, world +z lies to the camera's right.
    ExpectNear(fromSide.MultiplyPoint3x4({0, 0, 1}), {1, 0, 10});
}

}  // namespace
}  // namespace engine
