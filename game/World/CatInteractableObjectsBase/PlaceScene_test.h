/*
 * Constructing a PlaceScene does the wiring for a test: it writes usage limits and prices into the
 * cat's remote configuration, builds a modals navigator on the gameplay canvas, binds fakes and
 * installers into a child container, and starts that container. A test then calls Place to create
 * an object with its dependencies taken from the container, moves time on with Frame, Frames or
 * Seconds, and checks the result. The fakes are public shared pointers bound as instances, so a
 * test steers the services and reads their counters through the scene's own members.
 */
#pragma once

// The places' tests over the real cat and the gameplay layer: fakes of the needs gating, the needs store,
// saving, timers, currency and adverts; the real usage counters, cat interaction service and a modals
// queue with the broken modal. Included by tests only.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/IPropertyActivityService.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/Core/Services/Timers/Timer.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Modals/BrokenModal/BrokenModal.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Street/BasketballInstaller.h"
#include "game/Locations/Street/DummyServiceInstaller.h"
#include "game/Locations/Street/OldMan/OldManServiceInstaller.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/Player/GameStateService/Testing_test.h"
#include "game/World/BreakableObjectsService/BreakableObjectsService.h"
#include "game/World/BreakableObjectsService/BreakableObjectsServiceInstaller.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"

namespace game::CatInteractableObjectsBase::Testing {

// The basketball objective: rests while Resting; a draw gives Next (nothing by default); MarkAsUsed is
// counted.
class FakeRewards final : public ObjectiveRewardSystem::IRewardService {
public:
    // The objective type is ignored, here and in the methods below, so one state answers for all
    // objectives.
    bool IsObjectiveUsed(ObjectiveRewardSystem::ObjectiveType) const override { return Used; }
    // Marking leaves Used as it is; a test that needs the flag to change sets it by hand.
    void MarkAsUsed(ObjectiveRewardSystem::ObjectiveType) override { ++Marks; }
    bool CheckForCoolDown(ObjectiveRewardSystem::ObjectiveType) const override { return Resting; }
    ObjectiveRewardSystem::RewardData GetReward(
        ObjectiveRewardSystem::ObjectiveType,
        const std::vector<ObjectiveRewardSystem::RewardType>*) override {
        // The draw is counted even when Next is still the default, so a test can tell a draw that
        // gave nothing from no draw at all.
        ++Draws;
        return Next;
    }
    const ObjectiveRewardSystem::ObjectiveRewardData* GetObjectiveSetup(
        ObjectiveRewardSystem::ObjectiveType) const override {
        return nullptr;
    }
    bool Used = true;
    bool Resting = false;
    int Marks = 0;
    int Draws = 0;
    ObjectiveRewardSystem::RewardData Next;
};

class PlaceScene {
public:
    explicit PlaceScene(std::map<std::string, std::int32_t> remote = {})
        : gameplay(), remoteValues(std::move(remote)) {
        // Defaults go in first and the caller's values second, so a test names just what it
        // changes: passing {"repairTime", 5} replaces the 60 and leaves the other limits alone.
        // Both loops run before the container is started.
        for (const auto& [key, value] : DefaultLimits()) {
            gameplay.cat.remoteConfig->values[key] = value;
        }
        for (const auto& [key, value] : remoteValues) {
            gameplay.cat.remoteConfig->values[key] = value;
        }
        // The scene keeps the template in _templates because the installer's settings are given
        // just a pointer to its root object.
        _templates.push_back(UI::Testing::TemplateFromJson("BrokenModal", BrokenModalJson()));
        engine::GameObject& modals = engine::GameObject::Create("Modals");
        modals.GetTransform().SetParent(&gameplay.canvas->GetTransform());
        auto& installer = modals.AddComponent<Navigation::Queue::QueueNavigatorInstaller>();
        // The id and the screen list are set before Install receives the installer. The modals()
        // accessor resolves with this same id, so the two must change together.
        installer.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator);
        installer.Settings().ScreensTemplates.emplace_back(&_templates.front()->Root());

        container->Install(installer);
        container->Bind<Properties::IPropertyActivityService>().FromInstance(activity);
        container->Bind<Properties::IPropertiesProvider>().FromInstance(needs);
        container->Bind<Cat::ICatAnimationService>().FromInstance(animations);
        container->Bind<Core::Services::Saving::ISavingService>().FromInstance(saving);
        container->Bind<Core::Services::Timers::ITimersService>().FromInstance(timers);
        container->Bind<Core::Currency::ICurrencyService>().FromInstance(currency);
        container->Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(ads);
        container->Bind<Core::Services::Ads::IAdsService>().FromInstance(rewarded);
        // One shop object is bound under both its class and its interface, so code asking for
        // either one shares the same state.
        container->Bind<OffersSystem::ShopService>().FromInstance(shop);
        container->Bind<OffersSystem::IShopService>().FromInstance(shop);
        container->Install<BreakableObjectsService::BreakableObjectsServiceInstaller>();
        container->Install<Locations::Street::DummyServiceInstaller>();
        container->Install<Locations::Street::OldMan::OldManServiceInstaller>();
        container->Install<Locations::Street::BasketballInstaller>();
        container->Bind<ObjectiveRewardSystem::IRewardService>().FromInstance(rewards);
        container->Install<CatInteractionService::CatInteractionInstaller>();
        // Start comes last, after the fakes and installers are all bound, so that whatever it
        // starts can find its dependencies. A new binding belongs above this line.
        container->Start();
    }

