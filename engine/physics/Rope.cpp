/*
 * Simulates a rope as a chain of Bullet sphere bodies held by point constraints, and turns the
 * chain into a polyline after each step. Rope keeps the settings and the points; while it is
 * enabled in a physics world it owns a RopeState, which owns the bodies and constraints and takes
 * part in the world's steps. Build makes the chain, then BeforeStep updates the ties to the
 * anchors, AfterSolve takes out stretch and AfterStep publishes the points. The setters only store
 * values, so a built chain changes its settings at the next Build, through Rebuild or OnEnable.
 */
#include "engine/physics/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

// Set on the links and on both end ties, in place of Bullet's usual 10 iterations, because a load
// at one end has to work its way through the whole chain.
constexpr int ROPE_SOLVER_ITERATIONS = 30;

// Walks from the transform up through its parents and returns the nearest enabled Rigidbody. A
// disabled one is passed over and the search goes on above it; null means the anchor counts as a
// fixed point.
Rigidbody* BodyAbove(Transform* t) {
    for (; t; t = t->Parent()) {
        if (auto* body = t->GetGameObject().GetComponent<Rigidbody>(); body && body->Enabled())
            return body;
    }
    return nullptr;
}

// Points at equal arc lengths along a polyline.
std::vector<Vector3> Resample(const std::vector<Vector3>& line, const std::vector<float>& at) {
    std::vector<Vector3> out;
    std::size_t segment = 0;
    float start = 0.0f;
    for (float s : at) {
        // The walk only moves forward, so the distances in `at` must ascend. It stops at the last
        // segment, and a distance past the end of the line is extrapolated along that segment.
        while (segment + 2 < line.size() && s > start + Vector3::Distance(line[segment], line[segment + 1])) {
            start += Vector3::Distance(line[segment], line[segment + 1]);
            ++segment;
        }
        const float length = Vector3::Distance(line[segment], line[segment + 1]);
        // A segment of zero length yields its first point instead of dividing by zero.
        const float t = length > 0.0f ? (s - start) / length : 0.0f;
        out.push_back(Vector3::LerpUnclamped(line[segment], line[segment + 1], t));
    }
    return out;
}

}  // namespace

// The live part of an enabled Rope. The world holds a raw pointer to it as participant, and the
// bodies point at its _shape and _proxy, so it cannot be copied and must take everything out of
// the world before it dies.
struct RopeState final : IStepParticipant, IBodyLink {
    // One tied end. Build fills in the anchor, body, segment and pivot; Anchor and Release manage
    // the constraint, linked and inWorld. Release keeps the first group, so a later Anchor can tie
    // the end again.
    struct End {
        Ref<Transform> anchor;
        Ref<Rigidbody> body;  // the body the anchor is on, if any
        // Set only while the constraint ties the end to a body; null for a fixed point or a loose
        // end.
        BodyState* linked = nullptr;
        std::unique_ptr<btPoint2PointConstraint> constraint;
        bool inWorld = false;
        std::size_t segment = 0;
        btVector3 pivotInSegment;
    };

    RopeState(Rope& rope, std::shared_ptr<PhysicsWorld> world)
        : _rope(rope), _world(std::move(world)), _shape(0.01f) {
        _world->AddParticipant(this);
    }
    RopeState(const RopeState&) = delete;
    RopeState& operator=(const RopeState&) = delete;
    ~RopeState() override {
        Clear();
        _world->RemoveParticipant(this);
    }

    // Constraints refer to the segment bodies, so the end ties and links leave the world before
    // the bodies do, and each object leaves the world before its owner frees it.
    void Clear() {
        btDiscreteDynamicsWorld& dynamics = _world->Dynamics();
        for (End* end : {&_start, &_end})
            Release(*end);
        for (auto& link : _links)
            dynamics.removeConstraint(link.get());
        _links.clear();
        for (auto& segment : _segments)
            dynamics.removeRigidBody(segment.get());
        _segments.clear();
        _built = false;
    }

