#include "engine/physics/detail/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

namespace {

// Solid colliders report a contact when their surfaces are this close.
constexpr float CONTACT_OFFSET = 0.01f;
constexpr float FRICTION = 0.6f;
constexpr float SLEEP_LINEAR = 0.1f;
constexpr float SLEEP_ANGULAR = 0.1f;

Pose TransformPose(const Transform& t) {
    return {t.Position(), t.Rotation()};
}

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool IsIdentity(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(q.w()) - 1.0f) < 1e-6f;
}

// Bullet's damping multiplies the velocity by (1 - d)^step; the engine's drag by 1 / (1 + drag * step).
float DampingFor(float drag, float step) {
    if (!(drag > 0.0f) || !(step > 0.0f))
        return 0.0f;
    const float perStep = 1.0f / (1.0f + drag * step);
    return Mathf::Clamp(1.0f - std::pow(perStep, 1.0f / step), 0.0f, 1.0f);
}

bool ChildShapePair(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const ColliderState*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderState*>(b->getUserPointer());
    if (!ca || !cb || !ca->world)
        return true;
    return ca->world->ChildrenCollide(ca, cb);
}

Proxy* ProxyOf(const btCollisionObject* object) {
    return object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
}

btQuaternion JointRotation(const Vector3& axis, const Vector3& secondary) {
    Vector3 x = axis.Normalized();
    if (x == Vector3::zero)
        x = Vector3::right;
    Vector3 y = Vector3::ProjectOnPlane(secondary, x).Normalized();
    if (y == Vector3::zero) {
        y = Vector3::ProjectOnPlane(std::fabs(x.y) < 0.9f ? Vector3::up : Vector3::forward, x).Normalized();
    }
    const Vector3 z = Vector3::Cross(x, y);
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    basis.getRotation(q);
    return q;
}

struct RuntimeWorld {
    Runtime* runtime;
    std::weak_ptr<PhysicsWorld> world;
    std::shared_ptr<bool> orphaned;
};

std::vector<RuntimeWorld>& RuntimeWorlds() {
    static std::vector<RuntimeWorld> worlds;
    return worlds;
}

// Kept alive by the player loop's hooks: when the Runtime's loop goes, the world is orphaned.
struct LoopHolder {
    std::shared_ptr<PhysicsWorld> world;
    std::shared_ptr<bool> orphaned;
    LoopHolder(std::shared_ptr<PhysicsWorld> w, std::shared_ptr<bool> o)
        : world(std::move(w)), orphaned(std::move(o)) {}
    LoopHolder(const LoopHolder&) = delete;
    LoopHolder& operator=(const LoopHolder&) = delete;
    ~LoopHolder() { *orphaned = true; }
};

class Filter final : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorld& world) : _world(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Proxy* a = ProxyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Proxy* b = ProxyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b)
            return false;
        return _world.ShouldPair(*a, *b);
    }

private:
    const PhysicsWorld& _world;
};

}  // namespace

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
    std::unordered_map<std::size_t, std::vector<ContactSample>> samples;  // by pair index, this step
};

// ---------------------------------------------------------------------------------------------
// States

ColliderState* Proxy::ColliderAt(int index) const {
    switch (kind) {
        case Kind::Body: {
            if (!body || body->solids.empty())
                return nullptr;
            if (index < 0 || static_cast<std::size_t>(index) >= body->solids.size())
                return body->solids.front();
            return body->solids[static_cast<std::size_t>(index)];
        }
        case Kind::Static:
        case Kind::Trigger:
            return collider;
        case Kind::Rope:
            return nullptr;
    }
    return nullptr;
}

ColliderState::ColliderState(Collider& o, std::shared_ptr<PhysicsWorld> w) : owner(&o), world(std::move(w)) {
    proxy.collider = this;
}

ColliderState::~ColliderState() = default;

BodyState::BodyState(Rigidbody& o, std::shared_ptr<PhysicsWorld> w) : owner(&o), world(std::move(w)) {
    btRigidBody::btRigidBodyConstructionInfo info(o.Mass(), nullptr, &empty, btVector3(1, 1, 1));
    info.m_friction = FRICTION;
    body = std::make_unique<btRigidBody>(info);
    proxy.kind = Proxy::Kind::Body;
    proxy.body = this;
    body->setUserPointer(&proxy);
    const Pose pose = TransformPose(o.GetTransform());
    body->setWorldTransform(ToBt(pose));
    body->setInterpolationWorldTransform(ToBt(pose));
    lastSynced = pose;
    synced = true;
}

BodyState::~BodyState() = default;

Pose BodyState::ObjectPose() const {
    const btTransform t = body->getWorldTransform() * ComOffset().inverse();
    return FromBt(t);
}

Pose BodyState::StartPose() const {
    return FromBt(body->getInterpolationWorldTransform() * ComOffset().inverse());
}

void BodyState::SetObjectPose(const Pose& pose, bool teleport) {
    const btTransform t = ToBt(pose) * ComOffset();
    body->setWorldTransform(t);
    // A teleport also moves the start of the step, so that a kinematic body gets no velocity from it.
    if (teleport)
        body->setInterpolationWorldTransform(t);
    body->updateInertiaTensor();
}

JointState::JointState(Joint& o, std::shared_ptr<PhysicsWorld> w) : owner(&o), world(std::move(w)) {}

JointState::~JointState() = default;

// ---------------------------------------------------------------------------------------------
// The world of the Runtime

std::shared_ptr<PhysicsWorld> PhysicsWorld::Current() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return nullptr;
    auto& worlds = RuntimeWorlds();
    std::erase_if(worlds, [](const RuntimeWorld& w) { return *w.orphaned || w.world.expired(); });
    for (const RuntimeWorld& w : worlds) {
        if (w.runtime == runtime) {
            if (auto world = w.world.lock())
                return world;
        }
    }
    auto world = std::make_shared<PhysicsWorld>();
    auto orphaned = std::make_shared<bool>(false);
    auto holder = std::make_shared<LoopHolder>(world, orphaned);
    PlayerLoop& loop = runtime->Loop();
    loop.Add(LoopPhase::Initialization, 1000, [holder] { holder->world->FrameStarted(); });
    loop.Add(LoopPhase::FixedUpdate, LoopOrder::PhysicsSimulate,
             [holder] { holder->world->Step(Time::FixedDeltaTime()); });
    loop.Add(LoopPhase::FixedUpdate, LoopOrder::PhysicsCallbacks, [holder] {
        holder->world->DispatchEvents();
        holder->world->AfterFixedStep();
    });
    worlds.push_back({runtime, world, orphaned});
    return world;
}

