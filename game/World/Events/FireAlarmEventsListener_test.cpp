/*
 * Checks the fire-alarm listener through the real installer and the real alarm service, with a
 * fake in place of the interaction service. A shot raised on the alarm reaches the listener, which
 * asks the fake for an interaction, and the fake keeps what it was asked for. The bindings must be
 * in place before the scope starts, since the listener subscribes then.
 */
#include "game/World/Events/FireAlarmEventsListener.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/CatInteractionService/Interactions/FireAlarmInteraction.h"
#include "game/World/Events/InGameEventsListenerInstaller.h"
#include "game/World/GameLocations/FireAlarmStateService.h"

namespace game::Events::Listeners::Game {
namespace {

// Makes each interaction it is asked to run, without running it.
class MakingInteractions final : public CatInteractionService::ICatInteractionService {
public:
    explicit MakingInteractions(engine::DiContainer& container) : _container(container) {}
    engine::Event<>& CatInteracted() override { return interacted; }
    engine::Task<> InteractAsync(Factory make,
                                 CatInteractionService::InteractionArguments arguments) override {
        // The factory is run against the scope's container, so the object kept here has the real
        // type that the listener asked for.
        made.push_back(make(_container));
        given.push_back(arguments);
        return engine::Task<>::Completed();
    }
    void CancelInteraction() override {}

    engine::Event<> interacted;
    std::vector<std::shared_ptr<CatInteractionService::ICatAnimatedInteraction>> made;
    std::vector<CatInteractionService::InteractionArguments> given;

private:
    // Only a reference, so the container must still be there whenever InteractAsync is called.
    engine::DiContainer& _container;
};

TEST(FireAlarmEventsListenerTest, EveryWaterShotStartsOneFireAlarmInteractionUntilTheContainerGoes) {
    Cat::Testing::CatTestScene scene;
    // A child scope can be disposed on its own while the scene around it lives on.
    auto scope = scene.container->CreateChild();
    auto interactions = std::make_shared<MakingInteractions>(*scope);
    scope->Bind<CatInteractionService::ICatInteractionService>().FromInstance(interactions);
    scope
        ->BindInterfacesAndSelfTo<GameLocations::FireAlarmStateService,
                                  GameLocations::IFireAlarmStateService>()
        .AsSingle();
    scope->Install<InGameEventsListenerInstaller>();
    scope->Start();
    // Resolved before Dispose, because one more shot is raised after it.
    const auto alarm = scope->Resolve<GameLocations::IFireAlarmStateService>();

    alarm->InvokeWaterShot();
    alarm->InvokeWaterShot();
    ASSERT_EQ(interactions->made.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NE(dynamic_cast<CatInteractionService::Interactions::FireAlarmInteraction*>(
                      interactions->made[i].get()),
                  nullptr);
        EXPECT_EQ(interactions->given[i], nullptr) << "no arguments";
    }
    scope->Dispose();
    alarm->InvokeWaterShot();
    // Still two after three shots: the third came after the scope's dispose had unsubscribed the
    // listener.
    EXPECT_EQ(interactions->made.size(), 2u);
}

}  // namespace
}  // namespace game::Events::Listeners::Game
