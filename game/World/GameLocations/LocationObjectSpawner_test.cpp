/*
 * Runs the spawner on a small location template written as JSON and checks which objects it
 * builds, under which parents and at which poses. The location and restore services are
 * hand-driven fakes, while the save position service is the real one over in-memory saving. A test
 * first sets the location, the records and the used-up ids, then calls Place, which instantiates
 * the template and so runs the spawner's Awake. Built turns the result into short strings that can
 * be compared in order.
 */
#include "game/World/GameLocations/LocationObjectSpawner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/TemplateLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/World/GameLocations/FakeLocationService_test.h"
#include "game/World/GameLocations/SavePositionService.h"
#include "game/World/InteractableObjectsBase/InteractableFunctionalityInstaller.h"
#include "game/World/InteractableObjectsBase/Testing_test.h"

namespace game::GameLocations {
namespace {

using engine::Vector3;
using InteractableObjectsBase::EffectType;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StateType;

// Ids listed as used up and waiting to come back.
class ProcessingRestore final : public ObjectsRestore::IObjectsRestoreService {
public:
    // An id counts as used up for as long as it is in the set, which a test may also fill or clear
    // directly.
    bool ItemProcessing(const std::string& id) const override { return processing.count(id) > 0; }
    void ProcessObject(const ObjectsRestore::ObjectProcessingData& data) override {
        processing.insert(data.Id);
    }
    // The duration is ignored: no time passes in this fake, so the id stays until the test removes
    // it.
    void ProcessObject(const std::string& id, float) override { processing.insert(id); }
    void ProcessObject(const std::string& id) override { processing.insert(id); }
    bool TryRestoreObject(const std::string&) override { return false; }
    // Counts the calls and releases nothing, so a test can tell that the spawner asked without its
    // used-up ids changing.
    void TryRestoreObjects() override { ++restoreRounds; }
    void ForceRestoreObject(const std::string&) override {}
    void ForceUpdateObjectProcessing(const ObjectsRestore::ObjectProcessingData&) override {}

    std::set<std::string> processing;
    int restoreRounds = 0;
};

// Three spawn points of crates at x 1 to 3, one of a cardboard box (a kind without a template here) at x 4,
// and the container of extra objects at x -4.
constexpr const char* LOCATION = R"({"name": "Location", "children": [
    {"name": "Spawner", "components": [{"type": "LocationObjectSpawner", "fields": {
        "_objectsToSpawn": [{"ref": "Spawner/One", "component": "StatableObjectSpawnPoint"},
                            {"ref": "Spawner/Two", "component": "StatableObjectSpawnPoint"},
                            {"ref": "Spawner/Three", "component": "StatableObjectSpawnPoint"},
                            {"ref": "Spawner/Four", "component": "StatableObjectSpawnPoint"}],
        "_parentContainer": {"ref": "Spawner/Spawned", "component": "Transform"}}}],
     "children": [
        {"name": "One", "position": {"x": 1, "y": 0.2, "z": 0}, "components": [{"type": "StatableObjectSpawnPoint",
            "fields": {"SpawnData": {"Id": "crate_01", "ObjectType": "Crate", "SpawnPoint": {"ref": "Spawner/One", "component": "Transform"}}}}]},
        {"name": "Two", "position": {"x": 2, "y": 0.2, "z": 0}, "components": [{"type": "StatableObjectSpawnPoint",
            "fields": {"SpawnData": {"Id": "crate_02", "ObjectType": "Crate", "SpawnPoint": {"ref": "Spawner/Two", "component": "Transform"}}}}]},
        {"name": "Three", "position": {"x": 3, "y": 0.2, "z": 0}, "components": [{"type": "StatableObjectSpawnPoint",
            "fields": {"SpawnData": {"Id": "crate_03", "ObjectType": "Crate", "SpawnPoint": {"ref": "Spawner/Three", "component": "Transform"}}}}]},
        {"name": "Four", "position": {"x": 4, "y": 0.2, "z": 0}, "components": [{"type": "StatableObjectSpawnPoint",
            "fields": {"SpawnData": {"Id": "box_04", "ObjectType": "Cardboard", "SpawnPoint": {"ref": "Spawner/Four", "component": "Transform"}}}}]},
        {"name": "Spawned", "position": {"x": -4, "y": 0.5, "z": 0}}]}]})";

