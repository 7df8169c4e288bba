#pragma once

// The interactions' tests: the real interaction service over the real cat, with recording animations,
// idle actions, needs and item picker, and the real fire-alarm and window state services. Included by
// tests only.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Care/Properties/ToiletProperty.h"
#include "game/Care/Properties/WashingProperty.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Player/CameraRelated/Services/ICameraStateService.h"
#include "game/Player/Cat/Services/IAnimationRandomTransitionService.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/CatInteractionService/CatInteractionService.h"
#include "game/World/GameLocations/FireAlarmStateService.h"
#include "game/World/GameLocations/WindowStateService.h"
#include "game/World/Inventory/ICollectableItemPicker.h"

namespace game::CatInteractionService::Interactions::Testing {

using CameraRelated::Services::CameraState;
using Cat::CatAnimation;

// Fills the ads binding with a service that is permanently off; both show calls answer with an
// already completed false, so code awaiting them is not held up.
class NoAds final : public Core::Services::Ads::IAdsMonetizationService {
public:
    void Bootstrap() override {}
    bool IsAdsEnabled() const override { return false; }
    bool IsBannerActive() const override { return false; }
    void SetAdsEnabled(bool) override {}
    void DisableAdsTemp(double) override {}
    void HideBanner() override {}
    void ShowBanner() override {}
    engine::Task<bool> TryShowRewarded(std::string_view) override {
        return engine::Task<bool>::FromResult(false);
    }
    engine::Task<bool> TryShowInterstitial(std::string_view) override {
        return engine::Task<bool>::FromResult(false);
    }
};

// Keeps the requested animations and move directions in call order and drops the other settings.
// No animator is driven, so a test sees what an interaction asked for, not what was displayed.
class RecordingAnimations final : public Cat::ICatAnimationService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsBlockSetAnimation() const override {
        return _blocked.AsReadOnly();
    }
    void SetCatAnimator(engine::Animator&) override {}
    // The completed task means a caller that awaits an animation goes on at once. The times
    // measured in the tests therefore come from the interactions' own delays, not from animation
    // lengths.
    engine::Task<> SetCatAnimation(CatAnimation animation, bool) override {
        Played.push_back(animation);
        return engine::Task<>::Completed();
    }
    void SetCatBodyAnimation(Cat::BodyPartType) override {}
    void SetMoveSpeed(float) override {}
    void SetCartMoveSpeed(float) override {}
    void SetCartDirection(float) override {}
    void SetJumpDirection(float) override {}
    void SetJumpTrick(int) override {}
    void SetMoveDirection(bool isRight) override { MoveDirection.push_back(isRight); }
    void SetStopVariant(int) override {}
    void SetStopFromRun(bool) override {}
    void SetCatStretch(float, float) override {}
    void ResetTrigger(CatAnimation) override {}
    void SetBlockState(bool) override {}
    // Counts since Played was last cleared, repeats included.
    int Count(CatAnimation animation) const {
        return static_cast<int>(std::count(Played.begin(), Played.end(), animation));
    }

    // Sets the block flag, as the animation service does while a blocking animation plays.
    void Block(bool blocked) { _blocked.SetValue(blocked); }

    // One entry for each request, even when the same animation is asked for twice in a row. A test
    // that runs several passes clears it between them.
    std::vector<CatAnimation> Played;
    // True stands for right, as in the parameter of SetMoveDirection.
    std::vector<bool> MoveDirection;

private:
    // Stays false until a test calls Block; SetBlockState does not touch it.
    engine::ReactiveProperty<bool> _blocked{false};
};

// Remembers whether an idle action is on and with which arguments, without any timing or random
// choice of its own.
class RecordingIdleActions final : public Cat::IAnimationRandomTransitionService {
public:
    void SetCatAnimator(engine::Animator&) override {}
    void PlayIdleAction(const Cat::AnimationRandomArgs& args) override {
        Playing = true;
        Args = args;
    }
    // Args keeps the last values after a stop, so Playing alone tells whether the idle action is
    // still on.
    void StopIdleAction() override { Playing = false; }
    bool Playing = false;
    Cat::AnimationRandomArgs Args;
};

// Offers three needs that are reachable both by type through the set and directly as members. Both
// ways lead to the same objects, so a level changed by an interaction can be read straight from
// the member.
class FakeNeeds final : public Properties::IPropertiesProvider {
public:
    // The members' initializers run before this body, so the pointers added here are already set.
    FakeNeeds() { _set.Add(Mood).Add(Toilet).Add(Washing); }
    std::vector<std::shared_ptr<Properties::IPropertyModifier>>& PropertyModifiers() override {
        return _modifiers;
    }
    Properties::PropertiesSet& Properties() override { return _set; }
    void Initialize() override {}
    std::shared_ptr<Properties::MoodProperty> Mood = std::make_shared<Properties::MoodProperty>(0.5f);
    std::shared_ptr<Properties::ToiletProperty> Toilet = std::make_shared<Properties::ToiletProperty>(0.2f);
    std::shared_ptr<Properties::WashingProperty> Washing =
        std::make_shared<Properties::WashingProperty>(0.7f);

private:
    std::vector<std::shared_ptr<Properties::IPropertyModifier>> _modifiers;
    Properties::PropertiesSet _set;
};

