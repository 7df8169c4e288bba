/*
 * Tests the spawn loop and the rat itself in a street scene with a controlled clock. The loop
 * tests seed the shared random source and compare the number of spawns with a count drawn from the
 * same seed. The rat tests spawn the real prefab, press, release or blast it, and check its
 * movement, its removal and the rat flag against the timings in Rat.
 */
#include "game/Locations/Street/Rat/Rat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/di/IInitializable.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Street/Rat/RatService.h"
#include "game/Locations/Street/StreetScene_test.h"
#include "game/World/CollectableCreator/Collectable.h"

namespace game::Locations::Street::Rat {
namespace {

using engine::Vector3;
using InteractableObjectsBase::ObjectType;
using Testing::StreetScene;

// Started after the rat service in the same container.
class Later final : public engine::IInitializable {
public:
    // Shows that the container went on to the services bound after RatService.
    void Initialize() override { started = true; }
    bool started = false;
};

// The rat spawn loop over its own child container: a stand-in template without a rat (it blocks nothing)
// counts the rolls that spawn; the real rat holds the flag while it lives.
class RatLoop {
public:
    RatLoop(StreetScene& scene, const std::string& record, const std::string& prefab = "PF_AudioSource")
        : _scene(scene) {
        // Spawned objects become children of this point, which is how the tests find and count
        // them.
        point = &engine::GameObject::Create("RatSpawnPoint");
        point->GetTransform().SetPosition({10.5f, 0, 0.5f});
        // Has to be in place before the container starts, since the service reads the record once,
        // in Initialize.
        scene.remote->values["ratSpawnData"] = record;
        // The child container holds the loop's own bindings, while the other services come from
        // the scene's container.
        rats = scene.container->CreateChild();
        rats->BindInstance(std::string(prefab)).WithId("RAT_PREFAB").WhenInjectedInto<RatService>();
        rats->BindInstance(point->GetTransform()).WithId("RAT_SPAWN_POINT").WhenInjectedInto<RatService>();
        rats->BindInterfacesAndSelfTo<RatService, IRatService>().AsSingle().NonLazy();
        rats->BindInterfacesAndSelfTo<Later>().AsSingle().NonLazy();
        rats->Start();
    }
    // Ends the loop while the scene it works on still exists: the tests declare the scene first,
    // so it is destroyed after this object.
    ~RatLoop() { rats->Dispose(); }

    // Frames in which each new spawn is counted and cleared away.
    int CountSpawns(int frames) {
        int spawns = 0;
        for (int i = 0; i < frames; ++i) {
            _scene.Frame();
            while (point->GetTransform().ChildCount() > 0) {
                engine::GameObject& spawned = point->GetTransform().GetChild(0).GetGameObject();
                // Taken off the point first, so the child count drops at once and the while loop
                // ends even if the destruction itself comes later.
                spawned.GetTransform().SetParent(nullptr);
                engine::Object::Destroy(spawned);
                ++spawns;
            }
        }
        return spawns;
    }
    RatService& service() { return *rats->Resolve<RatService>(); }