PhysicsWorld::PhysicsWorld() : _events(std::make_unique<Events>()) {
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _dynamics = std::make_unique<DynamicsWorld>(*this, _dispatcher.get(), _broadphase.get(), _solver.get(),
                                                _configuration.get());
    _dynamics->setGravity(ToBt(_gravity));
    _dynamics->setForceUpdateAllAabbs(false);
    _filter = std::make_unique<Filter>(*this);
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    _collideMask.fill(0xFFFFFFFFu);
    gCompoundChildShapePairCallback = &ChildShapePair;
    gCompoundCompoundChildShapePairCallback = &ChildShapePair;
    gDeactivationTime = 0.5f;
}

PhysicsWorld::~PhysicsWorld() {
    for (JointState* j : _joints)
        j->Unlink();
    for (ColliderState* c : _colliders)
        RemoveOwn(*c);
    for (BodyState* b : _bodies) {
        if (b->inWorld)
            _dynamics->removeRigidBody(b->body.get());
        b->inWorld = false;
    }
}

btDiscreteDynamicsWorld& PhysicsWorld::Dynamics() {
    return *_dynamics;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    _dynamics->setGravity(ToBt(gravity));
    for (BodyState* b : _bodies) {
        if (!b->owner->UseGravity())
            b->body->setGravity(btVector3(0, 0, 0));
        b->body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Physics.IgnoreLayerCollision: layers must be 0-31 (got {0} and {1})", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore) {
            _collideMask[static_cast<std::size_t>(x)] &= ~(1u << y);
        } else {
            _collideMask[static_cast<std::size_t>(x)] |= (1u << y);
        }
    };
    set(a, b);
    set(b, a);
    RefilterAll();
}

void PhysicsWorld::RefilterAll() {
    _structureDirty = true;
    for (BodyState* b : _bodies)
        b->dirty = true;
    for (ColliderState* c : _colliders)
        c->ownDirty = true;
}

bool PhysicsWorld::ShouldPair(const Proxy& a, const Proxy& b) const {
    if (a.body && a.body == b.body)
        return false;
    if (a.group && a.group == b.group)
        return false;
    if ((a.layerBits & b.collideMask) == 0)
        return false;
    const bool ropeA = a.kind == Proxy::Kind::Rope;
    const bool ropeB = b.kind == Proxy::Kind::Rope;
    const bool triggerA = a.kind == Proxy::Kind::Trigger;
    const bool triggerB = b.kind == Proxy::Kind::Trigger;
    if (triggerA || triggerB) {
        if (ropeA || ropeB)
            return false;
        return a.body != nullptr || b.body != nullptr;
    }
    const bool dynamicA = ropeA || (a.kind == Proxy::Kind::Body && a.body && !a.body->kinematic);
    const bool dynamicB = ropeB || (b.kind == Proxy::Kind::Body && b.body && !b.body->kinematic);
    return dynamicA || dynamicB;
}

bool PhysicsWorld::ChildrenCollide(const ColliderState* a, const ColliderState* b) const {
    return LayersCollide(a->layer, b->layer);
}

// ---------------------------------------------------------------------------------------------
// Registration

ColliderState& PhysicsWorld::StateOf(Collider& collider) {
    if (!collider._state)
        collider._state = new ColliderState(collider, shared_from_this());
    return *collider._state;
}

BodyState& PhysicsWorld::StateOf(Rigidbody& body) {
    if (!body._state) {
        body._state = new BodyState(body, shared_from_this());
        body._state->body->setLinearVelocity(ToBt(body._velocity));
        body._state->body->setAngularVelocity(ToBt(body._angularVelocity));
    }
    return *body._state;
}

JointState& PhysicsWorld::StateOf(Joint& joint) {
    if (!joint._state)
        joint._state = new JointState(joint, shared_from_this());
    return *joint._state;
}

void PhysicsWorld::Register(Collider& collider) {
    _structureDirty = true;
    ColliderState& c = StateOf(collider);
    if (c.registered)
        return;
    c.registered = true;
    c.shapeDirty = true;
    c.ownDirty = true;
    c.body = nullptr;
    _colliders.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& collider) {
    _structureDirty = true;
    ColliderState* c = collider._state;
    if (!c || !c->registered)
        return;
    c->registered = false;
    WakeTouching(*c);
    DropPairs(*c);
    BodyState* body = c->body;
    Detach(*c);
    RemoveOwn(*c);
    std::erase(_colliders, c);
    // The body must not keep the shape of a collider that may be freed before the next step.
    if (body && body->registered)
        RebuildBody(*body);
}

void PhysicsWorld::Register(Rigidbody& rigidbody) {
    _structureDirty = true;
    BodyState& b = StateOf(rigidbody);
    if (b.registered)
        return;
    b.registered = true;
    b.dirty = true;
    _bodies.push_back(&b);
    _bodyByObject[&rigidbody.GetGameObject()] = &b;
    _bodiesUnsorted = true;
}

void PhysicsWorld::Unregister(Rigidbody& rigidbody) {
    _structureDirty = true;
    BodyState* b = rigidbody._state;
    if (!b || !b->registered)
        return;
    b->registered = false;
    const std::vector<JointState*> joints = b->joints;
    for (JointState* j : joints) {
        j->Unlink();
        j->dirty = true;
    }
    const std::vector<IBodyLink*> links = b->links;
    for (IBodyLink* link : links)
        link->BodyRemoved(*b);
    b->links.clear();
    if (b->inWorld)
        _dynamics->removeRigidBody(b->body.get());
    b->inWorld = false;
    auto detach = [this](ColliderState* c) {
        c->body = nullptr;
        c->childIndex = -1;
        c->ownDirty = true;
        RemoveOwn(*c);
    };
    for (ColliderState* c : b->solids)
        detach(c);
    for (ColliderState* c : b->triggers)
        detach(c);
    b->solids.clear();
    b->triggers.clear();
    b->body->setCollisionShape(&b->empty);
    b->compound.reset();
    std::erase(_bodies, b);
    auto it = _bodyByObject.find(&rigidbody.GetGameObject());
    if (it != _bodyByObject.end() && it->second == b)
        _bodyByObject.erase(it);
    rigidbody._velocity = FromBt(b->body->getLinearVelocity());
    rigidbody._angularVelocity = FromBt(b->body->getAngularVelocity());
}

