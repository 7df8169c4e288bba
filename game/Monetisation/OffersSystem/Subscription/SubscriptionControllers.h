#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalSubscription.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "game/Core/Services/InApp/IInAppService.h"
#include "game/Core/Services/InApp/PurchaseReceiveSignal.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModalController.h"
#include "game/Monetisation/OffersSystem/OfferItemsCountProvider.h"
#include "game/Monetisation/OffersSystem/OfferItemsIconProvider.h"
#include "game/Monetisation/OffersSystem/Subscription/SubscribeTolvekPlusModal.h"
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionModal.h"

namespace game::OffersSystem::Subscription {

using SubscriptionVariantTemplates = MegaPack::MegaPackVariantTemplates;

// Counts the show, chooses the variant by the per-show list (else the default) and makes it in the
// modal; answers false on close and true when a subscription purchase or restore arrives. Without
// settings or a template for the variant the modal closes at the end of the frame, marked as not shown.
class SubscriptionModalController final
    : public engine::Uses<
          engine::DiContainer, engine::SignalBus, Core::Services::RemoteConfig::IRemoteConfigService,
          Core::Services::Saving::ISavingService, SubscriptionVariantTemplates, SubscriptionModal>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(SubscriptionModalController)

public:
    // The mega-pack modal counts the subscription pop-up's shows too: one package.
    static inline const Core::Services::Saving::SaveKey<int>& SUBSCRIPTION_SHOWN_COUNT =
        MegaPack::MegaPackModalController::SUBSCRIPTION_SHOWN_COUNT;

    void Initialize() override;
    void LateDispose() override;
    const std::string& VariantID() const { return _variantID; }
    SubscriptionVariant* CurrentVariant() const { return _subscriptionVariant.Get(); }

private:
    void HandleCloseButtonClick();
    void HandlePurchaseReceiveSignal(const Core::Services::InApp::PurchaseReceiveSignal& signal);
    void CannotShow(const std::string& why);
    engine::Task<void> CloseAtEndOfFrame();

    std::shared_ptr<Core::Services::Saving::ISaveContainer<int>> _shownCount;
    std::string _variantID;
    engine::Ref<SubscriptionVariant> _subscriptionVariant;
    engine::SignalSubscription _purchase;
    engine::EventHandle _close{};
    bool _closing = false;
};

// Fills the plan-switcher variant and runs its buttons. A restore activates what it finds through the
// purchase signal (which closes the modal); one that finds nothing says so on its button.
class SubscribeTolvekPlusModalController final
    : public engine::Uses<IOffersService, IOfferItemsIconProvider, OfferItemsCountProvider,
                          SubscribeTolvekPlusModal, Core::Services::RemoteConfig::IRemoteConfigService,
                          Core::Services::InApp::IInAppService, engine::Lifetime>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(SubscribeTolvekPlusModalController)

public:
    void Initialize() override;
    void LateDispose() override;
    const SubscriptionSwitchData& CurrentPlan() const { return _subscriptionData; }
    // The plan of a switcher position; a single plan serves both positions.
    static const SubscriptionSwitchData* PlanFor(const SubscribeTolvekPlusSettings& settings,
                                                 bool switcherOn);

private:
    void UpdateView(bool switcherOn);
    void HandleSwitch(bool on) { UpdateView(on); }
    void HandlePurchase();
    void HandleRestore();
    engine::Task<void> Restore();
    void HandlePrivacy();
    void HandleTerms();

    SubscribeTolvekPlusSettings _settings;
    SubscriptionSwitchData _subscriptionData;
    std::string _privacyUrl;
    std::string _termsUrl;
    engine::EventHandle _switch{};
    engine::EventHandle _buy{};
    engine::EventHandle _restore{};
    engine::EventHandle _privacy{};
    engine::EventHandle _terms{};
};

class SubscriptionModalControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(SubscriptionModalControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(SubscriptionModalControllerInstaller);

private:
    engine::Ref<SubscriptionModal> _modal;
    SubscriptionVariantTemplates _variants;
};

class SubscribeTolvekPlusModalControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(SubscribeTolvekPlusModalControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(SubscribeTolvekPlusModalControllerInstaller);

private:
    engine::Ref<SubscribeTolvekPlusModal> _view;
};

}  // namespace game::OffersSystem::Subscription
