/*
 * Links a collider to the physics world and works out its world-space bounds. _state is that link:
 * while it is null, changes are only stored; once it is set, they are passed on to the world it
 * names. GetBounds goes by Describe and the Transform alone, so it also answers for a collider
 * that is not registered.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

using physics_detail::PhysicsWorld;
using physics_detail::ShapeDesc;

Collider::Collider() = default;

// Only the component base and the trigger flag are copied: the copy starts unregistered and
// without event subscribers.
Collider::Collider(const Collider& other) : Component(other), _isTrigger(other._isTrigger) {}

Collider::~Collider() {
    // The subclass part is already destroyed here, so Forget must not lead to a call of Describe.
    if (_state)
        _state->world->Forget(*_state);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger)
        return;
    _isTrigger = trigger;
    if (_state)
        _state->world->ColliderChanged(*_state);
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (std::size_t i = 0; i < t->GetGameObject().ComponentCount(); ++i) {
            if (auto* body = dynamic_cast<Rigidbody*>(&t->GetGameObject().GetComponentAt(i))) {
                // A disabled body is passed over and the search goes on upwards.
                if (body->Enabled())
                    return body;
            }
        }
    }
    return nullptr;
}

Bounds Collider::GetBounds() const {
    const ShapeDesc d = Describe();
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    // Sizes use the scale's magnitude; positions keep its sign, so that mirroring moves the
    // centre.
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    Bounds bounds(position + rotation * Vector3::Scale(d.center, scale), Vector3::zero);
    auto add = [&](const Vector3& local) {
        bounds.Encapsulate(position + rotation * Vector3::Scale(local, scale));
    };
    switch (d.type) {
        case ShapeDesc::Type::Box: {
            const Vector3 h{std::fabs(d.size.x) * 0.5f, std::fabs(d.size.y) * 0.5f,
                            std::fabs(d.size.z) * 0.5f};
            for (int i = 0; i < 8; ++i) {
                // Bits 0, 1 and 2 of i choose the sides: i = 5 gives +x, -y, +z.
                add(d.center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
            }
            break;
        }
        case ShapeDesc::Type::Sphere: {
            const float r = std::fabs(d.radius) * std::max({s.x, s.y, s.z});
            bounds.Expand(2.0f * r);
            break;
        }
        case ShapeDesc::Type::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float across =
                axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            const float r = std::fabs(d.radius) * across;
            // Distance from the centre to a cap's centre: height 2 and radius 0.5 at scale 1 give
            // 0.5. A height below the diameter gives 0, a sphere.
            const float half = std::max(0.0f, std::fabs(d.height) * s[axis] * 0.5f - r);
            Vector3 along;
            along[axis] = 1.0f;
            const Vector3 c = position + rotation * Vector3::Scale(d.center, scale);
            const Vector3 dir = rotation * along;
            bounds = Bounds(c, Vector3::zero);
            bounds.Encapsulate(c + dir * half);
            bounds.Encapsulate(c - dir * half);
            bounds.Expand(2.0f * r);
            break;
        }
        case ShapeDesc::Type::Hull: {
            if (d.points.empty())
                break;
            // Restart at the first point, as the centre may lie outside the hull.
            bounds = Bounds(position + rotation * Vector3::Scale(d.points.front(), scale), Vector3::zero);
            for (const Vector3& p : d.points)
                add(p);
            break;
        }
    }
    return bounds;
}

void Collider::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_isTrigger));
}

void Collider::OnEnable() {
    if (auto world = PhysicsWorld::Current())
        world->Register(*this);
}

void Collider::OnDisable() {
    // Goes to the world that holds the state, which need not be the current one.
    if (_state)
        _state->world->Unregister(*this);
}

void Collider::ShapeChanged() {
    if (_state)
        _state->world->ColliderShapeChanged(*_state);
}

}  // namespace engine
