// Physics and animation: a step of 200 bodies and a ragdoll through engine/physics against the same
// scene stepped directly through Bullet, a step of a room at rest, sphere casts, and animators advanced
// by one frame.

#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// Seconds per step, 50 steps to a second; both scenes use it, so their times can be compared.
constexpr float STEP = 0.02f;
constexpr int EPISODE_STEPS = 150;  // 3 s: the pile falls, collides and settles
constexpr int BODIES = 200;

// Where the 200 bodies start: a 10 x 10 grid, two layers, spheres and boxes in turn.
struct Spawn {
    Vector3 position;
    bool sphere;
};

// Pure arithmetic without random numbers, so both scenes start from the same pile. For i = 123, x
// is 3, z is 2 and y is 1, which gives the position (-0.9, 1.7, -1.5), and the odd index makes it
// a box.
std::vector<Spawn> Pile() {
    std::vector<Spawn> out;
    for (int i = 0; i < BODIES; ++i) {
        const int x = i % 10;
        const int z = (i / 10) % 10;
        const int y = i / 100;
        // The bodies are 0.5 wide, so a spacing of 0.6 across and 0.7 between layers starts them
        // without overlap. The x % 3 term raises columns by 0, 0.05 or 0.1, so that a layer does
        // not land all at once.
        out.push_back(
            {{(x - 4.5f) * 0.6f, 1.0f + 0.7f * static_cast<float>(y) + 0.05f * static_cast<float>(x % 3),
              (z - 4.5f) * 0.6f},
             i % 2 == 0});
    }
    return out;
}

// The ragdoll: a chain of 11 capsules (spine, head, arms, legs) hung from one another.
struct Bone {
    Vector3 position;
    // Index into the same list, or -1 for the root. A parent must stand before its children,
    // because both scenes look it up among the bones created so far.
    int parent;
};

// Bone 0 is the root; the other ten hang from it directly or through others, for example bone 5
// from 4, 4 from 2, 2 from 1. At z = 6 the chain starts clear of the pile, whose centres lie
// between z = -2.7 and 2.7.
std::vector<Bone> Ragdoll() {
    return {{{0, 4.0f, 6}, -1},   {{0, 4.4f, 6}, 0},    {{0, 4.8f, 6}, 1},     {{0, 5.2f, 6}, 2},
            {{0.4f, 4.8f, 6}, 2}, {{0.8f, 4.8f, 6}, 4}, {{-0.4f, 4.8f, 6}, 2}, {{-0.8f, 4.8f, 6}, 6},
            {{0.2f, 3.6f, 6}, 0}, {{0.2f, 3.2f, 6}, 8}, {{-0.2f, 3.6f, 6}, 0}};
}

// --- The scene through engine/physics ----------------------------------------------------------------

struct EngineScene {
    EngineScene() {
        GameObject& ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top is at y = 0. With no Rigidbody on it,
        // the ground stays fixed.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        for (const Spawn& s : Pile()) {
            GameObject& go = GameObject::Create("Body");
            go.GetTransform().SetPosition(s.position);
            if (s.sphere) {
                go.AddComponent<SphereCollider>().SetRadius(0.25f);
            } else {
                go.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
            }
            go.AddComponent<Rigidbody>();
        }
        std::vector<Rigidbody*> bones;
        for (const Bone& b : Ragdoll()) {
            GameObject& go = GameObject::Create("Bone");
            go.GetTransform().SetPosition(b.position);
            auto& capsule = go.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.1f);
            capsule.SetHeight(0.4f);
            // Kept in the order of Ragdoll(), so that a parent index can be used directly on this
            // list.
            bones.push_back(&go.AddComponent<Rigidbody>());
            if (b.parent >= 0) {
                // The joint sits on the child and points to the parent, so the root has none and
                // the 11 bones have ten joints.
                auto& joint = go.AddComponent<ConfigurableJoint>();
                joint.SetConnectedBody(bones[static_cast<std::size_t>(b.parent)]);
                joint.SetXMotion(ConfigurableJointMotion::Locked);
                joint.SetYMotion(ConfigurableJointMotion::Locked);
                joint.SetZMotion(ConfigurableJointMotion::Locked);
                // Walks over the three setters as member pointers. Rotation is limited while the
                // three linear motions above are locked, so the bones can bend but not drift
                // apart.
                for (auto set : {&ConfigurableJoint::SetAngularXMotion, &ConfigurableJoint::SetAngularYMotion,
                                 &ConfigurableJoint::SetAngularZMotion}) {
                    (joint.*set)(ConfigurableJointMotion::Limited);
                }
                joint.SetLowAngularXLimit({-40});
                joint.SetHighAngularXLimit({40});
                joint.SetAngularYLimit({30});
                joint.SetAngularZLimit({30});
            }
        }
    }
    void Step() { Physics::Simulate(STEP); }

    // Members are constructed before the constructor's body, so the runtime is there for the first
    // GameObject although it is declared last.
    Runtime runtime;
};

