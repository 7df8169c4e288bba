/*
 * Sets up the Bullet world, ties it to the current Runtime and manages the states behind
 * colliders, bodies and joints. Current finds or makes the world and hooks it into the player
 * loop. Registering lists a state and sets flags that SyncStructure acts on later, while
 * unregistering cuts the pointers at once, since a component may be freed before the next step.
 * Layer masks and kinds decide what may collide, first for whole objects and then for the children
 * of compounds. States hold a shared pointer to the world and thereby keep it alive.
 */
#include "engine/physics/detail/PhysicsWorldInternal.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

// The world itself: its states, the world of the Runtime, settings and registration. The rest of the
// class lives in PhysicsStructure.cpp, PhysicsJoints.cpp, PhysicsStep.cpp and PhysicsContacts.cpp.

namespace engine::physics_detail {

namespace {

// Bullet's child callback is global and is given no world, so the world is reached through the
// shape's user pointer. Shapes that carry no collider are let through.
bool ChildShapePair(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const ColliderState*>(a->getUserPointer());
    const auto* cb = static_cast<const ColliderState*>(b->getUserPointer());
    if (!ca || !cb || !ca->world)
        return true;
    return ca->world->ChildrenCollide(ca, cb);
}

// The pointer is weak so that this list keeps no world alive. The flag is needed besides: states
// can hold a world after its loop is gone, and a later Runtime at the same address must not be
// given that one.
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
    // A copy would raise the flag on its own destruction, while the loop still runs the world.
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

void ColliderState::TransformChanged() {
    world->Moved(*this);
}

// Starts the body with the empty shape and a stand-alone inertia; RebuildBody sets the real values
// and adds it to the world. Bullet keeps a pointer to the proxy inside this object, so the state
// has to stay at its address.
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

void BodyState::TransformChanged() {
    world->Moved(*this);
}

// Bullet's transform sits at the centre of mass, and the offset is taken off again here. With the
// centre 1 above the object's origin and no rotation, a body at y = 5 means an object at y = 4.
Pose BodyState::ObjectPose() const {
    const btTransform t = body->getWorldTransform() * ComOffset().inverse();
    return FromBt(t);
}

// The pose at the start of the step. It differs from ObjectPose after SetObjectPose was called
// without a teleport.
Pose BodyState::StartPose() const {
    return FromBt(body->getInterpolationWorldTransform() * ComOffset().inverse());
}

void BodyState::SetObjectPose(const Pose& pose, bool teleport) {
    const btTransform t = ToBt(pose) * ComOffset();
    body->setWorldTransform(t);
    // A teleport also moves the start of the step, so that a kinematic body gets no velocity from it.
    if (teleport)
        body->setInterpolationWorldTransform(t);
    // The world-space inertia depends on the rotation, so it has to follow each change of pose.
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
    // The three hooks share this holder. When the last of them is destroyed, the flag is raised
    // and the loop's hold on the world ends.
    auto holder = std::make_shared<LoopHolder>(world, orphaned);
    PlayerLoop& loop = runtime->Loop();
    loop.Add(LoopPhase::Initialization, 1000, [holder] { holder->world->FrameStarted(); });
    loop.Add(LoopPhase::FixedUpdate, LoopOrder::PhysicsSimulate,
             [holder] { holder->world->Step(Time::FixedDeltaTime()); });
    // Events go out before the interpolation, so that callbacks find the poses the step ended
    // with.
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
    // Resting objects keep their boxes, which saves work but obliges code that moves one to call
    // updateSingleAabb.
    _dynamics->setForceUpdateAllAabbs(false);
    _filter = std::make_unique<Filter>(*this);
    _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
    _collideMask.fill(0xFFFFFFFFu);
    // These are globals of Bullet, shared by all worlds. Each world sets the same values, and
    // ChildShapePair finds the right world by itself.
    gCompoundChildShapePairCallback = &ChildShapePair;
    gCompoundCompoundChildShapePairCallback = &ChildShapePair;
    gDeactivationTime = 0.5f;
}

PhysicsWorld::~PhysicsWorld() {
    // Joints are unlinked while their bodies are still in the world; the colliders' own objects
    // and the bodies follow.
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
    // Both directions are written because ShouldPair tests only the bits of a against the mask of
    // b. Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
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

// Bullet asks the filter when a pair is first formed, not again while it lasts. Marking everything
// makes the next sync take the objects out and add them anew, under the new masks.
void PhysicsWorld::RefilterAll() {
    _structureDirty = true;
    for (BodyState* b : _bodies)
        MarkDirty(*b);
    for (ColliderState* c : _colliders)
        MarkOwnDirty(*c);
}

// Decides by whole objects whether two may form a pair. Parts of the same body, its triggers
// included, never pair with each other, nor do members of the same nonzero group.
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
        // One side must belong to a body, and a kinematic one will do. A trigger standing alone
        // does not pair with static colliders.
        return a.body != nullptr || b.body != nullptr;
    }
    // At least one side must be able to give way, so kinematic and static objects do not pair
    // among themselves.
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
        // Velocities the component held while it had no state are handed to the new body.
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

// Links no body yet: CheckCollider looks for one at the next sync. A second call changes nothing
// but the structure flag.
void PhysicsWorld::Register(Collider& collider) {
    _structureDirty = true;
    ColliderState& c = StateOf(collider);
    if (c.registered)
        return;
    c.registered = true;
    // The number fixes the collider's turn in SortChanged, and a collider registered again goes to
    // the end, as it does in _colliders.
    c.order = ++_colliderOrder;
    c.shapeDirty = true;
    MarkOwnDirty(c);
    c.body = nullptr;
    _colliders.push_back(&c);
    c.Observe(&collider.GetTransform());
    Moved(c);
}

void PhysicsWorld::Unregister(Collider& collider) {
    _structureDirty = true;
    ColliderState* c = collider._state;
    if (!c || !c->registered)
        return;
    c->registered = false;
    c->Observe(nullptr);
    Unlist(*c);
    WakeTouching(*c);
    DropPairs(*c);
    // Kept aside because Detach clears c->body.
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
    MarkDirty(b);
    b.index = _bodies.size();
    _bodies.push_back(&b);
    _bodyByObject[&rigidbody.GetGameObject()] = &b;
    _bodiesUnsorted = true;
    // The new body may take over colliders below it in the hierarchy, including ones that have not
    // changed themselves.
    _checkAll = true;
    b.Observe(&rigidbody.GetTransform());
    Moved(b);
}

// Takes the body out of the world at once and lets go of everything that points to it. Its
// colliders are checked again at the next sync and may then find a body further up.
void PhysicsWorld::Unregister(Rigidbody& rigidbody) {
    _structureDirty = true;
    BodyState* b = rigidbody._state;
    if (!b || !b->registered)
        return;
    b->registered = false;
    b->Observe(nullptr);
    Unlist(*b);
    _checkAll = true;
    // A copy is walked because unlinking may change the body's own list; the links below are
    // handled the same way.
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
    // Detach is not used here, as it erases from the list being walked and marks the leaving body
    // dirty. Triggers leave the world now because their proxies still point to this body.
    auto detach = [this](ColliderState* c) {
        c->body = nullptr;
        c->childIndex = -1;
        MarkOwnDirty(*c);
        RemoveOwn(*c);
    };
    for (ColliderState* c : b->solids)
        detach(c);
    for (ColliderState* c : b->triggers)
        detach(c);
    b->solids.clear();
    b->triggers.clear();
    // The body must stop using the compound before that is freed on the next line.
    b->body->setCollisionShape(&b->empty);
    b->compound.reset();
    std::erase(_bodies, b);
    ReindexBodies();
    auto it = _bodyByObject.find(&rigidbody.GetGameObject());
    // Another body on the same object may have taken over the entry, which then has to stay.
    if (it != _bodyByObject.end() && it->second == b)
        _bodyByObject.erase(it);
    // Saved in the component, where StateOf picks them up if a new state is made.
    rigidbody._velocity = FromBt(b->body->getLinearVelocity());
    rigidbody._angularVelocity = FromBt(b->body->getAngularVelocity());
}

// The changed lists hold plain pointers, so a state has to leave them before it can be freed.
void PhysicsWorld::Unlist(ColliderState& c) {
    if (c.listed)
        std::erase(_changedColliders, &c);
    c.listed = c.check = c.chainMoved = c.poseMoved = false;
}

void PhysicsWorld::Unlist(BodyState& b) {
    if (b.listed)
        std::erase(_changedBodies, &b);
    b.listed = b.poseMoved = false;
}

void PhysicsWorld::ReindexBodies() {
    for (std::size_t i = 0; i < _bodies.size(); ++i)
        _bodies[i]->index = i;
}

// Gives the short lists the same order as a walk over all colliders or bodies. This relies on
// ReindexBodies having run after each removal or sort of _bodies.
void PhysicsWorld::SortChanged() {
    std::sort(_changedColliders.begin(), _changedColliders.end(),
              [](const ColliderState* a, const ColliderState* b) { return a->order < b->order; });
    std::sort(_changedBodies.begin(), _changedBodies.end(),
              [](const BodyState* a, const BodyState* b) { return a->index < b->index; });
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
        // Events still waiting must not point to a freed state. Both sides are cleared, since one
        // collider alone no longer makes a pair.
        if (item.a == &state || item.b == &state)
            item.a = item.b = nullptr;
    }
    state.owner->_state = nullptr;
    // Comes last: the state may hold the final reference to this world, in which case the world is
    // destroyed here and no member may be touched afterwards.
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
    // A participant listed twice would get each callback twice.
    if (std::find(_participants.begin(), _participants.end(), participant) == _participants.end()) {
        _participants.push_back(participant);
    }
}

void PhysicsWorld::RemoveParticipant(IStepParticipant* participant) {
    auto it = std::find(_participants.begin(), _participants.end(), participant);
    // The slot is only nulled, since this may be called from inside a loop in Step, where erasing
    // would shift the next participant into a place already passed. Step erases the empty slots
    // later.
    if (it != _participants.end())
        *it = nullptr;
}

}  // namespace engine::physics_detail