void PhysicsWorld::Register(Joint& joint) {
    _structureDirty = true;
    JointState& j = StateOf(joint);
    if (j.registered)
        return;
    j.registered = true;
    j.dirty = true;
    _joints.push_back(&j);
}

void PhysicsWorld::Unregister(Joint& joint) {
    _structureDirty = true;
    JointState* j = joint._state;
    if (!j || !j->registered)
        return;
    j->registered = false;
    j->Unlink();
    std::erase(_joints, j);
}

void PhysicsWorld::Forget(ColliderState& state) {
    Unregister(*state.owner);
    for (auto& item : _events->items) {
        if (item.a == &state || item.b == &state)
            item.a = item.b = nullptr;
    }
    state.owner->_state = nullptr;
    delete &state;
}

void PhysicsWorld::Forget(BodyState& state) {
    Unregister(*state.owner);
    state.owner->_state = nullptr;
    delete &state;
}

void PhysicsWorld::Forget(JointState& state) {
    Unregister(*state.owner);
    state.owner->_state = nullptr;
    delete &state;
}

void PhysicsWorld::AddParticipant(IStepParticipant* participant) {
    if (std::find(_participants.begin(), _participants.end(), participant) == _participants.end()) {
        _participants.push_back(participant);
    }
}

void PhysicsWorld::RemoveParticipant(IStepParticipant* participant) {
    auto it = std::find(_participants.begin(), _participants.end(), participant);
    if (it != _participants.end())
        *it = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Structure

BodyState* PhysicsWorld::FindBody(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
        auto it = _bodyByObject.find(&t->GetGameObject());
        if (it != _bodyByObject.end() && it->second->registered)
            return it->second;
    }
    return nullptr;
}

void PhysicsWorld::Detach(ColliderState& c) {
    if (!c.body)
        return;
    BodyState& b = *c.body;
    if (c.trigger) {
        std::erase(b.triggers, &c);
    } else {
        std::erase(b.solids, &c);
        b.dirty = true;
    }
    c.body = nullptr;
    c.childIndex = -1;
    c.ownDirty = true;
}

void PhysicsWorld::RebuildShape(ColliderState& c) {
    const ShapeDesc d = c.owner->Describe();
    const Vector3 s = c.scale;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 center = Vector3::Scale(d.center, s);
    float volume = 0.0f;
    switch (d.type) {
        case ShapeDesc::Type::Box: {
            const Vector3 half = Vector3::Scale(Abs(d.size), s) * 0.5f;
            const Vector3 h{std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
            volume = 8.0f * h.x * h.y * h.z;
            shape = std::move(box);
            break;
        }
        case ShapeDesc::Type::Sphere: {
            const float r = std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), 1e-4f);
            shape = std::make_unique<btSphereShape>(r);
            volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
            break;
        }
        case ShapeDesc::Type::Capsule: {
            const int axis = std::clamp(d.direction, 0, 2);
            const float across =
                axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
            const float r = std::max(std::fabs(d.radius) * across, 1e-4f);
            const float length = std::fabs(d.height) * s[axis];
            const float cylinder = length - 2.0f * r;
            if (cylinder <= 1e-5f) {
                shape = std::make_unique<btSphereShape>(r);
            } else if (axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            } else if (axis == 1) {
                shape = std::make_unique<btCapsuleShape>(r, cylinder);
            } else {
                shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            }
            volume = Mathf::PI * r * r * std::max(cylinder, 0.0f) + 4.0f / 3.0f * Mathf::PI * r * r * r;
            break;
        }
        case ShapeDesc::Type::Hull: {
            if (d.points.size() < 4) {
                shape = std::make_unique<btEmptyShape>();
                break;
            }
            auto hull = std::make_unique<btConvexHullShape>();
            Vector3 mn = Vector3::positiveInfinity;
            Vector3 mx = Vector3::negativeInfinity;
            for (const Vector3& p : d.points) {
                const Vector3 q = Vector3::Scale(p, s);
                hull->addPoint(ToBt(q), false);
                mn = Vector3::Min(mn, q);
                mx = Vector3::Max(mx, q);
            }
            hull->setMargin(0.005f);
            hull->recalcLocalAabb();
            const Vector3 size = mx - mn;
            volume = 0.5f * size.x * size.y * size.z;
            shape = std::move(hull);
            break;
        }
    }
    shape->setUserPointer(&c);
    if (c.shape)
        _retiredShapes.push_back(std::move(c.shape));
    c.shape = std::move(shape);
    c.center = btTransform(btQuaternion::getIdentity(), ToBt(center));
    c.volume = volume;
    c.shapeDirty = false;
}

void PhysicsWorld::CheckCollider(ColliderState& c) {
    Collider& collider = *c.owner;
    const Transform& transform = collider.GetTransform();
    BodyState* body = FindBody(collider);
    const bool trigger = collider.IsTrigger();
    const int layer = collider.GetGameObject().Layer();
    const Vector3 scale = Abs(transform.LossyScale());
    bool shapeChanged = false;
    if (c.shapeDirty || !(scale == c.scale) || !c.shape) {
        c.scale = scale;
        RebuildShape(c);
        shapeChanged = true;
    }
    if (body != c.body || trigger != c.trigger) {
        Detach(c);
        c.trigger = trigger;
        c.layer = layer;
        c.body = body;
        if (body) {
            if (trigger) {
                body->triggers.push_back(&c);
            } else {
                body->solids.push_back(&c);
                body->dirty = true;
            }
        }
        c.ownDirty = true;
        c.relative = {Vector3::zero, Quaternion::identity};
        shapeChanged = false;
    }
    if (layer != c.layer) {
        c.layer = layer;
        if (c.body && !c.trigger) {
            c.body->dirty = true;
        } else {
            c.ownDirty = true;
        }
    }
    if (shapeChanged) {
        if (c.body && !c.trigger) {
            c.body->dirty = true;
        } else {
            c.ownDirty = true;
        }
    }
    if (c.body) {
        Pose relative{Vector3::zero, Quaternion::identity};
        const Transform& bodyTransform = c.body->owner->GetTransform();
        if (&bodyTransform != &transform) {
            const Quaternion inverse = Quaternion::Inverse(bodyTransform.Rotation());
            relative.position = inverse * (transform.Position() - bodyTransform.Position());
            relative.rotation = inverse * transform.Rotation();
        }
        if (!(relative == c.relative)) {
            c.relative = relative;
            if (c.trigger) {
                c.inBody = c.body->ComOffset().inverse() * ToBt(relative) * c.center;
            } else {
                c.body->dirty = true;
            }
        }
    }
}

