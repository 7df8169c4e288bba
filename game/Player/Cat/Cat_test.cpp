/*
 * Checks the spawned cat from outside, through its state name, its puppet's mode and its effects,
 * and then the service that spawns it. Most cases use a ready scene in which the cat already
 * stands; the last one assembles a container by hand to observe the time before the spawn. A
 * recurring theme is the puppet, which turns kinematic on a change of location and becomes active
 * again only if the cat stays idle for the whole settling time.
 */
#include "game/Player/Cat/Cat.h"

#include <gtest/gtest.h>

#include "engine/core/MissingReferenceError.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/render/ParticleSystem.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/InterestZones/InterestZoneServicesInstaller.h"
#include "game/World/GameLocations/PathService.h"

namespace game::Cat {
namespace {

using engine::PuppetMode;

class CatTest : public ::testing::Test {
protected:
    Testing::CatTestScene scene;
};

TEST_F(CatTest, TheSpawnedCatStandsIdleAtTheOriginAndItsPuppetSettlesAfter650Milliseconds) {
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_EQ(scene.cat->GetTransform().Position(), engine::Vector3::zero);
    EXPECT_EQ(scene.cat->CatLayer(), engine::LayerMask::NameToLayer("RagdollCat"));

    // The change of location makes the puppet kinematic at once and starts the wait. The checks at
    // 0.6 and 0.7 seconds lie on either side of the 0.65 second limit.
    scene.location->Location.SetValue(GameLocations::LocationType::BATHROOM);
    EXPECT_EQ(scene.cat->Puppet().Mode(), PuppetMode::Kinematic);
    scene.Seconds(0.6f);
    EXPECT_EQ(scene.cat->Puppet().Mode(), PuppetMode::Kinematic);
    scene.Seconds(0.1f);
    EXPECT_EQ(scene.cat->Puppet().Mode(), PuppetMode::Active);
}

// The cat leaves idle and returns to it within the same instant, so its state name ends up as it
// began. The puppet stays kinematic all the same: the settling belongs to the visit that was
// interrupted, and the new visit does not take it over.
TEST_F(CatTest, AStateChangeWithin650MillisecondsKeepsThePuppetKinematic) {
    scene.location->Location.SetValue(GameLocations::LocationType::MALL);
    scene.Seconds(0.3f);
    scene.cat->StateChangeRequest(CatMovementRequest{});
    scene.cat->StateChangeRequest(CatResetStateRequest{});
    // Brings the total to 1.3 seconds, twice the settling time, so a wait that had survived would
    // have shown itself.
    scene.Seconds(1.0f);
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_EQ(scene.cat->Puppet().Mode(), PuppetMode::Kinematic);
}

// The cat is already in its interaction state when the location changes, so no idle visit is there
// to make the puppet active, even after a full second.
TEST_F(CatTest, ArrivingInALocationDuringAnInteractionLeavesThePuppetKinematic) {
    scene.cat->StateChangeRequest(CatInteractionRequest{});
    scene.location->Location.SetValue(GameLocations::LocationType::BASEMENT);
    scene.Seconds(1.0f);
    EXPECT_EQ(scene.State(), "CatInteractionState");
    EXPECT_EQ(scene.cat->Puppet().Mode(), PuppetMode::Kinematic);
}

// The scene's container goes before the props that still ask the cat something as they are disabled (a swing
// whose rider is reset while the game shuts down): the machine has let go of its state, which the
// provider has dropped, and the request changes nothing.
TEST_F(CatTest, ARequestAfterTheSceneContainerIsDisposedChangesNothing) {
    // Leaves idle first, so that a reset wrongly carried out after the disposal would show as a
    // change of state.
    scene.cat->StateChangeRequest(CatInteractionRequest{});
    ASSERT_EQ(scene.State(), "CatInteractionState");
    scene.container->Dispose();
    EXPECT_EQ(scene.State(), "none");
    scene.cat->StateChangeRequest(CatResetStateRequest{});
    EXPECT_EQ(scene.State(), "none");
}

TEST_F(CatTest, ShowingTheDustWhileItPlaysStopsIt) {
    engine::ParticleSystem& dust = *scene.cat->DustVFX();
    // Asking for dust acts as a switch when it already plays: the first call starts the emission
    // and the second, with the same argument, ends it.
    scene.cat->ShowDust(true);
    EXPECT_TRUE(dust.IsEmitting());
    scene.cat->ShowDust(true);
    EXPECT_FALSE(dust.IsEmitting());
}

TEST_F(CatTest, GetCatAsyncCompletesAtOnceOnceTheCatExists) {
    engine::Task<Cat*> task = scene.spawn().GetCatAsync();
    // No frame runs between the call and this check, so the task must be complete when it is
    // returned.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), scene.cat);
}

// Follows one waiting caller from an empty world to the spawned cat. The location signal is what
// sets off the spawn, so until it is fired the synchronous getter throws and the asynchronous one
// stays pending.
TEST(SpawnCatServiceTest, BeforeTheFirstLocationThereIsNoCatAndGetCatAsyncWaitsForIt) {
    engine::Runtime runtime;
    engine::Assets assets{Testing::ContentRoot()};
    auto container = std::make_shared<engine::DiContainer>();
    container->Install<engine::SignalBusInstaller>();
    container->DeclareSignal<Core::Signals::LocationLoadedSignal>();
    container->DeclareSignal<Core::Signals::CatLoadedSignal>();
    container
        ->BindInterfacesAndSelfTo<Core::Services::Assets::AssetsService,
                                  Core::Services::Assets::IAssetsService>()
        .AsSingle();
    container->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(
        std::make_shared<Testing::FakeRemoteConfig>());
    container->Bind<GameLocations::ILocationService>().FromInstance(
        std::make_shared<Testing::FakeLocationService>());
    container->BindInterfacesAndSelfTo<GameLocations::PathService, GameLocations::IPathService>().AsSingle();
    container->Bind<Core::Services::Saving::ISavingService>().FromInstance(
        std::make_shared<Core::Services::Saving::Testing::MemorySaving>());
    container->Install<CatSceneInstaller>();
    container->Install<InterestZones::InterestZoneServicesInstaller>();
    container->Start();
    engine::ContainerLoop loop(*container);
    int catLoaded = 0;
    // Subscribed before the location signal is fired, so the count covers the whole spawn.
    container->Resolve<engine::SignalBus>()->Subscribe<Core::Signals::CatLoadedSignal>([&] { ++catLoaded; });

    auto spawn = container->Resolve<ISpawnCatService>();
    try {
        spawn->GetCat();
        // Reached only if GetCat did not throw; it records the failure and lets the rest of the
        // test run.
        ADD_FAILURE() << "GetCat gave a cat before it was spawned";
    } catch (const engine::MissingReferenceError& error) {
        EXPECT_STREQ(error.what(), "SpawnCatService: Cat is null");
    }
    engine::Task<Cat*> waiting = spawn->GetCatAsync();
    for (int i = 0; i < 5; ++i) {
        runtime.Frame(0.02f);
    }
    EXPECT_FALSE(waiting.IsCompleted());
    EXPECT_EQ(catLoaded, 0);

    container->Resolve<engine::SignalBus>()->Fire(Core::Signals::LocationLoadedSignal{});
    // The bound of ten frames turns a spawn that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 10 && !waiting.IsCompleted(); ++i) {
        runtime.Frame(0.02f);
    }
    ASSERT_TRUE(waiting.IsCompleted());
    // Comparing addresses shows that the waiting caller and the getter share one cat.
    EXPECT_EQ(waiting.Result(), &spawn->GetCat());
    EXPECT_EQ(catLoaded, 1);
    container->Dispose();
}

}  // namespace
}  // namespace game::Cat
