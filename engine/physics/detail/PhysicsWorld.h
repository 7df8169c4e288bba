#pragma once

// The Bullet world behind engine/physics. Internal: only the module's sources include this header.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/TransformObserver.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/JointDesc.h"

namespace engine {
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Runtime;
}  // namespace engine

namespace engine::physics_detail {

class PhysicsWorld;
struct BodyState;
struct ColliderState;

// What a Bullet collision object stands for (its user pointer).
struct Proxy {
    enum class Kind : std::uint8_t { Body, Static, Trigger, Rope };
    Kind kind = Kind::Static;
    BodyState* body = nullptr;          // Body; Trigger on a body
    ColliderState* collider = nullptr;  // Static, Trigger
    const void* group = nullptr;        // Rope: pairs inside one group never collide
    std::uint32_t layerBits = 0;        // layers of its colliders
    std::uint32_t collideMask = 0;      // layers those layers touch

    // The collider of a hit or contact; `index` is the child index Bullet reports.
    ColliderState* ColliderAt(int index) const;
};

// Colliders and bodies observe their transforms while registered: a change puts them on the world's
// lists of what to look at in the next sync.
struct ColliderState final : TransformObserver {
    explicit ColliderState(Collider& owner, std::shared_ptr<PhysicsWorld> world);
    ~ColliderState() override;
    void TransformChanged() override;

    Collider* owner;
    std::shared_ptr<PhysicsWorld> world;
    std::unique_ptr<btCollisionShape> shape;  // in the collider's frame (its centre)
    btTransform center = btTransform::getIdentity();
    float volume = 0.0f;

    bool registered = false;
    std::uint64_t order = 0;  // registration order, the order in which colliders are synced
    // On the world's list of changed colliders, for a check of the structure and (static) the pose.
    bool listed = false;
    bool check = false;
    bool chainMoved = false;  // the transform chain changed since `scale` and `relative` were computed
    bool poseMoved = false;
    // Built snapshot, compared when the collider is checked.
    BodyState* body = nullptr;
    int layer = 0;
    bool trigger = false;
    Vector3 scale = Vector3::one;
    bool shapeDirty = true;
    bool ownDirty = true;
    Pose relative;  // this collider's object relative to its body's object

    // In a body: its child index (-1 when it is the body's only shape) and its frame in the body's
    // Bullet frame (centre of mass).
    int childIndex = -1;
    btTransform inBody = btTransform::getIdentity();

    // Static colliders and triggers have a collision object of their own.
    std::unique_ptr<btCollisionObject> object;
    Proxy proxy;
    bool inWorld = false;
    Pose lastPose;

    // Whether the object that receives this collider's events has listener components, cached for
    // the object's component list as it was (count and last component).
    const void* listenersOf = nullptr;
    std::size_t listenersCount = 0;
    const void* listenersLast = nullptr;
    bool collisionListeners = false;
    bool triggerListeners = false;
};

struct JointState;
struct BodyState;

// Something outside the joints that holds constraints on a body (a rope's end): told before the
// body leaves the world, so that it lets go.
class IBodyLink {
public:
    virtual ~IBodyLink() = default;
    virtual void BodyRemoved(BodyState& body) = 0;
};

struct BodyState final : TransformObserver {
    explicit BodyState(Rigidbody& owner, std::shared_ptr<PhysicsWorld> world);
    ~BodyState() override;
    void TransformChanged() override;

    Rigidbody* owner;
    std::shared_ptr<PhysicsWorld> world;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    Proxy proxy;
    std::vector<ColliderState*> solids;
    std::vector<ColliderState*> triggers;
    std::vector<JointState*> joints;
    std::vector<IBodyLink*> links;
    Vector3 com;  // centre of mass in the object's frame (world units)

    bool registered = false;
    std::size_t index = 0;  // in the world's bodies
    bool listed = false;    // on the world's list of changed bodies
    bool poseMoved = false;
    bool inWorld = false;
    bool dirty = true;
    bool kinematic = false;
    std::uint32_t version = 0;
    int depth = 0;
    Pose lastSynced;
    bool synced = false;
    // What the last write-back saw: while Bullet's pose and `lastSynced` stay as they were, the
    // transform is where the simulation has the body.
    bool writeChecked = false;
    btTransform checkedWorld;
    Pose checkedSynced;
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    bool movedKinematic = false;
    Vector3 preStepVelocity;
    std::uint64_t touchStep = 0;
    int constraintCount = 0;
    Pose previousStepPose;
    Pose stepPose;
    bool hasStepPose = false;
    float dampingStep = 0.0f;  // the step the damping was converted for

