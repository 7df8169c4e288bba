/*
 * Walks through a list of prizes: shows one, waits for OK, flies it to its target, then shows the
 * next or pops the screen. Initialize chooses the picture source, hooks the OK button and shows
 * entry 0; after that OkClicked and the end of each flight move _currentRewardIndex on.
 * _canInteract is false from an accepted OK until the next prize is set up, so one flight runs at
 * a time. A source given to SetPictureSource before Initialize replaces the catalogue lookups.
 */
#include "game/Hud/Screens/RewardsScreenController.h"

#include <exception>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/async/InvokeAfter.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/json/EnumNames.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

namespace game::Screens {

using UI::Root::Screens::RewardParams;
using UI::Root::Screens::RewardsScreen;
using UI::Root::Screens::RewardType;

namespace {

// The catalogues of the prizes' own pictures.
struct ItemPictures {
    // Each pointer may be null; prizes that need that catalogue then get no picture.
    std::shared_ptr<Inventory::CollectableViewConfig> items;
    std::shared_ptr<Customization::ICustomizationItemRepository> customization;
    std::shared_ptr<WashingZone::SoapConfig> soaps;
    std::shared_ptr<FoodSystem::FoodItemConfig> foods;
};

// Takes the first entry of the named kind. A name that is no food kind turns into the enum's zero
// value and is looked up as that; null means no catalogue or no matching entry.
std::shared_ptr<engine::Sprite> FoodPicture(const FoodSystem::FoodItemConfig* foods,
                                            const std::string& name) {
    if (!foods) {
        return nullptr;
    }
    const auto type =
        engine::EnumFromString<FoodSystem::FoodItemType>(name).value_or(FoodSystem::FoodItemType{});
    for (const FoodSystem::FoodItemData& food : foods->FoodItemsData) {
        if (food.foodItemType == type) {
            return Core::Currency::CurrencyIconProviderInstaller::LoadSprite(food.sprite);
        }
    }
    return nullptr;
}

// Unknown names fall back to the zero value as for foods; a missing catalogue or entry gives null.
std::shared_ptr<engine::Sprite> SoapPicture(const WashingZone::SoapConfig* soaps, const std::string& name) {
    const auto type = engine::EnumFromString<WashingZone::SoapType>(name).value_or(WashingZone::SoapType{});
    const WashingZone::SoapConfigData* soap = soaps ? soaps->GetSoapData(type) : nullptr;
    return soap ? soap->IconSprite() : nullptr;
}

// The screen's own pictures by kind and batch; item pictures come with their catalogues.
RewardsScreenController::PictureSource Pictures(std::shared_ptr<RewardsScreenData> data,
                                                ItemPictures catalogues) {
    // Captured by value, so the source shares ownership of the data and catalogues and works for
    // as long as it is kept.
    return [data, catalogues](const RewardParams& reward) -> std::shared_ptr<engine::Sprite> {
        const auto& [items, customization, soaps, foods] = catalogues;
        using Core::Currency::CurrencyIconProviderInstaller;
        switch (reward.rewardType) {
            // The batch flag plays no part for currencies.
            case RewardType::HardCurrency:
                return CurrencyIconProviderInstaller::LoadSprite(data->HardRewardSprite);
            case RewardType::SoftCurrency:
                return CurrencyIconProviderInstaller::LoadSprite(data->SoftRewardSprite);
            case RewardType::CustomizationItem: {
                if (reward.isBatch) {
                    return CurrencyIconProviderInstaller::LoadSprite(data->CustomBatchSprite);
                }
                if (!customization) {
                    return nullptr;
                }
                // A name that is no item kind counts as the kind's first value.
                const auto type = engine::EnumFromString<Customization::CustomizationItemType>(reward.name)
                                      .value_or(Customization::CustomizationItemType{});
                const std::string picture = customization->GetCustomizationSprite(type);
                // An empty key must not reach LoadSprite, where it would give a plain white
                // picture instead of none.
                return picture.empty()
                           ? nullptr
                           : CurrencyIconProviderInstaller::LoadSprite(engine::AssetReference(picture));
            }
            case RewardType::Soap:
                return reward.isBatch ? CurrencyIconProviderInstaller::LoadSprite(data->SoapBatchSprite)
                                      : SoapPicture(soaps.get(), reward.name);
            case RewardType::Food:
                return reward.isBatch ? CurrencyIconProviderInstaller::LoadSprite(data->FoodBatchSprite)
                                      : FoodPicture(foods.get(), reward.name);
            // Trash has no batch picture, so the name decides for single items and batches alike.
            case RewardType::Trash:
                return items ? items->GetSpriteByObjectTypeName(reward.name) : nullptr;
            case RewardType::None:
                break;
        }
        return nullptr;
    };
}

// A catalogue the game scene binds, or, for a screen of the project's navigators that does not see the
// scene, the shipped configuration asset.
template <class Config>
std::shared_ptr<Config> OrShipped(std::shared_ptr<Config> bound) {
    if (bound) {
        return bound;
    }
    engine::Assets* assets = engine::Assets::TryCurrent();
    if (!assets) {
        return nullptr;
    }
    // A configuration that fails to load is logged and counts as absent, so the screen still
    // opens, only without those pictures.
    try {
        return assets->LoadConfig<Config>();
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "RewardsScreenController: " + std::string(engine::TypeName<Config>()));
        return nullptr;
    }
}

// The repository is an interface with no asset of its own, so the fallback loads the item
// configuration and wraps a repository around it. Passing null sends OrShipped straight to the
// asset.
std::shared_ptr<Customization::ICustomizationItemRepository> Catalogue(
    std::shared_ptr<Customization::ICustomizationItemRepository> bound) {
    if (bound) {
        return bound;
    }
    auto config = OrShipped<Customization::CustomizationItemConfig>(nullptr);
    return config ? engine::MakeWith<Customization::CustomizationItemRepository>(config) : nullptr;
}

}  // namespace

