/*
 * Grows an axis-aligned box and answers point, box and ray queries, working from its Min and Max
 * corners. Faces belong to the box, so touching counts as containing or intersecting.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    const Vector3 olo = other.Min();
    const Vector3 ohi = other.Max();
    // The boxes meet only if their ranges overlap on all three axes; 0..1 and 1..2 share the point
    // 1.
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    // std::clamp requires that the upper limit is not below the lower; the inner max keeps that
    // true for a box with negative extents.
    return {std::clamp(point.x, lo.x, std::max(lo.x, hi.x)), std::clamp(point.y, lo.y, std::max(lo.y, hi.y)),
            std::clamp(point.z, lo.z, std::max(lo.z, hi.z))};
}

float Bounds::SqrDistance(const Vector3& point) const {
    // Zero for a point inside, since the closest point is then the point itself.
    return (ClosestPoint(point) - point).SqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

// Narrows the ray to the stretch lying between each pair of faces. `distance` counts in lengths of
// ray.direction and is 0 on a miss.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    distance = 0.0f;
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        // The ray runs parallel to these faces, so dividing by d is useless; it misses unless the
        // origin lies between them.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) {
                return false;
            }
            continue;
        }
        float t1 = (lo[axis] - o) / d;
        float t2 = (hi[axis] - o) / d;
        // A ray running in the negative direction meets the upper face first.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    // Catches both an empty stretch and a box wholly behind the origin.
    if (tExit < std::max(tEnter, 0.0f)) {
        return false;
    }
    // From (-5, 0, 0) along +x, a box from -1 to 1 gives 4; an origin inside gives 0.
    distance = std::max(tEnter, 0.0f);
    return true;
}

}  // namespace engine
