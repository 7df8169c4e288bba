/*
 * Checks weapon aiming and shooting piece by piece on bare engine objects, without the game scene.
 * Pointer records go in through HandleInput, the aiming turns them into rotation steps as frames
 * pass, and the tests read the resulting Euler angles from a pivot. The trajectory, shot pool and
 * reload tests set the private-style fields directly and then compare points, instances or scale.
 * Time moves only when a test calls Runtime::Frame or passes a frame length itself, so the
 * expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/render/LineRenderer.h"
#include "game/Utils/ObjectPool/PoolServiceInstaller.h"
#include "game/Utils/ObjectPool/PoolsService.h"
#include "game/World/Weapons/Projectiles/WeaponProjectileTrail.h"
#include "game/World/Weapons/SlingshotWeapon/ProjectileReload.h"
#include "game/World/Weapons/WeaponsCommon/SlightshotTrajectory.h"
#include "game/World/Weapons/WeaponsCommon/WeaponAutomatic.h"
#include "game/World/Weapons/WeaponsCommon/WeaponShoot.h"
#include "game/World/Weapons/WeaponsCommon/WeaponTools.h"

namespace game::Weapons {
namespace {

using InputRelated::InputData;
using InputRelated::InputTriggerType;

// A minimum above the maximum means the range runs through zero: for 330..20 both 350 and 10 are
// inside and stay as they are. Outside values go to the nearer limit, so 300 (30 away from 330, 80
// from 20) becomes 330 and 40 becomes 20.
TEST(WeaponToolsTest, ClampAngleTakesTheLimitsAcrossZero) {
    struct Case {
        float angle, min, max, expected;
    };
    const std::vector<Case> cases = {
        {350, 330, 20, 350}, {300, 330, 20, 330}, {40, 330, 20, 20},    {200, 100, 150, 150},
        {10, 330, 20, 10},   {0, 330, 20, 0},     {120, 100, 150, 120}, {90, 100, 150, 100},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(WeaponTools::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in " << c.min << ".." << c.max;
    }
}

// Records the pointer operations the input reaches.
class AimedWeapon final : public WeaponAutomatic {
public:
    ENGINE_COMPONENT(AimedWeapon)
    void PointerDown(const engine::Vector3& position) override {
        // The name is recorded before the base call, so the list keeps the order of arrival while
        // the real aiming still runs.
        calls.push_back("down");
        WeaponAutomatic::PointerDown(position);
    }
    void Pointer(const engine::Vector3& position) override {
        calls.push_back("drag");
        WeaponAutomatic::Pointer(position);
    }
    void PointerUp() override {
        calls.push_back("up");
        WeaponAutomatic::PointerUp();
    }
    std::vector<std::string> calls;
};

// The weapon turns a separate pivot object, so the tests can read or reset the rotation without
// touching the weapon's own transform.
class AimingTest : public ::testing::Test {
protected:
    AimingTest() {
        weapon.Rotation()._transform = engine::Ref<engine::Transform>(&pivot.GetTransform());
        weapon.Rotation()._rotateSpeed = 10;
        // With 300 as the minimum and 60 as the maximum the allowed range crosses zero, which
        // leaves 60 degrees to each side of the identity rotation.
        weapon.Rotation()._min = {300, 300};
        weapon.Rotation()._max = {60, 60};
    }
    engine::Vector3 Euler() const { return pivot.GetTransform().EulerAngles(); }

    // Must stay the first member: the initializers below create game objects, and members are
    // initialized in the order of their declaration.
    engine::Runtime runtime;
    engine::GameObject& pivot = engine::GameObject::Create("Pivot");
    AimedWeapon& weapon = engine::GameObject::Create("Weapon").AddComponent<AimedWeapon>();
};

TEST_F(AimingTest, OneStepTurnsByTheMovementTimesTheFrameWithTheInversionFlags) {
    struct Case {
        // The horizontal flag flips the turn about x, which a vertical move drives, and the
        // vertical flag flips the turn about y. So 358 becomes 2 in the second case and 1 becomes
        // 359 in the third.
        bool inverseHorizontal, inverseVertical;
        engine::Vector3 expected;
    };
    // k = 10 x 0.1 s = 1; a move of (1, 2): x by -2 (up tilts the front up), y by +1.
    const std::vector<Case> cases = {{false, false, {358, 1, 0}},
                                     {true, false, {2, 1, 0}},
                                     {false, true, {358, 359, 0}},
                                     {true, true, {2, 359, 0}}};
    for (const Case& c : cases) {
        // Steps add to the rotation already there, so each case has to start again from the
        // identity.
        pivot.GetTransform().SetRotation(engine::Quaternion::identity);
        WeaponAutomaticRotation& rotation = weapon.Rotation();
        rotation._isInversedHorizontal = c.inverseHorizontal;
        rotation._isInversedVertical = c.inverseVertical;
        // A step uses the difference between the current and the last position; zeroing the last
        // one makes the movement exactly (1, 2).
        rotation._joystick._lastPosition = {0, 0};
        rotation.SetCurrentPosition({1, 2, 0});
        rotation.UpdateTransformSettings(0.1f);
        const engine::Vector3 euler = Euler();
        EXPECT_NEAR(euler.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(euler.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(euler.z, 0, 1e-3f);
        // The stored direction is the raw movement, before speed, frame time and inversion flags
        // are applied.
        EXPECT_EQ(rotation._joystick._direction, engine::Vector2(1, 2));
    }
    // The limits hold.
    pivot.GetTransform().SetRotation(engine::Quaternion::identity);
    // The last case of the loop left both flags set.
    weapon.Rotation()._isInversedHorizontal = weapon.Rotation()._isInversedVertical = false;
    weapon.Rotation()._joystick._lastPosition = {0, 0};
    // With k = 1 this move asks for 70 degrees on both axes: x turns by -(-70) and y by +70. Both
    // stop at the limit of 60.
    weapon.Rotation().SetCurrentPosition({70, -70, 0});
    weapon.Rotation().UpdateTransformSettings(0.1f);
    EXPECT_NEAR(Euler().x, 60, 1e-3f);
    EXPECT_NEAR(Euler().y, 60, 1e-3f);
}

TEST_F(AimingTest, ThePressAimsOneStepPerFrameUntilTheReleaseAndBeginAndEndDragAreIgnored) {
    weapon.HandleInput(InputData(InputTriggerType::PointerDown, {0, 0, 0}, nullptr));
    weapon.HandleInput(InputData(InputTriggerType::BeginDrag, {0, 0, 0}, nullptr));
    // A drag only stores the new position; the turn itself waits for the next frame's step.
    weapon.HandleInput(InputData(InputTriggerType::Drag, {0, 3, 0}, nullptr));
    weapon.HandleInput(InputData(InputTriggerType::EndDrag, {0, 3, 0}, nullptr));
    EXPECT_EQ(weapon.calls, (std::vector<std::string>{"down", "drag"}));
    EXPECT_NEAR(Euler().x, 0, 1e-3f);  // the first step ran in the press, before the drag
    // The step takes the 3 units moved since the press: 10 x 0.1 x 3 = 3 degrees up, and 360 - 3 =
    // 357.
    runtime.Frame(0.1f);
    EXPECT_NEAR(Euler().x, 357, 1e-3f);
    runtime.Frame(0.1f);
    EXPECT_NEAR(Euler().x, 357, 1e-3f);  // no movement, no turn
    weapon.HandleInput(InputData(InputTriggerType::PointerUp, {0, 3, 0}, nullptr));
    // After the release a drag still reaches Pointer, as the last recorded call shows, but no step
    // runs any more to turn it into rotation.
    weapon.HandleInput(InputData(InputTriggerType::Drag, {0, 6, 0}, nullptr));
    runtime.Frame(0.1f);
    runtime.Frame(0.1f);
    EXPECT_NEAR(Euler().x, 357, 1e-3f);  // the weapon keeps the rotation it reached
    EXPECT_EQ(weapon.calls.back(), "drag");
}

// Points lie 0.1 s apart and the first is at time zero, so the twentieth is at 19 x 0.1 = 1.9 s,
// not at 2 s.
TEST(SlightshotTrajectoryTest, TwentyPointsAtTenPerSecondCoverTheFirstOnePointNineSeconds) {
    engine::Runtime runtime;
    auto& line = engine::GameObject::Create("Line").AddComponent<engine::LineRenderer>();
    SlightshotTrajectory trajectory;
    trajectory._lineRenderer = engine::Ref<engine::LineRenderer>(&line);
    trajectory._gravity = {0, -10, 0};
    const engine::Vector3 origin(1, 2, 3);
    const engine::Vector3 velocity(0, 5, 8);
    trajectory.ShowTrajectory(origin, velocity, 350);
    ASSERT_EQ(line.PositionCount(), 20);
    EXPECT_EQ(line.GetPosition(0), origin);
    const float s = 1.9f;
    // The usual path under constant gravity. For y it gives 2 + 5 x 1.9 - 10 x 1.805 = -6.55, and
    // for z 3 + 8 x 1.9 = 18.2.
    const engine::Vector3 last = origin + velocity * s + engine::Vector3(0, -10, 0) * (s * s / 2);
    EXPECT_NEAR((line.GetPosition(19) - last).Magnitude(), 0, 1e-4f);
    trajectory.HideTrajectory();
    EXPECT_EQ(line.PositionCount(), 0);
}

TEST(SlightshotTrajectoryTest, TheLengthFollowsTheUpwardAngleOnlyWhenAsked) {
    struct Case {
        float angle;
        int length;
    };
    // Angles above 180 look upward: 330 is 30 degrees up. From 357 to 330 the length grows evenly
    // from 10 to 20, so 343.5, halfway between them, gives 15. Steeper angles such as 300 stay at
    // the maximum, and level or downward ones at the minimum.
    const std::vector<Case> cases = {{330, 20}, {300, 20}, {357, 10}, {0, 10}, {20, 10}, {343.5f, 15}};
    SlightshotTrajectory trajectory;
    trajectory._isLengthRuntimeChanged = true;
    trajectory._minLength = 10;
    trajectory._maxLength = 20;
    for (const Case& c : cases) {
        // No line renderer is set in this test, so the length has to be worked out without one.
        trajectory.ShowTrajectory({}, {}, c.angle);
        EXPECT_EQ(trajectory.Length(), c.length) << c.angle;
    }
    SlightshotTrajectory fixed;
    fixed._length = 17;
    fixed.ShowTrajectory({}, {}, 330);
    EXPECT_EQ(fixed.Length(), 17);
    SlightshotTrajectory flat;
    flat._isLengthRuntimeChanged = true;
    // Equal limits leave a range of zero width, where plain interpolation would divide by zero;
    // the minimum length is expected instead.
    flat.MinAngleX = flat.MaxAngleX = -10;
    flat.ShowTrajectory({}, {}, 330);
    EXPECT_EQ(flat.Length(), static_cast<int>(flat._minLength));
}

TEST(WeaponShootTest, ShotsReuseAnInactiveProjectileAndMakeOneOnlyWhenAllFly) {
    engine::Runtime runtime;
    engine::DiContainer container;
    container.Install<Utils::ObjectPool::PoolServiceInstaller>();
    auto pools = container.Resolve<Utils::ObjectPool::PoolsService>();
    engine::GameObject& stone = engine::GameObject::CreateDormant("Stone");
    auto& projectile = stone.AddComponent<Projectiles::WeaponProjectileTrail>();
    engine::GameObject& point = engine::GameObject::Create("ShootPoint");
    WeaponShoot shoot;
    shoot._shootPoint = engine::Ref<engine::Transform>(&point.GetTransform());
    shoot._projectile = engine::Ref<Projectiles::WeaponProjectile>(&projectile);
    // One instance is ready from the start. The first shot takes it, and the second has to make
    // another because the first is still active.
    shoot._startCount = 1;
    shoot.Init(*pools);
    Projectiles::WeaponProjectile* first = shoot.Shoot();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    Projectiles::WeaponProjectile* second = shoot.Shoot();
    EXPECT_NE(second, first);
    // Deactivating the object is all it takes to make a projectile free for the next shot.
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(shoot.Shoot(), first);
    EXPECT_EQ(shoot.BulletsPool()->Instances().size(), 2u);
    shoot.Dispose(*pools);
    EXPECT_EQ(shoot.Shoot(), nullptr);
}

// The delay of 0.3 s and the growth of 0.2 s together take 0.5 s, which the frame lengths below
// are chosen around.
TEST(ProjectileReloadTest, ASecondReloadWithinTheDelayRestartsFromZeroAndTheReleaseStopsIt) {
    engine::Runtime runtime;
    engine::GameObject& stone = engine::GameObject::Create("Stone");
    const engine::Ref<engine::Transform> visual(&stone.GetTransform());
    SlingshotWeapon::ProjectileScaleSettings settings;
    settings._scale = 1;
    settings._delayTime = 0.3f;
    settings._time = 0.2f;
    SlingshotWeapon::ProjectileReload reload;
    reload.Reload(visual, settings);
    runtime.Frame(0.2f);
    reload.Reload(visual, settings);  // within the first delay
    runtime.Frame(0.2f);
    // The first reload alone would have begun growing at 0.3 s, so a scale of zero shows that the
    // second one replaced it.
    EXPECT_EQ(visual->LocalScale(), engine::Vector3::zero);  // 0.4 s after the first, 0.2 s after the second
    // Another 0.6 s brings the time since the second reload to 0.8 s, past the 0.5 s it needs.
    for (int i = 0; i < 6; ++i) {
        runtime.Frame(0.1f);
    }
    EXPECT_NEAR(visual->LocalScale().x, 1, 1e-3f);

    reload.Reload(visual, settings);
    // Steps in small frames to stop inside the short growth phase; the bound of 20 frames (1 s)
    // keeps a tween that never starts from hanging the test.
    for (int i = 0; i < 20 && !reload.RunningTween().IsActive(); ++i) {
        runtime.Frame(0.05f);
    }
    ASSERT_TRUE(reload.RunningTween().IsActive());  // growing now
    // Reloading during the growth must drop the running tween as well as reset the scale, or the
    // old tween would go on enlarging the stone.
    reload.Reload(visual, settings);
    EXPECT_EQ(visual->LocalScale(), engine::Vector3::zero);
    EXPECT_FALSE(reload.RunningTween().IsActive());
    // The reload just made is still in its delay. One second follows, twice what it needs, and the
    // stone must not grow.
    reload.Dispose();
    for (int i = 0; i < 10; ++i) {
        runtime.Frame(0.1f);
    }
    EXPECT_EQ(visual->LocalScale(), engine::Vector3::zero);
}

}  // namespace
}  // namespace game::Weapons