    btTransform ComOffset() const { return btTransform(btQuaternion::getIdentity(), ToBt(com)); }
    // The pose of the owner's object as the simulation has it.
    Pose ObjectPose() const;
    // The same at the start of the coming step (a kinematic body told to move is still there).
    Pose StartPose() const;
    void SetObjectPose(const Pose& pose, bool teleport);
    bool IsDynamic() const { return !kinematic; }
};

struct JointState {
    explicit JointState(Joint& owner, std::shared_ptr<PhysicsWorld> world);
    ~JointState();

    Joint* owner;
    std::shared_ptr<PhysicsWorld> world;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyState* a = nullptr;
    BodyState* b = nullptr;
    std::uint32_t aVersion = 0;
    std::uint32_t bVersion = 0;
    bool registered = false;
    bool dirty = true;
    bool inWorld = false;
    bool live = false;  // a and (b or the world) known; distance springs have no constraint
    bool loggedMissingBody = false;
    // The rest pose, fixed when the joint is configured: the joint frame in B's object frame (or in
    // the world without B).
    bool configured = false;
    Rigidbody* configuredFor = nullptr;
    Pose restInB;
    JointDesc desc;
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();

    void Unlink();
};

// Something that runs around every step: puppets, ropes. AfterSolve runs right after the simulation,
// before transforms are written; AfterStep once they are.
class IStepParticipant {
public:
    virtual ~IStepParticipant() = default;
    virtual void BeforeStep(float step) = 0;
    virtual void AfterSolve(float /*step*/) {}
    virtual void AfterStep(float step) = 0;
};

struct ContactSample {
    btVector3 pointA;
    btVector3 pointB;
    btVector3 normalToA;  // from b towards a
    float distance;
    float impulse;
};

// A touching pair of colliders (ordered: a before b by creation).
struct ContactPair {
    ColliderState* a;
    ColliderState* b;
    bool trigger;
    std::uint64_t firstStep;
    std::uint64_t lastStep;
    bool interested = false;             // someone receives its events (checked every step)
    std::vector<ContactSample> samples;  // of the last step that found it, when interested
};

class DynamicsWorld;

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
public:
    // The world of the current Runtime, made on first use; null without a Runtime.
    static std::shared_ptr<PhysicsWorld> Current();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Components.
    ColliderState& StateOf(Collider& collider);
    BodyState& StateOf(Rigidbody& body);
    JointState& StateOf(Joint& joint);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Joint& joint);
    void Unregister(Joint& joint);
    void Forget(ColliderState& state);
    void Forget(BodyState& state);
    void Forget(JointState& state);
    void AddParticipant(IStepParticipant* participant);
    void RemoveParticipant(IStepParticipant* participant);
    void BodySettingsChanged(BodyState& body) {
        MarkDirty(body);
        _structureDirty = true;
    }
    void ColliderShapeChanged(ColliderState& collider) {
        collider.shapeDirty = true;
        ColliderChanged(collider);
    }
    // A setting of the collider changed (trigger flag, shape).
    void ColliderChanged(ColliderState& collider) {
        collider.check = true;
        List(collider);
        _structureDirty = true;
    }
    // The transform chain of a registered collider or body changed.
    void Moved(ColliderState& collider) {
        collider.check = collider.chainMoved = collider.poseMoved = true;
        List(collider);
    }
    void Moved(BodyState& body) {
        body.poseMoved = true;
        List(body);
    }
    // Puts the body on the list of changed bodies (a move asked for).
    void List(BodyState& body) {
        if (!body.listed && body.registered) {
            body.listed = true;
            _changedBodies.push_back(&body);
        }
    }
    // Something changed that a query must see (a setting of a collider, body or joint).
    void StructureChanged() { _structureDirty = true; }

    // Settings.
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);
    bool QueriesHitTriggers() const { return _queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }
    bool AutoSync() const { return _autoSync; }
    void SetAutoSync(bool sync) { _autoSync = sync; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (_collideMask[static_cast<std::size_t>(a)] >> b) & 1u; }
    std::uint32_t CollideMask(int layer) const { return _collideMask[static_cast<std::size_t>(layer)]; }

    // The step.
    void Step(float step);
    void DispatchEvents();
    // Structural changes and moved transforms into Bullet (joints last: they take the poses).
    void SyncStructure();
    void SyncTransformsIn();
    void SyncJoints();
    // Frame hooks: interpolated poses for bodies that ask for them.
    void FrameStarted();
    void AfterFixedStep();

    // Queries (PhysicsQueries.cpp).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers, std::vector<RaycastHit>* all, RaycastHit* nearest);
    bool ConvexCast(const btConvexShape& shape, const Pose& start, const Vector3& direction,
                    float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
                    std::vector<RaycastHit>* all, RaycastHit* nearest);
    // Calls `found` for each overlapping collider once, until it returns false.
    void Overlap(btCollisionShape& shape, const Pose& pose, LayerMask mask, QueryTriggerInteraction triggers,
                 const std::function<bool(Collider&)>& found);
    void PrepareQuery();

    btDiscreteDynamicsWorld& Dynamics();
    std::uint64_t StepIndex() const { return _stepIndex; }
    // Whether two proxies may form a pair at all (broadphase filter).
    bool ShouldPair(const Proxy& a, const Proxy& b) const;
    bool ChildrenCollide(const ColliderState* a, const ColliderState* b) const;
    // Called by the dynamics world between solving and integrating.
    void BeforeIntegrate(float step);
    void AfterIntegrate();

