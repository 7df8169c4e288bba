/*
 * Answers the places' services at once from memory, so a test neither waits for tasks nor touches
 * a stored save or an advert. What a fake was asked is kept in public counters and lists, and what
 * it answers is set through public members such as Refuse, Hard or Watched. PlaceStandIns creates
 * one shared object per service and binds it into a container, so a test steers and inspects the
 * same objects that the places use. Install has to run before the street's template is
 * instantiated from that container.
 */
#pragma once

// Fakes of what the street's places need (the needs gating and store, saving, timers, currency, adverts),
// and stand-ins that let a test instantiate the street without playing its rides. Included by tests only.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Care/FoodSystem/FoodItemLoaderService.h"
#include "game/Care/FoodSystem/IFoodServices.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/IPropertyActivityService.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Care/Properties/ToiletProperty.h"
#include "game/Care/Properties/WashingProperty.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/Core/Services/Timers/Timer.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Locations/Street/DummyServiceInstaller.h"
#include "game/Locations/Street/OldMan/OldManServiceInstaller.h"
#include "game/Locations/Street/StreetFakes_test.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/GameStateService/IInteractionZoneCollector.h"
#include "game/World/BreakableObjectsService/BreakableObjectsServiceInstaller.h"
#include "game/World/Inventory/ICollectableItemPicker.h"
#include "game/World/RatDetectorService/RatDetectorService.h"
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::CatInteractableObjectsBase::Testing {

// Play, eating and sleep are refused while Refuse is set; None always passes (as the needs gating does).
class FakeActivity final : public Properties::IPropertyActivityService {
public:
    bool TryUseActivity(Properties::ActivityType type) override {
        // Counts refused and granted calls alike. With Refuse set, asking for Eat and then None
        // gives false and true, and Asks is 2.
        ++Asks;
        return type == Properties::ActivityType::None || !Refuse;
    }
    bool Refuse = false;
    int Asks = 0;
};

// Offers three needs through one set. The same properties are also public members, so a test can
// set or read a level without a lookup.
class FakeNeeds final : public Properties::IPropertiesProvider {
public:
    // The member initializers below run before this body, so the three properties exist when they
    // are added to the set.
    FakeNeeds() { _set.Add(Mood).Add(Toilet).Add(Washing); }
    std::vector<std::shared_ptr<Properties::IPropertyModifier>>& PropertyModifiers() override {
        return _modifiers;
    }
    Properties::PropertiesSet& Properties() override { return _set; }
    void Initialize() override {}
    // The three start levels differ from each other, so a test that reads the wrong need gets a
    // wrong number.
    std::shared_ptr<Properties::MoodProperty> Mood = std::make_shared<Properties::MoodProperty>(0.5f);
    std::shared_ptr<Properties::ToiletProperty> Toilet = std::make_shared<Properties::ToiletProperty>(0.2f);
    std::shared_ptr<Properties::WashingProperty> Washing =
        std::make_shared<Properties::WashingProperty>(0.7f);

private:
    std::vector<std::shared_ptr<Properties::IPropertyModifier>> _modifiers;
    Properties::PropertiesSet _set;
};

// What the places asked of the cat's animations.
class RecordingAnimations final : public Cat::ICatAnimationService {
public:
    // Stays false: SetBlockState below ignores its argument, so a caller never finds the
    // animations blocked.
    const engine::IReadOnlyReactiveProperty<bool>& IsBlockSetAnimation() const override {
        return _blocked.AsReadOnly();
    }
    void SetCatAnimator(engine::Animator&) override {}
    // Notes the request and returns a finished task, so a caller that awaits the animation goes on
    // at once. Whatever time a visit takes in a test comes from the place or interaction itself,
    // not from here.
    engine::Task<> SetCatAnimation(Cat::CatAnimation animation, bool) override {
        Played.push_back(animation);
        return engine::Task<>::Completed();
    }
    void SetCatBodyAnimation(Cat::BodyPartType) override {}
    void SetMoveSpeed(float) override {}
    void SetCartMoveSpeed(float) override {}
    void SetCartDirection(float) override {}
    // Only the latest direction is kept, while tricks are collected in the order they were set.
    void SetJumpDirection(float direction) override { JumpDirection = direction; }
    void SetJumpTrick(int trick) override { Tricks.push_back(trick); }
    void SetMoveDirection(bool) override {}
    void SetStopVariant(int) override {}
    void SetStopFromRun(bool) override {}
    void SetCatStretch(float, float) override {}
    // Kept apart from Played, so Count tells how often an animation was asked for even when its
    // trigger was reset later.
    void ResetTrigger(Cat::CatAnimation animation) override { Reset.push_back(animation); }
    void SetBlockState(bool) override {}
    int Count(Cat::CatAnimation animation) const {
        return static_cast<int>(std::count(Played.begin(), Played.end(), animation));
    }

    std::vector<Cat::CatAnimation> Played;
    std::vector<Cat::CatAnimation> Reset;
    std::vector<int> Tricks;
    float JumpDirection = 0;

private:
    engine::ReactiveProperty<bool> _blocked{false};
};

// Keeps each package for the life of the object. A value set on a package is seen by the next
// reader of its key, as both hold the same shared object; clearing the map makes the next reader
// start from its default.
class MemorySaving final : public Core::Services::Saving::ISavingService {
public:
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    std::map<std::string, std::shared_ptr<void>> packages;

    // Nothing to do: packages live only in the map, and tests read them there without a save.
    void Save() override {}

protected:
    // The type argument is ignored and the stored pointer is untyped, so a key must be asked for
    // with one and the same type throughout a test.
    std::shared_ptr<void> GetPackageOfType(const std::string& key, const engine::FieldType&,
                                           const std::function<std::shared_ptr<void>()>& make) override {
        // Indexing inserts an empty pointer for a new key, and the reference lets the package be
        // stored in place. For a known key make is not called, so its default value has no effect
        // then.
        auto& package = packages[key];
        if (!package) {
            package = make();
        }
        return package;
    }
};

// Stored expiries with real countdowns that the test ends by hand (Expire), as the timers service's
// countdown ends when its time is up.
class FakeTimers final : public Core::Services::Timers::ITimersService {
public:
    void Bootstrap() override {}
    std::shared_ptr<Core::Services::Timers::Timer> SetupTimer(const std::string& key,
                                                              engine::DateTime expiry) override {
        Expiries[key] = expiry;
        auto& timer = Timers[key];
        // A known key keeps its Timer object and only gets a new time, so whoever already holds or
        // listens to that countdown stays attached to it.
        if (!timer) {
            timer = std::make_shared<Core::Services::Timers::Timer>(expiry);
        } else {
            timer->SetupTime(expiry);
        }
        // An expiry in the past is stored but its countdown is not started. One ten seconds ahead
        // starts running; one ten seconds ago leaves the timer idle.
        if (expiry > engine::DateTime::UtcNow()) {
            timer->Start();
        }
        return timer;
    }
    bool IsExpired(const std::string& key) override {
        const auto found = Expiries.find(key);
        // A key never stored counts as expired. The comparison is strict, so an expiry equal to
        // the current instant has not passed yet.
        return found == Expiries.end() || found->second < engine::DateTime::UtcNow();
    }
    engine::DateTime GetExpirationDateTime(const std::string& key) override {
        const auto found = Expiries.find(key);
        // An unknown key gives the current instant, which leaves no time to wait.
        return found == Expiries.end() ? engine::DateTime::UtcNow() : found->second;
    }
    bool Has(const std::string& key) override { return Expiries.count(key) > 0; }
    std::shared_ptr<Core::Services::Timers::Timer> GetTimer(const std::string& key) override {
        const auto found = Timers.find(key);
        return found == Timers.end() ? nullptr : found->second;
    }
    void RemoveTimer(const std::string& key) override {
        Timers.erase(key);
        // Counts every call per key, even when there was no countdown to erase, so a test can
        // check that a place cleaned up once.
        ++Removed[key];
    }
    // A timer stored by an earlier run: its expiry and the countdown made at start-up.
    void Store(const std::string& key, engine::DateTime expiry) { SetupTimer(key, expiry); }
    // The key's time is up now: the stored instant passes and its countdown ends.
    void Expire(const std::string& key) {
        // One second back rather than now, because IsExpired needs an instant strictly before the
        // current one.
        Expiries[key] = engine::DateTime::UtcNow().AddSeconds(-1);
        // Null for a key that was never set up or whose countdown was removed; then only the
        // stored instant changes.
        if (auto timer = GetTimer(key)) {
            // The explicit 64-bit zero selects the overload that takes a number instead of a date.
            timer->SetupTime(std::int64_t{0});
            timer->Start();
            // The countdown is started and ticked by hand with no time left, so it ends inside
            // this call and the test need not wait for a real tick.
            timer->Tick();
        }
    }

    std::map<std::string, engine::DateTime> Expiries;
    std::map<std::string, std::shared_ptr<Core::Services::Timers::Timer>> Timers;
    std::map<std::string, int> Removed;
};

// Holds a single balance, Hard, which stands for whatever currency is asked about. Only spending
// looks at the type.
class FakeCurrency final : public Core::Currency::ICurrencyService {
public:
    // No method here raises it, so code under test that waits for a change of balance will not be
    // told of one.
    engine::Event<Core::Currency::CurrencyType, int>& CurrencyChanged() override { return _changed; }
    int GetCurrencyAmount(Core::Currency::CurrencyType) const override { return Hard; }
    void SetCurrency(Core::Currency::CurrencyType, int value) override { Hard = value; }
    void AddCurrency(Core::Currency::CurrencyType, int value) override { Hard += value; }
    bool TrySubtractCurrency(Core::Currency::CurrencyType type, int value) override {
        // Spending exactly the whole balance is allowed. With Hard at 5, a price of 5 leaves 0,
        // while a price of 6 returns false and leaves 5.
        if (type != Core::Currency::CurrencyType::HARD || value > Hard) {
            return false;
        }
        Hard -= value;
        return true;
    }
    int GetRequiredSoftValue(int) const override { return 0; }
    int Hard = 0;

private:
    engine::Event<Core::Currency::CurrencyType, int> _changed;
};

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
        // False means the advert was not watched, so a place that offers a reward for one gives
        // nothing.
        return engine::Task<bool>::FromResult(false);
    }
    engine::Task<bool> TryShowInterstitial(std::string_view) override {
        return engine::Task<bool>::FromResult(false);
    }
};

