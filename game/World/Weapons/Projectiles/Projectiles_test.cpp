/*
 * Flies projectiles through a simulated physics world and checks what they do to the bodies they
 * meet, to the cat's hit count and to the weapon service. The fixture binds two recorders as the
 * services, builds a projectile from JSON, launches it at loose bodies and steps the runtime by
 * hand, so the checks depend on simulated time and not on the clock. The splat test at the end
 * needs no container and creates a runtime of its own for each surface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Data/IWeaponService.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Player/Cat/BodyPart.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/World/Weapons/Projectiles/EggProjectile.h"
#include "game/World/Weapons/Projectiles/PetardProjectile.h"
#include "game/World/Weapons/Projectiles/SlingshotProjectile.h"

namespace game::Weapons::Projectiles {
namespace {

// Keeps the parts passed to ProcessHit in order, so a test can compare the whole list and catch a
// hit counted twice. It does not raise OnHit itself.
class RecordingTaps final : public Cat::ICatTapProcessor {
public:
    engine::Event<Cat::BodyPartType, bool>& OnHit() override { return hit; }
    void ProcessHit(Cat::BodyPartType part) override { hits.push_back(part); }
    void ResetHits() override {}
    engine::Event<Cat::BodyPartType, bool> hit;
    std::vector<Cat::BodyPartType> hits;
};

// Collects the projectile types whose impacts are applied. The blast event is a real one, so a
// test adds its own handler to learn when and where an explosion is announced.
class RecordingWeapons final : public IWeaponService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const override {
        return active.AsReadOnly();
    }
    void ApplyWeaponPropertiesImpact(std::type_index projectile) override { impacts.push_back(projectile); }
    engine::Event<engine::Vector3>& WeaponBlastAction() override { return blast; }
    engine::ReactiveProperty<bool> active{true};
    std::vector<std::type_index> impacts;
    engine::Event<engine::Vector3> blast;
};

// Builds the template of one projectile. `kind` is both the object's name and its component type,
// and `extra` is spliced in after `_settings`, so it has to be empty or start with a comma. The
// object starts inactive because Initialize is what activates it. An egg also gets its EggBroken
// component and the child objects its fields refer to.
std::string ProjectileJson(const std::string& kind, const std::string& extra) {
    return R"({"name": ")" + kind + R"(", "layer": "Ignore Raycast", "active": false, "components": [
        {"type": "SphereCollider", "fields": {"_radius": 0.08}},
        {"type": "Rigidbody", "fields": {"_mass": 0.2, "_useGravity": false}},
        {"type": ")" +
           kind + R"(", "fields": {"_rigidbody": {"ref": "", "component": "Rigidbody"},
            "_collider": {"ref": "", "component": "SphereCollider"},
            "_lifeTime": {"_transform": {"ref": "", "component": "Transform"}, "_lifeTime": 5},
            "_settings": {"_speed": 6})" +
           extra + R"(}})" +
           (kind == "EggProjectile" ? R"(,
        {"type": "EggBroken", "fields": {"_eggBrokenTransform": {"ref": "Splat", "component": "Transform"}}}],
      "children": [{"name": "Egg"}, {"name": "Splat", "active": false},
        {"name": "Top", "active": false, "components": [{"type": "Rigidbody", "fields": {"_isKinematic": true}}]},
        {"name": "Bottom", "active": false, "components": [{"type": "Rigidbody", "fields": {"_isKinematic": true}}]}]})"
                                    : "]}");
}

// Starts with a comma because it continues the field list. The children it names exist only in the
// template for "EggProjectile".
const std::string EGG_FIELDS = R"(, "_eggNormal": "Egg", "_eggBroken": {"ref": "", "component": "EggBroken"},
    "_eggPartTop": {"ref": "Top", "component": "Rigidbody"}, "_eggPartBottom": {"ref": "Bottom", "component": "Rigidbody"})";

class ProjectilesTest : public ::testing::Test {
protected:
    static constexpr float STEP = 0.02f;

    ProjectilesTest() {
        // The physics step equals the frame length used by Run, so frames and physics steps
        // advance by the same amount of time.
        engine::Time::SetFixedDeltaTime(STEP);
        // Has to come before the tests call Body, which looks layers up by name. The stone
        // recognises the cat by the "RagdollCat" layer.
        engine::Physics::LoadSettings(
            engine::JsonValue::Parse(R"({"layers": {"13": "EnvironmentCollider", "15": "RagdollCat"}})"));
        // The references are all empty, so there is no shaker and ShakeCamera returns without
        // doing anything.
        container.BindInstance(std::make_shared<Core::SceneEnvironment::SceneEnvironmentProvider>(
            engine::Ref<engine::Camera>(), engine::Ref<engine::Camera>(), engine::Ref<engine::Light>(),
            engine::Ref<engine::ConfigurableJoint>(), engine::Ref<Utils::CameraShake::Shaker>()));
        // The casts give the pointers the interface types that the projectiles ask for; the
        // fixture keeps the concrete ones to read the records.
        container.BindInstance(std::static_pointer_cast<Cat::ICatTapProcessor>(taps));
        container.BindInstance(std::static_pointer_cast<IWeaponService>(weapons));
    }
    // `kind` must name the component T, since the result of GetComponent is dereferenced
    // unchecked. The template stays in `templates` until the test ends.
    template <class T>
    T& Make(const std::string& kind, const std::string& extra = "") {
        templates.push_back(UI::Testing::TemplateFromJson(kind, ProjectileJson(kind, extra)));
        engine::GameObject& made = UI::Testing::InstantiateInto(*templates.back(), container);
        return *made.GetComponent<T>();
    }
    // A loose body of 1 kg without gravity.
    engine::Rigidbody& Body(const engine::Vector3& position, const char* layer = "Default") {
        engine::GameObject& object = engine::GameObject::Create("Body");
        object.SetLayer(engine::LayerMask::NameToLayer(layer));
        object.GetTransform().SetPosition(position);
        // The box reaches 0.25 from its centre, so a body at z = 1 has its near face at 0.75. A
        // projectile of radius 0.08 coming from the origin touches it at about z = 0.67, which
        // takes about 0.11 s at speed 6.
        object.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        return body;
    }
    // The order matters: Initialize activates the object and so readies the token that
    // MoveInDirection hands to the lifetime. The null pool means that no hit effect is played.
    void Launch(WeaponProjectile& projectile, const engine::Vector3& from, const engine::Vector3& direction) {
        projectile.Initialize(from, nullptr);
        projectile.LookAt(direction);
        projectile.MoveInDirection(direction);
    }
    // Steps whole frames, about seconds / STEP of them: 0.5 gives 25. Rounding in the float sum
    // can add one more.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += STEP) {
            runtime.Frame(STEP);
        }
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Runtime runtime;
    engine::DiContainer container;
    std::shared_ptr<RecordingTaps> taps = std::make_shared<RecordingTaps>();
    std::shared_ptr<RecordingWeapons> weapons = std::make_shared<RecordingWeapons>();
    std::vector<std::shared_ptr<engine::Template>> templates;
};

// The two shots fly in parallel lanes 5 units apart, so neither disturbs the other's target.
TEST_F(ProjectilesTest, AStonePushesAgainstTheNormalAndAnEggAlongItAndBothEndAtTheirFirstContact) {
    auto& stone = Make<SlingshotProjectile>("SlingshotProjectile");
    auto& egg = Make<EggProjectile>("EggProjectile", EGG_FIELDS);
    engine::Rigidbody& stoneTarget = Body({0, 0, 1});
    engine::Rigidbody& eggTarget = Body({5, 0, 1});
    Launch(stone, {0, 0, 0}, {0, 0, 1});
    Launch(egg, {5, 0, 0}, {0, 0, 1});
    // The velocities right after each first contact (the egg then stays, kinematic, where it burst).
    float stoneKnock = 0;
    // The egg pulls its target back towards itself, where the two can collide again and change the
    // speed. The value is therefore taken in the frame of the first contact.
    float eggKnock = 0;
    // 25 steps make 0.5 s, well past the contacts expected at about 0.11 s.
    for (int step = 0; step < 25; ++step) {
        // Both states are read before the frame, so the change is seen exactly once, in the step
        // that caused it.
        const bool stoneFlying = stone.GetGameObject().ActiveSelf();
        const bool eggFlying = !egg.BlastStarted();
        runtime.Frame(STEP);
        if (stoneFlying && !stone.GetGameObject().ActiveSelf()) {
            stoneKnock = stoneTarget.Velocity().z;
        }
        if (eggFlying && egg.BlastStarted()) {
            eggKnock = eggTarget.Velocity().z;
        }
    }
    EXPECT_FALSE(stone.GetGameObject().ActiveSelf());  // back in the pool at once
    EXPECT_TRUE(egg.BlastStarted());
    EXPECT_TRUE(egg.GetGameObject().ActiveSelf());  // the splat stays 5 s
    // An impulse of 7 on 1 kg gives 7 units per second. The limit of 5 leaves room for what the
    // collision itself adds or takes.
    EXPECT_GT(stoneKnock, 5.0f);                    // 7 along the flight
    EXPECT_LT(eggKnock, -5.0f);                     // 10 back toward the shooter
    EXPECT_TRUE(taps->hits.empty());
    EXPECT_TRUE(weapons->impacts.empty());
    // Together with the 0.5 s above this makes 5.5 s since the launch, enough for 5 s counted from
    // the burst at about 0.1 s.
    Run(5.0f);
    EXPECT_FALSE(egg.GetGameObject().ActiveSelf());
}

TEST_F(ProjectilesTest, AStoneOnTheCatCountsAHitOnThatPartAndAppliesTheStoneImpacts) {
    auto& stone = Make<SlingshotProjectile>("SlingshotProjectile");
    // Both parts are needed for a counted hit: the layer selects the cat branch and the BodyPart
    // tells which part was struck.
    engine::Rigidbody& head = Body({0, 0, 1}, "RagdollCat");
    head.GetGameObject().AddComponent<Cat::BodyPart>().SetPartType(Cat::BodyPartType::Head);
    Launch(stone, {0, 0, 0}, {0, 0, 1});
    Run(0.5f);
    // Comparing the whole list also proves that further contacts of the same stone add nothing.
    EXPECT_EQ(taps->hits, (std::vector<Cat::BodyPartType>{Cat::BodyPartType::Head}));
    ASSERT_EQ(weapons->impacts.size(), 1u);
    EXPECT_EQ(weapons->impacts[0], std::type_index(typeid(SlingshotProjectile)));
}

TEST_F(ProjectilesTest, AFirecrackerExplodesASecondAfterItsFirstContactPushingAtMostTenColliders) {
    auto& petard = Make<PetardProjectile>("PetardProjectile", R"(, "_blastLayerMask": ["Default"])");
    std::vector<engine::Rigidbody*> around{&Body({0, 0, 0.6f})};  // what it lands on, then ten more
    // Eleven bodies on a circle of radius 1.6, twelve with the one in the flight path, so two more
    // than the limit. Neighbours are about 0.9 apart and the boxes are at most 0.71 across, so
    // they do not touch and stay at rest until something pushes them.
    for (int i = 0; i < 11; ++i) {
        const float angle = 6.2832f * static_cast<float>(i) / 11.0f;
        around.push_back(&Body({1.6f * std::cos(angle), 1.6f * std::sin(angle), 0.3f}));
    }
    std::vector<engine::Vector3> blasts;
    // The handler holds a reference to the local vector, while the event belongs to the fixture
    // and outlives it. It has to be removed before the test returns.
    const auto handle = weapons->blast.Add([&blasts](engine::Vector3 at) { blasts.push_back(at); });
    Launch(petard, {0, 0, 0}, {0, 0, 1});
    // The near face is at z = 0.35, so the contact comes after about 0.05 s and the fuse runs
    // until about 1.05 s. This stops at 0.5 s, inside the fuse, and the next run reaches 1.5 s,
    // after it.
    Run(0.5f);
    EXPECT_TRUE(petard.BlastStarted());
    EXPECT_TRUE(blasts.empty());
    Run(1.0f);
    EXPECT_EQ(blasts.size(), 1u);
    EXPECT_FALSE(petard.GetGameObject().ActiveSelf());
    int pushed = 0;
    for (engine::Rigidbody* body : around) {
        // Compares squared speeds, so a body counts as pushed above 0.01 units per second. Without
        // gravity an untouched one stays at zero.
        pushed += body->Velocity().SqrMagnitude() > 1e-4f ? 1 : 0;
    }
    EXPECT_EQ(pushed, 10);
    weapons->blast.Remove(handle);
}

TEST_F(ProjectilesTest, AFirecrackerWhoseLifetimeEndsDuringItsFuseDeactivatesWithoutExploding) {
    auto& petard = Make<PetardProjectile>("PetardProjectile", R"(, "_blastLayerMask": ["Default"])");
    Body({0, 0, 0.6f});
    std::vector<engine::Vector3> blasts;
    const auto handle = weapons->blast.Add([&blasts](engine::Vector3 at) { blasts.push_back(at); });
    Launch(petard, {0, 0, 0}, {0, 0, 1});
    Run(0.3f);
    ASSERT_TRUE(petard.BlastStarted());
    // The lifetime ends a flight in the same way, by switching the object off, so this covers both
    // cases.
    petard.GetGameObject().SetActive(false);  // as a target that consumes it
    // Twice the length of the fuse, so an explosion that was still pending would show up here.
    Run(2.0f);
    EXPECT_TRUE(blasts.empty());
    weapons->blast.Remove(handle);
}

}  // namespace
}  // namespace game::Weapons::Projectiles

namespace game::Weapons::Projectiles {
namespace {

TEST(EggBrokenTest, ASplatGrowsInAFifthOfASecondAndSpreadsOnAWallOnly) {
    struct Case {
        std::string surface;
        engine::Vector3 normal;
        float weight;
    };
    // The normal tells the surfaces apart: up is a floor, where the spread shape stays at 0, and
    // back is a wall, where it reaches 100.
    const std::vector<Case> cases = {{"floor", engine::Vector3::up, 0}, {"wall", engine::Vector3::back, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        engine::Runtime runtime;
        engine::GameObject& egg = engine::GameObject::Create("Egg");
        engine::GameObject& splat = engine::GameObject::Create("Splat", &egg.GetTransform());
        auto& renderer = splat.AddComponent<engine::SkinnedMeshRenderer>();
        renderer.AddBlendShape("Spread");
        // Hidden beforehand, so the check after Show proves that Show switches the splat on.
        splat.SetActive(false);
        auto& broken = egg.AddComponent<EggBroken>();
        broken.SetSplat(splat.GetTransform(), renderer);
        broken.Show({1, 0, 2}, c.normal);
        EXPECT_TRUE(splat.ActiveSelf());
        // The splat sits 0.05 off the surface along the normal: (1, 0.05, 2) on the floor and (1,
        // 0, 1.95) on the wall.
        EXPECT_NEAR(
            (splat.GetTransform().Position() - (engine::Vector3(1, 0, 2) + c.normal * 0.05f)).Magnitude(), 0,
            1e-4f);
        // Five frames of 0.04 s make the 0.2 s of growth; the hundred frames further down give the
        // spread 4 s to finish.
        for (int i = 0; i < 5; ++i) {
            runtime.Frame(0.04f);
        }
        EXPECT_NEAR(splat.GetTransform().LocalScale().x, 1, 1e-3f);
        for (int i = 0; i < 100; ++i) {
            runtime.Frame(0.04f);
        }
        EXPECT_NEAR(renderer.GetBlendShapeWeight(0), c.weight, 1e-2f);
        // Matters most for the wall, where the weight has to fall from 100 to 0 before the egg is
        // used again.
        broken.Reset();
        EXPECT_FALSE(splat.ActiveSelf());
        EXPECT_EQ(renderer.GetBlendShapeWeight(0), 0);
    }
}

}  // namespace
}  // namespace game::Weapons::Projectiles
