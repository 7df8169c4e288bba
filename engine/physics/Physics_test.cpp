/*
 * Checks the scene queries, layer filtering and physics settings against shapes whose surfaces can
 * be worked out by hand. Most query tests share one row of colliders along a ray, and expected
 * distances follow from centre minus half size. Queries see transforms as of the last step or
 * sync, so the tests step the scene after placing or moving objects, except where that delay is
 * what they check. Settings changed through Physics last as long as the scene, and each test
 * builds a new one.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/testing/PhysicsScene.h"

namespace engine {
namespace {

// Differs from layer 0, where the plain objects are, so that a mask can pick out the compound body
// alone.
constexpr int CAT_LAYER = 8;

// Along the ray from (0, 1, 0) towards +x: a static sphere (surface at 2.5), a trigger box (4.5), a
// compound body on layer 8 with colliders at 7 and 9 (surfaces 6.5 and 8.5), a sphere on
// "Ignore Raycast" (10.5) and a far box (49.5). Ground below.
class QueryTest : public ::testing::Test {
protected:
    QueryTest() {
        scene.StaticBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
        near = &scene.Object("Near", {3, 1, 0});
        near->AddComponent<SphereCollider>();
        zone = &scene.StaticBox("Zone", {5, 1, 0}, {1, 1, 1});
        zone->SetIsTrigger(true);
        compound = &scene.Object("Compound", {8, 1, 0}, CAT_LAYER);
        body = &compound->AddComponent<Rigidbody>();
        // Kinematic, so that gravity does not pull the compound out of the ray's path while scenes
        // are stepped.
        body->SetIsKinematic(true);
        for (float x : {-1.0f, 1.0f}) {
            GameObject& part = GameObject::Create(x < 0 ? "PartA" : "PartB", &compound->GetTransform());
            // The parts carry the colliders, so they need the layer themselves for the masked
            // queries to find them.
            part.SetLayer(CAT_LAYER);
            part.GetTransform().SetLocalPosition({x, 0, 0});
            part.AddComponent<SphereCollider>();
        }
        scene.Object("Hidden", {11, 1, 0}, Physics::IGNORE_RAYCAST_LAYER).AddComponent<SphereCollider>();
        scene.StaticBox("Far", {50, 1, 0}, {1, 1, 1});
        // Brings the new colliders to their places in the world before the first query.
        scene.Steps(1);
    }

    // The collider hit by a ray straight down at (x, 10, z).
    static std::string HitBelow(float x, float z = 0.0f) {
        RaycastHit hit;
        // Uses the default layers, so "Hidden" is not reported even where it is the topmost shape.
        return Physics::Raycast(Ray({x, 10, z}, Vector3::down), &hit) ? hit.collider->Name()
                                                                      : std::string("none");
    }

    // Keeps the order of the hits, so comparing the names also checks the sorting.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& h : hits)
            names.push_back(h.collider->Name());
        return names;
    }

    testing::PhysicsScene scene;
    GameObject* near = nullptr;
    BoxCollider* zone = nullptr;
    GameObject* compound = nullptr;
    Rigidbody* body = nullptr;
    const Ray ray{{0, 1, 0}, Vector3::right};
};

TEST_F(QueryTest, RaycastReportsTheNearestHit) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, &hit));
    EXPECT_EQ(hit.collider->Name(), "Near");
    EXPECT_EQ(hit.rigidbody, nullptr);
    // With no rigidbody to name, the hit falls back to the collider's own object.
    EXPECT_EQ(hit.GetGameObject(), near);
    // Centre at 3 less the radius of 0.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_EQ(hit.point, Vector3(2.5f, 1, 0));
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
}

TEST_F(QueryTest, RaycastAllIsSortedAndListsEveryColliderOfACompoundBody) {
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray);
    // The ray runs at height 1 and the ground's top is at 0, so the ground is missing from the
    // list; "Hidden" is left out by the default mask.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Zone", "PartA", "PartB", "Far"}));
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    }));
    // Both parts belong to the one body; the object of the hit is the body's.
    EXPECT_EQ(hits[2].rigidbody, body);
    EXPECT_EQ(hits[3].rigidbody, body);
    EXPECT_EQ(hits[3].GetGameObject(), compound);
    // PartB is centred at 9 with radius 0.5. It is listed although PartA of the same body lies in
    // front of it.
    EXPECT_NEAR(hits[3].distance, 8.5f, 1e-3f);
}

TEST_F(QueryTest, DefaultMaskSkipsIgnoreRaycastAndMasksSelectLayers) {
    EXPECT_FALSE(Physics::DefaultRaycastLayers().Contains(Physics::IGNORE_RAYCAST_LAYER));
    const auto all = Physics::RaycastAll(ray, Mathf::Infinity, Physics::AllLayers());
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Near", "Zone", "PartA", "PartB", "Hidden", "Far"}));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, &hit, Mathf::Infinity, LayerMask::FromLayer(CAT_LAYER)));
    EXPECT_EQ(hit.collider->Name(), "PartA");
    // Taking out layer 0 removes the near, zone and far shapes, taking out the compound's layer
    // removes its parts, and the default mask already lacks "Hidden". Nothing on the ray is left
    // to hit.
    EXPECT_FALSE(Physics::Raycast(
        ray, &hit, Mathf::Infinity,
        ~LayerMask::FromLayer(0) & ~LayerMask::FromLayer(CAT_LAYER) & Physics::DefaultRaycastLayers()));
}

TEST_F(QueryTest, TriggersFollowTheGlobalSettingUnlessTheQuerySaysOtherwise) {
    struct Case {
        bool global;
        QueryTriggerInteraction query;
        bool hitsZone;
    };
    // The global setting decides only under UseGlobal; the last two cases set it against the
    // query's own choice to show that the query wins.
    for (const Case& c : {Case{true, QueryTriggerInteraction::UseGlobal, true},
                          Case{false, QueryTriggerInteraction::UseGlobal, false},
                          Case{false, QueryTriggerInteraction::Collide, true},
                          Case{true, QueryTriggerInteraction::Ignore, false}}) {
        Physics::SetQueriesHitTriggers(c.global);
        const auto names =
            Names(Physics::RaycastAll(ray, Mathf::Infinity, Physics::DefaultRaycastLayers(), c.query));
        EXPECT_EQ(std::find(names.begin(), names.end(), "Zone") != names.end(), c.hitsZone)
            << "global " << c.global << " query " << static_cast<int>(c.query);
        std::array<Collider*, 8> buffer{};
        // A sphere of radius 0.2 at the zone's centre touches no other collider, so the count is 1
        // or 0 by the trigger rule alone.
        const std::size_t count =
            Physics::OverlapSphereNonAlloc({5, 1, 0}, 0.2f, buffer, Physics::AllLayers(), c.query);
        EXPECT_EQ(count, c.hitsZone ? 1u : 0u);
    }
}

TEST_F(QueryTest, DistancesAndDirectionsAtTheEdges) {
    RaycastHit hit;
    // The nearest surface is at 2.5: a length of 2.0 falls short and 2.6 reaches it.
    EXPECT_FALSE(Physics::Raycast(ray, &hit, 2.0f));
    EXPECT_TRUE(Physics::Raycast(ray, &hit, 2.6f));
    // A negative length, a zero direction and a zero radius are all reported as no hit.
    EXPECT_FALSE(Physics::Raycast(ray, &hit, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, Vector3::zero, &hit));
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.25f, Vector3::zero, &hit));
    EXPECT_FALSE(Physics::CapsuleCast({0, 0.6f, 0}, {0, 1.4f, 0}, 0.3f, Vector3::zero, &hit));
    EXPECT_FALSE(Physics::BoxCast({0, 1, 0}, {0.2f, 0.2f, 0.2f}, Vector3::zero, &hit));
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.0f, Vector3::right, &hit));
    // Infinite by default: the far box, far beyond the others, is reached.
    ASSERT_TRUE(Physics::Raycast(Ray({40, 1, 0}, Vector3::right), &hit));
    EXPECT_EQ(hit.collider->Name(), "Far");
    // Nothing up there.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 1, 0}, Vector3::up), &hit));
}

TEST_F(QueryTest, RaysStartingInsideAColliderAndCastsStartingInOverlapSkipIt) {
    RaycastHit hit;
    // The origin is the centre of the near sphere, which is therefore passed over in favour of the
    // zone behind it.
    ASSERT_TRUE(Physics::Raycast(Ray({3, 1, 0}, Vector3::right), &hit));
    EXPECT_EQ(hit.collider->Name(), "Zone");
    // The cast sphere reaches to 2.6 and the near sphere begins at 2.5, so they overlap from the
    // start.
    ASSERT_TRUE(Physics::SphereCast({2.4f, 1, 0}, 0.2f, Vector3::right, &hit));
    EXPECT_EQ(hit.collider->Name(), "Zone");
    // Moving out of the overlap hits nothing behind either.
    EXPECT_FALSE(Physics::SphereCast({2.4f, 1, 0}, 0.2f, Vector3::left, &hit));
}

TEST_F(QueryTest, ShapeCastsStopWhereTheShapeFirstTouches) {
    struct Case {
        const char* name;
        bool hit;
        RaycastHit result;
    };
    std::vector<Case> cases;
    RaycastHit h;
    // Members of a braced list are evaluated left to right, so h is copied after the cast has
    // filled it. Each case thus keeps its own result although h is reused.
    cases.push_back({"sphere", Physics::SphereCast(ray, 0.2f, &h), h});
    cases.push_back(
        {"capsule", Physics::CapsuleCast({0, 0.6f, 0}, {0, 1.4f, 0}, 0.2f, Vector3::right, &h), h});
    cases.push_back({"box", Physics::BoxCast({0, 1, 0}, {0.2f, 0.2f, 0.2f}, Vector3::right, &h), h});
    for (const Case& c : cases) {
        ASSERT_TRUE(c.hit) << c.name;
        EXPECT_EQ(c.result.collider->Name(), "Near") << c.name;
        // Every shape reaches 0.2 ahead of its centre, so it stops at 2.5 - 0.2 = 2.3, while the
        // contact point stays on the surface at 2.5.
        EXPECT_NEAR(c.result.distance, 2.3f, 0.02f) << c.name;
        EXPECT_NEAR(c.result.point.x, 2.5f, 0.02f) << c.name;
        EXPECT_NEAR(c.result.normal.x, -1.0f, 0.05f) << c.name;
    }
    const auto all = Physics::SphereCastAll(ray, 0.2f);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Near", "Zone", "PartA", "PartB", "Far"}));
}

TEST_F(QueryTest, OverlapsListEachColliderOnceAndFillBuffersUpToTheirSize) {
    // The part centres are about 1.12 away, sqrt(1 + 0.25), and their radius of 0.5 brings them
    // well within 1.2. The sphere's lowest point is at 0.3, clear of the ground.
    std::vector<Collider*> found = Physics::OverlapSphere({8, 1.5f, 0}, 1.2f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0], found[1]);
    for (Collider* c : found)
        EXPECT_EQ(c->AttachedRigidbody(), body);

    std::array<Collider*, 1> one{};
    // The count returned is the number written, not the number of overlaps: two colliders match
    // but only one fits.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({8, 1.5f, 0}, 1.2f, one), 1u);
    EXPECT_TRUE(one[0] == found[0] || one[0] == found[1]);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({8, 1.5f, 0}, 1.2f, std::span<Collider*>()), 0u);

    // A box around the whole row, turned a little; the ground is below it.
    const auto inBox = Physics::OverlapBox({6, 1, 0}, {5.6f, 0.3f, 0.3f}, Quaternion::Euler(0, 0, 2));
    EXPECT_EQ(inBox.size(), 5u);  // Near, Zone, PartA, PartB, Hidden (overlaps take every layer)
    const auto masked = Physics::OverlapBox({6, 1, 0}, {5.6f, 0.3f, 0.3f}, Quaternion::identity,
                                            LayerMask::FromLayer(CAT_LAYER));
    EXPECT_EQ(masked.size(), 2u);
    // The capsule's lower end reaches down to 0.8 and the near sphere's top is at 1.5. The ground
    // and the zone stay out of reach.
    const auto capsule = Physics::OverlapCapsule({3, 3, 0}, {3, 1.2f, 0}, 0.4f);
    ASSERT_EQ(capsule.size(), 1u);
    EXPECT_EQ(capsule[0]->Name(), "Near");
}

TEST_F(QueryTest, MovedTransformsCountAfterTheNextStepOrASync) {
    near->GetTransform().SetPosition({3, 20, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, &hit));
    // The transform has moved, but the query still finds the collider at its old place.
    EXPECT_EQ(hit.collider->Name(), "Near");
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(ray, &hit));
    EXPECT_EQ(hit.collider->Name(), "Zone");
    // A disabled collider is gone at once.
    zone->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, &hit));
    EXPECT_EQ(hit.collider->Name(), "PartA");
}

TEST_F(QueryTest, ABodysChildColliderFollowsItsOwnMoveAndItsParentsScaleAtTheNextStep) {
    ASSERT_EQ(HitBelow(7), "PartA");
    compound->GetTransform().GetChild(0).SetLocalPosition({-2, 0, 0});  // centre at x 6
    scene.Steps(1);
    // PartA now covers x from 5.5 to 6.5 and no longer lies under 7.
    EXPECT_EQ(HitBelow(7), "Ground");
    EXPECT_EQ(HitBelow(6), "PartA");
    compound->GetTransform().SetLocalScale({2, 2, 2});  // centre at x 4, radius 1
    scene.Steps(1);
    EXPECT_EQ(HitBelow(6), "Ground");
    // PartA covers x from 3 to 5 and shares this column with the zone. Its surface at 4.8 is at
    // height 1.6, just above the zone's top at 1.5, so it is hit first.
    EXPECT_EQ(HitBelow(4.8f), "PartA");
    scene.Steps(2);  // nothing moved since
    // Further steps must not apply the scale or the offset a second time.
    EXPECT_EQ(HitBelow(4.8f), "PartA");
    // PartB's offset doubles as well: its centre is at 10 and it reaches to 11.
    EXPECT_EQ(HitBelow(10.8f), "PartB");
}

TEST_F(QueryTest, CollidersFollowMovesOfTheirAncestorsAndNewParentsAfterTheSceneCameToRest) {
    GameObject& holder = scene.Object("Holder", Vector3::zero);
    GameObject& arm = GameObject::Create("Arm", &holder.GetTransform());
    // The sphere keeps its world position under the new parent, as the check at x 3 confirms.
    near->GetTransform().SetParent(&arm.GetTransform());
    // Several idle steps, so that the later move has to be noticed in a scene where nothing was
    // changing.
    scene.Steps(5);
    ASSERT_EQ(HitBelow(3), "Near");

    holder.GetTransform().SetPosition({0, 0, 10});  // the grandparent of a static collider
    EXPECT_EQ(HitBelow(3), "Near") << "before the next step";
    scene.Steps(1);
    EXPECT_EQ(HitBelow(3), "Ground");
    EXPECT_EQ(HitBelow(3, 10), "Near");

    // Under a body's object it becomes one of the body's colliders, and moves with it.
    near->GetTransform().SetParent(&compound->GetTransform());
    scene.Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({3, 10, 10}, Vector3::down), &hit));
    EXPECT_EQ(hit.rigidbody, body);
    // Moving only the body's object by -10 brings the sphere back to z 0, which shows that it is
    // carried along as one of the body's shapes.
    compound->GetTransform().Translate({0, 0, -10}, Space::World);
    scene.Steps(3);
    EXPECT_EQ(HitBelow(3, 10), "Ground");
    EXPECT_EQ(HitBelow(3), "Near");
}

TEST(PhysicsTest, ConvexHullAndCapsuleCollidersAreHitWhereTheirShapeIs) {
    testing::PhysicsScene scene;
    GameObject& hull = scene.Object("Hull", {0, 0, 0});
    hull.AddComponent<MeshCollider>().SetPoints(
        {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 2, 0}});  // a pyramid, apex at 2
    GameObject& pill = scene.Object("Pill", {5, 0, 0});
    // Scaling y alone lengthens the capsule and leaves its width at 1, so its top is at half of 4
    // above the centre.
    pill.GetTransform().SetLocalScale({1, 2, 1});
    pill.AddComponent<CapsuleCollider>();  // radius 0.5, height 2, scaled to 4
    scene.Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 5, 0}, Vector3::down), &hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 0.02f);
    ASSERT_TRUE(Physics::Raycast(Ray({5, 5, 0}, Vector3::down), &hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    const Bounds bounds = pill.GetComponent<CapsuleCollider>()->GetBounds();
    EXPECT_EQ(bounds.Size(), Vector3(1, 4, 1));
}

TEST(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    testing::PhysicsScene scene;
    scene.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& ghost = scene.Ball("Ghost", {0, 1, 0}, 0.5f, CAT_LAYER);
    Rigidbody& solid = scene.Ball("Solid", {3, 1, 0}, 0.5f, 0);
    Physics::IgnoreLayerCollision(CAT_LAYER, 0);
    // Asked with the layers swapped, because an ignored pair holds in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, CAT_LAYER));
    EXPECT_FALSE(Physics::CollisionMaskOf(CAT_LAYER).Contains(0));
    scene.Steps(50);
    // Fifty steps of 0.02 make one second, a free fall of nearly 5 from height 1.
    EXPECT_LT(ghost.Position().y, -2.0f);
    // The ball on layer 0 is the control: it comes to rest with its centre one radius above the
    // ground.
    EXPECT_NEAR(solid.Position().y, 0.5f, 0.02f);
    // Restoring the pair stops a body again.
    Physics::IgnoreLayerCollision(CAT_LAYER, 0, false);
    ghost.SetPosition({0, 1, 0});
    // Without this the speed gained in the first fall would carry over into the second drop.
    ghost.SetVelocity(Vector3::zero);
    scene.Steps(50);
    EXPECT_NEAR(ghost.Position().y, 0.5f, 0.02f);
}

TEST(PhysicsTest, ALayerChangedAtRunTimeTakesEffectAtTheNextStep) {
    testing::PhysicsScene scene;
    BoxCollider& ground = scene.StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& cat = scene.Ball("Cat", {0, 0.5f, 0}, 0.5f, CAT_LAYER);
    Physics::IgnoreLayerCollision(CAT_LAYER, 9);  // "IgnoreCat"
    scene.Steps(20);
    // The ball must be at rest on the ground first, or the later fall would prove nothing about
    // the layer change.
    ASSERT_NEAR(cat.Position().y, 0.5f, 0.02f);
    // The ground's layer changes, not the ball's, so a resting body has to lose its support
    // through a change on the other object.
    ground.GetGameObject().SetLayer(9);
    scene.Steps(30);
    EXPECT_LT(cat.Position().y, -0.5f);
}

TEST(PhysicsTest, LoadsSettingsFromJson) {
    testing::PhysicsScene scene;
    // Set up before loading, so that the warnings about bad entries are captured.
    LogCapture log;
    Physics::LoadSettings(JsonValue::Parse(R"({
        "gravity": {"x": 0, "y": -5, "z": 0},
        "queriesHitTriggers": false,
        "layers": {"8": "Cat", "9": "RagdollCat", "15": "IgnoreCat", "x": "Bad"},
        "ignoreCollisions": [["IgnoreCat", "RagdollCat"], ["IgnoreCat", "TransparentFX"], ["Nope", "Cat"]]
    })"));
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -5, 0));
    EXPECT_FALSE(Physics::QueriesHitTriggers());
    EXPECT_EQ(LayerMask::NameToLayer("RagdollCat"), 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(15, 9));
    // "TransparentFX" is not among the layers in the JSON and still resolves, to layer 1. The pair
    // is asked for in reverse order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(1, 15));
    // This pair is not listed, and the entry that names "Nope" must not spill over to the valid
    // layer beside it.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(15, 8));
    // An unknown layer name and a key that is not a number each give a warning, and the valid
    // entries are loaded all the same.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'x'"));
    // Puts the layer names back so that the ones loaded here do not reach later tests.
    LayerMask::ResetLayerNames();
}

TEST(PhysicsTest, SettingsBelongToTheRuntime) {
    {
        // The inner scope ends this scene before the next one begins, so the second scene cannot
        // inherit settings from a live one.
        testing::PhysicsScene scene;
        Physics::SetGravity({0, 0, 0});
        Physics::IgnoreLayerCollision(3, 4);
    }
    testing::PhysicsScene fresh;
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
}

}  // namespace
}  // namespace engine
