/*
 * Checks the camera, its zone and the broken-camera registry, mostly on a spawned fruit area in a
 * simulated market scene. The fixture's Build places the area and lets the camera start, after
 * which the tests advance frames or seconds and read the camera's public state. Grabs are made
 * through a locker's ShakeAnimation and hits by raising the collider's trigger event, so both take
 * effect within the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Market/FruitArea/FruitShelving.h"
#include "game/Locations/Market/SecurityCamera/CameraProps.h"
#include "game/Locations/Market/SecurityCamera/SecurityCameraService.h"
#include "game/Locations/Market/SecurityCamera/SecurityCameraZone.h"
#include "game/Locations/Market/Testing_test.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/PropsInteraction/PickLocker.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"

namespace game::Locations::Market::SecurityCamera {
namespace {

using State = CameraProps::State;

// The base's up vector points almost straight down, with a Y near -1, once the mount is upside
// down.
bool Flipped(const CameraProps& camera) {
    return (camera.Base()->Rotation() * engine::Vector3::up).y < -0.99f;
}
// Compares round the circle within 1.5 degrees, so 359.5 and 0.5 count as 1 degree apart.
bool NearYaw(float a, float b) {
    return std::abs(engine::Mathf::DeltaAngle(a, b)) < 1.5f;
}

TEST(SecurityCameraSweep, ATurnTakesItsShareOfTheFullDurationTheShortWayRound) {
    struct Case {
        float current;
        float target;
        engine::Vector2 range;
        float seconds;
    };
    const Case cases[] = {
        {15, 45, {-45, 45}, 1.0f},   // 30 of 90 degrees at 3 s
        {315, 45, {-45, 45}, 3.0f},  // the left end read back as 315: a whole sweep, not three
        {45, -45, {-45, 45}, 3.0f}, {180, 220, {140, 220}, 1.5f},
        {10, 10, {10, 10}, 0.0f},  // equal ends: no sweep
    };
    for (const Case& c : cases) {
        // The fourth case has no end near 0: 40 of the 80 degrees between 140 and 220 take half of
        // the 3 s.
        EXPECT_NEAR(CameraProps::SweepDuration(c.current, c.target, c.range, 3.0f), c.seconds, 1e-4f)
            << c.current << " -> " << c.target;
    }
}

// A shot of the weapon mode: what the camera recognises is its WeaponProjectile.
engine::GameObject& MakeStone(const engine::Vector3& position) {
    engine::GameObject& stone = engine::GameObject::Create("Stone");
    stone.GetTransform().SetPosition(position);
    stone.AddComponent<engine::BoxCollider>();
    stone.AddComponent<Weapons::Projectiles::WeaponProjectile>();
    return stone;
}

// The shipped fruit area (shelf, camera and zone), far from the cat unless a test puts it near.
class SecurityCameraTest : public ::testing::Test {
protected:
    void Build(const engine::Vector3& position = {12, 0, 2}) {
        area = &scene.Spawn("PF_MarketFruitArea", position);
        camera = area->GetComponentInChildren<CameraProps>();
        shelf = area->GetComponent<FruitArea::FruitShelving>();
        // The frames let the start routine get the cat and subscribe; a grab or hit before that
        // would find no handler.
        scene.Frames(3);
    }
    Cat::PropsInteraction::PickLocker* Locker(int index) {
        auto items = shelf->Items();
        return items.at(static_cast<std::size_t>(index))
            ->GetGameObject()
            .GetComponent<Cat::PropsInteraction::PickLocker>();
    }
    engine::GameObject& Stone() { return MakeStone(camera->Head()->Position()); }
    void Hit() {
        engine::GameObject& stone = Stone();
        // Raised directly instead of through a physics overlap, so it reaches the handler even
        // after the camera has switched its collider off. A second hit therefore tests the
        // camera's own flag.
        camera->GetComponentInChildren<engine::BoxCollider>()->TriggerEnter().Raise(
            *stone.GetComponentInChildren<engine::Collider>());
        stones.push_back(&stone);
    }
    SecurityCameraService& Registry() { return *scene.market->Resolve<SecurityCameraService>(); }

    Testing::MarketScene scene;
    engine::GameObject* area = nullptr;
    CameraProps* camera = nullptr;
    FruitArea::FruitShelving* shelf = nullptr;
    std::vector<engine::GameObject*> stones;
};

TEST_F(SecurityCameraTest, TheFirstSweepGoesToTheRightEndThenTheSweepsAlternate) {
    Build();
    ASSERT_TRUE(camera->IsActivated());
    EXPECT_EQ(camera->CurrentState(), State::Searching);
    // Where the head is, and when, each time the next sweep end flips.
    struct Flip {
        float seconds;
        float yaw;
    };
    std::vector<Flip> flips;
    CameraProps::Direction direction = camera->NextDirection();
    EXPECT_EQ(direction, CameraProps::Direction::Right);
    const float frame = Cat::Testing::CatTestScene::FRAME;
    for (int i = 1; i <= 300; ++i) {
        scene.Frames(1);
        // The direction flips when a turn ends and before the next one has moved the head far, so
        // the yaw recorded here is close to the sweep end.
        if (camera->NextDirection() != direction) {
            direction = camera->NextDirection();
            flips.push_back({i * frame, camera->HeadYaw()});
        }
    }
    ASSERT_GE(flips.size(), 2u);
    // From the template's 180 to the right end 220 (40 of 80 degrees at 3 s), then across to 140.
    EXPECT_NEAR(flips[0].seconds, 1.5f - 3 * frame, 0.1f);
    EXPECT_TRUE(NearYaw(flips[0].yaw, 220)) << flips[0].yaw;
    // The second turn covers the whole range of 80 degrees and so takes the full 3 s.
    EXPECT_NEAR(flips[1].seconds - flips[0].seconds, 3.0f, 0.1f);
    EXPECT_TRUE(NearYaw(flips[1].yaw, 140)) << flips[1].yaw;
}

TEST_F(SecurityCameraTest, TheCatInRangeIsFollowedAndLeavingItStartsTheSweepAgain) {
    Build({-1.25f, 0, 0});
    scene.Frames(2);
    EXPECT_EQ(camera->CurrentState(), State::Follow);
    EXPECT_FALSE(camera->AnimationTween().IsActive()) << "the sweep was killed";
    // The area is moved rather than the cat; only the distance between them counts.
    area->GetTransform().SetPosition({12, 0, 2});
    scene.Frames(2);
    EXPECT_EQ(camera->CurrentState(), State::Searching);
    EXPECT_TRUE(camera->AnimationTween().IsActive());
}

TEST_F(SecurityCameraTest, AGrabInTheZoneAlertsAndASecondGrabRestartsTheBubble) {
    Build();
    ASSERT_EQ(shelf->Items().size(), 6u);
    engine::Transform& bubble = *camera->Bubble();
    const engine::Vector3 full = {0.45f, 0.45f, 0.05f};
    EXPECT_EQ(bubble.LocalScale(), engine::Vector3::zero);

    // The state is checked with no frame in between, so the pick has to travel from the locker
    // through the zone to the camera within this call.
    Locker(0)->ShakeAnimation();
    EXPECT_EQ(camera->CurrentState(), State::Triggered);
    scene.Seconds(1.0f);
    EXPECT_NEAR(bubble.LocalScale().x, full.x, 1e-3f);
    Locker(1)->ShakeAnimation();
    EXPECT_EQ(bubble.LocalScale(), engine::Vector3::zero) << "pops in again from zero";
    scene.Seconds(1.5f);  // 2.5 s after the first grab: the first sequence would be shrinking
    EXPECT_NEAR(bubble.LocalScale().x, full.x, 1e-3f);
    // The second alert waits 2 s and shrinks for 0.25 s, so at 2.4 s the bubble is gone.
    scene.Seconds(0.9f);  // 2.4 s after the second
    EXPECT_LT(bubble.LocalScale().x, 0.01f);
    scene.Seconds(0.2f);
    // Out of range, the alert ends in a new sweep instead of a turn to the cat.
    EXPECT_EQ(camera->CurrentState(), State::Searching) << "the cat is out of range";
}

TEST_F(SecurityCameraTest, AProjectileBreaksTheCameraForTheRunAndFreesTheShelf) {
    Build();
    Locker(0)->ShakeAnimation();
    scene.Seconds(0.5f);
    ASSERT_EQ(camera->CurrentState(), State::Triggered);
    Hit();
    EXPECT_FALSE(camera->IsActivated());
    EXPECT_TRUE(Registry().IsCameraBroken("market/security_camera_01"));
    EXPECT_FALSE(stones.back()->ActiveSelf()) << "the projectile is consumed";
    // Taken after the hit, in local space, as the reference for the head staying still.
    const engine::Quaternion head = camera->Head()->LocalRotation();

    // By now 2.5 s have passed since the grab, beyond the 2.25 s of the alert, and 2 s since the
    // hit, beyond the 1.5 s of the flip.
    scene.Seconds(2.0f);
    EXPECT_TRUE(Flipped(*camera));
    EXPECT_LT(camera->Bubble()->LocalScale().x, 0.01f) << "the pending alert hid its bubble";
    EXPECT_EQ(camera->Head()->LocalRotation(), head) << "the head no longer moves";
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Locker(i)->IsLocked()) << i;
    }

    // A second stone or a grab changes nothing now.
    Hit();
    // A broken camera returns before it looks at the projectile, so this stone is not used up.
    EXPECT_TRUE(stones.back()->ActiveSelf());
    Locker(1)->ShakeAnimation();
    scene.Seconds(0.5f);
    EXPECT_LT(camera->Bubble()->LocalScale().x, 0.01f) << "no alert any more";
    EXPECT_EQ(camera->Head()->LocalRotation(), head);
}

TEST_F(SecurityCameraTest, AHitDuringASweepStopsTheHeadWhereItIs) {
    Build();
    scene.Seconds(0.5f);
    ASSERT_TRUE(camera->AnimationTween().IsActive());
    Hit();
    const float yaw = camera->HeadYaw();
    // As long as a whole sweep, so a head that was still turning would show a clear difference.
    scene.Seconds(3.0f);
    EXPECT_TRUE(NearYaw(camera->HeadYaw(), yaw));
    EXPECT_TRUE(Flipped(*camera));
}

TEST_F(SecurityCameraTest, ABrokenCameraStaysBrokenOnReloadsAndWorksInANewRun) {
    Build();
    Hit();
    scene.Seconds(2.0f);
    engine::GameObject::Destroy(*area);
    scene.Frames(1);

    // Begins as true, so a false afterwards proves that the event was raised with that value.
    bool initialized = true;
    area = &scene.Spawn("PF_MarketFruitArea", {12, 0, 2});
    camera = area->GetComponentInChildren<CameraProps>();
    // A broken camera raises the event during its start without waiting for the cat, so the
    // listener has to be added before the first frame.
    camera->Initialized().Add([&initialized](bool working) { initialized = working; });
    shelf = area->GetComponent<FruitArea::FruitShelving>();
    scene.Frames(1);
    EXPECT_FALSE(initialized);
    EXPECT_FALSE(camera->IsActivated());
    EXPECT_TRUE(Flipped(*camera)) << "flipped at once";
    scene.Frames(3);
    for (auto* item : shelf->Items()) {
        auto* locker = item->GetGameObject().GetComponent<Cat::PropsInteraction::PickLocker>();
        // With the zone never locked, an item may have no locker at all; both that and an unlocked
        // one pass.
        EXPECT_TRUE(locker == nullptr || !locker->IsLocked());
    }
}

TEST(SecurityCameraRun, ANewRunHasAWorkingCameraAgain) {
    for (int run = 0; run < 2; ++run) {
        // A new scene for each pass brings its own registry; if broken ids outlived it, the second
        // pass would begin with a dead camera.
        Testing::MarketScene scene;
        auto& camera = scene.SpawnComponent<CameraProps>("PF_MarketFruitArea", {12, 0, 2});
        scene.Frames(3);
        EXPECT_TRUE(camera.IsActivated()) << run;
        engine::GameObject& stone = MakeStone(camera.Head()->Position());
        camera.GetComponentInChildren<engine::BoxCollider>()->TriggerEnter().Raise(
            *stone.GetComponentInChildren<engine::Collider>());
        EXPECT_FALSE(camera.IsActivated());
    }
}

TEST_F(SecurityCameraTest, OnlyBodiesOnTheGuardedLayersInTheBoxAreLocked) {
    Build();
    SecurityCameraZone& zone = *camera->Zone();
    struct Case {
        const char* layer;
        bool inside;
        bool locked;
    };
    const Case cases[] = {{"Collectable", true, true},   {"Dragable", true, true},
                          {"Customizable", true, true},  {"Default", true, false},
                          {"Interactable", true, false}, {"Collectable", false, false}};
    std::vector<engine::GameObject*> objects;
    for (const Case& c : cases) {
        engine::GameObject& object = engine::GameObject::Create(c.layer);
        object.SetLayer(engine::LayerMask::NameToLayer(c.layer));
        // Both offsets run along Z from the zone's centre: 0.1 keeps the object inside the box, 3
        // puts it outside.
        object.GetTransform().SetPosition(zone.GetTransform().Position() +
                                          engine::Vector3(0, 0, c.inside ? -0.1f : -3.0f));
        object.AddComponent<engine::BoxCollider>();
        // LockItems skips colliders without a rigid body, so each object needs one for the layer
        // and the position to decide the result.
        object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        objects.push_back(&object);
    }
    scene.Frames(2);
    zone.LockItems();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto* locker = objects[i]->GetComponent<Cat::PropsInteraction::PickLocker>();
        EXPECT_EQ(locker != nullptr && locker->IsLocked(), cases[i].locked)
            << cases[i].layer << (cases[i].inside ? " inside" : " outside");
    }
    // The box may hold other guarded items besides these, so the count is compared with itself and
    // not with a fixed number.
    const std::size_t listed = zone.LockerCount();
    zone.LockItems();
    EXPECT_EQ(zone.LockerCount(), listed) << "each locker is listed once";
}

}  // namespace
}  // namespace game::Locations::Market::SecurityCamera