void RewardsScreenController::Initialize() {
    _screen = engine::Ref<RewardsScreen>(Get<RewardsScreen>().get());
    // With a source already set, no catalogue is looked up or loaded.
    if (!_pictures) {
        const auto& data = Get<engine::Optional<RewardsScreenData>>();
        _pictures = Pictures(data ? data : std::make_shared<RewardsScreenData>(),
                             {OrShipped(Get<engine::Optional<Inventory::CollectableViewConfig>>()),
                              Catalogue(Get<engine::Optional<Customization::ICustomizationItemRepository>>()),
                              OrShipped(Get<engine::Optional<WashingZone::SoapConfig>>()),
                              OrShipped(Get<engine::Optional<FoodSystem::FoodItemConfig>>())});
    }
    RewardsScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    _ok = screen->OkButtonClicked().Add(this, &RewardsScreenController::OkClicked);
    const auto& currency = Get<Core::Currency::ICurrencyService>();
    screen->SetSoftAmount(currency->GetCurrencyAmount(Core::Currency::CurrencyType::SOFT));
    screen->SetHardAmount(currency->GetCurrencyAmount(Core::Currency::CurrencyType::HARD));
    // OK is already hooked here, so _canInteract has to go false: OkClicked would otherwise read
    // entry 0 of an empty list.
    if (screen->Rewards().empty()) {
        // Nothing to present: close on the next frame, once the push has finished.
        _canInteract = false;
        // The callback holds a screen reference and a weak navigator, so it does nothing if either
        // is gone by then. It also pops only when this screen is on top, or it would close someone
        // else's.
        engine::Ref<RewardsScreen> target = _screen;
        std::weak_ptr<Navigation::Stack::StackNavigator> navigator =
            Get<engine::Id<Navigation::Stack::StackNavigator,
                           Core::NavigatorUtils::NavigatorsID::RootScreensHorizontal>>();
        engine::InvokeAfter(*screen, 0.0f, [target, navigator] {
            auto stack = navigator.lock();
            if (stack && target.Get() && stack->Current() == target.Get()) {
                stack->Pop();
            }
        });
        return;
    }
    // No pop-in for the first prize: it comes in with the screen's own appear animation.
    InitializeCurrentReward(false);
}

void RewardsScreenController::LateDispose() {
    if (RewardsScreen* screen = _screen.Get()) {
        screen->OkButtonClicked().Remove(_ok);
    }
}

// Needs _currentRewardIndex to be inside the list, which is not checked here: Initialize rules out
// an empty list first, and the flight's callback compares the index with the size.
void RewardsScreenController::InitializeCurrentReward(bool popIn) {
    RewardsScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    const RewardParams& reward = screen->Rewards()[static_cast<std::size_t>(_currentRewardIndex)];
    if (reward.rewardType != RewardType::None && _pictures) {
        screen->SetRewardImage(_pictures(reward));
    }
    screen->ShowAnimation(popIn);
    screen->EnableTarget(reward.rewardType);
    screen->SetAmount(reward.amount);
}

void RewardsScreenController::OkClicked() {
    RewardsScreen* screen = _screen.Get();
    if (!_canInteract || !screen) {
        return;  // a prize is still flying
    }
    // Cleared before the flight starts, so a second press can neither start another flight nor
    // move the index twice.
    _canInteract = false;
    const RewardType type = screen->Rewards()[static_cast<std::size_t>(_currentRewardIndex)].rewardType;
    // The flight is linked to the screen, which this controller lives exactly as long as.
    screen->FlyToTarget(type, [this] {
        RewardsScreen* current = _screen.Get();
        if (!current) {
            return;
        }
        // The index moves only when the flight has ended. With two prizes it ends at 2, the list's
        // size, and _canInteract stays false, so no later press reads past the end.
        ++_currentRewardIndex;
        if (_currentRewardIndex < static_cast<int>(current->Rewards().size())) {
            InitializeCurrentReward(true);
            _canInteract = true;
            return;
        }
        Close();
    });
}

void RewardsScreenController::Close() {
    // Only this screen: another screen pushed above it stays, and this one is closed when it is on top.
    const auto& navigator = Get<engine::Id<Navigation::Stack::StackNavigator,
                                           Core::NavigatorUtils::NavigatorsID::RootScreensHorizontal>>();
    RewardsScreen* screen = _screen.Get();
    if (_closed || !navigator || !screen) {
        return;
    }
    // Pop takes whatever is on top, so the screen must be the current one first.
    if (navigator->Current() == screen) {
        // Set before Pop, so that a further call to Close pops nothing more.
        _closed = true;
        navigator->Pop();
        return;
    }
    // Covered by another screen: closed as soon as it is back on top.
    engine::InvokeAfter(*screen, 0.1f, [this] { Close(); });
}

}  // namespace game::Screens