void PhysicsWorld::RebuildBody(BodyState& b) {
    Rigidbody& rb = *b.owner;
    const Pose pose = b.ObjectPose();
    const btVector3 linear = b.body->getLinearVelocity();
    const btVector3 angular = b.body->getAngularVelocity();
    if (b.inWorld) {
        for (const ColliderState* c : b.solids)
            WakeTouching(*c);
        _dynamics->removeRigidBody(b.body.get());
    }
    b.inWorld = false;

    // Centre of mass.
    Vector3 com = rb._centerOfMass;
    if (rb._automaticCenterOfMass) {
        float total = 0.0f;
        Vector3 sum;
        for (const ColliderState* c : b.solids) {
            const Vector3 center =
                c->relative.position + c->relative.rotation * FromBt(c->center.getOrigin());
            sum += center * c->volume;
            total += c->volume;
        }
        com = total > 0.0f ? sum / total : Vector3::zero;
    }
    b.com = com;
    const btTransform fromCom = b.ComOffset().inverse();
    for (ColliderState* c : b.solids)
        c->inBody = fromCom * ToBt(c->relative) * c->center;
    for (ColliderState* c : b.triggers)
        c->inBody = fromCom * ToBt(c->relative) * c->center;

    // Shape.
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &b.empty;
    if (b.solids.size() == 1 && IsIdentity(b.solids.front()->inBody)) {
        shape = b.solids.front()->shape.get();
        b.solids.front()->childIndex = -1;
    } else if (!b.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(b.solids.size() > 8, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            compound->addChildShape(b.solids[i]->inBody, b.solids[i]->shape.get());
            b.solids[i]->childIndex = static_cast<int>(i);
        }
        shape = compound.get();
    }
    b.body->setCollisionShape(shape);
    b.compound = std::move(compound);

    // Mass and kind.
    b.kinematic = rb._isKinematic;
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) {
        b.body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.body->setMassProps(0.0f, btVector3(0, 0, 0));
        b.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.body->setCollisionFlags(flags);
        btVector3 inertia(1, 1, 1);
        if (shape == &b.empty) {
            inertia *= rb._mass / 6.0f;
        } else {
            shape->calculateLocalInertia(rb._mass, inertia);
        }
        b.body->setMassProps(rb._mass, inertia);
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setDeactivationTime(0.0f);
    }
    if (rb._useGravity) {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints k = rb._constraints;
    auto free = [k](RigidbodyConstraints flag) { return HasFlag(k, flag) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                      free(RigidbodyConstraints::FreezePositionY),
                                      free(RigidbodyConstraints::FreezePositionZ)));
    b.body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                       free(RigidbodyConstraints::FreezeRotationY),
                                       free(RigidbodyConstraints::FreezeRotationZ)));
    b.dampingStep = _lastStep;
    b.body->setDamping(DampingFor(rb._drag, _lastStep), DampingFor(rb._angularDrag, _lastStep));
    b.body->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    b.body->setFriction(FRICTION);

    b.proxy.layerBits = 0;
    b.proxy.collideMask = 0;
    for (const ColliderState* c : b.solids) {
        b.proxy.layerBits |= 1u << c->layer;
        b.proxy.collideMask |= _collideMask[static_cast<std::size_t>(c->layer)];
    }

    b.SetObjectPose(pose, true);
    if (!b.kinematic) {
        b.body->setLinearVelocity(linear);
        b.body->setAngularVelocity(angular);
    }
    b.body->updateInertiaTensor();
    if (b.registered) {
        _dynamics->addRigidBody(b.body.get());
        if (!b.kinematic && !rb._useGravity)
            b.body->setGravity(btVector3(0, 0, 0));
        b.inWorld = true;
    }
    b.dirty = false;
    ++b.version;
    for (ColliderState* c : b.triggers)
        c->ownDirty = true;
}

void PhysicsWorld::RemoveOwn(ColliderState& c) {
    if (c.inWorld)
        WakeTouching(c);
    if (c.inWorld && c.object)
        _dynamics->removeCollisionObject(c.object.get());
    c.inWorld = false;
}

void PhysicsWorld::RebuildOwn(ColliderState& c) {
    RemoveOwn(c);
    c.ownDirty = false;
    if (c.body && !c.trigger)
        return;  // a child of its body's shape
    if (!c.object)
        c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setUserPointer(&c.proxy);
    o.setFriction(FRICTION);
    c.proxy.kind = c.trigger ? Proxy::Kind::Trigger : Proxy::Kind::Static;
    c.proxy.body = c.body;
    c.proxy.collider = &c;
    c.proxy.layerBits = 1u << c.layer;
    c.proxy.collideMask = _collideMask[static_cast<std::size_t>(c.layer)];
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (c.body) {
        c.inBody = c.body->ComOffset().inverse() * ToBt(c.relative) * c.center;
        o.setWorldTransform(c.body->body->getWorldTransform() * c.inBody);
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        c.lastPose = TransformPose(c.owner->GetTransform());
        o.setWorldTransform(ToBt(c.lastPose) * c.center);
        o.forceActivationState(ISLAND_SLEEPING);
    }
    o.setInterpolationWorldTransform(o.getWorldTransform());
    _dynamics->addCollisionObject(&o);
    c.inWorld = true;
}

