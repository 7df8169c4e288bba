/*
 * Tests how poses are stored, read back and applied to objects, with saving and location replaced
 * by in-memory fakes. The fixture binds a real SavePositionService in a child container; a test
 * fills the packages or saves records, then creates objects whose savables find their record by id
 * once frames run. Service() starts the scene on its first call, so stored text has to be in place
 * before it. Tests of damaged text build a container and a saving fake of their own, because the
 * service reads its text only once, at start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/TimeSpan.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Monetisation/Customization/CustomizationItem.h"
#include "game/Monetisation/Customization/CustomizationItemInstaller.h"
#include "game/World/GameLocations/FakeLocationService_test.h"
#include "game/World/GameLocations/ObjectPositionSavable.h"
#include "game/World/GameLocations/SavePositionService.h"
#include "game/World/InteractableObjectsBase/Testing_test.h"

namespace game::GameLocations {
namespace {

using engine::Vector3;
using InteractableObjectsBase::EffectType;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StateType;

// The members at the end are built before the constructor body that binds them, and `world` comes
// first because `scene` is a child of its container.
class SavePositionTest : public ::testing::Test {
protected:
    SavePositionTest() {
        scene->Bind<Core::Services::Saving::ISavingService>().FromInstance(saving);
        scene->Bind<ILocationService>().FromInstance(location);
        scene->BindInterfacesAndSelfTo<SavePositionService, ISavePositionService>().AsSingle();
        scene->Install<Customization::CustomizationItemInstaller>(
            std::make_shared<Customization::CustomizationItemConfig>());
    }
    // The scene is disposed here, while the world and the fakes still exist, so the service can
    // still detach from the location events.
    ~SavePositionTest() override { scene->Dispose(); }

    // The late start lets a test write a package first; once the scene runs, a changed text is no
    // longer read.
    SavePositionService& Service() {
        if (!scene->IsStarted()) {
            scene->Start();
        }
        return *scene->Resolve<SavePositionService>();
    }
    // Gives the stored string itself, so a test can check what was written or plant a text without
    // going through the service.
    std::string& PackageText() {
        return saving->GetPackage<std::string>(SavePositionService::SAVING_POSITION_DATA_KEY, std::string())
            ->Item();
    }
    // Call it after the last SaveObjectData of a test, as each save sets the exit time to the
    // present and would undo it.
    void LeftSecondsAgo(double seconds) {
        saving->ResetPackage<engine::DateTime>(
            SavePositionService::EXIT_TIME_KEY,
            engine::DateTime::UtcNow().Add(engine::TimeSpan::FromSeconds(-seconds)));
    }
    // A crate with its savable, injected; it starts on the next frame.
    InteractableObjectsBase::Crate& Crate(const std::string& id, const Vector3& at,
                                          bool canMaintain = false) {
        InteractableObjectsBase::Crate& crate =
            world.Prop("Crate " + id, ObjectType::Crate, at, canMaintain, id);
        auto& savable = crate.GetGameObject().AddComponent<RuntimeObjectPositionSavable>();
        savable.SetupData(
            {id, &crate, crate.GetComponent<engine::Rigidbody>(), crate.GetComponent<engine::BoxCollider>()});
        // Injection comes from `scene`, which holds the position service, and only after the
        // savable is on the object and set up, so that it is covered too.
        scene->InjectGameObject(crate.GetGameObject());
        return crate;
    }

    InteractableObjectsBase::Testing::World world;
    std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> saving =
        std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
    std::shared_ptr<Testing::FakeLocationService> location = std::make_shared<Testing::FakeLocationService>();
    std::shared_ptr<engine::DiContainer> scene = world.container->CreateChild();
};

// The exact text matters, since others read the same package: a change in key order, number form
// or enum numbers fails here.
TEST_F(SavePositionTest, ThePackageHoldsTheRecordsInTheirStoredForm) {
    SavePositionService& service = Service();
    service.SaveObjectData("street/crate_01", ObjectType::Crate, {1.5f, 0.25f, -0.1f}, {0, 90, 0}, 2.5f,
                           StateType::Wet, EffectType::Water);
    // "Cap" would sort before "street/crate_01", so its second place in the text shows that
    // records keep the order in which they were first saved.
    service.SaveObjectData("Cap", ObjectType::Blank, {-3, 0, 0}, {0, 0, 0}, 0, StateType::Blank,
                           EffectType::Blank);
    EXPECT_EQ(
        PackageText(),
        R"({"data":[{"id":"street/crate_01","position":{"x":1.5,"y":0.25,"z":-0.1},)"
        R"("eulerAngle":{"x":0.0,"y":90.0,"z":0.0},"locationType":1,"objectType":1,"statePassedTime":2.5,)"
        R"("state":1,"effect":2},{"id":"Cap","position":{"x":-3.0,"y":0.0,"z":0.0},)"
        R"("eulerAngle":{"x":0.0,"y":0.0,"z":0.0},"locationType":1,"objectType":0,"statePassedTime":0.0,)"
        R"("state":0,"effect":0}]})");
    // Read after both saves, so a removal that touched the exit time would show as a difference.
    const engine::DateTime before = service.LastExitTime();
    service.RemovePositionAndEulerAngle("street/crate_01");
    // An id without a record is ignored, which leaves "Cap" as the one record.
    service.RemovePositionAndEulerAngle("nobody");
    EXPECT_EQ(service.LastExitTime(), before) << "a removal is not a save";
    EXPECT_EQ(service.Model().data.size(), 1u);
    EXPECT_EQ(service.GetSavePositionData("street/crate_01"), nullptr);
}

TEST_F(SavePositionTest, AStoredTextIsReadBackAndAnUndecodableOneStartsEmpty) {
    // Written before Service() so that the service finds it at start. Whole numbers without a
    // decimal point must read as floats too, and the enum numbers 2, 20 and 2 must come back as
    // BATHROOM, Cardboard and Dirty.
    PackageText() = R"({"data":[{"id":"a","position":{"x":1,"y":2,"z":3},"eulerAngle":{"x":0,"y":0,"z":0},)"
                    R"("locationType":2,"objectType":20,"statePassedTime":4,"state":2,"effect":3}]})";
    SavePositionService& service = Service();
    const SavePositionData* record = service.GetSavePositionData("a");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->position, Vector3(1, 2, 3));
    EXPECT_EQ(record->locationType, LocationType::BATHROOM);
    EXPECT_EQ(record->objectType, ObjectType::Cardboard);
    EXPECT_EQ(record->state, StateType::Dirty);
    EXPECT_EQ(service.FindAllIdForLocation(LocationType::BATHROOM), std::vector<std::string>{"a"});

    // The fixture's service has already loaded its text, so the undecodable one needs a second
    // container with its own saving.
    auto other = world.container->CreateChild();
    auto otherSaving = std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
    // The object is never closed and "data" is not a list, so the text as a whole fails, not just
    // one record.
    otherSaving->ResetPackage<std::string>(SavePositionService::SAVING_POSITION_DATA_KEY, "{\"data\": 7");
    other->Bind<Core::Services::Saving::ISavingService>().FromInstance(otherSaving);
    other->Bind<ILocationService>().FromInstance(location);
    other->BindInterfacesAndSelfTo<SavePositionService, ISavePositionService>().AsSingle();
    // The capture has to exist before Start, because the warning comes while the service
    // initializes.
    engine::LogCapture log;
    other->Start();
    EXPECT_TRUE(other->Resolve<SavePositionService>()->Model().data.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "poses that do not decode; they start empty"));
    other->Dispose();
}

// A field that a pose cannot hold reads as its default with a warning (the text is kept aside); the
// record's other fields and the other records stay.
TEST_F(SavePositionTest, AnUnreadableFieldOfAPoseReadsAsItsDefaultWithAWarning) {
    // `position` is the whole JSON value of that key, `rest` the fields that follow it in record
    // "a", and `problem` the words the warning has to contain.
    struct Case {
        const char* name;
        const char* position;
        const char* rest;
        const char* problem;
    };
    // 1e308 is a valid double but far above the largest float, about 3.4e38, so a plain narrowing
    // would not give a finite value. The last number does not fit a 64-bit integer and is reported
    // in its floating form, 1e+20.
    const Case cases[] = {
        {"NaN", R"({"x":1,"y":"NaN","z":3})", R"("state":2)", "y \"NaN\""},
        {"1e308", R"({"x":1,"y":1e308,"z":3})", R"("state":2)", "y 1e+308"},
        {"-1e308", R"({"x":1,"y":-1e308,"z":3})", R"("state":2)", "y -1e+308"},
        {"text", R"({"x":1,"y":"low","z":3})", R"("state":2)", "y \"low\""},
        {"not a vector", R"([1,2,3])", R"("state":2)", "position [1,2,3]"},
        {"unknown state", R"({"x":1,"y":0,"z":3})", R"("state":99)", "state 99"},
        {"unknown location", R"({"x":1,"y":0,"z":3})", R"("state":2,"locationType":-7)", "locationType -7"},
        {"state as text", R"({"x":1,"y":0,"z":3})", R"("state":"Dirty")", "state \"Dirty\""},
        {"state beyond 64 bits", R"({"x":1,"y":0,"z":3})", R"("state":99999999999999999999)", "state 1e+20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto other = world.container->CreateChild();
        auto otherSaving = std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
        otherSaving->ResetPackage<std::string>(
            SavePositionService::SAVING_POSITION_DATA_KEY,
            std::string(R"({"data":[{"id":"a","position":)") + c.position + "," + c.rest +
                R"(},{"id":"b","position":{"x":5,"y":6,"z":7},"state":1}]})");
        other->Bind<Core::Services::Saving::ISavingService>().FromInstance(otherSaving);
        other->Bind<ILocationService>().FromInstance(location);
        other->BindInterfacesAndSelfTo<SavePositionService, ISavePositionService>().AsSingle();
        engine::LogCapture log;
        other->Start();
        const SavePositionModel& model = other->Resolve<SavePositionService>()->Model();
        // The damaged record stays in the list; a bad field costs neither "a" nor the intact "b"
        // its place.
        ASSERT_EQ(model.data.size(), 2u);
        EXPECT_TRUE(std::isfinite(model.data[0].position.y));
        // A bad component loses only itself, so x stays 1 beside an unreadable y. A position that
        // is no vector falls back as a whole, so x is 0.
        EXPECT_EQ(model.data[0].position.x, std::string(c.name) == "not a vector" ? 0.0f : 1.0f);
        EXPECT_EQ(model.data[1].position, Vector3(5, 6, 7));
        EXPECT_EQ(model.data[1].state, StateType::Wet);
        // The problems of one load are joined into a single report, so exactly one warning is due.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        // The warning names the package and then the record, which lets a reader find the damaged
        // entry.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"SavingPositionDataKey\" holds \"a\""));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.problem));
        other->Dispose();
    }
}

// Plays a switch in its real order: started, the location value changes, loaded. One save falls
// before the end and one after it.
TEST_F(SavePositionTest, ARecordSavedDuringASwitchCarriesTheLocationLeftAndKeepsItsFirstType) {
    SavePositionService& service = Service();
    location->started.Raise(LocationSwitchData{LocationType::STREET, LocationType::BATHROOM});
    // The value already says BATHROOM while loading goes on, so a service that read it at the save
    // would stamp the wrong location.
    location->location.SetValue(LocationType::BATHROOM);
    service.SaveObjectData("x", ObjectType::Crate, {}, {}, 0, StateType::Blank, EffectType::Blank);
    EXPECT_EQ(service.GetSavePositionData("x")->locationType, LocationType::STREET);
    location->loaded.Raise(LocationLoadingPlace::Needs);
    // Differs from the first save in type and position: the position must be replaced, while the
    // type must stay Crate.
    service.SaveObjectData("x", ObjectType::Cardboard, {1, 0, 0}, {}, 0, StateType::Blank, EffectType::Blank);
    EXPECT_EQ(service.GetSavePositionData("x")->locationType, LocationType::BATHROOM);
    EXPECT_EQ(service.GetSavePositionData("x")->objectType, ObjectType::Crate) << "kept from the first save";
    EXPECT_EQ(service.GetSavePositionData("x")->position, Vector3(1, 0, 0));
}

// The time in the state is the saved time plus the time away, compared with the 30 s that Wet
// lasts.
TEST_F(SavePositionTest, ATemporaryStateRestoresAsItsAfterStateOrWithItsTimeAdvanced) {
    // Wet lasts 30 s and becomes Blank (the shipped states).
    struct Case {
        const char* name;
        double secondsAway;
        float passed;
        StateType restored;
        float passedAfter;
    };
    // 5 + 10 = 15 s leaves the crate Wet at 15; 5 + 26 = 31 s is past the end; 5 + 25 = 30 s tests
    // the limit, which counts as run out. After that the crate is Blank.
    const std::vector<Case> cases = {
        {"time left", 10.0, 5.0f, StateType::Wet, 15.0f},
        {"ran out while away", 26.0, 5.0f, StateType::Blank, 0.0f},
        {"exactly ran out", 25.0, 5.0f, StateType::Blank, 0.0f},
    };
    SavePositionService& service = Service();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id for each case keeps the records and crates of earlier cases out of the lookup.
        const std::string id = "crate_" + std::to_string(++n);
        service.SaveObjectData(id, ObjectType::Crate, {static_cast<float>(n), 0.2f, 0}, {}, c.passed,
                               StateType::Wet, EffectType::Water);
        // Has to follow the save above, which has just set the exit time to now.
        LeftSecondsAgo(c.secondsAway);
        // The crate starts at x = 0 and y = 3, away from its record at x = n, so standing near n
        // shows that the saved pose was applied.
        InteractableObjectsBase::Crate& crate = Crate(id, {0, 3, 0}, true);
        world.Frame();
        EXPECT_EQ(crate.CurrentState(), c.restored);
        EXPECT_NEAR(crate.GetTransform().Position().x, static_cast<float>(n), 0.05f) << "at its saved pose";
        if (c.restored == StateType::Wet) {
            // The tolerance covers the clock time that passes between setting the exit time and
            // the check, and the frame itself.
            EXPECT_NEAR(crate.StatePassedTime(), c.passedAfter, 0.5f);
            EXPECT_EQ(crate.CurrentEffect(), EffectType::Water);
        }
    }
}

// The state has to come back from the record's own state field; a restore that relied on the
// effect would lose it here.
TEST_F(SavePositionTest, AWetPropThatCarriesNoEffectComesBackWet) {
    SavePositionService& service = Service();
    service.SaveObjectData("plain", ObjectType::Crate, {0, 0.2f, 0}, {}, 1.0f, StateType::Wet,
                           EffectType::Blank);
    LeftSecondsAgo(2.0);
    InteractableObjectsBase::Crate& crate = Crate("plain", {2, 3, 0});
    world.Frame();
    EXPECT_EQ(crate.CurrentState(), StateType::Wet);
    // 1 s saved plus 2 s away.
    EXPECT_NEAR(crate.StatePassedTime(), 3.0f, 0.5f);
}

// Four crates go through different ends: "kept" is plainly destroyed, "taken" is destroyed under
// control, "burned" changes state, and one has no id.
TEST_F(SavePositionTest, DestructionSavesUnlessControlledAndABurnedCrateLosesItsRecord) {
    SavePositionService& service = Service();
    InteractableObjectsBase::Crate& kept = Crate("kept", {1, 0.2f, 0});
    InteractableObjectsBase::Crate& taken = Crate("taken", {2, 0.2f, 0});
    InteractableObjectsBase::Crate& burned = Crate("burned", {3, 0.2f, 0});
    InteractableObjectsBase::Crate& anonymous = Crate("", {4, 0.2f, 0});
    // The savables start on this frame, so it has to come before the saves and the destructions.
    world.Frame();
    // "taken" and "burned" need a record first, or finding none at the end would prove nothing.
    // "kept" gets no explicit save, so its record has to come from its destruction.
    taken.GetGameObject().GetComponent<ObjectPositionSavable>()->SaveObjectData();
    burned.GetGameObject().GetComponent<ObjectPositionSavable>()->SaveObjectData();
    ASSERT_NE(service.GetSavePositionData("taken"), nullptr);

    // The flag must be set before Destroy, as it decides how the savable treats the destruction:
    // the earlier record has to go instead of being renewed.
    taken.GetGameObject().GetComponent<ObjectPositionSavable>()->SetControlDestroy(true);
    engine::Object::Destroy(taken.GetGameObject());
    world.states->ApplyByType(burned, StateType::Burned);
    // Moved from 1 to 1.25 just before its end, so the record must hold the pose at destruction
    // and not the one at creation.
    kept.GetTransform().SetPosition({1.25f, 0.2f, 0});
    engine::Object::Destroy(kept.GetGameObject());
    engine::Object::Destroy(anonymous.GetGameObject());
    // The results are checked after one more frame, which lets the destructions finish.
    world.Frame();
    EXPECT_EQ(service.GetSavePositionData("taken"), nullptr);
    EXPECT_EQ(service.GetSavePositionData("burned"), nullptr) << "burned up is used up";
    ASSERT_NE(service.GetSavePositionData("kept"), nullptr) << "a location unload keeps the record";
    EXPECT_NEAR(service.GetSavePositionData("kept")->position.x, 1.25f, 1e-4f);
    EXPECT_EQ(service.Model().data.size(), 1u) << "an empty id never saves";
}

// Covers the savable of customisation items, which also looks at what the player has already
// found.
TEST_F(SavePositionTest, AFoundCustomisationItemRemovesItselfAndAnotherKeepsItsPose) {
    SavePositionService& service = Service();
    // Beret is marked as found before its object exists; Cap is not, and has a saved pose instead.
    scene->Resolve<Customization::ICustomizationService>()->AddCustomizationItem(
        Customization::CustomizationItemType::Beret);
    service.SaveObjectData("Cap", ObjectType::Blank, {2, 0.15f, 0}, {}, 0, StateType::Blank,
                           EffectType::Blank);
    // The name serves as object name and savable id alike, so "Cap" finds the record saved above.
    auto item = [this](const std::string& name) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.AddComponent<engine::BoxCollider>();
        object.AddComponent<engine::Rigidbody>();
        auto& savable = object.AddComponent<CustomizationObjectPositionSavable>();
        // The id is set through the component's JSON fields, as a template would do it, and before
        // the first frame, when it is needed.
        engine::JsonCodec::FromJson(engine::JsonValue::Parse("{\"_savableId\": \"" + name + "\"}"), savable);
        scene->InjectGameObject(object);
        // A Ref can still be asked whether its object lives after the object is destroyed; a plain
        // reference could not.
        return engine::Ref<engine::GameObject>(object);
    };
    engine::Ref<engine::GameObject> beret = item("Beret");
    engine::Ref<engine::GameObject> cap = item("Cap");
    world.Frames(2);
    EXPECT_FALSE(beret.IsAlive()) << "found before";
    ASSERT_TRUE(cap.IsAlive());
    // The item was created without a position, so x near 2 can only come from the record.
    EXPECT_NEAR(cap->GetTransform().Position().x, 2.0f, 0.05f);
}

}  // namespace
}  // namespace game::GameLocations
