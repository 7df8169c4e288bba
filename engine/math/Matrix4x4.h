#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 matrix acting on column vectors (p' = M * p), stored column by column: m[column * 4 + row].
// A default-constructed matrix is the identity.
//
// Camera helpers use a left-handed view space (camera at the origin looking along +z, y up,
// x right) and OpenGL clip space (x, y, z in [-1, 1] after the divide, the near plane at z = -1).
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, const Vector4& v);
    void SetRow(int row, const Vector4& v);

    // Full projective transform: divides by the resulting w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform: rotation, scale and translation, no divide.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Upper 3x3 only: directions are not translated.
    Vector3 MultiplyVector(const Vector3& v) const;

    // The zero matrix when this matrix is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Translation column.
    Vector3 GetPosition() const;
    // Rotation of the upper 3x3, assuming it is rotation times scale.
    Quaternion Rotation() const;
    // Lengths of the three axis columns.
    Vector3 LossyScale() const;

    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.Inverse(); }
    static Matrix4x4 Transpose(const Matrix4x4& a) { return a.Transpose(); }
    // Translation * rotation * scale: scales first, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Perspective projection with a vertical field of view in degrees; see the conventions above.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
    // Orthographic projection of the view-space box [left, right] x [bottom, top] x [zNear, zFar].
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-view matrix of a camera at eye looking at target: the inverse of
    // TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::one), with LookRotation's
    // rules for the degenerate cases.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::up);
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Exact comparison of all elements.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

}  // namespace engine