void PhysicsWorld::SortBodies() {
    std::stable_sort(_bodies.begin(), _bodies.end(),
                     [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
    _bodiesUnsorted = false;
}

void PhysicsWorld::SyncStructure() {
    for (BodyState* b : _bodies) {
        int depth = 0;
        for (const Transform* t = b->owner->GetTransform().Parent(); t; t = t->Parent())
            ++depth;
        if (depth != b->depth) {
            b->depth = depth;
            _bodiesUnsorted = true;
        }
    }
    if (_bodiesUnsorted)
        SortBodies();
    for (ColliderState* c : _colliders)
        CheckCollider(*c);
    for (BodyState* b : _bodies) {
        if (b->dirty)
            RebuildBody(*b);
    }
    for (ColliderState* c : _colliders) {
        if (c->ownDirty)
            RebuildOwn(*c);
    }
    _retiredShapes.clear();
    _structureDirty = false;
}

void PhysicsWorld::SyncTransformsIn() {
    for (BodyState* b : _bodies) {
        if (!b->inWorld)
            continue;
        const Pose pose = TransformPose(b->owner->GetTransform());
        bool moved = false;
        if (!(pose == b->lastSynced)) {
            b->SetObjectPose(pose, true);
            b->lastSynced = pose;
            b->hasStepPose = false;
            b->body->activate(true);
            moved = true;
        }
        if (b->movePosition || b->moveRotation) {
            const Pose current = b->ObjectPose();
            const Pose target{b->movePosition.value_or(current.position),
                              b->moveRotation.value_or(current.rotation)};
            b->movePosition.reset();
            b->moveRotation.reset();
            if (b->kinematic) {
                b->SetObjectPose(target, false);
                b->movedKinematic = true;
            } else {
                b->SetObjectPose(target, true);
                b->body->activate(true);
            }
            moved = true;
        }
        if (moved) {
            _dynamics->updateSingleAabb(b->body.get());
            // Whatever hangs on a moving body wakes up.
            for (JointState* j : b->joints) {
                for (BodyState* other : {j->a, j->b}) {
                    if (other && other != b)
                        other->body->activate(true);
                }
            }
        }
    }
    for (ColliderState* c : _colliders) {
        if (!c->inWorld || c->body)
            continue;
        const Pose pose = TransformPose(c->owner->GetTransform());
        if (pose == c->lastPose)
            continue;
        c->lastPose = pose;
        c->object->setWorldTransform(ToBt(pose) * c->center);
        c->object->setInterpolationWorldTransform(c->object->getWorldTransform());
        _dynamics->updateSingleAabb(c->object.get());
    }
    FollowBodies();
}

void PhysicsWorld::FollowBodies() {
    for (BodyState* b : _bodies) {
        if (!b->inWorld)
            continue;
        for (ColliderState* c : b->triggers) {
            if (!c->inWorld)
                continue;
            c->object->setWorldTransform(b->body->getWorldTransform() * c->inBody);
            _dynamics->updateSingleAabb(c->object.get());
        }
    }
}

void PhysicsWorld::PrepareQuery() {
    if (_aabbsStale) {
        _dynamics->updateAabbs();
        _aabbsStale = false;
    }
    // Only what game code changed through the physics API (layers and parents count from the next step).
    if (_structureDirty)
        SyncStructure();
    if (_autoSync) {
        SyncTransformsIn();
        SyncJoints();
    }
}

// ---------------------------------------------------------------------------------------------
// Joints

void JointState::Unlink() {
    if (constraint && inWorld && world)
        world->Dynamics().removeConstraint(constraint.get());
    inWorld = false;
    constraint.reset();
    for (BodyState* body : {a, b}) {
        if (!body)
            continue;
        std::erase(body->joints, this);
        --body->constraintCount;
        body->body->activate(true);
    }
    a = nullptr;
    b = nullptr;
    live = false;
}

void PhysicsWorld::SyncJoints() {
    for (JointState* j : _joints) {
        Joint& joint = *j->owner;
        Rigidbody* own = joint.GetComponent<Rigidbody>();
        BodyState* a = own && own->_state && own->_state->registered ? own->_state : nullptr;
        Rigidbody* connected = joint.ConnectedBody();
        BodyState* b =
            connected && connected->_state && connected->_state->registered ? connected->_state : nullptr;
        if (!own) {
            if (!j->loggedMissingBody) {
                Log::Error("{0} on '{1}' needs a Rigidbody on its object", joint.GetTypeName(), joint.Name());
                j->loggedMissingBody = true;
            }
            j->Unlink();
            continue;
        }
        const bool usable = a && a->inWorld && (!connected || (b && b->inWorld));
        if (!usable) {
            j->Unlink();
            continue;
        }
        if (connected != j->configuredFor)
            j->configured = false;
        if (j->live && !j->dirty && j->a == a && j->b == b && a->version == j->aVersion &&
            (!b || b->version == j->bVersion) && j->configured) {
            continue;
        }
        j->Unlink();
        BuildJoint(*j);
    }
}

void PhysicsWorld::BuildJoint(JointState& j) {
    Joint& joint = *j.owner;
    Rigidbody& own = *joint.GetComponent<Rigidbody>();
    BodyState* a = own._state;
    Rigidbody* connected = joint.ConnectedBody();
    BodyState* b = connected ? connected->_state : nullptr;
    j.desc = joint.Describe();
    const btQuaternion jointRotation = JointRotation(joint.Axis(), j.desc.secondaryAxis);
    const Pose poseA = a->StartPose();
    const Vector3 anchorInA = Vector3::Scale(joint.Anchor(), Abs(own.GetTransform().LossyScale()));
    const btTransform jointInA(jointRotation, ToBt(anchorInA));
    if (!j.configured) {
        const btTransform jointWorld = ToBt(poseA) * jointInA;
        if (b) {
            const Pose poseB = b->StartPose();
            const Vector3 scaleB = Abs(connected->GetTransform().LossyScale());
            btTransform inB = ToBt(poseB).inverse() * jointWorld;
            if (joint._autoConfigureConnectedAnchor) {
                const Vector3 local = FromBt(inB.getOrigin());
                joint._connectedAnchor = {scaleB.x > 0 ? local.x / scaleB.x : 0.0f,
                                          scaleB.y > 0 ? local.y / scaleB.y : 0.0f,
                                          scaleB.z > 0 ? local.z / scaleB.z : 0.0f};
            } else {
                inB.setOrigin(ToBt(Vector3::Scale(joint._connectedAnchor, scaleB)));
            }
            j.restInB = FromBt(inB);
        } else {
            btTransform inWorld = jointWorld;
            if (joint._autoConfigureConnectedAnchor) {
                joint._connectedAnchor = FromBt(jointWorld.getOrigin());
            } else {
                inWorld.setOrigin(ToBt(joint._connectedAnchor));
            }
            j.restInB = FromBt(inWorld);
        }
        j.configured = true;
        j.configuredFor = connected;
    }
    j.frameA = a->ComOffset().inverse() * jointInA;
    j.frameB = b ? b->ComOffset().inverse() * ToBt(j.restInB) : ToBt(j.restInB);
    j.a = a;
    j.b = b;
    a->joints.push_back(&j);
    ++a->constraintCount;
    if (b) {
        b->joints.push_back(&j);
        ++b->constraintCount;
    }
    j.aVersion = a->version;
    j.bVersion = b ? b->version : 0;
    j.dirty = false;
    j.live = true;
    if (j.desc.kind == JointDesc::Kind::DistanceSpring)
        return;

    auto constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
        *a->body, b ? *b->body : btTypedConstraint::getFixedBody(), j.frameA, j.frameB, RO_XYZ);
    for (int i = 0; i < 3; ++i) {
        const JointDesc::Axis& axis = j.desc.linear[static_cast<std::size_t>(i)];
        if (axis.locked) {
            constraint->setLimit(i, 0.0f, 0.0f);
        } else if (axis.limited) {
            constraint->setLimit(i, axis.low, axis.high);
        } else {
            constraint->setLimit(i, 1.0f, -1.0f);
        }
        if (axis.spring && !axis.locked) {
            constraint->enableSpring(i, true);
            constraint->setStiffness(i, axis.stiffness);
            constraint->setDamping(i, axis.damping);
            constraint->setEquilibriumPoint(i, axis.target);
        }
    }
    for (int i = 0; i < 3; ++i) {
        const JointDesc::Axis& axis = j.desc.angular[static_cast<std::size_t>(i)];
        const int index = 3 + i;
        const float maxAngle = i == 1 ? 89.0f : 180.0f;
        if (axis.locked) {
            constraint->setLimit(index, 0.0f, 0.0f);
        } else if (axis.limited) {
            const float low = std::clamp(axis.low, -maxAngle, maxAngle) * Mathf::Deg2Rad;
            const float high = std::clamp(axis.high, -maxAngle, maxAngle) * Mathf::Deg2Rad;
            constraint->setLimit(index, low, high);
        } else {
            constraint->setLimit(index, 1.0f, -1.0f);
        }
        if (axis.spring && !axis.locked) {
            constraint->enableSpring(index, true);
            constraint->setStiffness(index, axis.stiffness);
            constraint->setDamping(index, axis.damping);
            constraint->setEquilibriumPoint(index, axis.target * Mathf::Deg2Rad);
        }
    }
    _dynamics->addConstraint(constraint.get(), !joint.EnableCollision());
    j.constraint = std::move(constraint);
    j.inWorld = true;
    a->body->activate(true);
    if (b)
        b->body->activate(true);
}

void PhysicsWorld::ApplyDistanceSprings(float step) {
    (void)step;
    for (JointState* j : _joints) {
        if (!j->live || j->desc.kind != JointDesc::Kind::DistanceSpring || !j->a)
            continue;
        btRigidBody& a = *j->a->body;
        const btVector3 pa = a.getWorldTransform() * j->frameA.getOrigin();
        const btVector3 pb =
            j->b ? j->b->body->getWorldTransform() * j->frameB.getOrigin() : j->frameB.getOrigin();
        const btVector3 d = pb - pa;
        const float distance = d.length();
        if (distance < 1e-6f)
            continue;
        float excess = 0.0f;
        if (distance > j->desc.maxDistance) {
            excess = distance - j->desc.maxDistance;
        } else if (distance < j->desc.minDistance) {
            excess = distance - j->desc.minDistance;
        }
        if (excess == 0.0f)
            continue;
        const btVector3 n = d / distance;
        const btVector3 ra = pa - a.getCenterOfMassPosition();
        btVector3 va = a.getVelocityInLocalPoint(ra);
        btVector3 vb(0, 0, 0);
        btVector3 rb(0, 0, 0);
        if (j->b) {
            rb = pb - j->b->body->getCenterOfMassPosition();
            vb = j->b->body->getVelocityInLocalPoint(rb);
        }
        const float force = j->desc.spring * excess + j->desc.damper * (vb - va).dot(n);
        if (!a.isStaticOrKinematicObject()) {
            a.applyForce(n * force, ra);
            a.activate(true);
        }
        if (j->b && !j->b->body->isStaticOrKinematicObject()) {
            j->b->body->applyForce(-n * force, rb);
            j->b->body->activate(true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Step(float step) {
    if (!(step > 0.0f))
        return;
    _lastStep = step;
    ++_stepIndex;
    _events->items.clear();
    for (std::size_t i = 0; i < _participants.size(); ++i) {
        if (IStepParticipant* p = _participants[i])
            p->BeforeStep(step);
    }
    std::erase(_participants, nullptr);
    SyncStructure();
    SyncTransformsIn();
    SyncJoints();
    for (BodyState* b : _bodies) {
        if (b->inWorld && b->dampingStep != step) {
            b->dampingStep = step;
            b->body->setDamping(DampingFor(b->owner->_drag, step), DampingFor(b->owner->_angularDrag, step));
        }
        b->preStepVelocity = FromBt(b->body->getLinearVelocity());
    }
    ApplyDistanceSprings(step);
    _dynamics->stepSimulation(step, 0, step);
    for (std::size_t i = 0; i < _participants.size(); ++i) {
        if (IStepParticipant* p = _participants[i])
            p->AfterSolve(step);
    }
    WriteBack();
    FollowBodies();
    _aabbsStale = true;  // bodies moved; queries refresh their boxes first
    for (std::size_t i = 0; i < _participants.size(); ++i) {
        if (IStepParticipant* p = _participants[i])
            p->AfterStep(step);
    }
    ScanContacts();
}

void PhysicsWorld::BeforeIntegrate(float step) {
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0)
            continue;
        if (!m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse())
            continue;
        for (const btCollisionObject* o : {m->getBody0(), m->getBody1()}) {
            const Proxy* p = ProxyOf(o);
            if (p && p->kind == Proxy::Kind::Body)
                p->body->touchStep = _stepIndex;
        }
    }
    _adjusted.clear();
    auto& bodies = _dynamics->NonStaticBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* body = bodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive())
            continue;
        const Proxy* p = ProxyOf(body);
        if (!p || p->kind != Proxy::Kind::Body)
            continue;
        BodyState& b = *p->body;
        const Rigidbody& rb = *b.owner;
        btVector3 v = body->getLinearVelocity();
        const float maxLinear = rb._maxLinearVelocity;
        if (v.length2() > maxLinear * maxLinear) {
            v *= maxLinear / v.length();
            body->setLinearVelocity(v);
        }
        const btVector3 w = body->getAngularVelocity();
        const float maxAngular = rb._maxAngularVelocity;
        if (w.length2() > maxAngular * maxAngular)
            body->setAngularVelocity(w * (maxAngular / w.length()));
        // Free flight: integrate the step's constant acceleration exactly (x += v dt - a dt^2 / 2 with the
        // velocity at the end of the step), instead of the plain semi-implicit step.
        if (b.touchStep == _stepIndex || b.constraintCount > 0)
            continue;
        const btVector3 a = body->getTotalForce() * body->getInvMass() * body->getLinearFactor();
        if (a.length2() == 0.0f)
            continue;
        _adjusted.push_back({body, v});
        body->setLinearVelocity(v - a * (0.5f * step));
    }
}

void PhysicsWorld::AfterIntegrate() {
    for (const Adjusted& a : _adjusted)
        a.body->setLinearVelocity(a.velocity);
    _adjusted.clear();
}

void PhysicsWorld::WriteBack() {
    for (BodyState* b : _bodies) {
        if (!b->inWorld)
            continue;
        b->movedKinematic = false;
        const Pose pose = b->ObjectPose();
        if (!(pose == b->lastSynced)) {
            Transform& t = b->owner->GetTransform();
            t.SetPosition(pose.position);
            t.SetRotation(pose.rotation);
            b->lastSynced = pose;
        }
        if (b->owner->_interpolation != RigidbodyInterpolation::None) {
            b->previousStepPose = b->hasStepPose ? b->stepPose : pose;
            b->stepPose = pose;
            b->hasStepPose = true;
        }
    }
}

void PhysicsWorld::FrameStarted() {
    _frameTime = Time::TimeSinceStart();
    _frameTimeKnown = true;
    const double dt = Time::FixedDeltaTime();
    const double remaining = _frameTime - Time::FixedTime();
    if (remaining + 1e-9 < dt)
        ApplyInterpolation(static_cast<float>(std::max(0.0, remaining) / dt));
}

void PhysicsWorld::AfterFixedStep() {
    if (!_frameTimeKnown)
        return;
    const double dt = Time::FixedDeltaTime();
    const double remaining = _frameTime - Time::FixedTime();
    if (remaining + 1e-9 < dt)
        ApplyInterpolation(static_cast<float>(std::max(0.0, remaining) / dt));
}

void PhysicsWorld::ApplyInterpolation(float alpha) {
    for (BodyState* b : _bodies) {
        const RigidbodyInterpolation mode = b->owner->_interpolation;
        if (mode == RigidbodyInterpolation::None || !b->inWorld || !b->hasStepPose)
            continue;
        // Moved by game code since the step: leave it where it was put.
        if (!(TransformPose(b->owner->GetTransform()) == b->lastSynced))
            continue;
        Pose pose;
        if (mode == RigidbodyInterpolation::Interpolate) {
            pose.position = Vector3::LerpUnclamped(b->previousStepPose.position, b->stepPose.position, alpha);
            pose.rotation = Quaternion::Slerp(b->previousStepPose.rotation, b->stepPose.rotation, alpha);
        } else {
            const float ahead = alpha * _lastStep;
            pose.position = b->stepPose.position + FromBt(b->body->getLinearVelocity()) * ahead;
            const btVector3 w = b->body->getAngularVelocity();
            const float angle = w.length() * ahead;
            pose.rotation =
                angle > 0.0f ? Quaternion::AngleAxis(angle * Mathf::Rad2Deg, FromBt(w)) * b->stepPose.rotation
                             : b->stepPose.rotation;
        }
        Transform& t = b->owner->GetTransform();
        t.SetPosition(pose.position);
        t.SetRotation(pose.rotation);
        b->lastSynced = TransformPose(t);
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts

void PhysicsWorld::WakeTouching(const ColliderState& c) {
    for (const ContactPair& p : _pairs) {
        const ColliderState* other = p.a == &c ? p.b : (p.b == &c ? p.a : nullptr);
        if (other && other->body && other->body->inWorld)
            other->body->body->activate(true);
    }
}

void PhysicsWorld::DropPairs(const ColliderState& c) {
    const auto before = _pairs.size();
    std::erase_if(_pairs, [&](const ContactPair& p) { return p.a == &c || p.b == &c; });
    if (_pairs.size() != before) {
        _pairIndex.clear();
        for (std::size_t i = 0; i < _pairs.size(); ++i)
            _pairIndex[{_pairs[i].a, _pairs[i].b}] = i;
    }
    for (auto& item : _events->items) {
        if (item.a == &c || item.b == &c)
            item.a = item.b = nullptr;
    }
}

namespace {

GameObject& ReceiverObject(const ColliderState& c) {
    return c.body ? c.body->owner->GetGameObject() : c.owner->GetGameObject();
}

}  // namespace

bool PhysicsWorld::Wants(ColliderState& c, bool trigger) const {
    Collider& collider = *c.owner;
    if (trigger) {
        if (!collider.TriggerEnter().Empty() || !collider.TriggerStay().Empty() ||
            !collider.TriggerExit().Empty()) {
            return true;
        }
    } else if (!collider.CollisionEnter().Empty() || !collider.CollisionStay().Empty() ||
               !collider.CollisionExit().Empty()) {
        return true;
    }
    GameObject& object = ReceiverObject(c);
    const std::size_t count = object.ComponentCount();
    const void* last = count ? &object.GetComponentAt(count - 1) : nullptr;
    if (c.listenersOf != &object || c.listenersCount != count || c.listenersLast != last) {
        c.listenersOf = &object;
        c.listenersCount = count;
        c.listenersLast = last;
        c.collisionListeners = false;
        c.triggerListeners = false;
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = object.GetComponentAt(i);
            c.collisionListeners = c.collisionListeners || dynamic_cast<ICollisionListener*>(&component);
            c.triggerListeners = c.triggerListeners || dynamic_cast<ITriggerListener*>(&component);
        }
    }
    return trigger ? c.triggerListeners : c.collisionListeners;
}

void PhysicsWorld::ScanContacts() {
    auto& samples = _events->samples;
    samples.clear();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0)
            continue;
        const Proxy* p0 = ProxyOf(m->getBody0());
        const Proxy* p1 = ProxyOf(m->getBody1());
        if (!p0 || !p1 || p0->kind == Proxy::Kind::Rope || p1->kind == Proxy::Kind::Rope)
            continue;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            ColliderState* c0 = p0->ColliderAt(pt.m_index0);
            ColliderState* c1 = p1->ColliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->registered || !c1->registered)
                continue;
            const bool trigger = c0->trigger || c1->trigger;
            const float distance = pt.getDistance();
            if (trigger ? !(distance < 0.0f) : !(distance < CONTACT_OFFSET))
                continue;
            if (!LayersCollide(c0->layer, c1->layer))
                continue;
            if (trigger) {
                if (!c0->body && !c1->body)
                    continue;
            } else {
                const bool dynamic0 = c0->body && !c0->body->kinematic;
                const bool dynamic1 = c1->body && !c1->body->kinematic;
                if (!dynamic0 && !dynamic1)
                    continue;
            }
            const bool swap = c1->owner->GetInstanceId() < c0->owner->GetInstanceId();
            ColliderState* a = swap ? c1 : c0;
            ColliderState* b = swap ? c0 : c1;
            auto [it, added] = _pairIndex.try_emplace({a, b}, _pairs.size());
            if (added)
                _pairs.push_back({a, b, trigger, _stepIndex, _stepIndex});
            ContactPair& pair = _pairs[it->second];
            if (added || pair.lastStep != _stepIndex) {
                pair.trigger = trigger;
                pair.interested = Wants(*a, trigger) || Wants(*b, trigger);
            }
            pair.lastStep = _stepIndex;
            if (!trigger && pair.interested) {
                ContactSample s;
                s.pointA = swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
                s.pointB = swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
                s.normalToA = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                s.distance = distance;
                s.impulse = pt.getAppliedImpulse();
                samples[it->second].push_back(s);
            }
        }
    }
    auto velocityOf = [](const ColliderState* c) {
        if (!c->body)
            return btVector3(0, 0, 0);
        return c->body->kinematic ? c->body->body->getLinearVelocity() : ToBt(c->body->preStepVelocity);
    };
    auto asleep = [](const ColliderState* c) {
        if (!c->body)
            return true;
        return !c->body->body->isActive();
    };
    std::vector<ContactPair> kept;
    kept.reserve(_pairs.size());
    for (std::size_t i = 0; i < _pairs.size(); ++i) {
        ContactPair& pair = _pairs[i];
        if (!pair.interested) {
            if (pair.lastStep == _stepIndex)
                kept.push_back(pair);
            continue;
        }
        Events::Item item{Events::Type::Stay, pair.trigger,      pair.a, pair.b, {},
                          velocityOf(pair.a), velocityOf(pair.b)};
        if (pair.lastStep == _stepIndex) {
            if (pair.firstStep == _stepIndex) {
                item.type = Events::Type::Enter;
            } else if (asleep(pair.a) && asleep(pair.b)) {
                kept.push_back(pair);
                continue;
            }
            auto s = samples.find(i);
            if (s != samples.end())
                item.samples = std::move(s->second);
            kept.push_back(pair);
        } else {
            item.type = Events::Type::Exit;
            item.velocityA = pair.a->body ? pair.a->body->body->getLinearVelocity() : btVector3(0, 0, 0);
            item.velocityB = pair.b->body ? pair.b->body->body->getLinearVelocity() : btVector3(0, 0, 0);
        }
        _events->items.push_back(std::move(item));
    }
    if (kept.size() != _pairs.size()) {
        _pairs = std::move(kept);
        _pairIndex.clear();
        for (std::size_t i = 0; i < _pairs.size(); ++i)
            _pairIndex[{_pairs[i].a, _pairs[i].b}] = i;
    }
}