// Gives each test a world, a child container with the services the spawner needs, and helpers to
// place a location and read what was built.
class LocationObjectSpawnerTest : public ::testing::Test {
protected:
    LocationObjectSpawnerTest() {
        auto set = std::make_shared<InteractableObjectsBase::StatableObjectSet>();
        // Crate is the one kind given a template. Cardboard is left out on purpose, so that box_04
        // reaches the branch for a kind without a template.
        set->StatableObjectDataSet.push_back(
            {ObjectType::Crate, engine::TemplateName("PF_Crate"), {{StateType::Blank, "", {}, false, {}}}});
        scene->Bind<Core::Services::Saving::ISavingService>().FromInstance(saving);
        scene->Bind<ILocationService>().FromInstance(location);
        scene->Bind<ObjectsRestore::IObjectsRestoreService>().FromInstance(restore);
        scene->Install<InteractableObjectsBase::StatableObjectRepositoryInstaller>(set);
        // The real service, so that records are made, stamped with a location and looked up as in
        // the game.
        scene->BindInterfacesAndSelfTo<SavePositionService, ISavePositionService>().AsSingle();
        // Comes after the bindings and before the first use of poses, so the services are set up
        // when a test saves its records.
        scene->Start();
        poses = scene->Resolve<SavePositionService>();
    }
    // Disposed here, while the world and the fakes still exist, because members are destroyed
    // after this body has run.
    ~LocationObjectSpawnerTest() override { scene->Dispose(); }

    // The location instantiated through the scene container, as the location service does.
    LocationObjectSpawner& Place(bool withSpawnPoints = true) {
        // A fresh parse for each call, so emptying the spawn list below does not carry over to the
        // next placement. The loader's callback returns a reference to this local, which therefore
        // has to outlive the loader.
        engine::JsonValue json = engine::JsonValue::Parse(LOCATION);
        // Clears just the spawner's list. The four point objects stay in the template, but nothing
        // refers to them, so whatever is built must come from saved records.
        if (!withSpawnPoints) {
            (*json["children"].AsArray().at(0).Find("components"))
                .AsArray()
                .at(0)["fields"]["_objectsToSpawn"] = engine::JsonValue::MakeArray();
        }
        // The first callback answers every key with the same JSON, so the name passed to Load
        // below does not choose between templates.
        engine::TemplateLoader loader([&json](std::string_view) -> const engine::JsonValue& { return json; },
                                      [](std::string_view key) { return std::string(key); },
                                      [](std::string_view key) -> std::shared_ptr<const engine::Template> {
                                          return engine::Assets::Current().LoadTemplate(key);
                                      });
        // Kept in a member so that the template outlives this call; the next Place replaces it.
        template_ = loader.Load("Location");
        // The spawner's Awake runs inside Instantiate, so Spawned() is already filled on return
        // and can be checked without running a frame.
        engine::GameObject& root = world.assets.Instantiate(template_, {}, scene.get());
        return *root.GetComponentInChildren<LocationObjectSpawner>();
    }
    // The ids of what the spawner built, each with the name of its parent.
    static std::vector<std::string> Built(const LocationObjectSpawner& spawner) {
        std::vector<std::string> built;
        for (const auto& ref : spawner.Spawned()) {
            const auto* statable = ref->GetComponent<InteractableObjectsBase::StatableObject>();
            // Gives strings such as "crate_02 in Two as PF_Crate". The statable part is used
            // without a null check, so each built object must have one. The name at the end also
            // shows whether the clone marker was removed.
            built.push_back(statable->Id() + " in " + ref->GetTransform().Parent()->GetGameObject().Name() +
                            " as " + ref->Name());
        }
        return built;
    }

    // Declared first because scene is created from world.container; it is also destroyed last,
    // after the members that depend on it.
    InteractableObjectsBase::Testing::World world;
    std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> saving =
        std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
    std::shared_ptr<Testing::FakeLocationService> location = std::make_shared<Testing::FakeLocationService>();
    std::shared_ptr<ProcessingRestore> restore = std::make_shared<ProcessingRestore>();
    std::shared_ptr<engine::DiContainer> scene = world.container->CreateChild();
    std::shared_ptr<SavePositionService> poses;
    std::shared_ptr<engine::Template> template_;
};

