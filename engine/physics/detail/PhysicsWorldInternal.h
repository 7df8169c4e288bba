#pragma once

// What the parts of PhysicsWorld (PhysicsWorld.cpp, PhysicsStructure.cpp, PhysicsJoints.cpp,
// PhysicsStep.cpp, PhysicsContacts.cpp) share. Internal to engine/physics.

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::physics_detail {

// Solid colliders report a contact when their surfaces are this close.
inline constexpr float CONTACT_OFFSET = 0.01f;
inline constexpr float FRICTION = 0.6f;
inline constexpr float SLEEP_LINEAR = 0.1f;
inline constexpr float SLEEP_ANGULAR = 0.1f;

inline Pose TransformPose(const Transform& t) {
    return {t.Position(), t.Rotation()};
}

// Bit for bit the same (types made of floats only).
template <class V>
bool SameBits(const V& a, const V& b) noexcept {
    return std::memcmp(&a, &b, sizeof(V)) == 0;
}

inline Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

inline bool IsIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(q.w()) - 1.0f) < 1e-6f;
}

// Bullet's damping multiplies the velocity by (1 - d)^step; the engine's drag by 1 / (1 + drag * step).
inline float DampingFor(float drag, float step) {
    if (!(drag > 0.0f) || !(step > 0.0f))
        return 0.0f;
    const float perStep = 1.0f / (1.0f + drag * step);
    return Mathf::Clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

inline Proxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
}

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(PhysicsWorld& owner, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _owner(owner) {}

    btAlignedObjectArray<btRigidBody*>& NonStaticBodies() { return m_nonStaticRigidBodies; }

protected:
    void integrateTransforms(btScalar step) override {
        _owner.BeforeIntegrate(step);
        btDiscreteDynamicsWorld::integrateTransforms(step);
        _owner.AfterIntegrate();
    }

private:
    PhysicsWorld& _owner;
};

struct PhysicsWorld::Events {
    enum class Type { Enter, Stay, Exit };
    struct Item {
        Type type;
        bool trigger;
        ColliderState* a;
        ColliderState* b;
        std::vector<ContactSample> samples;
        btVector3 velocityA;
        btVector3 velocityB;
    };
    std::vector<Item> items;
};

}  // namespace engine::physics_detail
