#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Care/FoodSystem/IconLoaderService.h"
#include "game/Care/Properties/IPropertyVisualizingService.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Data/ISubscriptionService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationScreen.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/HeaderCustomizationContent.h"
#include "game/Hud/UI/Root/Screens/CustomizationScreen/UICustomizationItem.h"
#include "game/Monetisation/Customization/CustomizationItemRepository.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/Customization/IPurchaseCustomizationItemsService.h"
#include "game/Monetisation/OffersSystem/IOfferPresentingService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class Camera;
}

namespace game::Screens {

// The wardrobe's cells and sections, bound in the screen's container.
using CustomizationIcons =
    FoodSystem::CustomizationIconLoaderService<UI::Root::Screens::UICustomizationItem,
                                               UI::Root::Screens::HeaderCustomizationContent>;

// Lives as long as the wardrobe. While it is open the game camera draws the cat in close-up into the
// screen's background and the dirt is hidden; a slot toggle lists that slot's items in sections by
// header type; a tap on an item tries it on, apply saves it, the take-off button empties the slot; an
// item not found is bought for coins or gems, through the subscription or the mega pack. When the
// screen goes every slot wears its saved item again and the dirt comes back.
//
// A slot change gives up the slot still loading (nothing is made under its sections); the dirt comes
// back in the late-dispose step, whichever way the screen goes.
class CustomizationScreenController final
    : public engine::Uses<
          UI::Root::Screens::CustomizationScreen, CustomizationIcons,
          Customization::ICustomizationItemRepository, Customization::ICustomizationService,
          OffersSystem::IOfferPresentingService, OffersSystem::ISubscriptionService,
          Customization::IPurchaseCustomizationItemsService, Properties::IPropertyVisualizingService,
          engine::Id<Navigation::Stack::StackNavigator,
                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>,
          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>, engine::Lifetime>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(CustomizationScreenController)

public:
    using GameNavigator = engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;
    static constexpr const char* SUBSCRIPTION_PLACEMENT = "CustomizationSubscription";

    void Initialize() override;
    void LateDispose() override;

    engine::Task<void> TryChangeCurrentCustomizationType(Customization::CustomizationType type);
    void SelectItem(const Customization::CustomizationItemData& entry);
    void UnselectItem();
    void SaveWornItem();
    engine::Task<void> ShowSubscription();
    void ShowPurchaseOffer();
    engine::Task<void> TryBuyItem(Customization::CustomizationAccessType type);
    void TryBuyCustomizationItem();
    engine::Task<void> BuyPackAction(std::string placement, Customization::CustomizationAccessType type);
    void Close();

    Customization::CustomizationType CurrentCustomizationType() const noexcept {
        return _currentCustomizationType;
    }
    Customization::CustomizationItemType CurrentCustomizationItem() const noexcept {
        return _currentCustomizationItem;
    }

private:
    struct Handle {
        engine::Event<>* event;
        engine::EventHandle handle;
    };
    void PutOnCurrentCustomizationItems();
    engine::Task<void> LoadCustomizationItemIcons(Customization::CustomizationType type,
                                                  engine::CancellationToken token);
    void SetCurrentCustomizationItem();
    void ChangeSelectButton(Customization::CustomizationAccessType type, int price);
    void Subscribe(engine::Event<>& event, std::function<void()> action);
    void EndLoad();

    engine::Ref<UI::Root::Screens::CustomizationScreen> _screen;
    engine::Ref<engine::Camera> _camera;
    Customization::CustomizationType _currentCustomizationType = Customization::CustomizationType::NONE;
    Customization::CustomizationItemType _currentCustomizationItem =
        Customization::CustomizationItemType::None;
    std::vector<Handle> _viewHandles;
    std::vector<std::pair<engine::Ref<UI::Root::Screens::CustomizationTypeToggle>, engine::EventHandle>>
        _toggleHandles;
    // The slot list being built; a new one gives it up.
    std::optional<engine::CancellationTokenSource> _loading;
    // The items' pictures by key, read once.
    std::map<std::string, std::shared_ptr<engine::Sprite>> _pictures;
    bool _opened = false;
};

}  // namespace game::Screens
