/*
 * Checks the pigeon from its spawn roll to the seed it leaves behind. PigeonSpawnTest builds a
 * small street from JSON around the real cat and calls the spawn service by hand; PigeonTest puts
 * a single pigeon under a bare point and drives it with taps, touches and frames. Both make chance
 * repeatable by seeding the random generator, drawing the roll once to learn it, and seeding again
 * just before the code under test draws it. Times are chosen to fall shortly before or after a
 * step of the flight or of the seed's animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Street/Bird/PigeonAnimator.h"
#include "game/Locations/Street/Bird/PigeonController.h"
#include "game/Locations/Street/Bird/PigeonSpawnPoint.h"
#include "game/Locations/Street/Bird/PigeonSpawnService.h"
#include "game/Locations/Street/Bird/Seed.h"
#include "game/Locations/Street/Rat/Rat.h"
#include "game/Locations/Street/StreetScene_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"
#include "game/World/Weapons/Projectiles/SlingshotProjectile.h"

namespace game::Locations::Street::Bird {
namespace {

using engine::Vector3;
using Testing::StreetScene;

std::string Json(const Vector3& v) {
    return "{\"x\": " + std::to_string(v.x) + ", \"y\": " + std::to_string(v.y) +
           ", \"z\": " + std::to_string(v.z) + "}";
}

// The spawn service over the real cat, with its points (off until the test enables them, so that the
// service's own roll at its start finds none).
class PigeonSpawnTest : public ::testing::Test {
protected:
    // Builds a street with one inactive child per point and the given text as its remote record.
    // The frames in the middle let the service's Start pass with an empty list; only then are the
    // points enabled, which registers them, so a test decides itself when the roll is made.
    PigeonSpawnService& NewStreet(const std::vector<Vector3>& points, const std::string& record) {
        remote->values["pigeonSpawnData"] = record;
        std::string children;
        for (std::size_t i = 0; i < points.size(); ++i) {
            children += std::string(i ? "," : "") + R"({"name": "Point)" + std::to_string(i) +
                        R"(", "active": false, "position": )" + Json(points[i]) +
                        R"(, "components": [{"type": "PigeonSpawnPoint"}]})";
        }
        const auto asset =
            UI::Testing::TemplateFromJson("PigeonStreet", R"({"name": "PigeonStreet", "components": [
            {"type": "PigeonSpawnService", "fields": {"_pigeonPrefab": "PF_Pigeon"}},
            {"type": "PigeonSpawnServiceInstaller",
             "fields": {"_pigeonSpawnService": {"ref": "", "component": "PigeonSpawnService"}}}],
            "children": [)" + children + "]}");
        street = &InteractableObjectsBase::SpawnTemplate(asset, {}, scope.get());
        cat.Frames(2);
        // The children were written in the order of points, so child i is points[i], and they
        // register in that order too.
        for (std::size_t i = 0; i < points.size(); ++i) {
            street->GetTransform().GetChild(i).GetGameObject().SetActive(true);
        }
        return *street->GetComponent<PigeonSpawnService>();
    }
    Vector3 CatAt() const { return cat.RootBody(); }
    // Takes the pigeon along, since it lives under one of the street's points, and runs a frame
    // before the next street is built.
    void Drop() {
        engine::Object::Destroy(*street);
        cat.Frame();
    }

    Cat::Testing::CatTestScene cat;
    std::shared_ptr<Testing::TextRemote> remote = std::make_shared<Testing::TextRemote>();
    // Built from cat and remote, so it has to stay declared after them: members are initialised in
    // the order of declaration. The child container makes the service read its record from remote.
    std::shared_ptr<engine::DiContainer> scope = [this] {
        auto child = cat.container->CreateChild();
        child->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(
            std::static_pointer_cast<Core::Services::RemoteConfig::IRemoteConfigService>(remote));
        child->Start();
        return child;
    }();
    engine::GameObject* street = nullptr;
};

TEST_F(PigeonSpawnTest, ARollOfZeroToAHundredBelowTheChanceBringsOneToTheNearestPoint) {
    const Vector3 at = CatAt();
    engine::Random::InitState(17);
    const int roll = engine::Random::Range(0, 101);
    // Above 0, so that the cases for chance roll and chance 0 below are two different ones.
    ASSERT_GT(roll, 0);
    struct Case {
        int chance;
        bool comes;
    };
    // The service returns when the roll is at least the chance: a chance equal to the roll brings
    // nothing, one more brings the pigeon. 0 loses to every roll and 101 beats even the highest,
    // 100.
    for (const Case& c : {Case{roll, false}, Case{roll + 1, true}, Case{0, false}, Case{101, true}}) {
        SCOPED_TRACE(c.chance);
        // The first two points lie as far from the cat; the third is further.
        PigeonSpawnService& service =
            NewStreet({at + Vector3(3, 0, 0), at + Vector3(-3, 0, 0), at + Vector3(0, 0, 5)},
                      "{\"PigeonSpawnChance\": " + std::to_string(c.chance) + ", \"SeedDropChance\": 42}");
        // Seeded again after the street is built, so the service's first draw is the roll recorded
        // above.
        engine::Random::InitState(17);
        service.TrySpawnBird().Forget();
        cat.Frames(2);
        ASSERT_EQ(service.Pigeon() != nullptr, c.comes);
        if (c.comes) {
            PigeonController& pigeon = *service.Pigeon();
            EXPECT_EQ(pigeon.GetTransform().Parent(), &street->GetTransform().GetChild(0))
                << "ties keep the first";
            // A turn to the negative side may read as an angle just below 360: -20 as 340, for
            // which min(340, 20) gives 20.
            const float yaw = pigeon.GetTransform().EulerAngles().y;
            EXPECT_LE(std::min(yaw, 360 - yaw), 30.0f + 1e-3f);
            EXPECT_EQ(pigeon.SeedSpawnChance(), 42);
        }
        Drop();
    }
    // Here the second point is at distance 1 and the first at 3, so the nearer one must win
    // although it registered later.
    PigeonSpawnService& nearer = NewStreet({at + Vector3(3, 0, 0), at + Vector3(0, 0, -1)},
                                           R"({"PigeonSpawnChance": 101, "SeedDropChance": 0})");
    nearer.TrySpawnBird().Forget();
    cat.Frames(2);
    ASSERT_NE(nearer.Pigeon(), nullptr);
    EXPECT_EQ(nearer.Pigeon()->GetTransform().Parent(), &street->GetTransform().GetChild(1));
}

TEST_F(PigeonSpawnTest, AnUndecodableRecordBringsNoPigeonAndNoPointNoParsing) {
    engine::LogCapture log;
    // An array where a number belongs makes the decoding throw; the service logs that and falls
    // back to a chance of 0.
    PigeonSpawnService& service = NewStreet({CatAt()}, "{\"PigeonSpawnChance\": [1]}");
    service.TrySpawnBird().Forget();
    cat.Frames(2);
    EXPECT_EQ(service.Pigeon(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"pigeonSpawnData\" does not decode"));
    Drop();
    // The error of the first half would otherwise still be found by the check at the end.
    log.Clear();
    // With no points the attempt returns before it asks for the record, so even this text raises
    // no error.
    PigeonSpawnService& empty = NewStreet({}, "not json");
    empty.TrySpawnBird().Forget();
    cat.Frames(2);
    EXPECT_FALSE(log.Contains("does not decode")) << "no point: not even read";
}

// A pigeon without the spawn service. The fixture holds it through a Ref, which reads null once
// the pigeon is destroyed; the tests use that to see that it has gone.
class PigeonTest : public ::testing::Test {
protected:
    PigeonController& NewPigeon(int seedChance = 0) {
        point = &engine::GameObject::Create("PigeonPoint");
        // The x of 1 is the start position that the walking test expects.
        point->GetTransform().SetPosition({1, 0, -0.8f});
        engine::InstantiateParams params;
        params.parent = &point->GetTransform();
        engine::GameObject& object =
            scene.assets.Instantiate(scene.assets.LoadTemplate("PF_Pigeon"), params, scene.container.get());
        pigeon = engine::Ref<PigeonController>(object.GetComponent<PigeonController>());
        pigeon->SetSeedSpawnChance(seedChance);
        // Lets the pigeon's Start run, which launches the idle cycle and subscribes to taps.
        scene.Frames(2);
        return *pigeon;
    }
    PigeonAnimator& Animator() { return *pigeon->GetComponent<PigeonAnimator>(); }
    engine::Collider& Collider() { return *pigeon->GetComponent<engine::Collider>(); }
    // A collider on an object that is never started.
    engine::Collider& Toucher(const char* layer) {
        engine::GameObject& object = engine::GameObject::Create("Toucher");
        object.SetActive(false);
        object.SetLayer(engine::LayerMask::NameToLayer(layer));
        return object.AddComponent<engine::BoxCollider>();
    }
    void Tap() { pigeon->GetComponent<Cat::PropsInteraction::ClickableObject>()->Click(); }

    StreetScene scene;
    engine::GameObject* point = nullptr;
    engine::Ref<PigeonController> pigeon;
};

TEST_F(PigeonTest, TheFloorAndARatLeaveItButTheCatAPropOrAShotScareIt) {
    struct Case {
        const char* what;
        const char* layer;
        int extra;  // 0 nothing, 1 a rat, 2 a projectile
        bool scares;
    };
    // The rat and the thrown prop share a layer, so only the Rat component can make the difference
    // between them.
    for (const Case& c :
         {Case{"the floor", "EnvironmentCollider", 0, false}, Case{"a rat", "Dragable", 1, false},
          Case{"the cat", "RagdollCat", 0, true}, Case{"a thrown prop", "Dragable", 0, true},
          Case{"a projectile", "Default", 2, true}}) {
        SCOPED_TRACE(c.what);
        NewPigeon();
        engine::Collider& other = Toucher(c.layer);
        if (c.extra == 1) {
            other.GetGameObject().AddComponent<Rat::Rat>();
        } else if (c.extra == 2) {
            other.GetGameObject().AddComponent<Weapons::Projectiles::SlingshotProjectile>();
        }
        // The touch is handed straight to the handler, as the toucher itself is inactive. The
        // result can be checked at once: Interact sets _leaving before it first waits.
        pigeon->OnTriggerEnter(other);
        EXPECT_EQ(pigeon->Leaving(), c.scares);
        EXPECT_EQ(Collider().Enabled(), !c.scares);
        scene.Seconds(1.3f);
        EXPECT_EQ(pigeon.Get() == nullptr, c.scares) << "gone 1.2 s after it took off";
        // A pigeon that was not scared is still there and has to go before the next case makes its
        // own.
        if (pigeon.Get()) {
            engine::Object::Destroy(pigeon->GetGameObject());
        }
        engine::Object::Destroy(other.GetGameObject());
        scene.Frame();
    }
}

TEST_F(PigeonTest, ItsWalksStayWithinOneOfTheStartAndAlternateAfterTheFirst) {
    NewPigeon();
    const float start = Animator().StartPosition();
    EXPECT_FLOAT_EQ(start, 1.0f);
    std::vector<float> directions;
    bool walking = false;
    for (int frame = 0; frame < 120 * 50; ++frame) {
        scene.Frame();
        ASSERT_LE(std::fabs(pigeon->GetTransform().Position().x - start), 1.0f + 1e-4f) << frame;
        // walking holds the state of the frame before, so a direction is noted once per walk, on
        // the frame it begins.
        if (Animator().Walking() && !walking) {
            directions.push_back(Animator().Direction());
        }
        walking = Animator().Walking();
    }
    // Four walks give at least three pairs to compare; with fewer, the loop below could pass while
    // checking next to nothing.
    ASSERT_GE(directions.size(), 4u);
    for (std::size_t i = 1; i < directions.size(); ++i) {
        EXPECT_EQ(directions[i], -directions[i - 1]) << i;
    }
}

TEST_F(PigeonTest, ATapDuringAWalkStopsItWhereItStands) {
    NewPigeon();
    // When a walk begins is left to chance, so the test waits for one, for at most 3000 frames,
    // and fails below if none came.
    for (int frame = 0; frame < 3000 && !Animator().Walking(); ++frame) {
        scene.Frame();
    }
    ASSERT_TRUE(Animator().Walking());
    // A few frames into the walk, so that the tap falls in the middle of the movement.
    scene.Frames(3);
    const Vector3 at = pigeon->GetTransform().Position();
    Tap();
    // No frame runs between the tap and these checks: the walk must end within the tap itself.
    EXPECT_FALSE(Animator().Walking());
    EXPECT_TRUE(pigeon->Leaving());
    // Still within the 1.2 s flight; the further 0.2 s below make 1.3 s and pass its end.
    scene.Seconds(1.1f);
    ASSERT_NE(pigeon.Get(), nullptr);
    EXPECT_EQ(pigeon->GetTransform().Position(), at) << "it flies from where it stood";
    Tap();  // a second tap is no longer heard
    scene.Seconds(0.2f);
    EXPECT_EQ(pigeon.Get(), nullptr);
}

TEST_F(PigeonTest, ALeavingPigeonDropsASeedOnARollAtMostItsChance) {
    std::uint32_t seed = 3;
    engine::Random::InitState(seed);
    int roll = engine::Random::Range(0, 100);
    // A roll of 0 is passed over, since the case roll - 1 would then be a negative chance.
    while (roll == 0) {
        engine::Random::InitState(++seed);
        roll = engine::Random::Range(0, 100);
    }
    // The seed drops when the roll is at most the chance. For a roll of 40, chance 39 gives
    // nothing and chance 40 gives a seed.
    for (const int chance : {roll - 1, roll}) {
        SCOPED_TRACE(chance);
        NewPigeon(chance);
        // After the pigeon is set up, so that draws made in the meantime do not shift the roll
        // that the tap makes.
        engine::Random::InitState(seed);
        Tap();
        // The seed is looked for under the point because it becomes a sibling of the pigeon, not
        // its child.
        EXPECT_EQ(point->GetComponentInChildren<Seed>(true) != nullptr, chance == roll);
        scene.Seconds(1.3f);
        engine::Object::Destroy(*point);
        scene.Frame();
    }
}

TEST_F(PigeonTest, TheSeedGrowsThenFallsAndGlowsUntilItsFirstPickUp) {
    // A chance of 100 covers every roll from 0 to 99, so the seed is certain.
    NewPigeon(100);
    Tap();
    Seed* dropped = point->GetComponentInChildren<Seed>(true);
    ASSERT_NE(dropped, nullptr);
    engine::Ref<Seed> seed(dropped);
    auto& body = *seed->GetComponent<engine::Rigidbody>();
    auto& glow = *seed->GetComponentInChildren<engine::ParticleSystem>(true);
    // Already small without a frame having run: the animation shrinks the seed before its first
    // wait.
    const float size = seed->GetTransform().LocalScale().x;
    EXPECT_FLOAT_EQ(size, Seed::SMALL_SCALE);
    EXPECT_NEAR(Vector3::Distance(seed->GetTransform().Position(),
                                  pigeon->GetTransform().Find("SeedPoint")->Position()),
                0, 1e-4f)
        << "at the seed point";
    EXPECT_FALSE(body.UseGravity());
    EXPECT_FALSE(seed->Glowing());
    // Past the first wait, when glow and growth begin, but before the second one ends and gravity
    // comes on.
    scene.Seconds(0.26f);
    EXPECT_TRUE(seed->Glowing());
    EXPECT_TRUE(glow.IsEmitting());
    EXPECT_FALSE(body.UseGravity());
    scene.Seconds(0.26f);
    EXPECT_TRUE(body.UseGravity()) << "falls 0.5 s after it came";
    // About 1.5 s after the tap in total, which is beyond the pigeon's flight of 1.2 s.
    scene.Seconds(1.0f);
    EXPECT_EQ(pigeon.Get(), nullptr);
    ASSERT_NE(seed.Get(), nullptr) << "the seed outlives the pigeon";
    EXPECT_NEAR(seed->GetTransform().LocalScale().x, 1.0f, 1e-3f) << "grown back to its size";
    scene.connector->Press(body);
    EXPECT_FALSE(seed->Glowing());
    EXPECT_FALSE(glow.IsEmitting());
    // Let go and picked up again: the first pick-up cleared the glow flag, so the second finds
    // nothing to stop and must not start it either.
    scene.connector->Let(body);
    scene.Seconds(0.5f);
    scene.connector->Press(body);
    EXPECT_FALSE(glow.IsEmitting()) << "the glow never comes back";
}

}  // namespace
}  // namespace game::Locations::Street::Bird