// The broken modal's parts with its controller's installer.
inline const char* BrokenModalJson() {
    // The references are paths from the modal's root and must match the names of the children
    // further down. A path can serve two fields: Popup/Fix is used once for its Button and once
    // for its PText. Renaming a child therefore means changing its path in each field, and the
    // label's path in _texts too.
    return R"({"name": "BrokenModal", "components": [
        {"type": "RectTransform"},
        {"type": "BrokenModal", "fields": {"_isPoolable": false,
            "_closeButton": {"ref": "Popup/Close", "component": "Button"},
            "_rewardButton": {"ref": "Popup/Reward", "component": "Button"},
            "_buyButton": {"ref": "Popup/Fix", "component": "Button"},
            "_buyText": {"ref": "Popup/Fix", "component": "PText"},
            "_timerText": {"ref": "Popup/Timer", "component": "Text"}}},
        {"type": "BrokenModalControllerInstaller", "fields": {"_brokenModal": {"ref": "", "component": "BrokenModal"}}}],
      "children": [{"name": "Popup", "components": [{"type": "RectTransform"}, {"type": "Image"}],
        "children": [{"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                     {"name": "Reward", "components": [{"type": "RectTransform"}, {"type": "Button"}]},
                     {"name": "Fix", "components": [{"type": "RectTransform"}, {"type": "Button"},
                         {"type": "PText", "fields": {"_texts": ["Popup/Fix/Label"]}}],
                      "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
                     {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";
}

// The advert service as the broken modal sees it: a rewarded advert is watched or not, as set.
class FakeRewardedAds final : public Core::Services::Ads::IAdsService {
public:
    engine::Task<void> PreBootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<bool> TryShowInterstitial() override { return engine::Task<bool>::FromResult(false); }
    // The advert counts as shown whether or not it was watched. A test sets Watched before the
    // button is pressed, since the result is fixed at the moment of the call.
    engine::Task<bool> TryShowRewarded() override {
        ++Shown;
        return engine::Task<bool>::FromResult(Watched);
    }
    // Not raised here, even when an advert is shown; a test follows Shown instead.
    engine::Event<>& ShowedAds() override { return _showed; }
    bool IsAdsEnabled() const override { return true; }
    const engine::IReadOnlyReactiveProperty<bool>& IsBannerActive() const override {
        return _banner.AsReadOnly();
    }
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedAvailable() const override { return true; }
    // Reports the same counter that TryShowRewarded raises, including adverts that were not
    // watched.
    int RewardShownCount() const override { return Shown; }
    void ShowDebugMenu() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    engine::Rect GetBannerLayout() const override { return {}; }
    float GetBannerHeight() const override { return 0.0f; }
    void SetAdsEnabled(bool) override {}
    bool Watched = false;
    int Shown = 0;

private:
    engine::Event<> _showed;
    engine::ReactiveProperty<bool> _banner{false};
};

// A zone collector that only keeps the zones (no gameplay state machine behind it).
class RecordingCollector final : public GameStateService::IInteractionZoneCollector {
public:
    // No zone is ever current, so a place under test cannot learn from here that the cat is inside
    // it.
    GameStateService::IInteractionZone* CurrentZone() const override { return nullptr; }
    engine::ReactiveCommand<bool>& IsActiveZone() override { return _active; }
    // A balance, not a total: a place that registers and later unregisters brings it back to 0,
    // and a place registered twice would show as 2.
    void Register(GameStateService::IInteractionZone&) override { ++Registered; }
    void Unregister(GameStateService::IInteractionZone&) override { --Registered; }
    int Registered = 0;

private:
    engine::ReactiveCommand<bool> _active;
};

// No food bought; eating changes nothing (the mall's food court instantiates with these).
class NoFood final : public FoodSystem::IFoodAddingService, public FoodSystem::IFoodService {
public:
    engine::Event<FoodSystem::FoodItemType>& NewPurchasedFoodAdded() override { return _added; }
    const FoodSystem::PurchasedFoodStock& PurchasedFood() const override { return _stock; }
    void AddNewPurchasedFood(FoodSystem::FoodItemType) override {}
    // Reports that nothing was removed, in keeping with the empty stock.
    bool RemoveAndTryDeletePurchaseFood(FoodSystem::FoodItemType) override { return false; }
    engine::Event<FoodSystem::FoodItemType>& FoodRemoved() override { return _removed; }
    engine::ReactiveCommand<bool>& IsOpenedScreenCommand() override { return _opened; }
    // No eating point, whatever SetEatFoodPoint was given: that call is ignored.
    engine::Transform* EatFoodPoint() const override { return nullptr; }
    void SetEatFoodPoint(engine::Transform*) override {}
    void EatFood(FoodSystem::FoodItemType, float, bool) override {}
    int GetFoodItemCount(FoodSystem::FoodItemType) const override { return 0; }
    std::vector<FoodSystem::FoodItemType> GetFindFoodsInWorld() const override { return {}; }
    void CancelEating() override {}

private:
    FoodSystem::PurchasedFoodStock _stock;
    engine::Event<FoodSystem::FoodItemType> _added;
    engine::Event<FoodSystem::FoodItemType> _removed;
    engine::ReactiveCommand<bool> _opened;
};

// Nothing is carried (the street's old man is given no teeth).
class NothingPicked final : public Inventory::ICollectableItemPicker {
public:
    bool HasItem() const override { return false; }
    Inventory::ItemPickerData CurrentItem() const override { return {}; }
    void ChangeItemVisibility(bool) override {}
    engine::Event<>& OnItemPicked() override { return _picked; }
    engine::Event<bool>& OnItemReleased() override { return _released; }
    engine::Event<>& OnItemDestroyInWorld() override { return _destroyed; }

private:
    engine::Event<> _picked;
    engine::Event<bool> _released;
    engine::Event<> _destroyed;
};

// Every objective rests (the street's homeless man stays away) and no draw gives anything.
class RestingRewards final : public ObjectiveRewardSystem::IRewardService {
public:
    // Used and cooling down are both reported for every type, so code that checks either one finds
    // the objective unavailable. MarkAsUsed has nothing left to change.
    bool IsObjectiveUsed(ObjectiveRewardSystem::ObjectiveType) const override { return true; }
    void MarkAsUsed(ObjectiveRewardSystem::ObjectiveType) override {}
    bool CheckForCoolDown(ObjectiveRewardSystem::ObjectiveType) const override { return true; }
    ObjectiveRewardSystem::RewardData GetReward(
        ObjectiveRewardSystem::ObjectiveType,
        const std::vector<ObjectiveRewardSystem::RewardType>*) override {
        // A default reward, whatever types the caller allows in its list.
        return {};
    }
    const ObjectiveRewardSystem::ObjectiveRewardData* GetObjectiveSetup(
        ObjectiveRewardSystem::ObjectiveType) const override {
        // Null stands for an objective without a setup, so a caller has to check before it reads
        // one.
        return nullptr;
    }
};

// Binds into `container` (a child of a cat test scene's) what the street's rides are given, so that the
// street's template instantiates whole: fakes, the usage counters, the dummy service, the cat interaction
// service, an empty modals queue and an empty game screen stack, and for its creatures and nest the weapon
// explosions, an empty bag and the rat flag.
class PlaceStandIns {
public:
    void Install(engine::DiContainer& container) {
        // Carries the two navigator installers, which are components and so need an object to live
        // on.
        _navigators = &engine::GameObject::Create("PlaceStandIns");
        auto& modals = _navigators->AddComponent<Navigation::Queue::QueueNavigatorInstaller>();
        // Each installer gets its id before it is installed below, so the modals queue and the
        // screen stack are set up under different ids.
        modals.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator);
        auto& screens = _navigators->AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        screens.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        container.Install(modals);
        container.Install(screens);
        // From here on the fakes are bound as instances: the container hands out the very objects
        // in the members below, so settings made before or after Install take effect.
        container.Bind<Properties::IPropertyActivityService>().FromInstance(activity);
        container.Bind<Properties::IPropertiesProvider>().FromInstance(needs);
        container.Bind<Core::Services::Saving::ISavingService>().FromInstance(saving);
        container.Bind<Core::Services::Timers::ITimersService>().FromInstance(timers);
        container.Bind<Core::Currency::ICurrencyService>().FromInstance(currency);
        container.Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(ads);
        container.Bind<Core::Services::Ads::IAdsService>().FromInstance(rewarded);
        container.Bind<GameStateService::IInteractionZoneCollector>().FromInstance(collector);
        // These installers bring the services that are not faked. They rest on the saving, timers,
        // needs and adverts bound above.
        container.Install<BreakableObjectsService::BreakableObjectsServiceInstaller>();
        container.Install<Locations::Street::DummyServiceInstaller>();
        container.Install<Locations::Street::OldMan::OldManServiceInstaller>();
        container.Install<CatInteractionService::CatInteractionInstaller>();
        container.Bind<FoodSystem::IFoodAddingService>().FromInstance(food);
        // The same object as in the binding before, under its second interface.
        container.Bind<FoodSystem::IFoodService>().FromInstance(food);
        // A single loader serves requests for both the class and its interface, so they share
        // whatever it has loaded.
        container
            .BindInterfacesAndSelfTo<FoodSystem::FoodItemLoaderService, FoodSystem::IFoodItemLoaderService>()
            .AsSingle();
        // The street's creatures and nest.
        container.Bind<Weapons::IWeaponService>().FromInstance(weapons);
        container.Bind<Inventory::IInventoryService>().FromInstance(bag);
        // The rat flag is the service itself and not a fake, so creatures that set it and places
        // that read it work together as in play.
        container.Bind<RatDetectorService::IRatDetectorService>().FromInstance(rats);
        // The street's old man and homeless man.
        container.Bind<Inventory::ICollectableItemPicker>().FromInstance(picker);
        container.Bind<ObjectiveRewardSystem::IRewardService>().FromInstance(rewards);
    }

    // Created together with PlaceStandIns, so a test can refuse an activity, add money or store a
    // timer even before Install. Being shared, they also outlive this object for as long as the
    // container holds them.
    std::shared_ptr<FakeActivity> activity = std::make_shared<FakeActivity>();
    std::shared_ptr<NoFood> food = std::make_shared<NoFood>();
    std::shared_ptr<FakeNeeds> needs = std::make_shared<FakeNeeds>();
    std::shared_ptr<MemorySaving> saving = std::make_shared<MemorySaving>();
    std::shared_ptr<FakeTimers> timers = std::make_shared<FakeTimers>();
    std::shared_ptr<FakeCurrency> currency = std::make_shared<FakeCurrency>();
    std::shared_ptr<NoAds> ads = std::make_shared<NoAds>();
    std::shared_ptr<FakeRewardedAds> rewarded = std::make_shared<FakeRewardedAds>();
    std::shared_ptr<RecordingCollector> collector = std::make_shared<RecordingCollector>();
    std::shared_ptr<Locations::Street::Testing::FakeWeapons> weapons =
        std::make_shared<Locations::Street::Testing::FakeWeapons>();
    std::shared_ptr<Locations::Street::Testing::FakeBag> bag =
        std::make_shared<Locations::Street::Testing::FakeBag>();
    std::shared_ptr<RatDetectorService::RatDetectorService> rats =
        std::make_shared<RatDetectorService::RatDetectorService>();
    std::shared_ptr<NothingPicked> picker = std::make_shared<NothingPicked>();
    std::shared_ptr<RestingRewards> rewards = std::make_shared<RestingRewards>();

private:
    // Null until Install creates the object.
    engine::GameObject* _navigators = nullptr;
};

}  // namespace game::CatInteractableObjectsBase::Testing
