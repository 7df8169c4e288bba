/*
 * Drives the weapon service through a simulated world and checks what the player would notice: the
 * active flag, the input state, the wall, the weapon out and the need levels. The select, deselect
 * and loaded events are raised on the world's fakes, while shots and hit impacts are direct calls
 * on the service. Simulated time then moves on by frames or seconds, which is how the 500 ms
 * return of the wall is reached. Each test builds its own `WeaponWorld`, sets bullets, remote
 * values and needs first, and calls `Start` before the first event. `Record()` supplies what the
 * weapons counted or received.
 */
#include "game/World/Weapons/WeaponService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "game/World/Weapons/Projectiles/EggProjectile.h"
#include "game/World/Weapons/Projectiles/PetardProjectile.h"
#include "game/World/Weapons/Projectiles/SlingshotProjectile.h"
#include "game/World/Weapons/Testing_test.h"

namespace game::Weapons {
namespace {

using InputRelated::InputData;
using InputRelated::InputState;
using InputRelated::InputTriggerType;
using InteractableObjectsBase::ObjectType;
using Properties::PropertyType;
using Testing::Record;
using Testing::WeaponWorld;
using Step = std::function<void(WeaponWorld&)>;

// The step captures only the kind and is given the world when it runs, so the case table can be
// built before any world exists.
Step Select(ObjectType kind) {
    return [kind](WeaponWorld& w) { w.inventory->select.Raise(kind); };
}
Step Deselect() {
    return [](WeaponWorld& w) { w.inventory->ExecuteDeselectWeapon(); };
}
Step Shoot() {
    return [](WeaponWorld& w) { w.service->Shoot(); };
}
Step Wait(float seconds) {
    return [seconds](WeaponWorld& w) { w.Seconds(seconds); };
}

// One row: the starting bullets, the steps in order, and the state expected after the last step.
// `weapons` is the number of weapons alive at the end, `shots` the number fired.
struct SequenceCase {
    std::string name;
    int bullets;
    std::vector<Step> steps;
    bool active;
    InputState input;
    bool wallShown;
    int weapons;
    int shots;
};

// The waits are chosen around the wall's 500 ms delay: 0.3 s after a deselect it is still hidden,
// 0.6 s after it is back. In "reselect within 500 ms" the full second after the new select passes
// the old deadline, so a pending return that was not dropped would show the wall behind the new
// weapon. The two failing selects wait only 0.1 s, so a wall hidden first and brought back by the
// delay would fail them.
TEST(WeaponServiceTest, EventSequencesSetTheFlagTheInputTheWallAndTheWeapon) {
    const std::vector<SequenceCase> cases = {
        {"select", 10, {Select(ObjectType::Slingshot), Wait(0.1f)}, true, InputState::BLOCK, false, 1, 0},
        {"deselect with nothing out", 10, {Deselect(), Wait(1)}, false, InputState::INPUT, true, 0, 0},
        {"deselect, wall still hidden",
         10,
         {Select(ObjectType::Slingshot), Wait(0.1f), Deselect(), Wait(0.3f)},
         false,
         InputState::INPUT,
         false,
         0,
         0},
        {"deselect, wall back after 500 ms",
         10,
         {Select(ObjectType::Slingshot), Wait(0.1f), Deselect(), Wait(0.6f)},
         false,
         InputState::INPUT,
         true,
         0,
         0},
        {"select twice",
         10,
         {Select(ObjectType::Slingshot), Wait(0.1f), Select(ObjectType::Egg), Wait(0.1f)},
         true,
         InputState::BLOCK,
         false,
         1,
         0},
        {"reselect within 500 ms",
         10,
         {Select(ObjectType::Slingshot), Wait(0.1f), Deselect(), Wait(0.3f), Select(ObjectType::Egg),
          Wait(1)},
         true,
         InputState::BLOCK,
         false,
         1,
         0},
        {"kind without settings",
         10,
         {Select(ObjectType::Petard), Wait(0.1f)},
         false,
         InputState::INPUT,
         true,
         0,
         0},
        {"settings whose template has no weapon",
         10,
         {Select(ObjectType::Carrot), Wait(0.1f)},
         false,
         InputState::INPUT,
         true,
         0,
         0},
        {"shot",
         10,
         {Select(ObjectType::Slingshot), Wait(0.1f), Shoot()},
         true,
         InputState::BLOCK,
         false,
         1,
         1},
        {"last shot",
         1,
         {Select(ObjectType::Slingshot), Wait(0.1f), Shoot(), Wait(0.6f)},
         false,
         InputState::INPUT,
         true,
         0,
         1},
        {"shot without a weapon", 1, {Shoot(), Wait(0.1f)}, false, InputState::INPUT, true, 0, 0},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the world and so destroyed after it, which keeps the capture in place
        // from the world's construction through its teardown.
        engine::LogCapture log;
        WeaponWorld world;
        // The bullets must be in place before the steps run: with 1 the first shot also puts the
        // weapon away, with 10 the weapon stays out.
        world.inventory->bullets = c.bullets;
        world.Start();
        for (const Step& step : c.steps) {
            step(world);
        }
        EXPECT_EQ(world.service->IsWeaponActive().Value(), c.active);
        EXPECT_EQ(world.InputState(), c.input);
        EXPECT_EQ(world.WallShown(), c.wallShown);
        // Exact counts: "select twice" fails here if the first weapon is still alive beside the
        // second.
        EXPECT_EQ(Record().alive, c.weapons);
        EXPECT_EQ(Record().shots, c.shots);
        // The weapon pointer is held to the same expectation as the flag, so the two may not
        // disagree in any end state.
        EXPECT_EQ(world.service->CurrentWeapon() != nullptr, c.active);
    }
}

// The failed select comes first on purpose: the slingshot must still come out after it and fire.
TEST(WeaponServiceTest, AKindWithoutSettingsIsLoggedAndAShotCheersTheCatEvenWhenItWasTheLast) {
    engine::LogCapture log;
    WeaponWorld world;
    world.inventory->bullets = 1;
    world.Start();
    world.inventory->select.Raise(ObjectType::Petard);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no weapon settings for Petard"));

    world.inventory->select.Raise(ObjectType::Slingshot);
    world.Frames(1);
    // This uses up the only bullet, so firing, the mood gain and putting the weapon away all
    // happen within this call; no time passes before the checks.
    world.service->Shoot();
    EXPECT_FALSE(world.service->IsWeaponActive().Value());
    EXPECT_FLOAT_EQ(world.needs->Level(PropertyType::Mood), 0.52f);
}

// The position is read straight after the select, with no frame in between, so the weapon must be
// created and placed during the event itself.
TEST(WeaponServiceTest, TheWeaponComesOutUnderTheCameraBeforeIt) {
    WeaponWorld world;
    world.Start();
    world.inventory->select.Raise(ObjectType::Slingshot);
    WeaponVisual* weapon = world.service->CurrentWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->GetTransform().Parent(), &world.camera->GetTransform());
    EXPECT_EQ(weapon->GetTransform().Position(), engine::Vector3(2, 1.2f, -3));
}

// Covers a wall that is replaced and then destroyed, so the service may neither keep the first
// location's wall nor touch a dead one when its delay ends.
TEST(WeaponServiceTest, AnActivationHidesTheWallOfTheLocationLoadedSinceAndSkipsAReleasedOne) {
    WeaponWorld world;
    world.Start();
    // Keeps a handle on the first wall, because `world.wall` is pointed at the new location's wall
    // next.
    engine::Ref<engine::GameObject> street = world.wall;
    world.wall = engine::Ref<engine::GameObject>(&world.NewLocation("Mall"));
    // Raised after the new wall exists and before the select, so the service has its chance to
    // switch walls before it hides one.
    world.locations->loaded.Raise(GameLocations::LocationLoadingPlace{});
    world.inventory->select.Raise(ObjectType::Slingshot);
    EXPECT_FALSE(world.WallShown());
    EXPECT_TRUE(street->ActiveSelf());

    // The location goes while the wall waits to come back.
    world.inventory->ExecuteDeselectWeapon();
    // Destroyed after the deselect but inside the 500 ms delay; the second that follows runs past
    // the moment the wall would be shown again.
    engine::Object::Destroy(*world.wall);
    world.Seconds(1);
    EXPECT_FALSE(world.wall);
    EXPECT_FALSE(world.service->IsWeaponActive().Value());
}

// Four of the checks' conditions meet in one stream: a value sent before the weapon, a new value,
// an equal repeat and a release.
TEST(WeaponServiceTest, InputReachesOnlyAWeaponThatIsOutAndRepeatedValuesAreNotDelivered) {
    WeaponWorld world;
    world.Start();
    auto& stream = world.input->InputDataObservable();
    // Sent while nothing is out. The weapon selected next must not receive it, even as the
    // stream's current value, or the count below would be 3.
    stream.SetValue(InputData(InputTriggerType::PointerDown, {1, 1, 0}, nullptr));
    world.inventory->select.Raise(ObjectType::Slingshot);
    const InputData drag(InputTriggerType::Drag, {2, 1, 0}, nullptr);
    stream.SetValue(drag);
    stream.SetValue(drag);
    stream.SetValue(InputData(InputTriggerType::PointerUp, {2, 1, 0}, nullptr));
    // Of four values set, two arrive: the first drag and the release. An assertion that ends the
    // test is needed here because the next lines index the list.
    ASSERT_EQ(Record().inputs.size(), 2u);
    EXPECT_EQ(Record().inputs[0], drag);
    EXPECT_EQ(Record().inputs[1].TriggerType(), InputTriggerType::PointerUp);
}

// The flag is handed out by reference, so its address must stay the same however often it is asked
// for.
TEST(WeaponServiceTest, ReadingTheFlagEveryFrameForAnHourGivesTheSameViewAndAddsNoSubscription) {
    WeaponWorld world;
    world.Start();
    const auto* first = &world.service->IsWeaponActive();
    std::vector<bool> seen;
    // The subscriber is called at once with the current value, which gives the first `false` in
    // the list below.
    auto subscription = first->Subscribe([&seen](bool value) { seen.push_back(value); });
    // One hour at 60 frames a second is 216,000 rounds. The assertions inside end the test at the
    // first failure rather than reporting one for each round.
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        ASSERT_EQ(&world.service->IsWeaponActive(), first);
        ASSERT_FALSE(world.service->IsWeaponActive().Value());
    }
    world.inventory->select.Raise(ObjectType::Slingshot);
    world.inventory->select.Raise(ObjectType::Egg);
    world.inventory->ExecuteDeselectWeapon();
    // Changing from the slingshot to the egg adds no entry: the flag must stay true throughout the
    // swap, with no brief false in between.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    subscription->Dispose();
}

