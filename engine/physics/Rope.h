#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;
namespace physics_detail {
struct RopeState;
}

// A rope: a chain of Segments() small spherical bodies linked by point joints, from the start
// anchor to the end anchor (optional: without it the end hangs free). An anchor on or under a
// Rigidbody ties the rope to that body at the anchor's point, so the rope pulls the body; any other
// anchor is a fixed point that follows its transform every step.
//
// Length() 0 (the default) takes the distance between the anchors when the rope is built (at
// enable, or Rebuild()). The segments are internal bodies: they are on no object, queries do not
// see them and they raise no events; with Collides() they collide with the colliders of the layers
// the rope's object layer touches.
//
// The renderer hook: Points() is the polyline start anchor, segment centres, end anchor (world
// space, after the last step), and Changed() is raised after every step.
class Rope : public Component {
public:
    ENGINE_COMPONENT(Rope)

    Rope();
    Rope(const Rope& other);
    ~Rope() override;

    Transform* StartAnchor() const noexcept { return _start.Get(); }
    void SetStartAnchor(Transform* anchor);
    Transform* EndAnchor() const noexcept { return _end.Get(); }
    void SetEndAnchor(Transform* anchor);
    int Segments() const noexcept { return _segments; }
    // At least 1.
    void SetSegments(int segments);
    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius);
    float SegmentMass() const noexcept { return _segmentMass; }
    void SetSegmentMass(float mass);
    float Length() const noexcept { return _length; }
    void SetLength(float length);
    bool Collides() const noexcept { return _collides; }
    void SetCollides(bool collides);

    // Rebuilds the chain from the current settings and anchors (straight, at rest).
    void Rebuild();

    const std::vector<Vector3>& Points() const noexcept { return _points; }
    Event<const Rope&>& Changed() noexcept { return _changed; }

    ENGINE_FIELDS(Rope);
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::RopeState;

    Ref<Transform> _start;
    Ref<Transform> _end;
    int _segments = 10;
    float _radius = 0.03f;
    float _segmentMass = 0.05f;
    float _length = 0.0f;
    bool _collides = false;
    std::vector<Vector3> _points;
    Event<const Rope&> _changed;
    std::unique_ptr<physics_detail::RopeState> _state;
};

}  // namespace engine