    static std::map<std::string, std::int32_t> DefaultLimits() {
        // Each per-session limit is twice its per-interaction limit, so two full interactions use
        // up a session: 20 + 20 = 40 for the trampoline and the basketball, 2 + 2 = 4 for the
        // swing. The three repair prices differ, which lets a test tell from the amount which
        // place was paid for.
        return {{"trampolineUsagesPerSession", 40}, {"trampolineUsagesPerInteraction", 20},
                {"trampolineRepairPrice", 20},      {"swingUsagesPerSession", 4},
                {"swingUsagesPerInteraction", 2},   {"swingRepairPrice", 30},
                {"basketballUsagesPerSession", 40}, {"basketballUsagesPerInteraction", 20},
                {"basketballRepairPrice", 40},      {"repairTime", 60}};
    }

    // The shipped template `key`, injected from the places' container.
    engine::GameObject& Place(const std::string& key) {
        // The loaded template is dereferenced at once, so the key must name one that the cat
        // scene's assets can load.
        return UI::Testing::InstantiateInto(*gameplay.cat.assets.LoadTemplate(key), *container);
    }
    // Takes a template the test built itself, for setups that have no asset key.
    engine::GameObject& Place(const std::shared_ptr<engine::Template>& asset) {
        return UI::Testing::InstantiateInto(*asset, *container);
    }

    Navigation::Queue::QueueNavigator& modals() {
        return *container->Resolve<Navigation::Queue::QueueNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator);
    }
    // The game screen stack the modal opens the shop on.
    Navigation::Stack::StackNavigator& screens() { return gameplay.horizontal(); }
    UI::Root::Modals::BrokenModal* Modal() {
        // Gives null both when no modal is current and when the current one is of another type, so
        // a test can use it to check that the broken modal is closed.
        return dynamic_cast<UI::Root::Modals::BrokenModal*>(modals().Current());
    }
    BreakableObjectsService::BreakableObjectsService& counts() {
        return *container->Resolve<BreakableObjectsService::BreakableObjectsService>();
    }
    CatInteractionService::ICatInteractionService& interactions() {
        return *container->Resolve<CatInteractionService::ICatInteractionService>();
    }
    // Time is driven through the cat's scene, so the cat and the places move on together.
    void Frame() { gameplay.cat.Frame(); }
    void Frames(int count) { gameplay.cat.Frames(count); }
    void Seconds(float seconds) { gameplay.cat.Seconds(seconds); }

    // Declared first because members are initialised in declaration order and the container below
    // is created from it.
    GameStateService::Testing::GameplayScene gameplay;
    // Holds the caller's overrides alone, without the defaults. They are copied into the
    // configuration during construction, so editing this map later has no effect there.
    std::map<std::string, std::int32_t> remoteValues;
    // The bindings made by this scene go into the child and leave the gameplay scene's own
    // container unchanged.
    std::shared_ptr<engine::DiContainer> container = gameplay.container->CreateChild();
    std::shared_ptr<FakeActivity> activity = std::make_shared<FakeActivity>();
    std::shared_ptr<FakeNeeds> needs = std::make_shared<FakeNeeds>();
    std::shared_ptr<RecordingAnimations> animations = std::make_shared<RecordingAnimations>();
    std::shared_ptr<MemorySaving> saving = std::make_shared<MemorySaving>();
    std::shared_ptr<FakeTimers> timers = std::make_shared<FakeTimers>();
    std::shared_ptr<FakeCurrency> currency = std::make_shared<FakeCurrency>();
    std::shared_ptr<NoAds> ads = std::make_shared<NoAds>();
    std::shared_ptr<FakeRewardedAds> rewarded = std::make_shared<FakeRewardedAds>();
    std::shared_ptr<OffersSystem::ShopService> shop = std::make_shared<OffersSystem::ShopService>();
    std::shared_ptr<FakeRewards> rewards = std::make_shared<FakeRewards>();

private:
    std::vector<std::shared_ptr<engine::Template>> _templates;
};

}  // namespace game::CatInteractableObjectsBase::Testing