// `egg` is the raw remote text for the egg's hit, `moodBefore` the mood set in advance; `mood` and
// `washing` are the levels expected after one hit, and `error` tells whether decoding logs an
// error.
struct ImpactCase {
    std::string name;
    std::string egg;
    float moodBefore;
    float mood;
    float washing;
    bool error;
};

// Impacts are added to levels that run from 0 to 1. In "valid", mood goes from 0.5 to 0.4 and
// washing from 0.5 to 0.45; in "clamped at 0", 0.05 - 0.1 stops at 0. A text that is no JSON and a
// JSON object in place of a list both leave the levels alone and log one error.
TEST(WeaponServiceTest, HitImpactsAddFractionsSkipHygieneAndLogWhatDoesNotDecode) {
    const std::vector<ImpactCase> cases = {
        {"valid", R"([{"PropertyType": 0, "Impact": -0.1}, {"PropertyType": 4, "Impact": -0.05}])", 0.5f,
         0.4f, 0.45f, false},
        {"hygiene skipped", R"([{"PropertyType": 2, "Impact": -0.3}, {"PropertyType": 0, "Impact": -0.1}])",
         0.5f, 0.4f, 0.5f, false},
        {"clamped at 0", R"([{"PropertyType": 0, "Impact": -0.1}])", 0.05f, 0.0f, 0.5f, false},
        {"malformed", R"(not a list)", 0.5f, 0.5f, 0.5f, true},
        {"records of another form", R"({"PropertyType": 0})", 0.5f, 0.5f, 0.5f, true},
        {"empty", "", 0.5f, 0.5f, 0.5f, false},
    };
    for (const ImpactCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        WeaponWorld world;
        // Remote values and mood are set before `Start`, so they are in place however early the
        // service reads them.
        world.remote->values["eggProjectileHitImpact"] = c.egg;
        world.remote->values["slingshotProjectileHitImpact"] = R"([{"PropertyType": 3, "Impact": -0.2}])";
        world.needs->Set(PropertyType::Mood, c.moodBefore);
        world.Start();
        world.service->ApplyWeaponPropertiesImpact(typeid(Projectiles::EggProjectile));
        EXPECT_NEAR(world.needs->Level(PropertyType::Mood), c.mood, 1e-5f);
        EXPECT_NEAR(world.needs->Level(PropertyType::Washing), c.washing, 1e-5f);
        EXPECT_FLOAT_EQ(world.needs->Level(PropertyType::Energy), 0.5f);
        // Counted before the other two kinds are applied, so the number covers the egg's list
        // alone.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1u : 0u);
        // Another kind keeps its own list; a kind with no list changes nothing.
        world.service->ApplyWeaponPropertiesImpact(typeid(Projectiles::SlingshotProjectile));
        world.service->ApplyWeaponPropertiesImpact(typeid(Projectiles::PetardProjectile));
        // 0.5 - 0.2 = 0.3: the slingshot's list is applied exactly once, whatever state the egg's
        // text was in.
        EXPECT_NEAR(world.needs->Level(PropertyType::Energy), 0.3f, 1e-5f);
    }
}

}  // namespace
}  // namespace game::Weapons