private:
    struct Events;

    void List(ColliderState& collider) {
        if (!collider.listed && collider.registered) {
            collider.listed = true;
            _changedColliders.push_back(&collider);
        }
    }
    void MarkDirty(BodyState& body) {
        body.dirty = true;
        _bodiesDirty = true;
    }
    void MarkOwnDirty(ColliderState& collider) {
        collider.ownDirty = true;
        _ownsDirty = true;
    }
    void Unlist(ColliderState& collider);
    void Unlist(BodyState& body);
    void ReindexBodies();
    // The changed lists in the order of the colliders and bodies.
    void SortChanged();

    BodyState* FindBody(const Collider& collider) const;
    void CheckCollider(ColliderState& c);
    void RebuildShape(ColliderState& c);
    void RebuildBody(BodyState& b);
    void RebuildOwn(ColliderState& c);
    void RemoveOwn(ColliderState& c);
    void Detach(ColliderState& c);
    void BuildJoint(JointState& j);
    void RemoveConstraint(JointState& j);
    void ApplyDistanceSprings(float step);
    void WriteBack();
    void FollowBodies();
    void ScanContacts();
    void DropPairs(const ColliderState& c);
    // Wakes the bodies touching c (before c leaves, is rebuilt or is refiltered).
    void WakeTouching(const ColliderState& c);
    bool Wants(ColliderState& c, bool trigger) const;
    void ApplyInterpolation(float alpha);
    void RefilterAll();
    void SortBodies();

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<DynamicsWorld> _dynamics;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _queriesHitTriggers = true;
    bool _autoSync = false;
    std::array<std::uint32_t, 32> _collideMask;

    std::vector<ColliderState*> _colliders;
    std::vector<BodyState*> _bodies;
    std::vector<JointState*> _joints;
    std::vector<IStepParticipant*> _participants;
    std::unordered_map<const GameObject*, BodyState*> _bodyByObject;
    bool _bodiesUnsorted = false;
    std::uint64_t _colliderOrder = 0;
    std::vector<ColliderState*> _changedColliders;
    std::vector<BodyState*> _changedBodies;
    bool _checkAll = true;  // every collider is checked in the next sync (a body came or went)
    bool _bodiesDirty = false;
    bool _ownsDirty = false;

    std::uint64_t _stepIndex = 0;
    bool _aabbsStale = false;
    bool _structureDirty = true;
    float _lastStep = 0.02f;
    double _frameTime = 0.0;
    bool _frameTimeKnown = false;

    struct PairKeyHash {
        std::size_t operator()(
            const std::pair<const ColliderState*, const ColliderState*>& k) const noexcept {
            return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
        }
    };
    std::vector<ContactPair> _pairs;
    std::unordered_map<std::pair<const ColliderState*, const ColliderState*>, std::size_t, PairKeyHash>
        _pairIndex;
    std::vector<std::unique_ptr<btCollisionShape>> _retiredShapes;
    std::unique_ptr<Events> _events;

    struct Adjusted {
        btRigidBody* body;
        btVector3 velocity;
    };
    std::vector<Adjusted> _adjusted;
};

}  // namespace engine::physics_detail
