/*
 * Drives a car, its firecracker and a shovel through taps and simulated time, and checks the lid,
 * the throw-out, the highlight and the two saved facts. The fixture puts the three objects into
 * one StreetProps; a tap is a direct InteractTrunk() call, a pick-up is a body raised on the
 * connector's event, and time passes through street.Frame() and street.Seconds(). Rebuild()
 * replaces the objects but keeps the street and its saves, which stands for a restart. A separate
 * test compares raw template JSON and needs no street.
 */
#include "game/Locations/Street/Props/Car.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Street/Props/Testing_test.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/Weapons/Collectables/WeaponItems.h"

namespace game::Locations::Street::Props {
namespace {

using engine::Vector3;
using Weapons::Collectables::Petard;

// The car with the firecracker waiting under its petard parent and the shovel in the trunk, as the
// street's spawner builds them.
class CarTest : public ::testing::Test {
protected:
    CarTest() { Build(); }

    // The firecracker becomes a child of the petard parent before the first frame, because that is
    // where the car expects the one it throws out. The closing frame lets the new components start
    // before a test acts on them.
    void Build() {
        car = &street.SpawnComponent<Car>("PF_Car", {0, 0, 1});
        engine::Transform& parent = *car->GetTransform().Find("PetardParent");
        engine::InstantiateParams params;
        params.parent = &parent;
        // The firecracker is instantiated directly rather than through street.Spawn(), so its
        // services have to be injected here, ahead of Awake.
        params.beforeAwake = [this](engine::GameObject& root) { street.street->InjectInstance(root); };
        petard = engine::Instantiate(street.world.assets.LoadTemplate("PF_Petard")->Root(), params)
                     .GetComponent<Petard>();
        petard->GetTransform().SetLocalPosition(Vector3::zero);
        // Remembers the object that carries the Rigidbody, since the connector reports bodies and
        // that object need not be the spawned root.
        shovel = &street.Spawn("PF_Shovel", car->GetTransform().Position() + Vector3(1.25f, 0.5f, 0.3f))
                      .GetComponent<engine::Rigidbody>()
                      ->GetGameObject();
        street.Frame();
    }
    // The frame between destroying and building lets the old objects go before their replacements
    // appear. The saves belong to street, which stays, so the new car starts from what the old one
    // recorded.
    void Rebuild() {
        engine::Object::Destroy(car->GetGameObject());
        engine::Object::Destroy(*shovel);
        street.Frame();
        Build();
    }
    engine::ParticleSystem& Highlight() {
        return *car->GetTransform()
                    .Find("ShovelHighlight")
                    ->GetGameObject()
                    .GetComponent<engine::ParticleSystem>();
    }
    engine::ParticleSystem& Shine() {
        return *petard->GetTransform()
                    .Find("VFX/Shine")
                    ->GetGameObject()
                    .GetComponent<engine::ParticleSystem>();
    }
    float LidAngle() { return car->GetTransform().Find("Hinge/Lid")->LocalRotation().EulerAngles().x; }
    Vector3 JumpPoint() { return car->GetTransform().Find("PetardJumpPoint")->Position(); }
    engine::Rigidbody* ShovelBody() { return shovel->GetComponent<engine::Rigidbody>(); }
    void Tap() { car->InteractTrunk(); }