    // Replaces any existing chain. Clearing first also means that no body is using the shared
    // shape when its radius changes below, and that the old ends are released before they are
    // overwritten.
    void Build() {
        Clear();
        Transform* start = _rope._start.Get();
        if (!start) {
            Log::Warning("Rope on '{0}' has no start anchor", _rope.Name());
            return;
        }
        Transform* end = _rope._end.Get();
        const int count = std::max(1, _rope._segments);
        const Vector3 p0 = start->Position();
        float length = _rope._length;
        // Without an end anchor the rope is laid straight down, 1 unit long if no length is set.
        Vector3 p1 = end ? end->Position() : p0 + Vector3::down * (length > 0.0f ? length : 1.0f);
        const float span = Vector3::Distance(p0, p1);
        // Written as a negated test so that NaN also falls back to the span, or to 1 when the
        // anchors coincide.
        if (!(length > 0.0f))
            length = span > 0.0f ? span : 1.0f;
        _length = length;
        // A slack rope between two anchors starts as a V of its full length.
        std::vector<Vector3> line{p0, p1};
        if (end && length > span + 1e-4f) {
            // Each arm of the V is half the rope and covers half the span, so for level anchors
            // the drop is half of sqrt(length² - span²). With length 5 and span 3 the drop is 2,
            // and each arm is sqrt(1.5² + 2²) = 2.5.
            const float sag = std::sqrt(std::max(0.0f, length * length - span * span)) * 0.5f;
            line = {p0, (p0 + p1) * 0.5f + Vector3::down * sag, p1};
        } else if (!end || span < 1e-5f) {
            line = {p0, p0 + (span > 1e-5f ? (p1 - p0).Normalized() : Vector3::down) * length};
        }
        // Joints sit at the segment boundaries and centres midway between them. Length 2 with 10
        // segments gives a step of 0.2, joints at 0, 0.2 ... 2 and centres at 0.1, 0.3 ... 1.9. A
        // rope shorter than the span is sampled only up to its own length, so its last joint
        // starts short of the end anchor.
        const float step = length / static_cast<float>(count);
        std::vector<float> centersAt;
        std::vector<float> jointsAt;
        for (int i = 0; i <= count; ++i)
            jointsAt.push_back(step * static_cast<float>(i));
        for (int i = 0; i < count; ++i)
            centersAt.push_back(step * (static_cast<float>(i) + 0.5f));
        const std::vector<Vector3> centers = Resample(line, centersAt);
        const std::vector<Vector3> joints = Resample(line, jointsAt);

        // The lower bounds for segments, radius and mass are applied here as well as in the
        // setters, because OwnFields names the fields directly and does not go through the
        // setters.
        _shape.setUnscaledRadius(std::max(1e-3f, _rope._radius));
        const float mass = std::max(1e-4f, _rope._segmentMass);
        btVector3 inertia;
        _shape.calculateLocalInertia(mass, inertia);
        const int layer = _rope.GetGameObject().Layer();
        _proxy.kind = Proxy::Kind::Rope;
        _proxy.group = this;
        // With collisions off both masks are zero; otherwise the rope takes the bit of its
        // object's layer, for example 8 for layer 3.
        _proxy.layerBits = _rope._collides ? 1u << layer : 0u;
        _proxy.collideMask = _rope._collides ? _world->CollideMask(layer) : 0u;
        btDiscreteDynamicsWorld& dynamics = _world->Dynamics();
        for (const Vector3& c : centers) {
            // No motion state is passed, so the pose is read straight from the body, as
            // UpdatePoints does.
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &_shape, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBt(c));
            info.m_linearDamping = 0.1f;
            info.m_angularDamping = 0.5f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setUserPointer(&_proxy);
            // Far below Bullet's defaults of 0.8 and 1.0, so a slowly swinging rope is not put to
            // sleep in mid-motion.
            body->setSleepingThresholds(0.05f, 0.05f);
            dynamics.addRigidBody(body.get());
            _segments.push_back(std::move(body));
        }
        for (int i = 0; i + 1 < count; ++i) {
            const btVector3 at = ToBt(joints[static_cast<std::size_t>(i + 1)]);
            auto link = std::make_unique<btPoint2PointConstraint>(
                *_segments[static_cast<std::size_t>(i)], *_segments[static_cast<std::size_t>(i + 1)],
                at - ToBt(centers[static_cast<std::size_t>(i)]),
                at - ToBt(centers[static_cast<std::size_t>(i + 1)]));
            link->setOverrideNumSolverIterations(ROPE_SOLVER_ITERATIONS);
            // The true flag turns off collisions between the two linked bodies, which would
            // otherwise push against the joint when the spheres overlap.
            dynamics.addConstraint(link.get(), true);
            _links.push_back(std::move(link));
        }
        _start = End{};
        _start.anchor = start;
        _start.body = BodyAbove(start);
        _start.segment = 0;
        _start.pivotInSegment = ToBt(joints.front() - centers.front());
        _end = End{};
        if (end) {
            _end.anchor = end;
            _end.body = BodyAbove(end);
            _end.segment = static_cast<std::size_t>(count - 1);
            _end.pivotInSegment = ToBt(joints.back() - centers.back());
        }
        _tipPivot = ToBt(joints.back() - centers.back());
        // Must be set before the calls below: Anchor releases the end and UpdatePoints leaves the
        // list empty while _built is false.
        _built = true;
        Anchor(_start);
        Anchor(_end);
        UpdatePoints();
    }

    // Undoes what Anchor set up, including the entry in the body's links and its constraintCount.
    // Calling it on an end that is already loose does nothing.
    void Release(End& end) {
        if (end.constraint && end.inWorld)
            _world->Dynamics().removeConstraint(end.constraint.get());
        end.inWorld = false;
        end.constraint.reset();
        if (end.linked) {
            std::erase(end.linked->links, static_cast<IBodyLink*>(this));
            --end.linked->constraintCount;
            end.linked = nullptr;
        }
    }

    // Ties an end to its anchor: the anchor's body, or a fixed point where the anchor is.
    void Anchor(End& end) {
        Transform* anchor = end.anchor.Get();
        if (!_built || !anchor) {
            Release(end);
            return;
        }
        btRigidBody& segment = *_segments[end.segment];
        const btVector3 at = ToBt(anchor->Position());
        if (end.body) {
            Rigidbody* body = end.body.Get();
            BodyState* state = body ? body->State() : nullptr;
            // The anchor's body has no state in the world at the moment, so the end hangs loose.
            // BeforeStep comes back here each step and ties it again once the state is in the
            // world.
            if (!state || !state->inWorld) {
                Release(end);
                return;
            }
            // A different BodyState means that the old constraint refers to the wrong body, so it
            // is made anew; otherwise only the pivot is moved.
            if (end.linked != state || !end.inWorld) {
                Release(end);
                end.constraint = std::make_unique<btPoint2PointConstraint>(
                    segment, *state->body, end.pivotInSegment,
                    state->body->getWorldTransform().inverse() * at);
                end.constraint->setOverrideNumSolverIterations(ROPE_SOLVER_ITERATIONS);
                _world->Dynamics().addConstraint(end.constraint.get(), true);
                end.inWorld = true;
                end.linked = state;
                state->links.push_back(this);
                ++state->constraintCount;
            } else {
                // Recomputed on every call, so an anchor that moves relative to its body takes the
                // attachment point with it.
                end.constraint->setPivotB(state->body->getWorldTransform().inverse() * at);
            }
            return;
        }
        if (!end.inWorld) {
            end.constraint = std::make_unique<btPoint2PointConstraint>(
                segment, btTypedConstraint::getFixedBody(), end.pivotInSegment, at);
            end.constraint->setOverrideNumSolverIterations(ROPE_SOLVER_ITERATIONS);
            _world->Dynamics().addConstraint(end.constraint.get(), true);
            end.inWorld = true;
        } else {
            end.constraint->setPivotB(at);
        }
        // Moving a pivot does not wake a sleeping body, so without this a rope at rest would
        // ignore a moved anchor.
        segment.activate(true);
    }

    void BeforeStep(float) override {
        Anchor(_start);
        Anchor(_end);
    }

    // The chain's joints stretch under heavy loads: keep the rope from getting longer than it is.
    void AfterSolve(float) override {
        if (!_built)
            return;
        Inextensible();
    }

    void AfterStep(float) override {
        if (!_built)
            return;
        // Points are refreshed before the event, so listeners read this step's polyline.
        UpdatePoints();
        _rope._changed.Raise(_rope);
    }

    // Where an end is held and how hard it is to move (inverse mass; 0 for fixed points).
    btVector3 EndPoint(const End& end, btRigidBody** body) const {
        *body = nullptr;
        Transform* anchor = end.anchor.Get();
        if (!anchor)
            return btVector3(0, 0, 0);
        if (end.linked && end.inWorld) {
            *body = end.linked->body.get();
            // Goes through the body's current pose, so a second call in Inextensible sees the
            // shift that pull has just made.
            return (*body)->getWorldTransform() * end.constraint->getPivotInB();
        }
        return ToBt(anchor->Position());
    }

    static float InverseMass(const btRigidBody* body) {
        return body && !body->isStaticOrKinematicObject() ? body->getInvMass() : 0.0f;
    }

    // Corrects positions after the solver in two stages: first the bodies at the two ends are
    // brought within the rope's length, then the segments are drawn in between them.
    void Inextensible() {
        const bool hasEnd = _end.anchor.Get() != nullptr;
        btRigidBody* startBody = nullptr;
        btRigidBody* endBody = nullptr;
        const btVector3 start = EndPoint(_start, &startBody);
        const float count = static_cast<float>(_segments.size());
        const float link = _length / count;
        // The ends themselves: never further apart than the rope is long.
        if (hasEnd) {
            const btVector3 end = EndPoint(_end, &endBody);
            const btVector3 d = end - start;
            const float distance = d.length();
            const float ws = InverseMass(startBody);
            const float we = InverseMass(endBody);
            // If both ends are immovable the weights add up to zero; nothing can be moved, and the
            // division in pull would fail.
            if (distance > _length && ws + we > 0.0f) {
                const btVector3 n = d / distance;
                const float excess = distance - _length;
                auto pull = [&](btRigidBody* body, float w, float sign) {
                    if (w <= 0.0f)
                        return;
                    btTransform t = body->getWorldTransform();
                    // The excess is shared by inverse mass. With 0.3 too much, an end body of mass
                    // 1 and a start body of mass 3, the weights are 1 and 1/3, so they move 0.225
                    // and 0.075 towards each other.
                    t.setOrigin(t.getOrigin() - n * (sign * excess * w / (ws + we)));
                    body->setWorldTransform(t);
                    const float outward = body->getLinearVelocity().dot(n) * sign;
                    // Only the speed that would lengthen the rope is removed; sideways and inward
                    // motion stays, so a hanging body keeps swinging.
                    if (outward > 0.0f)
                        body->setLinearVelocity(body->getLinearVelocity() - n * (sign * outward));
                };
                pull(endBody, we, 1.0f);
                pull(startBody, ws, -1.0f);
            }
        }
        // The segments: no link longer than its share (a few relaxation passes).
        btRigidBody* unused = nullptr;
        // Read again because pull may have moved the end bodies. Both points then stay put during
        // the passes.
        const btVector3 first = EndPoint(_start, &unused);
        const btVector3 last = hasEnd ? EndPoint(_end, &unused) : btVector3(0, 0, 0);
        for (int pass = 0; pass < 4; ++pass) {
            // There is one more gap than there are segments: the first runs from the start point
            // to segment 0, the last from the final segment to the end point.
            for (std::size_t i = 0; i <= _segments.size(); ++i) {
                const bool head = i == 0;
                const bool tail = i == _segments.size();
                if (tail && !hasEnd)
                    break;
                btRigidBody* a = head ? nullptr : _segments[i - 1].get();
                btRigidBody* b = tail ? nullptr : _segments[i].get();
                const btVector3 pa = a ? a->getCenterOfMassPosition() : first;
                const btVector3 pb = b ? b->getCenterOfMassPosition() : last;
                // The end gaps reach only from a tie to a segment centre, half a link. With 10
                // segments and length 2 that makes 9 × 0.2 + 2 × 0.1 = 2, the whole rope.
                const float rest = (head || tail) ? link * 0.5f : link;
                const btVector3 d = pb - pa;
                const float distance = d.length();
                if (distance <= rest || distance < 1e-6f)
                    continue;
                const float wa = a ? 1.0f : 0.0f;
                const float wb = b ? 1.0f : 0.0f;
                // Two segments share the correction equally, while one next to an end point takes
                // all of it. At rest length 0.18 and distance 0.2, two segments move 0.01 each.
                const btVector3 shift = d * ((distance - rest) / distance / (wa + wb));
                if (a)
                    Translate(*a, shift * wa);
                if (b)
                    Translate(*b, -shift * wb);
            }
        }
    }

    static void Translate(btRigidBody& body, const btVector3& by) {
        btTransform t = body.getWorldTransform();
        t.setOrigin(t.getOrigin() + by);
        body.setWorldTransform(t);
    }

    // Drops the tie to a body that is leaving, so that neither the constraint nor linked keeps
    // pointing at it.
    void BodyRemoved(BodyState& body) override {
        for (End* end : {&_start, &_end}) {
            if (end->linked == &body)
                Release(*end);
        }
    }

    // With both anchors present the list holds the segment count plus two points, 12 for 10
    // segments.
    void UpdatePoints() {
        std::vector<Vector3>& points = _rope._points;
        points.clear();
        if (!_built)
            return;
        if (Transform* start = _start.anchor.Get())
            points.push_back(start->Position());
        for (const auto& segment : _segments)
            points.push_back(FromBt(segment->getCenterOfMassPosition()));
        if (Transform* end = _end.anchor.Get()) {
            points.push_back(end->Position());
        } else {
            const btRigidBody& last = *_segments.back();
            // A free end has no anchor, so the tip is the far edge of the last segment, half a
            // step from its centre, turned with that segment's rotation.
            const btVector3 tip =
                last.getCenterOfMassPosition() + last.getWorldTransform().getBasis() * _tipPivot;
            points.push_back(FromBt(tip));
        }
    }

    Rope& _rope;
    // Shared ownership keeps the world alive until the destructor has removed the chain and the
    // participant.
    std::shared_ptr<PhysicsWorld> _world;
    btSphereShape _shape;
    Proxy _proxy;
    std::vector<std::unique_ptr<btRigidBody>> _segments;
    std::vector<std::unique_ptr<btPoint2PointConstraint>> _links;
    End _start;
    End _end;
    btVector3 _tipPivot{0, 0, 0};
    // The length resolved by Build, positive even when the rope's own setting is 0.
    float _length = 1.0f;
    bool _built = false;
};

}  // namespace engine::physics_detail

