#pragma once

#include <memory>
#include <vector>

#include "engine/anim/AimSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// Turns a transform (ConstrainedObject(), by default its own) so that its local AimAxis() points at
// the weighted average position of its sources, its UpAxis() kept towards WorldUp(). Weight() blends
// from the pose it had (as the animator left it) to the aimed pose: 0 leaves it, 1 aims fully. Runs
// every frame after the animators. Sources with weight 0, or all at the constrained position, do
// nothing.
class MultiAimConstraint : public Component {
public:
    ENGINE_COMPONENT(MultiAimConstraint)

    MultiAimConstraint();
    MultiAimConstraint(const MultiAimConstraint& other);
    ~MultiAimConstraint() override;

    float Weight() const noexcept { return _weight; }
    // Clamped to [0, 1].
    void SetWeight(float weight);
    Transform* ConstrainedObject() const;
    void SetConstrainedObject(Transform* transform) { _constrainedObject = transform; }
    std::vector<AimSource>& Sources() noexcept { return _sources; }
    void SetSources(std::vector<AimSource> sources) { _sources = std::move(sources); }
    const Vector3& AimAxis() const noexcept { return _aimAxis; }
    void SetAimAxis(const Vector3& axis) { _aimAxis = axis; }
    const Vector3& UpAxis() const noexcept { return _upAxis; }
    void SetUpAxis(const Vector3& axis) { _upAxis = axis; }
    const Vector3& WorldUp() const noexcept { return _worldUp; }
    void SetWorldUp(const Vector3& up) { _worldUp = up; }

    // One application (the animation system calls it every frame).
    void Apply();

    ENGINE_FIELDS(MultiAimConstraint);
    void OnEnable() override;
    void OnDisable() override;

private:
    float _weight = 1.0f;
    Ref<Transform> _constrainedObject;
    std::vector<AimSource> _sources;
    Vector3 _aimAxis = Vector3::forward;
    Vector3 _upAxis = Vector3::up;
    Vector3 _worldUp = Vector3::up;
    // The local rotation before the constraint, and the one it last set.
    Quaternion _base;
    Quaternion _applied;
    bool _hasApplied = false;
    std::shared_ptr<void> _registration;
};

}  // namespace engine