// --- The same scene directly through Bullet ------------------------------------------------------------

struct BareScene {
    // The world keeps pointers to the dispatcher, broadphase, solver and configuration, so these
    // four are declared ahead of it and are destroyed after it.
    BareScene() : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes of sleeping and static bodies are then not recomputed at each step, which
        // makes a settled pile cheaper.
        world.setForceUpdateAllAabbs(false);
        // This is a global of Bullet, not a setting of this world. A body has to stay below its
        // sleeping thresholds for 0.5 s, which is 25 steps, before it may sleep.
        gDeactivationTime = 0.5f;
        // Bullet takes half extents, so this is the same 40 x 1 x 40 ground as in EngineScene, and
        // 0.25 below stands for a box side of 0.5. Mass 0 makes the body static.
        Add(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)), 0.0f, btVector3(0, -0.5f, 0));
        for (const Spawn& s : Pile()) {
            std::unique_ptr<btCollisionShape> shape;
            if (s.sphere) {
                shape = std::make_unique<btSphereShape>(0.25f);
            } else {
                shape = std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f));
            }
            Add(std::move(shape), 1.0f, btVector3(s.position.x, s.position.y, s.position.z));
        }
        std::vector<btRigidBody*> bones;
        for (const Bone& b : Ragdoll()) {
            // Bullet's capsule height leaves out the round ends: 0.2 plus two radii of 0.1 is the
            // full height of 0.4 that EngineScene sets.
            bones.push_back(Add(std::make_unique<btCapsuleShape>(0.1f, 0.2f), 1.0f,
                                btVector3(b.position.x, b.position.y, b.position.z)));
            if (b.parent < 0)
                continue;
            btRigidBody& child = *bones.back();
            btRigidBody& parent = *bones[static_cast<std::size_t>(b.parent)];
            btTransform inChild = btTransform::getIdentity();
            // The child's pose as seen from the parent, so both joint frames meet at the child's
            // centre. For bone 1 at y = 4.4 under bone 0 at y = 4.0 the offset is (0, 0.4, 0).
            btTransform inParent = parent.getWorldTransform().inverse() * child.getWorldTransform();
            auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(child, parent, inChild, inParent);
            // Axes 0 to 2 are the linear ones; equal lower and upper limits lock them.
            for (int i = 0; i < 3; ++i)
                joint->setLimit(i, 0, 0);
            // Axes 3 to 5 are rotations in radians: 0.7 is about 40 degrees and 0.52 about 30, the
            // limits that EngineScene sets.
            joint->setLimit(3, -0.7f, 0.7f);
            joint->setLimit(4, -0.52f, 0.52f);
            joint->setLimit(5, -0.52f, 0.52f);
            // The second argument turns off collision between the two linked bodies, which start
            // in contact and would otherwise push against the joint.
            world.addConstraint(joint.get(), true);
            joints.push_back(std::move(joint));
        }
    }
    // The world holds plain pointers, so joints and bodies are taken out before their owners free
    // them. Joints go first, since they refer to the bodies.
    ~BareScene() {
        for (auto& j : joints)
            world.removeConstraint(j.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    // Takes over the shape, creates a body at `at` and registers it with the world. The returned
    // pointer stays valid for the life of the scene: when the vector grows it moves the owning
    // pointers, not the bodies. With mass 0 the inertia stays zero.
    btRigidBody* Add(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f)
            shape->calculateLocalInertia(mass, inertia);
        // There is no motion state, so the start position has to come from m_startWorldTransform
        // below.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.6f;
        info.m_angularDamping = 0.0488f;  // the engine's default angular drag at this step
        auto body = std::make_unique<btRigidBody>(info);
        body->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(body.get());
        shapes.push_back(std::move(shape));
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    // With zero sub-steps allowed, Bullet takes the given time as one variable step, so each call
    // is exactly one step of STEP with no time carried over.
    void Step() { world.stepSimulation(STEP, 0, STEP); }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    // Members are destroyed in reverse order: joints, then bodies, then the shapes the bodies
    // point to.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
};

// One iteration: an episode of 150 steps of the 200-body pile and the ragdoll (set-up not timed).
template <class Scene>
void Episode(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a fresh scene, because a pile that has already settled would be
        // cheaper to step.
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        for (int i = 0; i < EPISODE_STEPS; ++i)
            scene->Step();
        state.PauseTiming();
        // Released while the timer is paused; left to the end of the scope, the tear-down would be
        // counted.
        scene.reset();
        state.ResumeTiming();
    }
    // Seconds per step.
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * EPISODE_STEPS,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs the same episode as the bare benchmark below, so the gap between the two results is what
// the engine's layer adds to Bullet.
void BM_PhysicsStep_Engine(benchmark::State& state) {
    Episode<EngineScene>(state);
}
void BM_PhysicsStep_BareBullet(benchmark::State& state) {
    Episode<BareScene>(state);
}
BENCHMARK(BM_PhysicsStep_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStep_BareBullet)->Unit(benchmark::kMillisecond);

// A furnished room at rest: 60 props of three nested levels with 5 static colliders each, 30 crates
// resting on the floor; one step. What the sync adds when nothing is moved by game code. Target: under
// 15 us a step (Bullet's own step of the resting crates is most of it).
void BM_PhysicsStep_FurnishedRoomAtRest(benchmark::State& state) {
    Runtime runtime;
    GameObject& floor = GameObject::Create("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().SetSize({60, 1, 60});
    for (int i = 0; i < 60; ++i) {
        GameObject& prop = GameObject::Create("Prop");
        // Ten props to a row, 5 apart: prop 37 stands at x = 10, z = -10. The rows run from z =
        // -25 to z = 0, so they stay clear of the crates at z = 1.5.
        prop.GetTransform().SetPosition(
            {static_cast<float>(i % 10) * 5.0f - 25.0f, 0.0f, static_cast<float>(i / 10) * 5.0f - 25.0f});
        GameObject& frame = GameObject::Create("Frame", &prop.GetTransform());
        for (int k = 0; k < 5; ++k) {
            GameObject& part = GameObject::Create("Part", &frame.GetTransform());
            part.GetTransform().SetLocalPosition({0.4f * static_cast<float>(k), 2.0f, 0.0f});
            part.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        }
    }
    for (int i = 0; i < 30; ++i) {
        GameObject& crate = GameObject::Create("Crate");
        // Half the crate's height is 0.25, so it starts touching the floor. The row runs from x =
        // -22 to x = 21.5, inside the floor's 60, with gaps of 1 between crates.
        crate.GetTransform().SetPosition({static_cast<float>(i) * 1.5f - 22.0f, 0.25f, 1.5f});
        crate.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        crate.AddComponent<Rigidbody>();
    }
    for (int i = 0; i < 300; ++i)  // settle and fall asleep
        Physics::Simulate(STEP);
    for (auto _ : state)
        Physics::Simulate(STEP);
}
BENCHMARK(BM_PhysicsStep_FurnishedRoomAtRest)->Unit(benchmark::kMicrosecond);

// 1,000 sphere casts (radius 0.3, no distance limit) through the settled pile.
void BM_SphereCasts1000(benchmark::State& state) {
    EngineScene scene;
    // The pile falls and settles before the timing, and no step is made during the casts, so each
    // pass meets the same scene.
    for (int i = 0; i < EPISODE_STEPS; ++i)
        scene.Step();
    // The fixed seed gives the same rays on each run, which keeps results comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-4.0f, 4.0f);
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i) {
        // Rays start 6 up, at z from -12 to -4, and aim at points 0.2 above the ground within 4 of
        // the centre, so they slant down through the pile. Braces evaluate from left to right, so
        // the random numbers are handed out in a fixed order.
        const Vector3 from{spread(random), 6.0f, spread(random) - 8.0f};
        const Vector3 to{spread(random), 0.2f, spread(random)};
        rays.emplace_back(from, to - from);
    }
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            // Counting the hits gives the casts a result that is used after the loop, so they
            // cannot be optimised away.
            hits += Physics::SphereCast(ray, 0.3f, &hit) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["casts_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SphereCasts1000)->Unit(benchmark::kMicrosecond);

// 100 animators, each with two layers, curves on two bones and an event, advanced by one frame.
class Receiver : public Component {
public:
    ENGINE_COMPONENT(Receiver)
    void OnStep() { ++steps; }
    int steps = 0;
};

void BM_Animators100OneFrame(benchmark::State& state) {
    Runtime runtime;
    // Registered under the name that the Idle clip's event uses. The registry is not tied to this
    // runtime, so it is cleared at the end of the benchmark.
    AnimationEventRegistry::Register("OnStep", &Receiver::OnStep);
    // Parsed once and shared by all 100 animators. The base layer moves between Idle and Walk on
    // the Move flag, while the second layer runs Tail at half weight, so two layers are evaluated
    // for each cat.
    auto controller = AnimatorController::Parse(R"({"name": "Bench",
      "parameters": [{"name": "Move", "type": "Bool"}, {"name": "Speed", "type": "Float"}, {"name": "Act", "type": "Trigger"}],
      "clips": [
        {"name": "Idle", "length": 1.0, "loop": true, "events": [{"time": 0.5, "function": "OnStep"}],
         "curves": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.5, 0.1], [1, 0]]},
                    {"path": "Body/Head", "property": "localEulerAngles.y", "keys": [[0, -10], [0.5, 10], [1, -10]]}]},
        {"name": "Walk", "length": 0.8, "loop": true,
         "curves": [{"path": "Body", "property": "localPosition.x", "keys": [[0, 0], [0.4, 0.2], [0.8, 0]]}]},
        {"name": "Tail", "length": 2.0, "loop": true,
         "curves": [{"path": "Body/Tail", "property": "localEulerAngles.z", "keys": [[0, -20], [1, 20], [2, -20]]}]}],
      "layers": [
        {"name": "Base Layer", "states": [
          {"name": "Idle", "transitions": [{"to": "Walk", "conditions": [{"parameter": "Move", "mode": "If"}]}]},
          {"name": "Walk", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Move", "mode": "IfNot"}]}]}],
         "anyState": [{"to": "Idle", "conditions": [{"parameter": "Act", "mode": "If"}]}]},
        {"name": "Tail Layer", "weight": 0.5, "states": [{"name": "Tail"}]}]})");
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        // The curves find their targets by path, so the names and nesting here must match "Body",
        // "Body/Head" and "Body/Tail" in the controller.
        GameObject& cat = GameObject::Create("Cat");
        GameObject& body = GameObject::Create("Body", &cat.GetTransform());
        GameObject::Create("Head", &body.GetTransform());
        GameObject::Create("Tail", &body.GetTransform());
        cat.AddComponent<Receiver>();
        Animator& animator = cat.AddComponent<Animator>();
        animator.SetRuntimeAnimatorController(controller);
        // Even cats meet the condition for leaving Idle and odd ones do not, so both base clips
        // are in use.
        animator.SetBool("Move", i % 2 == 0);
        animators.push_back(&animator);
    }
    // One frame outside the timing, so that work done only on the first frame is not measured.
    runtime.Frame(1.0f / 60.0f);
    for (auto _ : state)
        runtime.Frame(1.0f / 60.0f);
    AnimationEventRegistry::Clear();
}
BENCHMARK(BM_Animators100OneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