namespace engine {

Rope::Rope() = default;

// Copies the settings only. The copy starts without points, listeners or a chain, and builds its
// own when it is enabled.
Rope::Rope(const Rope& other)
    : Component(other),
      _start(other._start),
      _end(other._end),
      _segments(other._segments),
      _radius(other._radius),
      _segmentMass(other._segmentMass),
      _length(other._length),
      _collides(other._collides) {}

// Defined here because deleting the RopeState held by unique_ptr needs its full type, which the
// header only declares.
Rope::~Rope() = default;

void Rope::SetStartAnchor(Transform* anchor) {
    _start = anchor;
}
void Rope::SetEndAnchor(Transform* anchor) {
    _end = anchor;
}
void Rope::SetSegments(int segments) {
    _segments = std::max(1, segments);
}
void Rope::SetRadius(float radius) {
    _radius = std::max(1e-3f, radius);
}
void Rope::SetSegmentMass(float mass) {
    _segmentMass = std::max(1e-4f, mass);
}
// Negative values become 0, which makes Build take the distance between the anchors.
void Rope::SetLength(float length) {
    _length = std::max(0.0f, length);
}
void Rope::SetCollides(bool collides) {
    _collides = collides;
}

// Does nothing without a state; OnEnable builds from the stored settings anyway.
void Rope::Rebuild() {
    if (_state)
        _state->Build();
}

void Rope::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_start));
    visitor(ENGINE_FIELD(_end));
    visitor(ENGINE_FIELD(_segments));
    visitor(ENGINE_FIELD(_radius));
    visitor(ENGINE_FIELD(_segmentMass));
    visitor(ENGINE_FIELD(_length));
    visitor(ENGINE_FIELD(_collides));
}

void Rope::OnEnable() {
    auto world = physics_detail::PhysicsWorld::Current();
    if (!world)
        return;
    // Build looks up the anchors' body states at once, so SyncStructure has to come before it.
    world->SyncStructure();
    _state = std::make_unique<physics_detail::RopeState>(*this, world);
    _state->Build();
}

void Rope::OnDisable() {
    // Destroying the state takes the chain out of the world; the points are cleared separately
    // because they belong to Rope.
    _state.reset();
    _points.clear();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Rope);
