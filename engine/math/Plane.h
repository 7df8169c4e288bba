#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// The plane of points p with Dot(normal, p) + distance == 0. Constructors normalise the normal.
struct Plane {
    Vector3 normal = Vector3::up;
    float distance = 0.0f;

    constexpr Plane() = default;
    // Plane through point with the given normal.
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);
    // Plane through three points; the normal follows the left-handed winding a, b, c.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
        *this = Plane(inNormal, inPoint);
    }
    // Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& point) const {
        return Vector3::Dot(normal, point) + distance;
    }
    constexpr bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const {
        const float da = GetDistanceToPoint(a);
        const float db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    constexpr Plane Flipped() const { return Plane(-normal, -distance, 0); }
    void Flip() { *this = Flipped(); }
    // Ray intersection. Returns true only for a hit in front of the origin (enter > 0). A ray
    // parallel to the plane gives false with enter = 0; a hit behind the origin gives false with
    // the negative distance in enter.
    bool Raycast(const Ray& ray, float& enter) const;

private:
    // Unnormalised construction.
    constexpr Plane(const Vector3& n, float d, int) : normal(n), distance(d) {}
};

}  // namespace engine