    Testing::StreetProps street;
    Car* car = nullptr;
    Petard* petard = nullptr;
    engine::GameObject* shovel = nullptr;
};

TEST_F(CarTest, TheFirstOpeningThrowsTheFirecrackerOutShiningAndEveryOpeningHighlightsTheShovel) {
    EXPECT_TRUE(petard->GetRigidbody()->IsKinematic()) << "waiting in the trunk";
    EXPECT_FALSE(car->PetardCollected());
    Tap();
    EXPECT_TRUE(car->Opened());
    EXPECT_TRUE(car->PetardCollected());
    EXPECT_TRUE(petard->IsCreated()) << "Init(0)";
    EXPECT_EQ(petard->BulletsCount(), petard->InitialBulletsCount());
    // The fallback of -1 cannot pass for a real count, so the check holds only if the throw-out
    // saved one.
    EXPECT_EQ(street.saving->GetPackage<int>(Petard::PETARD_BULLETS_COUNT, -1)->Item(),
              petard->InitialBulletsCount());
    EXPECT_TRUE(Highlight().IsPlaying());
    street.Seconds(0.25f);
    EXPECT_GT(petard->GetTransform().Position().y, JumpPoint().y + 0.5f) << "jumping";
    street.Seconds(0.3f);
    EXPECT_LT((petard->GetTransform().Position() - JumpPoint()).Magnitude(), 0.1f) << "landed in front";
    EXPECT_TRUE(Shine().IsPlaying());
    EXPECT_FALSE(petard->GetRigidbody()->IsKinematic()) << "a prop like any other once out";
    street.Seconds(0.5f);
    EXPECT_NEAR(LidAngle(), Car::TRUNK_OPEN_ANGLE, 0.5f);

    Tap();
    EXPECT_FALSE(Highlight().IsEmitting());
    street.Seconds(1.05f);
    EXPECT_NEAR(LidAngle(), 0, 0.5f);

    // The resting place is taken before the second opening; 0.6 s later a repeated 0.5 s jump
    // would have moved the firecracker away from it.
    const Vector3 lying = petard->GetTransform().Position();
    Tap();
    street.Seconds(0.6f);
    EXPECT_LT((petard->GetTransform().Position() - lying).Magnitude(), 0.2f) << "no second release";
    EXPECT_TRUE(Highlight().IsEmitting()) << "the shovel is still there";
}

// The turn back takes TRUNK_SECONDS whatever angle is left. Half a second after the second tap the
// lid must therefore still be above 1 degree, where a duration scaled to the half-open angle would
// already have ended. At 1.05 s it is shut.
TEST_F(CarTest, ATapDuringTheLidsTurnStopsItThereAndTurnsBackForAFullSecond) {
    Tap();
    street.Seconds(0.5f);
    const float midway = LidAngle();
    EXPECT_GT(midway, 5.0f);
    EXPECT_LT(midway, Car::TRUNK_OPEN_ANGLE - 5.0f);
    Tap();
    street.Seconds(0.5f);
    EXPECT_GT(LidAngle(), 1.0f) << "a full second back, not half";
    EXPECT_LT(LidAngle(), midway);
    street.Seconds(0.55f);
    EXPECT_NEAR(LidAngle(), 0, 0.5f);
}

// The connected event is raised by hand, so each condition is tried alone: the right body with the
// trunk closed, then a wrong body and null with it open, and last the shovel with it open. Only
// that last one may write the save.
TEST_F(CarTest, OnlyTheShovelPickedFromTheOpenTrunkIsRecordedAndEndsTheHighlightForGood) {
    engine::Rigidbody* other = petard->GetRigidbody();
    street.connector->connected.Raise(ShovelBody());
    EXPECT_FALSE(car->ObjectCollected()) << "the trunk is closed";
    Tap();
    street.connector->connected.Raise(other);
    street.connector->connected.Raise(nullptr);
    EXPECT_FALSE(car->ObjectCollected()) << "not the shovel";
    EXPECT_TRUE(Highlight().IsEmitting());
    street.connector->connected.Raise(ShovelBody());
    EXPECT_TRUE(car->ObjectCollected());
    EXPECT_FALSE(Highlight().IsEmitting());
    // Two taps shut the trunk and open it again, which would restart the highlight if the saved
    // fact were not consulted.
    Tap();
    Tap();
    EXPECT_FALSE(Highlight().IsEmitting()) << "never again";
}

TEST_F(CarTest, AfterARestartWithBothFactsTheTrunkReleasesNothingAndHighlightsNothing) {
    Tap();
    street.connector->connected.Raise(ShovelBody());
    // Lets the 0.5 s jump finish, so the first car is torn down with its firecracker already
    // landed.
    street.Seconds(0.6f);
    Rebuild();  // the same saves, a new street
    EXPECT_TRUE(car->PetardCollected());
    EXPECT_TRUE(car->ObjectCollected());
    EXPECT_FALSE(car->Opened()) << "the lid is not saved";
    // Build() puts a new firecracker in the trunk even though the save says it was collected. The
    // opening must leave it there, give or take the 0.3 units it may settle by.
    const Vector3 inTrunk = petard->GetTransform().Position();
    Tap();
    street.Seconds(0.6f);
    EXPECT_LT((petard->GetTransform().Position() - inTrunk).Magnitude(), 0.3f);
    EXPECT_FALSE(Highlight().IsPlaying());
}

// Reads the template as plain JSON from the source content folder, so the test sees the text that
// was written and not objects built from it.
engine::JsonValue ReadTemplate(const std::string& key) {
    std::ifstream in(std::string(CATGAME_SOURCE_CONTENT_DIR) + "/templates/" + key + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::JsonValue::Parse(text.str());
}

// The spawn point's reference is a path of names written by hand in another template, so renaming
// the car or its petard parent breaks it silently. With a car named "A" and a parent reference
// "B", the path has to be "Props/A/B".
TEST(CarTemplateTest, TheStreetsFirecrackerIsSpawnedUnderTheTrunksPetardParent) {
    const engine::JsonValue street = ReadTemplate("PF_Street_Location");
    const engine::JsonValue car = ReadTemplate("PF_Car");
    std::string carName;
    std::string petardSpawn;
    for (const engine::JsonValue& child : street["children"].AsArray()) {
        if (child["name"].AsString() == "Props") {
            for (const engine::JsonValue& prop : child["children"].AsArray()) {
                if (prop.Contains("template") && prop["template"].AsString() == "PF_Car") {
                    carName = prop["name"].AsString();
                }
            }
        }
        if (child["name"].AsString() == "Spawner") {
            for (const engine::JsonValue& point : child["children"].AsArray()) {
                if (!point.Contains("components")) {
                    continue;
                }
                for (const engine::JsonValue& component : point["components"].AsArray()) {
                    if (component["type"].AsString() != "StatableObjectSpawnPoint") {
                        continue;  // the pigeons' points
                    }
                    const engine::JsonValue& data = component["fields"]["SpawnData"];
                    if (data["ObjectType"].AsString() == "Petard") {
                        EXPECT_FALSE(data["Id"].AsString().empty()) << "the firecracker has an id";
                        petardSpawn = data["SpawnPoint"]["ref"].AsString();
                    }
                }
            }
        }
    }
    // Without this stop, a missing car would show up below only as a puzzling path mismatch.
    ASSERT_FALSE(carName.empty());
    std::string parent;
    for (const engine::JsonValue& component : car["components"].AsArray()) {
        if (component["type"].AsString() == "Car") {
            parent = component["fields"]["_petardParent"]["ref"].AsString();
        }
    }
    // A petard spawn point that was not found leaves petardSpawn empty, which fails here too, as
    // the expected path begins with "Props/".
    EXPECT_EQ(petardSpawn, "Props/" + carName + "/" + parent);
}

}  // namespace
}  // namespace game::Locations::Street::Props