    engine::GameObject* point = nullptr;
    std::shared_ptr<engine::DiContainer> rats;

private:
    StreetScene& _scene;
};

// The rolls that spawn among the first `rolls` draws of the seeded source: a roll of 0..99 at most the
// chance.
int ExpectedSpawns(std::uint32_t seed, int rolls, int chance) {
    // Reseeds the shared source and uses it up, so a caller has to seed again before running the
    // real loop.
    engine::Random::InitState(seed);
    int spawns = 0;
    for (int i = 0; i < rolls; ++i) {
        spawns += engine::Random::Range(0, 100) <= chance ? 1 : 0;
    }
    return spawns;
}

TEST(RatServiceTest, EachRollOfTheSeededSourceSpawnsAtMostItsChance) {
    struct Case {
        const char* record;
        int chance;
        int frames;
        int rolls;  // one per period; a period of 0 rolls once per frame
    };
    // The rows cover the lowest chance, the first that passes on each roll, one above the range,
    // and a period of 1 s, where 1000 frames hold 20 rolls, so 50 frames make a second.
    for (const Case& c : {Case{R"({"RatSpawnChance": 0, "CheckRatSpawnEvery": 0})", 0, 1500, 1500},
                          Case{R"({"RatSpawnChance": 99, "CheckRatSpawnEvery": 0})", 99, 120, 120},
                          Case{R"({"RatSpawnChance": 150, "CheckRatSpawnEvery": 0})", 150, 60, 60},
                          Case{R"({"RatSpawnChance": 50, "CheckRatSpawnEvery": 1})", 50, 1000, 20}}) {
        SCOPED_TRACE(c.record);
        StreetScene scene;
        const int expected = ExpectedSpawns(21, c.rolls, c.chance);
        // Seeded again after the scene is built and the expected count drawn, so the loop sees the
        // same numbers from the beginning.
        engine::Random::InitState(21);
        RatLoop loop(scene, c.record);
        EXPECT_EQ(loop.CountSpawns(c.frames), expected);
        if (c.chance == 0) {
            EXPECT_GT(expected, 0) << "a chance of 0 still spawns on one roll in 100";
            // One in 100 over 1500 rolls averages 15, so 40 is a wide upper bound that still rules
            // out a much higher rate.
            EXPECT_LT(expected, 40);
        }
        if (c.chance >= 99) {
            EXPECT_EQ(expected, c.rolls) << "every roll";
        }
    }
}

TEST(RatServiceTest, ARatInTheWorldOrInTheInventoryBlocksTheRolls) {
    StreetScene scene;
    RatLoop loop(scene, R"({"RatSpawnChance": 99, "CheckRatSpawnEvery": 0})");
    // The flag is set by hand here, with no rat in the scene, to test it apart from the inventory.
    scene.detector().SetActiveRat(true);
    EXPECT_EQ(loop.CountSpawns(30), 0);
    scene.detector().SetActiveRat(false);
    scene.bag->held = {ObjectType::Rat};
    EXPECT_EQ(loop.CountSpawns(30), 0);
    scene.bag->held = {ObjectType::Egg};
    // Exactly 30 in 30 frames: the blocked periods before it neither delay the rolls nor add to
    // them.
    EXPECT_EQ(loop.CountSpawns(30), 30) << "once the rat is out of the bag every roll counts again";
}

TEST(RatServiceTest, AnUndecodableRecordStartsNoLoopAndSaysSo) {
    // One text that is no JSON and one that is, but with a word where a number belongs.
    for (const char* record : {"not json", R"({"RatSpawnChance": "many"})"}) {
        SCOPED_TRACE(record);
        // Opened before the loop is built, because the error is logged while its constructor
        // starts the container.
        engine::LogCapture log;
        StreetScene scene;
        RatLoop loop(scene, record);
        EXPECT_FALSE(loop.service().SpawnData().has_value());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"ratSpawnData\" does not decode"));
        EXPECT_EQ(loop.CountSpawns(60), 0);
        EXPECT_TRUE(loop.rats->Resolve<Later>()->started) << "the other services still start";
    }
}

TEST(RatServiceTest, TheRealRatHoldsTheFlagExactlyWhileItExists) {
    StreetScene scene;
    RatLoop loop(scene, R"({"RatSpawnChance": 99, "CheckRatSpawnEvery": 0})", "PF_Rat");
    EXPECT_FALSE(scene.detector().HasActiveRat());
    // Enough frames for a spawn and for the rat's start, which raises the flag; with a roll per
    // frame, further rats would show up here if the flag did not block.
    scene.Frames(3);
    ASSERT_EQ(loop.point->GetTransform().ChildCount(), 1u) << "one rat, then the flag blocks the rolls";
    // The reference empties when the rat is destroyed, which the checks below use to see it go.
    engine::Ref<Rat> rat(loop.point->GetTransform().GetChild(0).GetGameObject().GetComponent<Rat>());
    ASSERT_NE(rat.Get(), nullptr);
    EXPECT_TRUE(scene.detector().HasActiveRat());
    EXPECT_TRUE(rat->IsRunning());
    // 17.5 units at 1.8 a second: about 9.7 seconds to the target.
    scene.Seconds(9.0f);
    EXPECT_NE(rat.Get(), nullptr);
    EXPECT_TRUE(scene.detector().HasActiveRat());
    // Together 9.8 s, just past the 17.5 / 1.8 = 9.72 s the way takes.
    scene.Seconds(0.8f);
    EXPECT_EQ(rat.Get(), nullptr) << "gone at the target";
    // The old rat is gone, so this one child has to be a new one.
    EXPECT_EQ(loop.point->GetTransform().ChildCount(), 1u) << "and the next roll brought the next rat";
}

class RatTest : public ::testing::Test {
protected:
    Rat& NewRat(const Vector3& at = {4, 0, 0.5f}) {
        Rat& rat = scene.SpawnComponent<Rat>("PF_Rat", at);
        // Told to run before it has started, as the service does it; the two frames then cover the
        // start and the wait for it.
        rat.Run();
        scene.Frames(2);
        return rat;
    }
    engine::Rigidbody& Body(Rat& rat) {
        return *rat.GetComponent<CollectableCreator::Collectable>()->GetRigidbody();
    }

    StreetScene scene;
};

TEST_F(RatTest, ItRunsToTheTargetFacingItsPositionAsADirection) {
    Rat& rat = NewRat();
    EXPECT_EQ(rat.TargetPoint(), StreetScene::RAT_TARGET);
    // Past the 0.5 s turn, so the yaw has reached its final value.
    scene.Seconds(0.6f);
    const float yaw = engine::Quaternion::LookRotation(StreetScene::RAT_TARGET).EulerAngles().y;
    EXPECT_NEAR(rat.GetTransform().EulerAngles().y, yaw, 0.5f);
    // In 0.6 s the rat covers 1.08 units from x = 4 toward lower x; with 0.2 of tolerance it must
    // be below 3.12.
    EXPECT_LT(rat.GetTransform().Position().x, 4.0f - 1.8f * 0.6f + 0.2f);
}

