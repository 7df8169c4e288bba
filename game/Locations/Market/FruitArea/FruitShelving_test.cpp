/*
 * Runs the shipped fruit area through visits to the market and checks what lies on the shelf, what
 * is locked and which ids picked objects get. Visit spawns the area and acts for the player: it
 * breaks the camera, picks objects up and leaves. Two scenes over one saving service stand for two
 * runs, each with a working camera, while two visits in one scene keep the camera broken. A last
 * test swaps in a store that throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Market/FruitArea/FruitShelving.h"
#include "game/Locations/Market/SecurityCamera/CameraProps.h"
#include "game/Locations/Market/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/PropsInteraction/PickLocker.h"
#include "game/World/GameLocations/ISavePositionService.h"
#include "game/World/GameLocations/ObjectPositionSavable.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"

namespace game::Locations::Market::FruitArea {
namespace {

using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;

// One visit of the market with the shipped fruit area; `saving` carries the saves between runs.
class Visit {
public:
    // Three frames give the camera time to report its state and the shelf time to spawn, wait for
    // its physics step and lock.
    explicit Visit(Testing::MarketScene& scene) : _scene(scene) {
        area = &scene.Spawn("PF_MarketFruitArea", {12, 0, 2});
        shelf = area->GetComponent<FruitShelving>();
        camera = area->GetComponentInChildren<SecurityCamera::CameraProps>();
        scene.Frames(3);
    }
    // Raises the trigger event by hand with a projectile's collider, so no throw has to be
    // simulated; the two seconds let the camera finish breaking.
    void BreakCamera() {
        engine::GameObject& stone = engine::GameObject::Create("Stone");
        stone.AddComponent<engine::BoxCollider>();
        stone.AddComponent<Weapons::Projectiles::WeaponProjectile>();
        camera->GetComponentInChildren<engine::BoxCollider>()->TriggerEnter().Raise(
            *stone.GetComponent<engine::Collider>());
        _scene.Seconds(2.0f);
    }
    // Each call takes a new list from the shelf, so a picked object no longer appears in it.
    std::vector<StatableObject*> Of(ObjectType type) const {
        std::vector<StatableObject*> found;
        for (StatableObject* item : shelf->Items()) {
            if (item->GetObjectType() == type) {
                found.push_back(item);
            }
        }
        return found;
    }
    // The player picks the object up; the id it got.
    std::string Pick(StatableObject& item) {
        // The shelf's handler runs inside Raise, so the id can be read on the next line.
        Connector().BodyConnected().Raise(item.GetGameObject().GetComponent<engine::Rigidbody>());
        return item.Id();
    }
    Cat::PropsInteraction::IRigidbodyConnectorService& Connector() {
        return *_scene.game.cat.container->Resolve<Cat::PropsInteraction::IRigidbodyConnectorService>();
    }
    int Locked() const {
        int locked = 0;
        for (StatableObject* item : shelf->Items()) {
            auto* locker = item->GetGameObject().GetComponent<Cat::PropsInteraction::PickLocker>();
            // An object without a PickLocker counts as not locked.
            locked += locker && locker->IsLocked() ? 1 : 0;
        }
        return locked;
    }
    void Leave() {
        engine::GameObject::Destroy(*area);
        _scene.Frames(1);
    }

    engine::GameObject* area = nullptr;
    FruitShelving* shelf = nullptr;
    SecurityCamera::CameraProps* camera = nullptr;

private:
    // A visit does not clean up after itself: without Leave the area stays in the scene, and the
    // scene must outlive the visit.
    Testing::MarketScene& _scene;
};

using Kinds = std::vector<std::string>;

TEST(FruitShelvingTest, AWorkingCameraGuardsAFullShelfListingEachKindOnce) {
    Testing::MarketScene scene;
    Visit visit(scene);
    EXPECT_EQ(visit.shelf->Items().size(), 6u);
    EXPECT_EQ(visit.Locked(), 6);
    // Six objects but three names, in the order in which the slots first bring up each kind.
    EXPECT_EQ(visit.shelf->Model().notPickedItems, (Kinds{"Carrot", "Pear", "Pepper"}));
    for (StatableObject* item : visit.shelf->Items()) {
        EXPECT_EQ(item->Id(), "");
        EXPECT_TRUE(
            item->GetGameObject().GetComponent<GameLocations::ObjectPositionSavable>()->IsControlDestroy());
    }
}

TEST(FruitShelvingTest, PickedObjectsGetRunningIdsPerKindAcrossRunsAndStaySaved) {
    auto saving = std::make_shared<WashingZone::Testing::MemorySavingService>();
    {
        Testing::MarketScene scene(saving);
        Visit visit(scene);
        visit.BreakCamera();
        EXPECT_EQ(visit.Locked(), 0);
        // Fetched once before picking: asked again after the first pick, Of would give the one
        // pear left.
        std::vector<StatableObject*> pears = visit.Of(ObjectType::Pear);
        ASSERT_EQ(pears.size(), 2u);
        EXPECT_EQ(visit.Pick(*pears[0]), "MARKET_Pear_0");
        EXPECT_EQ(visit.Pick(*pears[1]), "MARKET_Pear_1");
        EXPECT_EQ(visit.Pick(*visit.Of(ObjectType::Carrot)[0]), "MARKET_Carrot_0");
        auto* savable = pears[0]->GetGameObject().GetComponent<GameLocations::ObjectPositionSavable>();
        EXPECT_EQ(savable->Id(), "MARKET_Pear_0");
        EXPECT_FALSE(savable->IsControlDestroy());
        // One carrot is still on the shelf, yet its kind is gone from the list, since a single
        // pick strikes the kind off.
        EXPECT_EQ(visit.shelf->Model().notPickedItems, (Kinds{"Pepper"}));

        // A body picked up elsewhere in the world changes nothing.
        engine::GameObject& other = engine::GameObject::Create("Other");
        other.AddComponent<engine::BoxCollider>();
        visit.Connector().BodyConnected().Raise(&other.AddComponent<engine::Rigidbody>());
        EXPECT_EQ(visit.shelf->Items().size(), 3u);

        // Leaving the market saves the picked objects like any world object; the others go for good.
        visit.Leave();
        auto positions = scene.game.cat.container->Resolve<GameLocations::ISavePositionService>();
        EXPECT_NE(positions->GetSavePositionData("MARKET_Pear_0"), nullptr);
        EXPECT_NE(positions->GetSavePositionData("MARKET_Carrot_0"), nullptr);
    }
    {
        Testing::MarketScene scene(saving);
        Visit visit(scene);
        EXPECT_TRUE(visit.camera->IsActivated()) << "a new run has a working camera";
        EXPECT_EQ(visit.shelf->Items().size(), 6u) << "and a full shelf";
        EXPECT_EQ(visit.Locked(), 6);
        visit.BreakCamera();
        // The first run left Pear stored at 2 and refilling the shelf did not reset it; Pepper has
        // had no pick, so it starts at 0.
        EXPECT_EQ(visit.Pick(*visit.Of(ObjectType::Pear)[0]), "MARKET_Pear_2");
        EXPECT_EQ(visit.Pick(*visit.Of(ObjectType::Pepper)[0]), "MARKET_Pepper_0");

        const engine::JsonValue json =
            engine::JsonValue::Parse(engine::JsonCodec::Encode(visit.shelf->Model()));
        std::vector<std::string> members;
        for (const auto& [name, value] : json.AsObject()) {
            members.push_back(name);
        }
        // These names are what the save holds, in the order OwnFields visits them; renaming a
        // member changes the saved form.
        EXPECT_EQ(members, (Kinds{"usedSavableIds", "notPickedItems"}));
    }
}

TEST(FruitShelvingTest, AReloadWithTheCameraBrokenPutsBackOnlyTheKindsNotTaken) {
    Testing::MarketScene scene;
    {
        Visit visit(scene);
        visit.BreakCamera();
        visit.Pick(*visit.Of(ObjectType::Pear)[0]);
        visit.Leave();
    }
    Visit visit(scene);
    EXPECT_FALSE(visit.camera->IsActivated());
    // Both pear slots stay empty: the kind was taken (the other pear went with the last visit).
    EXPECT_EQ(visit.Of(ObjectType::Pear).size(), 0u);
    // Full pairs come back although the earlier objects went with the first visit: the list holds
    // kinds, and these were not taken.
    EXPECT_EQ(visit.Of(ObjectType::Carrot).size(), 2u);
    EXPECT_EQ(visit.Of(ObjectType::Pepper).size(), 2u);
    EXPECT_EQ(visit.Locked(), 0);
    // The second carrot on the shelf gets number 0: numbers follow the order of picking, and a
    // picked pear does not count toward carrots.
    EXPECT_EQ(visit.Pick(*visit.Of(ObjectType::Carrot)[1]), "MARKET_Carrot_0");
}

// Saves whose package cannot be read.
class BrokenSaving final : public Core::Services::Saving::ISavingService {
public:
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

    void Save() override {}

protected:
    std::shared_ptr<void> GetPackageOfType(const std::string&, const engine::FieldType&,
                                           const std::function<std::shared_ptr<void>()>&) override {
        // Thrown here, the error passes through GetPackage into the shelf's LoadSaves, and its
        // text ends the warning the test looks for.
        throw std::runtime_error("store unreadable");
    }
};

TEST(FruitShelvingTest, UnreadableSavesAreReportedAndTheShelfWorksFromANewRecord) {
    Testing::MarketScene scene;
    auto child = scene.market->CreateChild();
    // Bound in a child container, so just the area created with it meets the broken store.
    child->Bind<Core::Services::Saving::ISavingService>().FromInstance(
        std::static_pointer_cast<Core::Services::Saving::ISavingService>(std::make_shared<BrokenSaving>()));
    child->Start();
    // Capture starts before the area is created, because the shelf loads its saves in Awake.
    engine::LogCapture log;
    engine::InstantiateParams params;
    params.position = engine::Vector3(12, 0, 2);
    engine::GameObject& area = scene.game.cat.assets.Instantiate(
        scene.game.cat.assets.LoadTemplate("PF_MarketFruitArea"), params, child.get());
    scene.Frames(3);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "Couldn't load saves for FruitShelving. Initialize Default saves. Message: store unreadable"));
    // With no container Save does nothing, and the shelf fills from the default record in memory.
    EXPECT_EQ(area.GetComponent<FruitShelving>()->Items().size(), 6u);
}

}  // namespace
}  // namespace game::Locations::Market::FruitArea
