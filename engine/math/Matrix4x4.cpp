/*
 * Implements 4x4 transforms stored column by column, so the element at (row, column) is m[column *
 * 4 + row] and vectors multiply from the right. General products, inverses and projections go
 * through glm by copying the 16 floats, while rotation, scale and translation are written out
 * directly. Views and projections are left-handed, with +z pointing forward.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// A plain copy is enough because both sides hold 16 floats in column order; changing the layout of
// m would silently transpose every glm result.
glm::mat4 ToGlm(const Matrix4x4& a) {
    glm::mat4 r;
    std::memcpy(&r[0][0], a.m, sizeof(a.m));
    return r;
}

Matrix4x4 FromGlm(const glm::mat4& a) {
    Matrix4x4 r;
    std::memcpy(r.m, &a[0][0], sizeof(r.m));
    return r;
}

}  // namespace

Vector4 Matrix4x4::GetColumn(int column) const {
    const float* c = m + column * 4;
    return {c[0], c[1], c[2], c[3]};
}

Vector4 Matrix4x4::GetRow(int row) const {
    // Elements of a row lie 4 apart, one in each column.
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::SetColumn(int column, const Vector4& v) {
    float* c = m + column * 4;
    c[0] = v.x;
    c[1] = v.y;
    c[2] = v.z;
    c[3] = v.w;
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // Dividing by w applies the perspective; MultiplyPoint3x4 skips this and ignores the bottom
    // row, so it suits affine matrices only.
    const float invW = 1.0f / r.w;
    return {r.x * invW, r.y * invW, r.z * invW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not shift.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Double precision keeps small scales invertible: a uniform scale of 1e-16 has determinant
    // 1e-48, which a float would flush to zero.
    const glm::dmat4 a(ToGlm(*this));
    const double det = glm::determinant(a);
    if (!std::isfinite(det) || det == 0.0) {
        return zero;
    }
    const glm::mat4 inv(glm::inverse(a));
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // An element can be finite as a double yet overflow in float, such as the inverse of a
            // 1e-39 scale. Callers then get zero rather than a partly infinite matrix.
            if (!std::isfinite(inv[i][j])) {
                return zero;
            }
        }
    }
    return FromGlm(inv);
}

Matrix4x4 Matrix4x4::Transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

Vector3 Matrix4x4::GetPosition() const {
    return {m[12], m[13], m[14]};
}

// Rebuilds the rotation from the z and y columns alone, so a mirrored x axis is not reflected in
// the result.
Quaternion Matrix4x4::Rotation() const {
    const Vector4 forward = GetColumn(2);
    const Vector4 up = GetColumn(1);
    return Quaternion::LookRotation(forward.XYZ(), up.XYZ());
}

// Column lengths are never negative, so the sign of a mirroring scale is lost: -1 reads back as 1.
Vector3 Matrix4x4::LossyScale() const {
    return {GetColumn(0).XYZ().Magnitude(), GetColumn(1).XYZ().Magnitude(), GetColumn(2).XYZ().Magnitude()};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling the columns equals multiplying by a scale matrix on the right, so points are
        // scaled, then rotated, then moved. With no rotation, scale 2 and position 5 take x = 1 to
        // 7.
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    // Only the translation is written, so this relies on a default matrix being the identity;
    // Rotate and Scale do too.
    Matrix4x4 r;
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

// Expects a unit quaternion, as nothing is normalized here. A 90 degree turn about z has z = w =
// 0.7071, so zz and wz are 1 and the x axis maps to y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float x2 = q.x * 2.0f;
    const float y2 = q.y * 2.0f;
    const float z2 = q.z * 2.0f;
    const float xx = q.x * x2;
    const float yy = q.y * y2;
    const float zz = q.z * z2;
    const float xy = q.x * y2;
    const float xz = q.x * z2;
    const float yz = q.y * z2;
    const float wx = q.w * x2;
    const float wy = q.w * y2;
    const float wz = q.w * z2;
    Matrix4x4 r;
    r(0, 0) = 1.0f - (yy + zz);
    r(0, 1) = xy - wz;
    r(0, 2) = xz + wy;
    r(1, 0) = xy + wz;
    r(1, 1) = 1.0f - (xx + zz);
    r(1, 2) = yz - wx;
    r(2, 0) = xz - wy;
    r(2, 1) = yz + wx;
    r(2, 2) = 1.0f - (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    Matrix4x4 r;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar) {
    // glm takes the vertical field of view in radians; the NO variant maps depth to [-1, 1], as
    // does Ortho.
    return FromGlm(glm::perspectiveLH_NO(fieldOfViewDegrees * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    const Quaternion inv = Quaternion::Inverse(Quaternion::LookRotation(target - eye, up));
    Matrix4x4 r = Rotate(inv);
    // The view undoes the camera transform, so the eye offset must be rotated as well. An eye at
    // (0, 0, -5) facing the origin gives t = (0, 0, 5), placing the origin 5 units ahead.
    const Vector3 t = inv * -eye;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    const glm::vec4 r = ToGlm(a) * glm::vec4(v.x, v.y, v.z, v.w);
    return {r.x, r.y, r.z, r.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        // The comparison is exact, without Color's tolerance, and a NaN element makes a matrix
        // unequal even to itself.
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