// An item picker that holds nothing until a test gives it an item.
class FakeItemPicker final : public Inventory::ICollectableItemPicker {
public:
    // Holding changes this answer alone; CurrentItem returns default data even while an item is
    // reported as held.
    bool HasItem() const override { return Holding; }
    Inventory::ItemPickerData CurrentItem() const override { return {}; }
    void ChangeItemVisibility(bool) override {}
    void PickItemFromInventory(CollectableCreator::ICollectable&,
                               const Inventory::InventoryItemData&) override {}
    void ThrowItemFromInventory(CollectableCreator::ICollectable&,
                                const Inventory::InventoryItemData&) override {}
    void RemovePickedItem(bool) override {}
    // The three events exist so that subscribers have something to attach to; nothing in this
    // class raises them.
    engine::Event<>& OnItemPicked() override { return _picked; }
    engine::Event<bool>& OnItemReleased() override { return _released; }
    engine::Event<>& OnItemDestroyInWorld() override { return _destroyed; }
    bool Holding = false;

private:
    engine::Event<> _picked;
    engine::Event<bool> _released;
    engine::Event<> _destroyed;
};

// Gives each test a fresh scene, container and service, since the framework constructs a new
// fixture object for each one.
class InteractionsTest : public ::testing::Test {
protected:
    InteractionsTest() {
        _container->Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(
            std::make_shared<NoAds>());
        _container->Bind<Cat::ICatAnimationService>().FromInstance(animations);
        _container->Bind<Cat::IAnimationRandomTransitionService>().FromInstance(idle);
        _container->Bind<Properties::IPropertiesProvider>().FromInstance(needs);
        _container->Bind<Inventory::ICollectableItemPicker>().FromInstance(picker);
        // A single instance serves both the interface and the concrete class, so state set through
        // one is seen through the other. The same holds for the window service below.
        _container
            ->BindInterfacesAndSelfTo<GameLocations::FireAlarmStateService,
                                      GameLocations::IFireAlarmStateService>()
            .AsSingle();
        _container
            ->BindInterfacesAndSelfTo<GameLocations::WindowStateService, GameLocations::IWindowStateService>()
            .AsSingle();
        _container->Install<CatInteractionInstaller>();
        _container->Start();
        service = _container->Resolve<CatInteractionService>();
    }

    // Starts a T through the service and returns the run's task, which the test inspects after
    // advancing the scene. With no arguments the list stays a null pointer and is not an empty
    // vector, so an interaction has to handle null.
    template <class T>
    engine::Task<> Run(std::vector<std::shared_ptr<IInteractionArgument>> arguments = {}) {
        InteractionArguments list;
        if (!arguments.empty()) {
            list = std::make_shared<const std::vector<std::shared_ptr<IInteractionArgument>>>(
                std::move(arguments));
        }
        // The service calls this factory with the container to build from. Storing the result here
        // is what makes a direct Cancel possible; a later Run replaces the stored interaction.
        return service->InteractAsync(
            [this](engine::DiContainer& container) {
                auto made = container.Instantiate<T>();
                interaction = made;
                return made;
            },
            list);
    }
    engine::Camera& camera() { return *scene.stage.Camera; }
    // Looks the value up at each call, so it reflects the state at that moment.
    CameraState CameraStateNow() {
        return _container->Resolve<CameraRelated::Services::ICameraStateService>()
            ->CurrentCameraState()
            .Value();
    }
    engine::Transform& catTransform() { return scene.cat->GetTransform(); }

    // Declared first because the container below is created from it. Members are destroyed in
    // reverse order, so the scene also outlives the container, the service and the interaction.
    Cat::Testing::CatTestScene scene;
    std::shared_ptr<engine::DiContainer> _container = scene.container->CreateChild();
    std::shared_ptr<RecordingAnimations> animations = std::make_shared<RecordingAnimations>();
    std::shared_ptr<RecordingIdleActions> idle = std::make_shared<RecordingIdleActions>();
    std::shared_ptr<FakeNeeds> needs = std::make_shared<FakeNeeds>();
    std::shared_ptr<FakeItemPicker> picker = std::make_shared<FakeItemPicker>();
    std::shared_ptr<CatInteractionService> service;
    // Empty until the factory passed by Run has been called.
    std::shared_ptr<ICatAnimatedInteraction> interaction;
};

}  // namespace game::CatInteractionService::Interactions::Testing