TEST_F(RatTest, AFirecrackerWithinThreeUnitsKillsItAlsoInTheHand) {
    struct Case {
        float distance;
        bool held;
        bool dies;
    };
    // Each distance is tried on the ground and in the hand: 3.0 is still within reach, 3.01 is
    // not.
    for (const Case& c : {Case{3.0f, false, true}, Case{3.01f, false, false}, Case{3.0f, true, true},
                          Case{3.01f, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.held ? " held" : ""));
        engine::Ref<Rat> rat(&NewRat());
        if (c.held) {
            scene.connector->Press(Body(*rat));
        }
        const Vector3 at = rat->GetTransform().Position();
        // Shifted along one axis, so the distance to the rat is the number of the case.
        scene.weapons->blast.Raise(at + Vector3(0, 0, c.distance));
        // The movement stops at once for a dying rat and has already stopped for a held one.
        EXPECT_EQ(rat->IsRunning(), !c.dies && !c.held);
        scene.Seconds(0.3f);
        EXPECT_EQ(rat.Get() == nullptr, false) << "the model shrinks for 0.3 s, then 0.3 s more";
        // 0.7 s after the blast, past the 0.6 s that shrinking and delay take together.
        scene.Seconds(0.4f);
        EXPECT_EQ(rat.Get() == nullptr, c.dies);
        EXPECT_EQ(scene.detector().HasActiveRat(), !c.dies);
        if (rat.Get()) {
            // A survivor is removed by hand, so the next case starts with the flag down and no
            // second rat.
            engine::Object::Destroy(rat->GetGameObject());
            scene.Frame();
        }
        EXPECT_FALSE(scene.detector().HasActiveRat());
    }
}

TEST_F(RatTest, ARatGoneDuringItsDeathDoesNothingMore) {
    engine::LogCapture log;
    engine::Ref<Rat> rat(&NewRat());
    scene.weapons->blast.Raise(rat->GetTransform().Position());
    // Stops inside the 0.3 s shrink, so the death is still waiting on its tween when the object
    // goes.
    scene.Seconds(0.1f);
    engine::Object::Destroy(rat->GetGameObject());
    scene.Frame();
    EXPECT_EQ(rat.Get(), nullptr);
    EXPECT_FALSE(scene.detector().HasActiveRat());
    // Long enough for the rest of the death to have run, had it not ended with the rat.
    scene.Seconds(1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(RatTest, ARegrabWithinThreeSecondsKeepsItStillAndItLandsAtHeightZero) {
    Rat& rat = NewRat();
    engine::Rigidbody& body = Body(rat);
    scene.connector->Press(body);
    EXPECT_FALSE(rat.IsRunning());
    EXPECT_FALSE(body.IsKinematic());
    rat.GetTransform().SetPosition({1, 1.5f, 0.5f});
    scene.connector->Let(body);
    // Two of the three seconds before landing; the press that follows has to cancel this first
    // wait.
    scene.Seconds(2.0f);
    scene.connector->Press(body);
    rat.GetTransform().SetPosition({1, 1.5f, 0.5f});
    scene.connector->Let(body);
    scene.Seconds(2.9f);
    EXPECT_FALSE(rat.IsRunning()) << "4.9 s after the first release, 2.9 s after the last";
    // Lifted again just before the landing, because the body is dynamic and may have fallen by
    // now. A height of 0 then comes from the landing and not from the fall.
    rat.GetTransform().SetPosition({1, 1.5f, 0.5f});
    // 3.1 s after the last release, so the landing has happened and the run has begun.
    scene.Seconds(0.2f);
    EXPECT_TRUE(rat.IsRunning());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_NEAR(rat.GetTransform().Position().y, 0.0f, 1e-4f) << "landed at height 0 before it ran";
}

TEST_F(RatTest, WithoutATargetPointItStaysWhereItStandsAndSaysSo) {
    engine::LogCapture log;
    // Replaced before the rat is made, because the target is looked up once, in its Start.
    scene.location->ObjectsProvider = &scene.NewLocation(false);
    Rat& rat = NewRat({2, 0, 0.5f});
    EXPECT_FALSE(rat.HasTarget());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no rat target point"));
    scene.Seconds(1.0f);
    // NewRat did call Run, so this shows that the order is dropped when there is no target.
    EXPECT_FALSE(rat.IsRunning());
    EXPECT_EQ(rat.GetTransform().Position(), Vector3(2, 0, 0.5f));
    EXPECT_TRUE(scene.detector().HasActiveRat()) << "it is still a rat in the world";
}

}  // namespace
}  // namespace game::Locations::Street::Rat
