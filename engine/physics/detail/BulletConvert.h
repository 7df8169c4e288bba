#pragma once

// Conversions between the engine's maths types and Bullet's. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

struct Pose {
    Vector3 position;
    Quaternion rotation;

    // Approximately the same pose (q and -q are the same rotation).
    friend bool operator==(const Pose& a, const Pose& b) {
        const float dot = Quaternion::Dot(a.rotation, b.rotation);
        return a.position == b.position && (dot > 1.0f - 1e-6f || dot < -1.0f + 1e-6f);
    }
};

inline btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline Pose FromBt(const btTransform& t) {
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

}  // namespace engine::physics_detail
