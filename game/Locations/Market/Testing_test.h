/*
 * Builds a ready container around a gameplay scene so that a test can spawn market prefabs and
 * advance time. The constructor binds the fakes into a child container, installs the two services
 * over them and starts it; Spawn then instantiates templates against that container. The fakes
 * stay reachable as shared fields, so a test changes or reads the very objects that the props were
 * given. BannerAds answers the ad interface without waiting and records what was asked of the
 * banner.
 */
#pragma once

// The market's props in the gameplay scene over the real cat: a child container with the cat interaction
// service, the broken-camera registry, fakes of the needs, the banner and the remote texts, and saves in
// memory that a test may carry into a later run. Included by tests only.

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "game/Care/WashingZone/Testing_test.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Locations/Market/SecurityCamera/SecurityCameraServiceInstaller.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/GameStateService/Testing_test.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"

namespace game::Locations::Market::Testing {

// Counts the banner's show and hide requests.
class BannerAds final : public Core::Services::Ads::IAdsService {
public:
    engine::Event<>& ShowedAds() override { return _showed; }
    // Stays true whatever is passed to SetAdsEnabled, which ignores its argument.
    bool IsAdsEnabled() const override { return true; }
    const engine::IReadOnlyReactiveProperty<bool>& IsBannerActive() const override {
        return _banner.AsReadOnly();
    }
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedAvailable() const override { return false; }
    int RewardShownCount() const override { return 0; }
    engine::Task<void> PreBootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    // Completes at once with false, so a caller awaiting the ad goes on without a frame passing.
    engine::Task<bool> TryShowInterstitial() override { return engine::Task<bool>::FromResult(false); }
    engine::Task<bool> TryShowRewarded() override { return engine::Task<bool>::FromResult(false); }
    void ShowDebugMenu() override {}
    void ShowBanner() override {
        // Counts each call, even when the banner is already up. Show, show, hide leaves Shown at
        // 2, Hidden at 1 and the banner property false.
        ++Shown;
        _banner.SetValue(true);
    }
    void HideBanner() override {
        ++Hidden;
        _banner.SetValue(false);
    }
    engine::Rect GetBannerLayout() const override { return {}; }
    // Code that makes room for the banner gets no height, even while the banner is active.
    float GetBannerHeight() const override { return 0; }
    void SetAdsEnabled(bool) override {}

    int Shown = 0;
    int Hidden = 0;

private:
    engine::Event<> _showed;
    engine::ReactiveProperty<bool> _banner{false};
};

// Members are built in declaration order and the constructor body runs after them, so `game` and
// the fakes exist before the first binding. `market` is declared last, so its reference is dropped
// first, while the scene that made it still stands.
class MarketScene {
public:
    // `saving` carries the save packages of an earlier run.
    explicit MarketScene(std::shared_ptr<WashingZone::Testing::MemorySavingService> previous = nullptr)
        : saving(previous ? std::move(previous)
                          : std::make_shared<WashingZone::Testing::MemorySavingService>()) {
        // The bindings go into a child, so the market's fakes and services are added without
        // touching the scene's own container.
        market = game.container->CreateChild();
        // The cast gives FromInstance a pointer of the interface type while ownership stays
        // shared: the container and the field refer to one object.
        market->Bind<Properties::IPropertyActivityService>().FromInstance(
            std::static_pointer_cast<Properties::IPropertyActivityService>(activity));
        market->Bind<Properties::IPropertiesProvider>().FromInstance(
            std::static_pointer_cast<Properties::IPropertiesProvider>(needs));
        market->Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        market->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(
            std::static_pointer_cast<Core::Services::RemoteConfig::IRemoteConfigService>(remote));
        market->Bind<Core::Services::Ads::IAdsService>().FromInstance(
            std::static_pointer_cast<Core::Services::Ads::IAdsService>(ads));
        market->Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(
            std::static_pointer_cast<Core::Services::Ads::IAdsMonetizationService>(noInterstitials));
        // The installers run after the fakes are bound and before Start, which closes the set-up;
        // a new binding or installer belongs above Start.
        market->Install<CatInteractionService::CatInteractionInstaller>();
        market->Install<SecurityCamera::SecurityCameraServiceInstaller>();
        market->Start();
    }

    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& position = {0, 0, 0}) {
        engine::InstantiateParams params;
        params.position = position;
        // Passing `market` makes the new object take its dependencies from the child container,
        // with the fakes above.
        return game.cat.assets.Instantiate(game.cat.assets.LoadTemplate(key), params, market.get());
    }
    template <class T>
    T& SpawnComponent(const std::string& key, const engine::Vector3& position = {0, 0, 0}) {
        // `key` must name a template that holds a T on its root or below, since the found pointer
        // is dereferenced directly.
        return *Spawn(key, position).GetComponentInChildren<T>(true);
    }
    void Frames(int count) { game.cat.Frames(count); }
    void Seconds(float seconds) { game.cat.Seconds(seconds); }

    GameStateService::Testing::GameplayScene game;
    std::shared_ptr<CatInteractableObjectsBase::Testing::FakeActivity> activity =
        std::make_shared<CatInteractableObjectsBase::Testing::FakeActivity>();
    std::shared_ptr<CatInteractableObjectsBase::Testing::FakeNeeds> needs =
        std::make_shared<CatInteractableObjectsBase::Testing::FakeNeeds>();
    // Pass this to the next scene's constructor to continue from the same saves; with null the
    // constructor starts an empty store.
    std::shared_ptr<WashingZone::Testing::MemorySavingService> saving;
    std::shared_ptr<WashingZone::Testing::TextRemoteConfig> remote =
        std::make_shared<WashingZone::Testing::TextRemoteConfig>();
    std::shared_ptr<BannerAds> ads = std::make_shared<BannerAds>();
    std::shared_ptr<CatInteractableObjectsBase::Testing::NoAds> noInterstitials =
        std::make_shared<CatInteractableObjectsBase::Testing::NoAds>();
    std::shared_ptr<engine::DiContainer> market;
};

}  // namespace game::Locations::Market::Testing
