#pragma once

#include <memory>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/InApp/IInAppService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardParams.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"
#include "game/Monetisation/OffersSystem/MegaPack/IMegaPackService.h"
#include "packages/navigation/Queue/QueueNavigator.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::OffersSystem::MegaPack {

class MegaPackService final
    : public engine::Uses<
          Core::Services::Saving::ISavingService, IOffersService, Core::Services::Ads::IAdsService,
          engine::Optional<Core::Services::InApp::IInAppService>,
          engine::Optional<engine::Id<Navigation::Queue::QueueNavigator,
                                      Core::NavigatorUtils::NavigatorsID::OffersHorizontal>>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator,
                                      Core::NavigatorUtils::NavigatorsID::RootScreensHorizontal>>>,
      public IMegaPackService,
      public engine::IInitializable {
    ENGINE_TYPE_NAME(MegaPackService)

public:
    static constexpr const char* OFFER_ID = "megaPack";
    static inline const Core::Services::Saving::SaveKey<bool> PURCHASED_MEGAPACK_KEY{
        "PURCHASED_MEGAPACK_KEY"};
    // The id under which the rewards screen reads its list.

    void Initialize() override;
    // Claimed here or bought in the modal (the saved flag), or owned with the store: restored, bought
    // before a reinstall or on another device.
    bool PurchasedMegaPack() const override;
    const engine::IReadOnlyReactiveProperty<bool>& IsOpenedMegaPackPopUp() const override {
        return _isOpened.AsReadOnly();
    }
    engine::Task<bool> Claim(std::optional<std::string> offerId = std::nullopt) override;
    void Close() override;
    void SetOpenSubscriptionPopUp(bool status) override;
    void SetPurchasedMegaPack() override;

    // The rewards screen's list for an offer's contents, in feature order: coins, gems and each
    // customisation item.
    static std::vector<UI::Root::Screens::RewardParams> RewardsOf(const Offer& offer);

private:
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _purchasedMegaPack;
    engine::ReactiveProperty<bool> _isOpened{false};
};

}  // namespace game::OffersSystem::MegaPack
