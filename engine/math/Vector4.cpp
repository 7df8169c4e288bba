/*
 * Normalises, measures and interpolates four-component vectors on top of the header's inline
 * arithmetic.
 */
#include "engine/math/Vector4.h"

#include "engine/math/Mathf.h"

namespace engine {

Vector4 Vector4::Normalized() const {
    const float mag = Magnitude();
    // A NaN magnitude also fails this test and gives zero.
    return mag > 1e-5f ? *this / mag : zero;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) {
    return (a - b).Magnitude();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

}  // namespace engine
