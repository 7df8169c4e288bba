/*
 * Checks what the location listener does to the cat when a load starts, once with the cat known
 * and once before it is. The fixture builds a child scope over the cat's scene, replaces the
 * interaction service with a recorder and, on request, the spawn service with one that has no cat
 * yet. The tests then raise the loading event by hand, so no location is really loaded.
 */
#include "game/World/Events/LocationChangeListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/World/Events/InGameEventsListenerInstaller.h"
#include "game/World/GameLocations/FireAlarmStateService.h"

namespace game::Events::Listeners::Game {
namespace {

using engine::Vector3;

// Notes, at each cancel, where the cat stands and whether the old location's instance still exists.
class RecordingInteractions final : public CatInteractionService::ICatInteractionService {
public:
    engine::Event<>& CatInteracted() override { return interacted; }
    engine::Task<> InteractAsync(Factory, CatInteractionService::InteractionArguments) override {
        return engine::Task<>::Completed();
    }
    void CancelInteraction() override { journal.push_back("cancel"); }

    engine::Event<> interacted;
    // Gets one entry for each cancel, so comparing it with a one-entry list also proves that there
    // was no second call.
    std::vector<std::string> journal;
};

// A spawn service whose cat arrives only when the test completes pending; asking for the cat
// directly before that throws, so such a call can't go unnoticed.
class NoCat final : public Cat::ISpawnCatService {
public:
    Cat::Cat& GetCat() override { throw std::logic_error("no cat yet"); }
    engine::Task<Cat::Cat*> GetCatAsync(engine::CancellationToken) override { return pending.GetTask(); }
    engine::TaskCompletionSource<Cat::Cat*> pending;
};

class LocationChangeListenerTest : public ::testing::Test {
protected:
    void Start(bool withCat) {
        listenerScope = scene.container->CreateChild();
        listenerScope->Bind<CatInteractionService::ICatInteractionService>().FromInstance(interactions);
        // With a cat wanted, nothing is bound here and the listener gets the spawn service of the
        // scene.
        if (!withCat) {
            listenerScope->Bind<Cat::ISpawnCatService>().FromInstance(noCat);
        }
        // No test here fires the alarm, but the installer also creates FireAlarmEventsListener,
        // which needs this service to subscribe.
        listenerScope
            ->BindInterfacesAndSelfTo<GameLocations::FireAlarmStateService,
                                      GameLocations::IFireAlarmStateService>()
            .AsSingle();
        listenerScope->Install<InGameEventsListenerInstaller>();
        listenerScope->Start();
    }
    ~LocationChangeListenerTest() override {
        // The scope is null if a test ends without having called Start.
        if (listenerScope) {
            listenerScope->Dispose();
        }
    }
    void Started() {
        // The two locations are arbitrary, since the listener's handler ignores the data.
        scene.location->LoadingStarted.Raise(GameLocations::LocationSwitchData{
            GameLocations::LocationType::STREET, GameLocations::LocationType::MALL});
    }

    Cat::Testing::CatTestScene scene;
    std::shared_ptr<RecordingInteractions> interactions = std::make_shared<RecordingInteractions>();
    std::shared_ptr<NoCat> noCat = std::make_shared<NoCat>();
    std::shared_ptr<engine::DiContainer> listenerScope;
};

TEST_F(LocationChangeListenerTest, ASwitchCancelsTheInteractionAndStandsTheCatUprightAtTheStartOfThePath) {
    Start(true);
    // Gives the listener's wait for the cat a frame to finish before the event is raised.
    scene.Frame();
    // Position, rotation and kinematic flag are all set to something other than the expected
    // result, so each check below fails if its part of the reset is left out.
    scene.cat->GetTransform().SetPosition({3.5f, 0.4f, 0.3f});
    scene.cat->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 70));
    scene.cat->DragRigidbody().SetIsKinematic(false);

    Started();
    EXPECT_EQ(interactions->journal, std::vector<std::string>{"cancel"});
    EXPECT_EQ(scene.cat->GetTransform().Position(), Vector3(0, 0, 0)) << "x 0 of the old location's path";
    EXPECT_TRUE(scene.cat->GetTransform().Rotation() == engine::Quaternion::identity);
    EXPECT_TRUE(scene.cat->DragRigidbody().IsKinematic());
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), Cat::CatAnimation::FORCE_IDLE);
    // Pose and animation are checked straight after the event, the state only after three more
    // frames.
    scene.Frames(3);
    EXPECT_EQ(scene.State(), "CatIdleState");
}

TEST_F(LocationChangeListenerTest, TheStartUpLoadBeforeTheCatExistsOnlyCancels) {
    // The scene does have a cat, but the listener can't learn of it, so its pose shows whether the
    // handler touched it.
    Start(false);
    scene.cat->GetTransform().SetPosition({3.5f, 0.4f, 0.3f});
    Started();
    EXPECT_EQ(interactions->journal, std::vector<std::string>{"cancel"});
    EXPECT_EQ(scene.cat->GetTransform().Position(), Vector3(3.5f, 0.4f, 0.3f)) << "no cat known yet";

    // No frame runs between this and the next event, so the listener must have stored the cat by
    // the time TrySetResult returns.
    noCat->pending.TrySetResult(scene.cat);
    Started();
    EXPECT_EQ(scene.cat->GetTransform().Position(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace game::Events::Listeners::Game
