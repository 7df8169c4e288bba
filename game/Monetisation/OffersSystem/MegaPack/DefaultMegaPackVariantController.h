/*
 * Declares the controller that sits between the default variant's view and the offer, store,
 * config and icon services, together with the installer that binds the two. The container drives
 * it through Initialize and Dispose, while the view's events drive the rest. The offer, texts and
 * price are kept as members because the purchase and the accessors need them after Setup has
 * returned.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventHandle.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/InstallerComponent.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "game/Core/Services/InApp/IInAppService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"
#include "game/Monetisation/OffersSystem/MegaPack/DefaultMegaPackVariant.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackProviders.h"
#include "game/Monetisation/OffersSystem/OfferItemsCountProvider.h"

namespace game::OffersSystem::MegaPack {

// Fills the default variant from its setup, the offer and the store price, and runs the purchase.
class DefaultMegaPackVariantController final
    : public engine::Uses<IOffersService, IMegaPackFeaturesProvider, IMegaPackIconProvider,
                          OfferItemsCountProvider, DefaultMegaPackVariant,
                          Core::Services::RemoteConfig::IRemoteConfigService,
                          Core::Services::InApp::IInAppService>,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(DefaultMegaPackVariantController)

public:
    void Initialize() override;
    void Dispose() override;

    // A default offer until Setup has run.
    const Offer& CurrentOffer() const { return _offer; }
    const std::string& OfferPrice() const { return _offerPrice; }
    // What the variant shows of an offer, in feature order (merge and unpack as the setup says).
    std::vector<OfferItemData> GetOfferItemsData(const Offer& offer, bool merge, bool unpack) const;

private:
    void Setup();
    // Gives exactly one item for a feature; splitting a feature into several is done by
    // GetOfferItemsData.
    OfferItemData CreateOfferItemFromFeature(const Feature& feature, bool unpack) const;
    OfferItemData CreateOfferItemFromContent(const std::string& name, int amount, bool unlimited) const;
    void HandlePurchaseButtonClicked();
    engine::Task<void> TryBuyMegaPack();
    void HandlePrivacy();
    void HandleTerms();

    MegaPackTexts _texts;
    std::string _offerPrice;
    // The offer fetched in Setup; its id is what a later click buys.
    Offer _offer;
    std::string _privacyUrl;
    std::string _termsUrl;
    // Each handle belongs to one event and is needed to remove that handler in Dispose.
    engine::EventHandle _loadSettings{};
    engine::EventHandle _purchase{};
    engine::EventHandle _privacy{};
    engine::EventHandle _terms{};
};

// On the default variant's template: binds its controller with the view.
class DefaultMegaPackVariantControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(DefaultMegaPackVariantControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(DefaultMegaPackVariantControllerInstaller);

private:
    // Bound into the controller's sub-container, so it must point to the view on the same
    // template.
    engine::Ref<DefaultMegaPackVariant> _modal;
};

}  // namespace game::OffersSystem::MegaPack
