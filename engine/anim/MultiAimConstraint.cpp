/*
 * Aims a transform at the weighted mean of its sources, starting each time from a remembered pose
 * instead of its own last output. OnEnable registers with the animation system, whose Update calls
 * Apply after the animators; OnDisable drops the registration and puts the remembered pose back.
 * _base, _applied and _hasApplied together tell a pose set from outside from one the constraint
 * wrote itself.
 */
#include "engine/anim/MultiAimConstraint.h"

#include "engine/anim/detail/AnimationSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"

namespace engine {

MultiAimConstraint::MultiAimConstraint() = default;

// Leaves out the registration and the applied state: they belong to the source, and the copy gets
// its own from OnEnable and its first Apply.
MultiAimConstraint::MultiAimConstraint(const MultiAimConstraint& other)
    : Component(other),
      _weight(other._weight),
      _constrainedObject(other._constrainedObject),
      _sources(other._sources),
      _aimAxis(other._aimAxis),
      _upAxis(other._upAxis),
      _worldUp(other._worldUp) {}

MultiAimConstraint::~MultiAimConstraint() = default;

void MultiAimConstraint::SetWeight(float weight) {
    _weight = Mathf::Clamp01(weight);
}

Transform* MultiAimConstraint::ConstrainedObject() const {
    Transform* t = _constrainedObject.Get();
    return t ? t : &GetTransform();
}

void MultiAimConstraint::Apply() {
    Transform* target = ConstrainedObject();
    if (!target)
        return;
    // The pose to blend from: what the animator (or game code) set since the last application.
    const Quaternion local = target->LocalRotation();
    // A rotation equal to the last one written means nobody posed the object since. Taking it as
    // the base would turn the object further every frame.
    if (!_hasApplied || local != _applied)
        _base = local;
    Vector3 sum;
    float total = 0.0f;
    for (const AimSource& s : _sources) {
        const Transform* source = s.transform.Get();
        // The negated test also skips a NaN weight, which would spoil the sum.
        if (!source || !(s.weight > 0.0f))
            continue;
        sum += source->Position() * s.weight;
        total += s.weight;
    }
    Quaternion result = _base;
    if (total > 0.0f && _weight > 0.0f) {
        const Vector3 direction = sum / total - target->Position();
        // A mean at the object's own position gives no direction to look along, so the result
        // stays _base.
        if (direction.SqrMagnitude() > 1e-10f) {
            const Transform* parent = target->Parent();
            const Quaternion parentRotation = parent ? parent->Rotation() : Quaternion::identity;
            // The blend runs in world space. With the parent at 30 degrees, _base at identity and
            // the target at 90, weight 0.5 gives 60 in the world and 30 as the local result.
            const Quaternion from = parentRotation * _base;
            // The rotation that takes the local aim axis onto the direction, up axis towards world up.
            const Quaternion aimed = Quaternion::LookRotation(direction, _worldUp) *
                                     Quaternion::Inverse(Quaternion::LookRotation(_aimAxis, _upAxis));
            const Quaternion world = Quaternion::Slerp(from, aimed, _weight);
            result = Quaternion::Inverse(parentRotation) * world;
        }
    }
    target->SetLocalRotation(result);
    // Read back instead of copied from result, so the next Apply compares with what the transform
    // really holds.
    _applied = target->LocalRotation();
    _hasApplied = true;
}

void MultiAimConstraint::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_weight));
    visitor(ENGINE_FIELD(_constrainedObject));
    visitor(ENGINE_FIELD(_sources));
    visitor(ENGINE_FIELD(_aimAxis));
    visitor(ENGINE_FIELD(_upAxis));
    visitor(ENGINE_FIELD(_worldUp));
}

void MultiAimConstraint::OnEnable() {
    if (auto system = anim_detail::AnimationSystem::Current())
        _registration = system->Add(*this);
}

void MultiAimConstraint::OnDisable() {
    _registration.reset();
    if (_hasApplied) {
        // Leave the pose the constraint found.
        if (Transform* target = ConstrainedObject(); target && target->LocalRotation() == _applied) {
            target->SetLocalRotation(_base);
        }
        // Makes the first Apply after enabling again take a fresh _base.
        _hasApplied = false;
    }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MultiAimConstraint);
