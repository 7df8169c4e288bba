#pragma once

#include "engine/json/Fields.h"
#include "engine/physics/Joint.h"

namespace engine {

// Keeps the distance between the anchor and the connected anchor within [MinDistance, MaxDistance]
// with a spring: outside the range it pulls (or pushes) with Spring() * the excess plus Damper() *
// the speed of separation, along the line between the anchors. Inside the range it is slack.
// The spring is integrated explicitly: keep Spring() * step^2 / mass well below 1.
class SpringJoint : public Joint {
public:
    ENGINE_COMPONENT(SpringJoint)

    float Spring() const noexcept { return _spring; }
    void SetSpring(float spring);
    float Damper() const noexcept { return _damper; }
    void SetDamper(float damper);
    float MinDistance() const noexcept { return _minDistance; }
    void SetMinDistance(float distance);
    float MaxDistance() const noexcept { return _maxDistance; }
    void SetMaxDistance(float distance);

    ENGINE_FIELDS(SpringJoint);
    physics_detail::JointDesc Describe() const override;

private:
    float _spring = 10.0f;
    float _damper = 0.2f;
    float _minDistance = 0.0f;
    float _maxDistance = 0.0f;
};

}  // namespace engine
