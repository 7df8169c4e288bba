// The street's creatures, nest and decor in the game scene the application builds.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Bootstrap/StartUpTesting_test.h"
#include "game/Locations/Street/Bird/PigeonSpawnService.h"
#include "game/Locations/Street/Props/AirConditioner.h"
#include "game/Locations/Street/Props/Car.h"
#include "game/Locations/Street/Props/Flower.h"
#include "game/Locations/Street/Props/GoldenEgg.h"
#include "game/Locations/Street/Props/Hydrant.h"
#include "game/Locations/Street/Props/Nest.h"
#include "game/Locations/Street/Props/StreetLight.h"
#include "game/Locations/Street/Rat/RatService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/RatDetectorService/IRatDetectorService.h"

namespace game::Locations::Street {
namespace {

using Bootstrap::Testing::GameRun;
using engine::Vector3;

// ASSERT_NE guards each pointer that is dereferenced afterwards, so a missing service ends the
// test instead of crashing it; the props need only exist, so plain EXPECT_NE is enough for them.
TEST(StreetInGameTest, TheStreetHoldsItsCreaturesServicesNestAndDecor) {
    Utils::Testing::TempDir data;
    GameRun run(data.Path());
    // The flag lives in the game scene, for a rat carried into any location.
    auto detector = run.Scene().TryResolve<RatDetectorService::IRatDetectorService>();
    ASSERT_NE(detector, nullptr);
    EXPECT_FALSE(detector->HasActiveRat());
    // Resolving from the game scene has to give null here: the scene's container knows the
    // detector but not the rat service. Binding the rat service scene-wide would break this
    // expectation.
    EXPECT_EQ(run.Scene().TryResolve<Rat::RatService>(), nullptr) << "the rat service is the street's own";

    auto* pigeons = run.InLocation<Bird::PigeonSpawnService>();
    ASSERT_NE(pigeons, nullptr);
    EXPECT_EQ(pigeons->SpawnPoints().size(), 3u);
    EXPECT_NE(run.InLocation<Props::Nest>(), nullptr);
    EXPECT_NE(run.InLocation<Props::AirConditioner>(), nullptr);
    EXPECT_NE(run.InLocation<Props::Flower>(), nullptr);
    EXPECT_NE(run.InLocation<Props::Hydrant>(), nullptr);
    EXPECT_NE(run.InLocation<Props::StreetLight>(), nullptr);
    // The scan comes last, so it covers what was logged while the scene was built and while the
    // lookups above ran; a failing entry prints its own message.
    for (const auto& entry : run.log.Entries()) {
        EXPECT_NE(entry.level, engine::LogLevel::Warning) << entry.message;
    }
}

// Two runs share one data directory, so whatever the second run knows about the nest and the egg
// can only have come from what the first run stored there.
TEST(StreetInGameTest, AfterARestartTheNestIsGoneAndTheGoldenEggLiesWhereItWasLeft) {
    Utils::Testing::TempDir data;
    const Vector3 left(-2.0f, 0.15f, -0.6f);
    {
        // The inner scope destroys the first run before the second is built; only the directory
        // and the expected position outlive it.
        GameRun run(data.Path());
        Props::Nest* nest = run.InLocation<Props::Nest>();
        ASSERT_NE(nest, nullptr);
        nest->TryDrop();
        // The egg is not there as soon as the drop is asked for: SpawnedGoldenEgg is read only
        // after these frames.
        run.Frames(60);
        Props::GoldenEgg* egg = nest->SpawnedGoldenEgg();
        ASSERT_NE(egg, nullptr);
        run.Frames(60);
        egg->GetTransform().SetPosition(left);
        // A kinematic body is not moved by gravity or contacts, so the egg stays at the chosen
        // point until its position is stored.
        egg->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        run.Frames(2);
        // Focus is lost while the first run is still alive, with the egg already at its final
        // place.
        engine::Application::NotifyFocus(false);
    }
    GameRun second(data.Path());
    Props::Nest* nest = second.InLocation<Props::Nest>();
    ASSERT_NE(nest, nullptr);
    // The nest's object is still found in the second run; being gone means that it is inactive,
    // not that it is missing.
    EXPECT_FALSE(nest->GetGameObject().ActiveSelf());
    Props::GoldenEgg* egg = second.InLocation<Props::GoldenEgg>();
    ASSERT_NE(egg, nullptr) << "the spawner restored it";
    EXPECT_EQ(egg->GetComponent<InteractableObjectsBase::StatableObject>()->Id(), Props::Nest::GOLDEN_EGG_ID);
    // The restored egg is an ordinary body again and may shift a little, so its place is compared
    // with a tolerance of 0.2 and not exactly.
    EXPECT_LT(Vector3::Distance(egg->GetTransform().Position(), left), 0.2f);
    EXPECT_FALSE(egg->Glowing()) << "an ordinary carriable item now";
}

// The shovel waits in the car's open trunk: a press on it picks it up, though the trunk's walls stand
// around it.
TEST(StreetInGameTest, APressOnTheShovelInTheOpenTrunkPicksItUp) {
    Utils::Testing::TempDir data;
    GameRun run(data.Path());
    // The callback lets the dismissal run frames of this game whenever it needs time to pass.
    Bootstrap::Testing::DismissOffers(run.Project(), [&run] { run.Frames(60); });
    auto* car = engine::GameObject::Find("Car")->GetComponent<Props::Car>();
    ASSERT_NE(car, nullptr);
    engine::Transform& camera = engine::Camera::Main()->GetTransform();
    // Only x changes: the camera goes one unit to the side of the car and keeps its own height and
    // depth.
    camera.SetPosition({car->GetTransform().Position().x + 1.0f, camera.Position().y, camera.Position().z});
    run.Frames(2);
    car->InteractTrunk();
    run.Seconds(2);
    engine::GameObject* spawn = engine::GameObject::Find("Shovel_01");
    ASSERT_NE(spawn, nullptr);
    auto* shovel = spawn->GetComponentInChildren<engine::Rigidbody>();
    ASSERT_NE(shovel, nullptr);
    // The screen point is worked out after the camera has moved and the trunk has had its two
    // seconds; taken earlier, it would aim at the wrong pixel.
    const Vector3 at = engine::Camera::Main()->WorldToScreenPoint(shovel->GetTransform().Position());
    auto connector = run.Scene().Resolve<Cat::PropsInteraction::IRigidbodyConnectorService>();
    engine::Rigidbody* picked = nullptr;
    connector->BodyConnected().Add([&picked](engine::Rigidbody* body) { picked = body; });
    // The pointer goes down here and up only at the end, so the check runs while the press is
    // still held. Comparing body pointers makes a hit on any other body fail.
    run.Frame('d', at);
    run.Frames(3);
    EXPECT_EQ(picked, shovel);
    run.Frame('u', at);
}

}  // namespace
}  // namespace game::Locations::Street