namespace {

template <class Listener, class F>
void NotifyComponents(GameObject& object, F&& call) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (auto* listener = dynamic_cast<Listener*>(&component)) {
            try {
                call(*listener);
            } catch (...) {
                Log::Exception(std::current_exception(), component.GetTypeName());
            }
        }
    }
}

}  // namespace

void PhysicsWorld::DispatchEvents() {
    std::vector<Events::Item> items = std::move(_events->items);
    _events->items.clear();
    for (Events::Item& item : items) {
        for (int side = 0; side < 2; ++side) {
            ColliderState* self = side == 0 ? item.a : item.b;
            ColliderState* other = side == 0 ? item.b : item.a;
            if (!self || !other || !self->registered || !other->registered)
                continue;
            Collider& me = *self->owner;
            Collider& them = *other->owner;
            if (item.trigger) {
                Event<Collider&>& event =
                    item.type == Events::Type::Enter
                        ? me.TriggerEnter()
                        : (item.type == Events::Type::Stay ? me.TriggerStay() : me.TriggerExit());
                event.Raise(them);
                NotifyComponents<ITriggerListener>(ReceiverObject(*self), [&](ITriggerListener& l) {
                    if (item.type == Events::Type::Enter) {
                        l.OnTriggerEnter(them);
                    } else if (item.type == Events::Type::Stay) {
                        l.OnTriggerStay(them);
                    } else {
                        l.OnTriggerExit(them);
                    }
                });
                continue;
            }
            const float sign = side == 0 ? 1.0f : -1.0f;
            std::vector<ContactSample> sorted = item.samples;
            std::stable_sort(
                sorted.begin(), sorted.end(),
                [](const ContactSample& x, const ContactSample& y) { return x.distance < y.distance; });
            std::vector<ContactPoint> contacts;
            contacts.reserve(sorted.size());
            btVector3 impulse(0, 0, 0);
            for (const ContactSample& s : sorted) {
                const btVector3 normal = s.normalToA * sign;
                contacts.push_back(
                    {FromBt((s.pointA + s.pointB) * 0.5f), FromBt(normal), s.distance, &me, &them});
                impulse += normal * s.impulse;
            }
            const btVector3 mine = side == 0 ? item.velocityA : item.velocityB;
            const btVector3 theirs = side == 0 ? item.velocityB : item.velocityA;
            const Collision collision(&them, other->body ? other->body->owner : nullptr, std::move(contacts),
                                      FromBt(theirs - mine), FromBt(impulse));
            Event<const Collision&>& event =
                item.type == Events::Type::Enter
                    ? me.CollisionEnter()
                    : (item.type == Events::Type::Stay ? me.CollisionStay() : me.CollisionExit());
            event.Raise(collision);
            if (!self->registered)
                continue;
            NotifyComponents<ICollisionListener>(ReceiverObject(*self), [&](ICollisionListener& l) {
                if (item.type == Events::Type::Enter) {
                    l.OnCollisionEnter(collision);
                } else if (item.type == Events::Type::Stay) {
                    l.OnCollisionStay(collision);
                } else {
                    l.OnCollisionExit(collision);
                }
            });
        }
    }
}

}  // namespace engine::physics_detail
