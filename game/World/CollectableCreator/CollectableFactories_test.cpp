/*
 * Checks the rebuild of items end to end: most tests fill factory arguments, send them through the
 * creator of a fresh World and read the resulting components. World runs the shipped content with
 * faked services around it, and time advances only when a test asks for frames. Timing checks
 * therefore count frames of a sixtieth of a second. The last tests leave the factories aside and
 * exercise the carried component and the stub directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/CollectableCreator/Collectable.h"
#include "game/World/CollectableCreator/CollectableStub.h"
#include "game/World/CollectableCreator/Testing_test.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::CollectableCreator {
namespace {

using InteractableObjectsBase::EffectType;
using InteractableObjectsBase::InteractableObjectType;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;
using Testing::World;

// Leaves the id empty and both times at zero, so a test sets these only when it depends on them.
CollectableFactoryArgs Statable(const std::string& name, StateType state = StateType::Blank,
                                EffectType effect = EffectType::Blank) {
    CollectableFactoryArgs args;
    args.Name = name;
    args.Type = InteractableObjectType::Statable;
    args.State = state;
    args.Effect = effect;
    return args;
}

// Two object types differ only in the case of one letter, so a comparison that ignored case would
// return PF_A for both. The third entry repeats the first type and must stay hidden behind it:
// Toothbrush gives PF_A, not PF_C.
TEST(FactoryConfigTest, FindsTheFirstTemplateOfTheExactName) {
    StatableFactoryConfig config;
    config.Items = {{ObjectType::Toothbrush, engine::TemplateName("PF_A")},
                    {ObjectType::ToothBrush, engine::TemplateName("PF_B")},
                    {ObjectType::Toothbrush, engine::TemplateName("PF_C")}};
    struct Case {
        const char* name;
        const char* key;
    };
    for (const Case& c : {Case{"Toothbrush", "PF_A"}, Case{"ToothBrush", "PF_B"}, Case{"toothbrush", nullptr},
                          Case{"Crate", nullptr}, Case{"", nullptr}}) {
        const engine::TemplateName* found = config.FindItem(c.name);
        if (c.key) {
            ASSERT_NE(found, nullptr) << c.name;
            EXPECT_EQ(found->Key(), c.key) << c.name;
        } else {
            EXPECT_EQ(found, nullptr) << c.name;
        }
    }
}

TEST(StatableObjectsFactoryTest, AWetItemResumesItsTimeAndWatchesTheGroundAtOnce) {
    World world;
    CollectableFactoryArgs args = Statable("Crate", StateType::Wet, EffectType::Water);
    args.Id = "street/crate_01";
    args.Duration = 30;
    args.RemainingTime = 20;
    // The creator's switch sends this to the statable factory, because the helper sets the
    // Statable type.
    ICollectable* item = world.creator->Create(args, {1, 2, 0});
    ASSERT_NE(item, nullptr);
    engine::GameObject& object = item->GetSceneObject();
    EXPECT_FALSE(object.ActiveSelf()) << "handed out inactive";
    EXPECT_EQ(object.Name(), "Crate");
    auto* statable = object.GetComponent<StatableObject>();
    EXPECT_EQ(statable->CurrentState(), StateType::Wet);
    EXPECT_EQ(statable->CurrentEffect(), EffectType::Water);
    // The passed time is the duration minus the remaining time, 30 - 20 = 10.
    EXPECT_FLOAT_EQ(statable->StatePassedTime(), 10);
    EXPECT_TRUE(statable->StateTimerRunning());
    EXPECT_EQ(statable->Id(), "street/crate_01");
    // The object starts running only now. Two frames give its start-up code the chance to disturb
    // the restored state.
    object.SetActive(true);
    world.Frames(2);
    EXPECT_EQ(statable->CurrentState(), StateType::Wet) << "the start effect is not applied again";
    // 10 s passed of 30: after 21 more seconds the state has ended.
    world.Frames(60 * 21);
    EXPECT_EQ(statable->CurrentState(), StateType::Blank);
}

// An item that does not carry its effect is stored with no effect; it comes back in its saved state.
TEST(StatableObjectsFactoryTest, ASavedStateComesBackAlsoWithoutItsEffect) {
    // One world serves all four cases, so the rebuilt items pile up in it; each case looks only at
    // the item it has just created.
    World world;
    struct Case {
        StateType state;
        EffectType effect;
    };
    // With a Blank effect the effect applier cannot be what yields the state, so those rows cover
    // the direct call to the state applier. The row with Fire covers the path where an effect is
    // given too.
    for (const Case& c :
         {Case{StateType::Burning, EffectType::Blank}, Case{StateType::Burning, EffectType::Fire},
          Case{StateType::Dirty, EffectType::Blank}, Case{StateType::Wet, EffectType::Blank}}) {
        CollectableFactoryArgs args = Statable("Cardboard", c.state, c.effect);
        args.Duration = 8;
        args.RemainingTime = 5;
        ICollectable* item = world.creator->Create(args, {});
        ASSERT_NE(item, nullptr);
        auto* statable = item->GetSceneObject().GetComponent<StatableObject>();
        EXPECT_EQ(statable->CurrentState(), c.state) << engine::EnumToString(c.state);
        EXPECT_EQ(statable->CurrentEffect(), c.effect);
        // The effect object must exist although it is silent: the factory stops it and schedules
        // its restart, which leaves a non-null pointer that is not playing.
        EXPECT_NE(statable->CurrentVFX(), nullptr) << "its state effect plays";
        EXPECT_FALSE(statable->CurrentVFX()->IsPlaying()) << "again only 300 ms later";
    }
}

// The item is restored with 8 - 6 = 2 seconds already passed, so a timer that restarted from zero
// would fail the last check.
TEST(StatableObjectsFactoryTest, ABurningItemBurnsOnOnceShown) {
    World world;
    CollectableFactoryArgs args = Statable("Crate", StateType::Burning, EffectType::Fire);
    args.Duration = 8;
    args.RemainingTime = 6;
    ICollectable* item = world.creator->Create(args, {});
    ASSERT_NE(item, nullptr);
    engine::GameObject& object = item->GetSceneObject();
    auto* statable = object.GetComponent<StatableObject>();
    object.SetActive(true);
    // At 60 frames a second, 22 frames are about 367 ms, just past the 300 ms delay of the
    // particle restart.
    world.Frames(22);
    EXPECT_TRUE(statable->CurrentVFX()->IsPlaying());
    EXPECT_GT(statable->StatePassedTime(), 2) << "the burn goes on from 2 s passed";
}

// A prop that carries its effect (here the crate made a fire-carrier in a copy of the content) rebuilt
// burning is an emitter of fire again; the shipped crate is none.
TEST(StatableObjectsFactoryTest, ABurningFireCarrierIsAnEmitterAgain) {
    // Declared outside the loop so that the copied content outlives the world that loads from it.
    Utils::Testing::TempDir content;
    std::filesystem::copy(CATGAME_SOURCE_CONTENT_DIR, content.Path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path crateFile = content.Path() / "templates" / "PF_Crate.json";
    std::ostringstream text;
    // The temporary stream lives until the end of the full statement, long enough for its whole
    // buffer to be copied into the text.
    text << std::ifstream(crateFile).rdbuf();
    engine::JsonValue crate = engine::JsonValue::Parse(text.str());
    bool marked = false;
    for (engine::JsonValue& component : crate["components"].AsArray()) {
        // Only the component of type Crate holds the field to change; the other components of the
        // template are left as they are.
        if (component["type"].AsString() == "Crate") {
            component["fields"]["_canMaintainEffect"] = engine::JsonValue(true);
            marked = true;
        }
    }
    // Stops the test here if the template has no such component, rather than letting it fail later
    // with a misleading message about the emitter.
    ASSERT_TRUE(marked);
    // The temporary stream closes at the end of this statement, so the edited file is written out
    // before a world loads it.
    std::ofstream(crateFile) << crate.Dump();

    // Both rounds send the same arguments and differ only in the content root, which ties the
    // difference in outcome to the edited field. Each round's world is destroyed before the next
    // one is built.
    for (const bool carrier : {true, false}) {
        World world([](engine::DiContainer&) {}, nullptr,
                    carrier ? content.Path() : std::filesystem::path(CATGAME_SOURCE_CONTENT_DIR));
        ICollectable* item =
            world.creator->Create(Statable("Crate", StateType::Burning, EffectType::Fire), {});
        ASSERT_NE(item, nullptr);
        auto* emitter = item->GetSceneObject().GetComponent<InteractableObjectsBase::InteractableObject>();
        if (carrier) {
            ASSERT_NE(emitter, nullptr) << "a fire-carrier is an emitter";
            EXPECT_EQ(emitter->GetEffectType(), EffectType::Fire);
            EXPECT_EQ(item->GetSceneObject().GetComponent<StatableObject>()->CurrentEffect(),
                      EffectType::Fire);
        } else {
            EXPECT_EQ(emitter, nullptr) << "the shipped crate carries no effect";
        }
    }
}

// The state and the effect are restored separately: a Blank state skips the appliers, which is why
// no particles appear, while SetInitEffect still records Fire.
TEST(StatableObjectsFactoryTest, ABlankItemGetsNoEffectAppliedButKeepsItsSavedEffect) {
    World world;
    ICollectable* item = world.creator->Create(Statable("Crate", StateType::Blank, EffectType::Fire), {});
    ASSERT_NE(item, nullptr);
    auto* statable = item->GetSceneObject().GetComponent<StatableObject>();
    EXPECT_EQ(statable->CurrentState(), StateType::Blank);
    EXPECT_EQ(statable->CurrentEffect(), EffectType::Fire);
    EXPECT_EQ(statable->CurrentVFX(), nullptr);
}

// The saved state is Blank, so no applier runs; the smoke comes from the Init call that the
// factory makes for coal alone. The item has not been activated when this is checked.
TEST(StatableObjectsFactoryTest, CoalSmokesAsSoonAsItIsRebuilt) {
    World world;
    ICollectable* item = world.creator->Create(Statable("Coal"), {});
    ASSERT_NE(item, nullptr);
    auto* coal = item->GetSceneObject().GetComponent<InteractableObjectsBase::Coal>();
    ASSERT_NE(coal, nullptr);
    EXPECT_EQ(coal->CurrentVFX(), coal->SmokeParticle());
    EXPECT_EQ(item->GetCollectableObjectType(), ObjectType::Coal);
}

// Three different ways to get null: a name that fails the case-sensitive lookup, a known name sent
// to the plain factory by the default type, and a type that the creator's switch does not handle.
TEST(CollectableItemCreatorTest, UnknownKindsAndCustomizableItemsGiveNothingWithAWarning) {
    World world;
    EXPECT_EQ(world.creator->Create(Statable("crate"), {}), nullptr);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "no template for crate"));
    CollectableFactoryArgs plain;
    plain.Name = "Crate";
    EXPECT_EQ(world.creator->Create(plain, {}), nullptr) << "the plain factory has no crate";
    CollectableFactoryArgs custom = Statable("Crate");
    custom.Type = InteractableObjectType::Customizable;
    EXPECT_EQ(world.creator->Create(custom, {}), nullptr);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Warning, "no factory for Customizable"));
}

// A carried bottle with a label: both move to the "Collectable" layer while dragged.
constexpr const char* BOTTLE = R"({
  "name": "Bottle", "layer": "Dragable",
  "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"},
    {"type": "Collectable", "fields": {"_objectType": "Green_bottle", "_interactableObjectType": "Statable",
      "_changeLayerOnDrag": true,
      "_objectsToChangeLayer": [{"ref": "", "component": "Transform"}, {"ref": "Label", "component": "Transform"}]}}],
  "children": [{"name": "Label", "layer": "Dragable"}]
})";

// Follows one item through a drag: Init marks it as created, its first frame connects it, and only
// a release of its own body puts the layers back. The callbacks merely count, so a doubled or
// stray notification shows up as a wrong number.
TEST(CollectableTest, ARebuiltItemConnectsItselfAndMovesToTheCollectableLayerWhileDragged) {
    World world;
    auto asset = UI::Testing::TemplateFromJson("Bottle", BOTTLE);
    engine::GameObject& object = UI::Testing::InstantiateInto(*asset, *world.container);
    auto& collectable = *object.GetComponent<Collectable>();
    ICollectable* item = &collectable;
    int connected = 0;
    int released = 0;
    item->CollectableConnected() = [&] { ++connected; };
    item->CollectableReleased() = [&] { ++released; };
    // This must come before the first frame, because the item connects by itself as it starts only
    // after being marked as created.
    item->Init(0);
    EXPECT_TRUE(item->IsCreated());
    engine::GameObject& label = object.GetTransform().GetChild(0).GetGameObject();
    // The original layer is read before the frame that changes it, so that the end of the test can
    // compare against it.
    const int dragable = object.Layer();
    world.Frame();
    EXPECT_EQ(connected, 1) << "connected as it starts";
    const int carried = engine::LayerMask::NameToLayer(Collectable::COLLECTABLE_LAYER_NAME);
    EXPECT_EQ(object.Layer(), carried);
    EXPECT_EQ(label.Layer(), carried);
    // Every item hears the same release event and has to filter by body. Neither a null body nor
    // the body of another object may count.
    world.connector->released.Raise(nullptr, true);
    engine::GameObject& other = engine::GameObject::Create("Other");
    world.connector->released.Raise(&other.AddComponent<engine::Rigidbody>(), true);
    EXPECT_EQ(released, 0) << "another body's release";
    world.connector->released.Raise(collectable.GetRigidbody(), false);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(object.Layer(), dragable);
    EXPECT_EQ(label.Layer(), dragable);
    // A later pick-up arrives through the connector's event, unlike the first, and raises the
    // count from 1 to 2.
    world.connector->connected.Raise(collectable.GetRigidbody());
    EXPECT_EQ(connected, 2);
}

// The name is derived from the kind, so Coal as an enum value reads back as the text "Coal".
TEST(CollectableStubTest, HasItsKindButNoSceneObject) {
    CollectableStub stub(ObjectType::Coal, InteractableObjectType::Statable);
    EXPECT_EQ(stub.GetCollectableName(), "Coal");
    EXPECT_EQ(stub.GetCollectableType(), InteractableObjectType::Statable);
    EXPECT_THROW(stub.GetSceneObject(), std::logic_error);
}

}  // namespace
}  // namespace game::CollectableCreator