// Follows one set of records from the street to the bathroom and back, placing the location anew
// at each step.
TEST_F(LocationObjectSpawnerTest,
       SpawnPointsBuildTheirObjectsUnlessCarriedAwayOrUsedUpAndRecordsBuildTheRest) {
    // crate_01 was carried into the bathroom; crate_03 is used up; crate_09 was brought here; the cap has no
    // statable part.
    location->Switch(LocationType::BATHROOM);
    // Saved after the switch so that the record belongs to BATHROOM. The street's spawn point for
    // crate_01 must then stay empty.
    poses->SaveObjectData("crate_01", ObjectType::Crate, {5, 0.2f, 0.5f}, {0, 45, 0}, 0, StateType::Blank,
                          EffectType::Blank);
    // Back to the street before the next two saves, so that crate_09 and Cap are recorded there.
    location->Switch(LocationType::STREET);
    poses->SaveObjectData("crate_09", ObjectType::Crate, {-2, 0.2f, 0}, {}, 0, StateType::Blank,
                          EffectType::Blank);
    poses->SaveObjectData("Cap", ObjectType::Blank, {0, 1, 0}, {}, 0, StateType::Blank, EffectType::Blank);
    restore->processing = {"crate_03"};

    // Has to exist before Place, since the warning is logged while the spawner awakes.
    engine::LogCapture log;
    LocationObjectSpawner& street = Place();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "box_04 (Cardboard) has no template"))
        << "a kind without a template is skipped";
    EXPECT_EQ(restore->restoreRounds, 1) << "the restore service releases what is due first";
    // Of the four points, crate_01 is recorded elsewhere, crate_03 is used up and box_04 has no
    // template, which leaves crate_02. Of the street's records, Cap is Blank, which leaves
    // crate_09. Spawn points come before records, so the order matters too.
    EXPECT_EQ(Built(street),
              (std::vector<std::string>{"crate_02 in Two as PF_Crate", "crate_09 in Spawned as PF_Crate"}));
    // crate_02 has no record, so it stands exactly at point Two.
    EXPECT_EQ(street.Spawned()[0]->GetTransform().Position(), Vector3(2, 0.2f, 0));
    // The record says x -2, but the spawner itself places the object at the container's x -4.
    EXPECT_EQ(street.Spawned()[1]->GetTransform().Position(), Vector3(-4, 0.5f, 0))
        << "at the container until it starts";
    // One frame lets the objects start, and that is when crate_09 takes its saved pose and moves
    // from x -4 to x -2.
    world.Frame();
    EXPECT_NEAR(street.Spawned()[1]->GetTransform().Position().x, -2.0f, 1e-3f) << "then at its saved pose";

    location->Switch(LocationType::BATHROOM);
    // With no spawn points the second pass works alone, and crate_01 is the one record of the
    // bathroom.
    LocationObjectSpawner& bathroom = Place(false);
    EXPECT_EQ(Built(bathroom), (std::vector<std::string>{"crate_01 in Spawned as PF_Crate"}));
    world.Frame();
    EXPECT_NEAR(bathroom.Spawned()[0]->GetTransform().Position().x, 5.0f, 1e-3f);
    // The container is not rotated and the spawner copies just its position here, so the 45
    // degrees can come only from the record.
    EXPECT_NEAR(bathroom.Spawned()[0]->GetTransform().EulerAngles().y, 45.0f, 0.1f);

    // Plays the part of the restore service releasing crate_03.
    restore->processing.clear();
    location->Switch(LocationType::STREET);
    // crate_03 has no record, so its own point builds it, between crate_02 and the recorded
    // crate_09. crate_01 is still missing, because its record remains in the bathroom.
    EXPECT_EQ(Built(Place()),
              (std::vector<std::string>{"crate_02 in Two as PF_Crate", "crate_03 in Three as PF_Crate",
                                        "crate_09 in Spawned as PF_Crate"}))
        << "a released id is built again";
}

}  // namespace
}  // namespace game::GameLocations
