/*
 * Tests the effect rules, timed states, puddles, coal, the search for emitters and their outlines
 * on a World that holds the services and steps the frames. Most tests create a prop, apply an
 * effect or state to it, run some frames and read back its state, carried effect or particles.
 * Frame counts take 60 frames as one second. Ground contacts are raised by hand on the prop's
 * collider, while the ignition test lets real bodies touch. Props that must not fall are made
 * kinematic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshOutline.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/World/InteractableObjectsBase/InteractableFinder.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"
#include "game/World/InteractableObjectsBase/Repositories.h"
#include "game/World/InteractableObjectsBase/StateChangeSmokeVFX.h"
#include "game/World/InteractableObjectsBase/Testing_test.h"

namespace game::InteractableObjectsBase {
namespace {

using Testing::World;

// Each list holds two entries with the same key and different values, so an answer from the second
// entry would show: Wet lasts 30 in the first and 1 in the second.
TEST(RepositoriesTest, LookupsTakeTheFirstMatch) {
    auto states = std::make_shared<StatesConfig>();
    states->States = {{StateType::Wet, true, StateType::Blank, 30},
                      {StateType::Wet, false, StateType::Dirty, 1}};
    auto effects = std::make_shared<EffectsConfig>();
    effects->Effects = {{{StateType::Blank}, StateType::Wet, EffectType::Water},
                        {{StateType::Dirty}, StateType::Burning, EffectType::Water}};
    auto objects = std::make_shared<StatableObjectDataList>(
        StatableObjectDataList{{ObjectType::Crate, engine::TemplateName("first"), {}},
                               {ObjectType::Crate, engine::TemplateName("second"), {}}});

    auto stateRepository = engine::MakeWith<PersistentStatesRepository>(states);
    auto effectRepository = engine::MakeWith<PersistentEffectsRepository>(effects);
    auto objectRepository = engine::MakeWith<StatableObjectRepository>(objects);

    ASSERT_NE(stateRepository->GetStateSettingsByType(StateType::Wet), nullptr);
    EXPECT_EQ(stateRepository->GetStateSettingsByType(StateType::Wet)->Duration, 30);
    EXPECT_EQ(stateRepository->GetStateSettingsByType(StateType::Burning), nullptr);
    EXPECT_EQ(effectRepository->GetEffectByType(EffectType::Water)->StateToApply, StateType::Wet);
    EXPECT_EQ(effectRepository->GetEffectByType(EffectType::Fire), nullptr);
    EXPECT_EQ(objectRepository->GetObjectData(ObjectType::Crate).Object.Key(), "first");
    EXPECT_TRUE(objectRepository->HasData(ObjectType::Crate));
    EXPECT_FALSE(objectRepository->HasData(ObjectType::Coal));
    // An unknown kind yields an empty record, where the other two repositories return null.
    // Callers can therefore read the result without a null check.
    EXPECT_TRUE(objectRepository->GetObjectData(ObjectType::Coal).Object.IsEmpty());
    EXPECT_TRUE(objectRepository->GetObjectData(ObjectType::Coal).StatesSettings.empty());
}

// The shipped effects over every starting state, with and without the change puff.
TEST(EffectAppliersTest, EachEffectMovesTheStatesItDeletesIntoItsState) {
    struct Case {
        EffectType effect;
        StateType from;
        StateType to;
        const char* logged;  // only with VFX
    };
    // Rows with equal from and to are the refusals: the record does not delete that state, or the
    // effect is Blank.
    const Case cases[] = {
        {EffectType::Fire, StateType::Blank, StateType::Burning, "Fire effect apply"},
        {EffectType::Fire, StateType::Dirty, StateType::Burning, "Fire effect apply"},
        {EffectType::Fire, StateType::Wet, StateType::Wet, "Fire effect apply"},
        {EffectType::Water, StateType::Burning, StateType::Wet, "Water effect apply"},
        {EffectType::Water, StateType::Dirty, StateType::Wet, "Water effect apply"},
        {EffectType::Dirt, StateType::Wet, StateType::Dirty, "Dirt effect apply"},
        {EffectType::Dirt, StateType::Burning, StateType::Burning, "Dirt effect apply"},
        {EffectType::Wind, StateType::Burning, StateType::Blank, "Wind effect apply"},
        {EffectType::Wind, StateType::Wet, StateType::Wet, "Wind effect apply"},
        {EffectType::Blank, StateType::Dirty, StateType::Dirty, "Blank effect apply"},
    };
    for (bool withVFX : {false, true}) {
        for (const Case& c : cases) {
            // A new World for each row keeps states, handlers and log lines of one case out of the
            // next.
            World world;
            Crate& crate = world.Prop("Crate", ObjectType::Crate);
            // Sets the starting state directly, past the effect rules, so that a row can begin in
            // any state.
            world.states->ApplyByType(crate, c.from);
            int puffs = 0;
            world.states->PlayVFX().Add([&puffs] { ++puffs; });
            // Drops what the setup logged, so the line found later comes from the effect under
            // test.
            world.log.Clear();
            if (withVFX) {
                world.effects->ApplyEffectWithVFX(c.effect, crate);
            } else {
                world.effects->ApplyEffect(c.effect, crate);
            }
            const std::string what = std::string(engine::EnumToString(c.effect)) + " on " +
                                     std::string(engine::EnumToString(c.from)) + (withVFX ? " with VFX" : "");
            EXPECT_EQ(crate.CurrentState(), c.to) << what;
            // A puff needs both VFX and a real change. Fire with VFX gives one on a Blank crate
            // and none on a Wet one, because ApplyRule returns before it reaches the state
            // applier.
            EXPECT_EQ(puffs, withVFX && c.to != c.from ? 1 : 0) << what;
            if (withVFX) {
                EXPECT_TRUE(world.log.Contains(c.logged)) << what;
            }
            EXPECT_EQ(crate.CurrentEffect(), EffectType::Blank) << "a crate that cannot carry keeps nothing";
        }
    }
}

// The lollipop applier overrides just the VFX path, so the same effect on the same kind ends
// differently in the two calls below.
TEST(EffectAppliersTest, WaterOnALollipopActsByTheBlankRecordFromAnEmitterAndByWaterWhenRebuilt) {
    World world;
    Crate& byEmitter = world.Prop("Lollipop", ObjectType::Lollipop);
    world.effects->ApplyEffectWithVFX(EffectType::Water, byEmitter);
    EXPECT_EQ(byEmitter.CurrentState(), StateType::Blank) << "the Blank record deletes nothing";
    EXPECT_TRUE(world.log.Contains("Lollipop unique water apply"));
    // The plain water applier logs this line right before it starts the observation, so its
    // absence shows that the other applier was chosen.
    EXPECT_FALSE(world.log.Contains("Water effect apply")) << "no puddle observation";

    Crate& rebuilt = world.Prop("Lollipop2", ObjectType::Lollipop);
    // Takes the inherited ApplyEffect, which uses the water record itself and moves Blank to Wet.
    world.effects->ApplyEffect(EffectType::Water, rebuilt);
    EXPECT_EQ(rebuilt.CurrentState(), StateType::Wet);
}

// Breaks one condition at a time and starts from an accepted crate, so each refusal has a single
// cause.
TEST(EffectAppliersTest, IsInteractableRefusesInEachOfItsFourConditions) {
    World world;
    InteractableObject& fire = world.Emitter("Barrel", EffectType::Fire, {5, 0, 0});
    Crate& crate = world.Prop("Crate", ObjectType::Crate);
    EXPECT_TRUE(fire.IsInteractable(crate));

    Crate& unknown = world.Prop("Key", ObjectType::Key);
    EXPECT_FALSE(fire.IsInteractable(unknown)) << "a kind without data";
    Crate& brick = world.Prop("Brick", ObjectType::Brick);
    EXPECT_FALSE(fire.IsInteractable(brick)) << "a kind that does not list Burning";
    world.states->ApplyByType(crate, StateType::Wet);
    EXPECT_FALSE(fire.IsInteractable(crate)) << "fire does not delete Wet";
    // Back to Blank, which fire accepts, so that the next refusal can come only from the
    // deactivation.
    world.states->ApplyByType(crate, StateType::Blank);
    fire.Deactivate();
    EXPECT_FALSE(fire.IsInteractable(crate)) << "a deactivated emitter";
    fire.Activate();
    // Accepted again after Activate, which shows that deactivating is reversible and that nothing
    // else was blocking the crate.
    EXPECT_TRUE(fire.IsInteractable(crate));

    InteractableObject& wind = world.Emitter("Fan", EffectType::Wind, {8, 0, 0});
    EXPECT_FALSE(wind.IsInteractable(crate)) << "wind deletes only Burning";
}

TEST(EffectAppliersTest, AnObjectHoldingAnEffectWithoutAnEmitterTakesTheNextEffect) {
    World world;
    Crate& rebuilt = world.Prop("Crate", ObjectType::Crate, {}, true);
    // Sets the carried effect without adding an emitter. GetInteractable then finds an effect
    // other than Blank but no component, and has to add one instead of returning a missing one.
    rebuilt.SetInitEffect(EffectType::Water);
    EXPECT_NO_THROW(world.effects->ApplyEffect(EffectType::Fire, rebuilt));
    EXPECT_EQ(rebuilt.CurrentState(), StateType::Burning);
    EXPECT_EQ(rebuilt.CurrentEffect(), EffectType::Fire);
    auto* emitter = rebuilt.GetComponent<InteractableObject>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetEffectType(), EffectType::Fire);
    // This time the object carries Fire and has its emitter, so the lookup succeeds and the same
    // component is switched to Water. The pointer taken above stays valid for that reason.
    EXPECT_NO_THROW(world.effects->ApplyEffect(EffectType::Water, rebuilt));
    EXPECT_EQ(rebuilt.GetComponents<InteractableObject>().size(), 1u) << "the emitter is reused";
    EXPECT_EQ(emitter->GetEffectType(), EffectType::Water);
}

TEST(EffectAppliersTest, AnUnknownEffectFailsWithItsName) {
    World world;
    Crate& crate = world.Prop("Crate", ObjectType::Crate);
    try {
        // 42 matches no applier, so both passes of the applier search come back empty.
        world.effects->ApplyEffect(static_cast<EffectType>(42), crate);
        // FAIL leaves the test at once, so the state check at the end is reached only through the
        // catch.
        FAIL() << "no applier";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("There is no applier for this effect"), std::string::npos);
    }
    // The exception comes before the emitter setup and the state change, so the crate must be
    // untouched.
    EXPECT_EQ(crate.CurrentState(), StateType::Blank);
}

// The props are stacked 0.6 apart and fall onto each other. Fire passes from the burning box to
// the carrier and from there to the plain crate, each time by a real collision.
TEST(EffectAppliersTest, AMaintainingBurningBoxIgnitesEveryDraggableThatTouchesItAndTheyCarryFireOn) {
    World world;
    Crate& burning = world.Prop("Burning", ObjectType::Crate, {0, 0, 0}, true);
    // Holds the lowest box in place, as there is no floor under the stack.
    burning.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // Also makes the box an emitter, because it was created as an object that can carry its
    // effect.
    world.effects->ApplyEffect(EffectType::Fire, burning);
    ASSERT_EQ(burning.CurrentState(), StateType::Burning);
    Crate& carrier = world.Prop("Carrier", ObjectType::Cardboard, {0, 0.6f, 0}, true);
    Crate& plain = world.Prop("Plain", ObjectType::Crate, {0, 1.2f, 0}, false);
    Crate& wet = world.Prop("Wet", ObjectType::Crate, {0.05f, 1.8f, 0}, false);
    world.states->ApplyByType(wet, StateType::Wet);
    // 90 frames are 1.5 s, time for the props to fall, touch and pass the fire on.
    world.Frames(90);
    EXPECT_EQ(carrier.CurrentState(), StateType::Burning) << "touched the burning box";
    EXPECT_EQ(carrier.CurrentEffect(), EffectType::Fire);
    EXPECT_NE(carrier.GetComponent<CollisionInteractable>(), nullptr);
    EXPECT_EQ(plain.CurrentState(), StateType::Burning) << "touched the carrier";
    // It burns but was created unable to carry an effect, so it gets no emitter and the chain ends
    // with it.
    EXPECT_EQ(plain.GetComponent<CollisionInteractable>(), nullptr);
    EXPECT_EQ(wet.CurrentState(), StateType::Wet) << "fire does not change a wet crate";
}

// Two crates burn at the same time, one with a record id and one without, to show that both leave
// coal but just the first is recorded.
TEST(StatableObjectTest, ABurningPropTurnsIntoCoalWhereItLayAfterItsBurnTime) {
    World world;
    Crate& crate = world.Prop("Crate", ObjectType::Crate, {2, 0.5f, 0}, false, "street/crate_01");
    crate.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Crate& anonymous = world.Prop("Anonymous", ObjectType::Crate, {-2, 0.5f, 0});
    anonymous.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    std::vector<std::string> burned;
    world.states->CoalCreatedFromWorld().Add(
        [&burned](engine::GameObject& o) { burned.push_back(o.Name()); });
    // A Ref turns false when its object is destroyed. The plain reference to the crate would
    // dangle after the burn, so it must not be used past that point.
    engine::Ref<engine::GameObject> crateObject(&crate.GetGameObject());
    world.effects->ApplyEffect(EffectType::Fire, crate);
    world.effects->ApplyEffect(EffectType::Fire, anonymous);
    ASSERT_TRUE(crate.StateTimerRunning());

    // 420 frames are 7 s, short of the 8 s burn time. The 65 frames further down bring it to 485,
    // about 8.08 s, just past the end.
    world.Frames(60 * 7);
    EXPECT_TRUE(crateObject) << "still burning before 8 s";
    EXPECT_GT(crate.StatePassedTime(), 6.5f);
    world.Frames(60 + 5);
    EXPECT_FALSE(crateObject);
    EXPECT_EQ(burned, (std::vector<std::string>{"Crate", "Anonymous"}));
    EXPECT_EQ(world.restore->processed, std::vector<std::string>{"street/crate_01"}) << "no id, no record";

    std::vector<Coal*> coals;
    // The props had no parent, so their coal is looked for among the scene roots. Roots already
    // marked for destruction are skipped.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (Coal* coal = root->GetComponent<Coal>(); coal && !root->IsDestroyRequested()) {
            coals.push_back(coal);
        }
    }
    ASSERT_EQ(coals.size(), 2u);
    for (Coal* coal : coals) {
        EXPECT_TRUE(coal->CreatedFromWorld());
        ASSERT_NE(coal->SmokeParticle(), nullptr);
        EXPECT_TRUE(coal->SmokeParticle()->IsPlaying());
        EXPECT_TRUE(coal->AppearParticle()->IsPlaying());
    }
    // The order of the roots is not relied on: the first coal may belong to either crate, at x 2
    // or at x -2.
    const float x = coals[0]->GetTransform().Position().x;
    EXPECT_TRUE(std::abs(x - 2) < 0.01f || std::abs(x + 2) < 0.01f) << x;
}

TEST(StatableObjectTest, CoalRebuiltFromTheInventoryOnlySmokes) {
    World world;
    // Instantiated straight from the template instead of by a burning prop, so nothing marks it as
    // created from the world and its appear effect stays off.
    engine::GameObject& copy =
        world.assets.Instantiate(world.assets.LoadTemplate("PF_Coal"), {}, world.container.get());
    world.Frame();
    Coal* coal = copy.GetComponent<Coal>();
    ASSERT_NE(coal, nullptr);
    EXPECT_FALSE(coal->CreatedFromWorld());
    EXPECT_TRUE(coal->SmokeParticle()->IsPlaying());
    EXPECT_FALSE(coal->AppearParticle()->IsPlaying());
    // The current VFX is the smoke, the effect that keeps running.
    EXPECT_EQ(coal->CurrentVFX(), coal->SmokeParticle());
}

TEST(StatableObjectTest, AWetStateEndsInItsFollowUpAndKeepsNoTimer) {
    World world;
    Crate& crate = world.Prop("Crate", ObjectType::Crate);
    crate.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    world.effects->ApplyEffect(EffectType::Water, crate);
    ASSERT_EQ(crate.CurrentState(), StateType::Wet);
    ASSERT_NE(crate.CurrentVFX(), nullptr);
    // 1805 frames, five more than the 30 s the Wet state lasts here.
    world.Frames(60 * 30 + 5);
    EXPECT_EQ(crate.CurrentState(), StateType::Blank);
    EXPECT_FALSE(crate.StateTimerRunning());
    // The passed time goes back to zero with the state, so no time from Wet is left over in Blank.
    EXPECT_EQ(crate.StatePassedTime(), 0);
}

// Follows one wet crate through landing, a second landing, lifting and a change to Dirty. The
// crate never moves; the collision events alone drive the puddles.
TEST(StatableObjectTest, APuddleGrowsWhereAWetPropLandsAndShrinksWhenItIsLifted) {
    World world;
    Crate& crate = world.Prop("Crate", ObjectType::Crate);
    crate.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    world.effects->ApplyEffect(EffectType::Water, crate);
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.SetLayer(engine::LayerMask::NameToLayer("EnvironmentCollider"));
    auto& floorCollider = floor.AddComponent<engine::BoxCollider>();
    engine::Collider& own = *crate.ObjectCollider();
    engine::ContactPoint point;
    point.point = {1.5f, 0.2f, -0.5f};
    // The same collision is raised for every enter and exit below. Its single point fixes where
    // the puddle has to appear.
    const engine::Collision touch(&floorCollider, nullptr, {point}, {}, {});

    own.CollisionEnter().Raise(touch);
    engine::GameObject* first = crate.Puddle();
    ASSERT_NE(first, nullptr);
    // x and z come from the contact point, but y is 0 and not the 0.2 of the contact.
    EXPECT_EQ(first->GetTransform().Position(), engine::Vector3(1.5f, 0, -0.5f));
    EXPECT_FALSE(crate.CurrentVFX()->IsPlaying()) << "the drips stop on the floor";
    // After 0.5 s the puddle still has no size. The 21 frames that follow make 0.85 s, when it is
    // between nothing and its full 0.12.
    world.Frames(30);
    EXPECT_EQ(first->GetTransform().LocalScale().x, 0.0f) << "waits its delay";
    world.Frames(21);
    EXPECT_GT(first->GetTransform().LocalScale().x, 0.0f);
    EXPECT_LT(first->GetTransform().LocalScale().x, 0.12f) << "growing";

    // A second contact completes the first puddle at once and grows another.
    own.CollisionEnter().Raise(touch);
    // Read without a frame in between, so the jump to full size must happen inside the contact
    // handler. Otherwise the first puddle would stay half grown.
    EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 0.12f);
    engine::GameObject* second = crate.Puddle();
    ASSERT_NE(second, first);
    // 80 frames, about 1.33 s, cover both the delay and the growth.
    world.Frames(80);
    EXPECT_FLOAT_EQ(second->GetTransform().LocalScale().x, 0.12f);

    // Taken before the puddle goes away, since the raw pointer could not tell that the object is
    // destroyed.
    engine::Ref<engine::GameObject> secondRef(second);
    own.CollisionExit().Raise(touch);
    // The drips start again at once on lifting, while the puddle needs frames to shrink.
    EXPECT_TRUE(crate.CurrentVFX()->IsPlaying());
    world.Frames(80);
    EXPECT_FALSE(secondRef) << "shrunk and destroyed";
    EXPECT_EQ(crate.Puddle(), nullptr);

    // Dirty: the ground is no longer observed.
    world.states->ApplyByType(crate, StateType::Dirty);
    // The same contact that made two puddles above must now do nothing, because the crate is no
    // longer Wet.
    own.CollisionEnter().Raise(touch);
    EXPECT_EQ(crate.Puddle(), nullptr);
    (void)floorCollider;
}

// The coal of a burned prop and the puddle of a wet one belong to the location the prop lay in: they go
// when it is unloaded.
TEST(StatableObjectTest, TheCoalAndThePuddleOfAPropInALocationGoWithTheLocation) {
    World world;
    engine::GameObject& location = engine::GameObject::Create("Location");
    // Moved off the origin so that a local position mistaken for a world one would be 10 units out
    // and fail the checks below.
    location.GetTransform().SetPosition({10, 0, 0});
    Crate& burning = world.Prop("Burning", ObjectType::Crate, {2, 0.5f, 0});
    Crate& wet = world.Prop("Wet", ObjectType::Crate, {-2, 0.5f, 0});
    for (Crate* crate : {&burning, &wet}) {
        crate->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // Passing true keeps the world position: the burning crate stays at x 2, which is -8
        // inside the location.
        crate->GetTransform().SetParent(&location.GetTransform(), true);
    }
    world.effects->ApplyEffect(EffectType::Water, wet);
    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.SetLayer(engine::LayerMask::NameToLayer("EnvironmentCollider"));
    auto& floorCollider = floor.AddComponent<engine::BoxCollider>();
    engine::ContactPoint point;
    point.point = {-2, 0.2f, 0};
    wet.ObjectCollider()->CollisionEnter().Raise(engine::Collision(&floorCollider, nullptr, {point}, {}, {}));
    world.effects->ApplyEffect(EffectType::Fire, burning);
    // Just past the 8 s burn, so the coal exists, and far below the 30 s of Wet, so the puddle is
    // still there.
    world.Frames(60 * 8 + 5);

    engine::Ref<engine::GameObject> puddle(wet.Puddle());
    ASSERT_TRUE(puddle);
    // The puddle must hang under the location and not stand alone in the scene, or it would
    // outlive it.
    EXPECT_EQ(&puddle->GetTransform().Root(), &location.GetTransform());
    EXPECT_EQ(puddle->GetTransform().Position(), engine::Vector3(-2, 0, 0)) << "where the prop landed";
    Coal* coal = location.GetComponentInChildren<Coal>();
    ASSERT_NE(coal, nullptr) << "made in the location";
    EXPECT_NEAR(coal->GetTransform().Position().x, 2, 0.01f);
    // Both Refs are taken while the objects live, to watch them go with their parent.
    engine::Ref<engine::GameObject> coalObject(&coal->GetGameObject());
    engine::Object::Destroy(location);
    // Destruction is checked after a frame, not right after the request.
    world.Frame();
    EXPECT_FALSE(coalObject);
    EXPECT_FALSE(puddle);
}

// The held prop at the origin, the camera behind it, an emitter ahead.
class FinderTest : public ::testing::Test {
protected:
    // Camera, crate and barrel lie on one line at z -5, 0 and 3, so the barrel is straight behind
    // the crate as the camera sees it.
    FinderTest() {
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cameraObject.GetTransform().SetPosition({0, 0, -5});
        cameraObject.AddComponent<engine::Camera>();
        crate.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        finder = &crate.GetGameObject().AddComponent<InteractableFinder>();
        // The finder is added after the prop was built, so its dependencies have to be injected
        // here before the first frame.
        world.container->InjectGameObject(crate.GetGameObject());
        world.Frame();
    }
    bool Outlined(InteractableObject& emitter) {
        return emitter.GetInteractableOutline()->OntlineVisibility().Value();
    }

    // Declared first because the crate and the barrel are made from it in their initializers;
    // members are built in the order of declaration.
    World world;
    Crate& crate = world.Prop("Crate", ObjectType::Crate, {0, 0, 0});
    InteractableObject& barrel = world.Emitter("Barrel", EffectType::Fire, {0, 0, 3});
    InteractableFinder* finder = nullptr;
};

TEST_F(FinderTest, HoveringKeepsOneOutlineWithoutFlickerAndTheReleaseHandsThePropOver) {
    int changes = 0;
    // Subscribing delivers the current value at once, which counts as the first change. An outline
    // toggled on and off during the 30 frames would push the count above 2.
    auto subscription = barrel.GetInteractableOutline()->OntlineVisibility().AsObservable().Subscribe(
        [&changes](bool) { ++changes; });
    finder->FindInteractable();
    world.Frames(30);
    EXPECT_TRUE(Outlined(barrel));
    EXPECT_EQ(changes, 2) << "the current value, then one change to shown";
    // The release does two things: it hides the outline and applies the barrel's fire to the
    // crate.
    finder->StopFindInteractable();
    EXPECT_FALSE(Outlined(barrel));
    EXPECT_EQ(crate.CurrentState(), StateType::Burning);
    EXPECT_FALSE(finder->IsSearching());
}

TEST_F(FinderTest, AnEmitterThatRefusesThePropShowsNoOutlineAndTakesNothing) {
    finder->FindInteractable();
    world.Frames(3);
    // Makes sure the outline was on, so that finding it off later proves that it was hidden.
    ASSERT_TRUE(Outlined(barrel));
    // The barrel goes aside and the fan takes its exact place, so the finder meets an emitter
    // there that refuses the crate.
    barrel.GetTransform().SetPosition({10, 0, 3});
    InteractableObject& fan = world.Emitter("Fan", EffectType::Wind, {0, 0, 3});
    world.Frames(3);
    EXPECT_FALSE(Outlined(barrel)) << "the outline of the emitter left behind is hidden";
    EXPECT_FALSE(Outlined(fan)) << "wind does not change a blank crate";
    finder->StopFindInteractable();
    EXPECT_EQ(crate.CurrentState(), StateType::Blank);
}

// Covers two moments: the cat is outlined while the search still runs, and the conditions change
// right before the release.
TEST_F(FinderTest, NothingIsGivenWhileTheCatIsOutlinedOrTheEmitterIsDeactivated) {
    finder->FindInteractable();
    world.Frames(3);
    // Takes priority over the barrel, although the barrel is still in front and would accept the
    // crate.
    world.catFinder->SetHasActiveOutline(true);
    world.Frames(2);
    EXPECT_FALSE(Outlined(barrel));
    finder->StopFindInteractable();
    EXPECT_EQ(crate.CurrentState(), StateType::Blank);

    world.catFinder->SetHasActiveOutline(false);
    finder->FindInteractable();
    world.Frames(3);
    ASSERT_TRUE(Outlined(barrel));
    barrel.Deactivate();
    // No frame runs between these changes and the release, and the barrel was outlined in the last
    // one. The release must therefore check again and not trust the last search.
    world.catFinder->SetHasActiveOutline(true);
    finder->StopFindInteractable();
    EXPECT_EQ(crate.CurrentState(), StateType::Blank);
}

// Samples the outline on every frame and keeps the colour at its thinnest and widest moment, so
// the test needs no knowledge of when the pulse turns.
TEST(OutlineTest, ThePulseRunsBetweenTheBaseColourAtWidthFourAndTheLightColourAtFullWidth) {
    World world;
    engine::GameObject& object = engine::GameObject::Create("Barrel");
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& meshOutline = object.AddComponent<engine::MeshOutline>();
    auto& outline = object.AddComponent<InteractableOutline>();
    engine::JsonCodec::FromJson(engine::JsonValue::Parse("{}"), outline);
    (void)renderer;
    // References through a copy of the fields is the editor's way; set them on the component directly.
    struct Setter : engine::FieldVisitor {
        engine::Renderer* r;
        engine::MeshOutline* o;
        // Each cast must match the declared type of the field with that name, since the visitor
        // receives just an untyped pointer.
        void Visit(std::string_view name, const engine::FieldType&, void* value) override {
            if (name == "_renderers") {
                static_cast<std::vector<engine::Ref<engine::Renderer>>*>(value)->emplace_back(r);
            } else if (name == "_outline") {
                *static_cast<engine::Ref<engine::MeshOutline>*>(value) = o;
            }
        }
    } setter;
    setter.r = &renderer;
    setter.o = &meshOutline;
    outline.Fields(setter);
    // Runs one frame after the references are set, so that the component finds them when it sets
    // itself up.
    world.Frame();
    EXPECT_FALSE(meshOutline.Enabled()) << "set up switched off; the pulse runs anyway";
    // Both start values lie outside the pulse, so the first sampled width replaces them.
    float thinnest = 100;
    float widest = 0;
    engine::Color atThinnest;
    engine::Color atWidest;
    // 120 frames are 2 s, enough for the pulse to come within 0.1 of both ends.
    for (int i = 0; i < 120; ++i) {
        world.Frame();
        const float width = meshOutline.OutlineWidth();
        if (width < thinnest) {
            thinnest = width;
            atThinnest = meshOutline.OutlineColor();
        }
        if (width > widest) {
            widest = width;
            atWidest = meshOutline.OutlineColor();
        }
    }
    EXPECT_NEAR(thinnest, InteractableOutline::END_WIDTH, 0.1f);
    EXPECT_NEAR(widest, InteractableOutline::START_WIDTH, 0.1f);
    // The blue channel stands for the whole colour. For the light colour it is B1, 177 of 255 or
    // about 0.69.
    EXPECT_NEAR(atThinnest.b, InteractableOutline::BASE_COLOR.b, 0.05f);
    EXPECT_NEAR(atWidest.b, engine::Color::FromHex("#FFF9B1")->b, 0.05f);
    // Showing enables the mesh outline and sets the visibility value together; the pulse itself
    // had been running while it was disabled.
    outline.ShowOutline();
    EXPECT_TRUE(meshOutline.Enabled());
    EXPECT_TRUE(outline.OntlineVisibility().Value());
    outline.HideOutline();
    EXPECT_FALSE(meshOutline.Enabled());
}

}  // namespace
}  // namespace game::InteractableObjectsBase

namespace game::InteractableObjectsBase {
namespace {

TEST(StatableObjectTest, WetAgainReplacesTheDripsAndKeepsWatchingTheGround) {
    Testing::World world;
    Crate& crate = world.Prop("Crate", ObjectType::Crate);
    crate.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    world.effects->ApplyEffect(EffectType::Water, crate);
    // Held as a Ref, because the particle system is destroyed further down and is then compared
    // and tested.
    engine::Ref<engine::ParticleSystem> firstDrips(crate.CurrentVFX());
    ASSERT_TRUE(firstDrips);
    // Applying the state the crate already has is not skipped: it builds a new state effect. The
    // water applier is not involved, so the observation must survive from the first time.
    world.states->ApplyByType(crate, StateType::Wet);
    EXPECT_NE(crate.CurrentVFX(), firstDrips.Get());
    world.Frame();
    EXPECT_FALSE(firstDrips) << "the old state effect is destroyed";

    engine::GameObject& floor = engine::GameObject::Create("Floor");
    floor.SetLayer(engine::LayerMask::NameToLayer("EnvironmentCollider"));
    auto& floorCollider = floor.AddComponent<engine::BoxCollider>();
    // Raised without contact points; a puddle is still expected.
    crate.ObjectCollider()->CollisionEnter().Raise(engine::Collision(&floorCollider, nullptr, {}, {}, {}));
    EXPECT_NE(crate.Puddle(), nullptr);
}

TEST(StateChangeSmokeVFXTest, ThePuffPlaysOnEveryChangeAppliedWithVFX) {
    Testing::World world;
    engine::GameObject& puff = engine::GameObject::Create("Puff");
    auto& particles = puff.AddComponent<engine::ParticleSystem>();
    // Stopped first, so that playing later can only come from the puff.
    particles.Stop();
    auto& smoke = puff.AddComponent<StateChangeSmokeVFX>();
    struct Setter final : engine::FieldVisitor {
        engine::ParticleSystem* p = nullptr;
        // Ignores the name and treats each visited field as a particle system reference. A field
        // of another type in the component would be overwritten with the wrong type here.
        void Visit(std::string_view, const engine::FieldType&, void* value) override {
            *static_cast<engine::Ref<engine::ParticleSystem>*>(value) = p;
        }
    } setter;
    setter.p = &particles;
    smoke.Fields(setter);
    // Injected after the field is set and before the first frame, so the component has both its
    // particles and its services when it starts.
    world.container->InjectGameObject(puff);
    world.Frame();
    Crate& crate = world.Prop("Crate", ObjectType::Crate);
    world.effects->ApplyEffect(EffectType::Dirt, crate);
    EXPECT_FALSE(particles.IsPlaying()) << "no puff without VFX";
    // Water deletes Blank as well as Dirty, so the state changes here whatever the dirt did
    // before, and a change with VFX must play the puff.
    world.effects->ApplyEffectWithVFX(EffectType::Water, crate);
    EXPECT_TRUE(particles.IsPlaying());
}

}  // namespace
}  // namespace game::InteractableObjectsBase
