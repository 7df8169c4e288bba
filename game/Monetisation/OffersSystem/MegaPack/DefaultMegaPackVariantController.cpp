/*
 * Turns an offer into what the default variant shows, and turns its buttons into actions.
 * Initialize only reads the links and subscribes to the view; the real work waits for
 * OnLoadSettings, when Setup reads the view's settings, fetches the offer and price, fills the
 * view and hooks up the buttons. A purchase click starts a task that reports its result back to
 * the view. The installer gives each controller a sub-container with the view it serves.
 */
#include "game/Monetisation/OffersSystem/MegaPack/DefaultMegaPackVariantController.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::MegaPack {

using Core::Services::RemoteConfig::RemoteKeys;

void DefaultMegaPackVariantController::Initialize() {
    auto remote = Get<Core::Services::RemoteConfig::IRemoteConfigService>();
    _privacyUrl = remote->Get(RemoteKeys::PrivacyUrl);
    _termsUrl = remote->Get(RemoteKeys::TermsUrl);
    _loadSettings =
        Get<DefaultMegaPackVariant>()->OnLoadSettings.Add(this, &DefaultMegaPackVariantController::Setup);
}

// Takes its own handler off first, so the view is filled and the buttons are hooked up once, even
// if OnLoadSettings fires again.
void DefaultMegaPackVariantController::Setup() {
    auto view = Get<DefaultMegaPackVariant>();
    view->OnLoadSettings.Remove(_loadSettings);
    const MegaPackVariantSetup& setup = view->Setup();
    _offer = Get<IOffersService>()->GetOfferByOfferId(setup.OfferId);
    // The store knows the product, not the offer: the price is the offer's product's.
    _offerPrice =
        Get<Core::Services::InApp::IInAppService>()->GetSafeProductPriceString(_offer.productId).value_or("");
    // The four texts are format strings that all receive the price as their argument. It is an
    // empty string when the store gives no price.
    _texts = setup.TextSetup;
    view->SetTitle(engine::Format(_texts.Title, _offerPrice));
    view->SetPrice(engine::Format(_texts.CurrentPrice, _offerPrice),
                   engine::Format(_texts.OldPrice, _offerPrice), _texts.CrossOldPrice);
    view->SetButtonText(engine::Format(_texts.PurchaseButtonText, _offerPrice));
    const std::vector<OfferItemData> data =
        GetOfferItemsData(_offer, setup.MergeContentInGroups, setup.UnpackGroupWithOneElement);
    // The price makes room once the items no longer fit on one line: with 4 per line, 4 items
    // leave it in place and 5 move it.
    if (MegaPackContentPage* page = view->FirstPage();
        page && static_cast<int>(data.size()) > page->MaxItemsPerLine()) {
        view->MovePriceToAdditionalPosition();
    }
    // Pages come before items, because CreateItems spreads the items over the pages it finds. Both
    // get the same count.
    view->SetupPages(static_cast<int>(data.size()));
    view->CreateItems(data);
    if (engine::ui::Button* button = view->PurchaseButton()) {
        _purchase =
            button->OnClick().Add(this, &DefaultMegaPackVariantController::HandlePurchaseButtonClicked);
    }
    if (engine::ui::Button* button = view->PrivacyButton()) {
        _privacy = button->OnClick().Add(this, &DefaultMegaPackVariantController::HandlePrivacy);
    }
    if (engine::ui::Button* button = view->TermsButton()) {
        _terms = button->OnClick().Add(this, &DefaultMegaPackVariantController::HandleTerms);
    }
    view->ChangePrivacyPanelVisibility(setup.ShowPrivacyPolicy);
}

OfferItemData DefaultMegaPackVariantController::CreateOfferItemFromContent(const std::string& name,
                                                                           int amount, bool unlimited) const {
    return OfferItemData{Get<IMegaPackIconProvider>()->GetIcon(name), amount, unlimited};
}

// With unpack set, a feature that holds exactly one entry is shown as that entry, with its own
// icon and amount. With no entries, several, or unknown content, it falls back to the icon of the
// feature type and the counted amount. Only NoAds is marked unlimited.
OfferItemData DefaultMegaPackVariantController::CreateOfferItemFromFeature(const Feature& feature,
                                                                           bool unpack) const {
    const bool unlimited = feature.type == FeatureType::NoAds;
    if (unpack) {
        const auto content = Get<IMegaPackFeaturesProvider>()->GetFeaturesContent(feature);
        if (content && content->size() == 1) {
            return CreateOfferItemFromContent(content->front().name, content->front().amount, unlimited);
        }
    }
    return OfferItemData{Get<IMegaPackIconProvider>()->GetIcon(feature.type),
                         Get<OfferItemsCountProvider>()->GetItemsCount(feature), unlimited};
}

// Subscriptions are left out and a currency is one item whatever the flags say. Take soft
// currency, a subscription and a feature with 3 entries: merged they give 1 + 0 + 1 = 2 items,
// unmerged 1 + 0 + 3 = 4. The unpack flag matters only when merging.
std::vector<OfferItemData> DefaultMegaPackVariantController::GetOfferItemsData(const Offer& offer, bool merge,
                                                                               bool unpack) const {
    std::vector<OfferItemData> data;
    if (!offer.features) {
        return data;
    }
    for (const Feature& feature : *offer.features) {
        const bool currency =
            feature.type == FeatureType::SoftCurrency || feature.type == FeatureType::HardCurrency;
        if (feature.type == FeatureType::Subscription) {
            continue;
        }
        if (currency || merge) {
            data.push_back(CreateOfferItemFromFeature(feature, unpack && !currency));
            continue;
        }
        const auto content = Get<IMegaPackFeaturesProvider>()->GetFeaturesContent(feature);
        // Unknown content still shows the feature as one item, whereas known but empty content
        // adds nothing.
        if (!content) {
            data.push_back(CreateOfferItemFromFeature(feature, false));
            continue;
        }
        for (const MegaPackFeatureContent& entry : *content) {
            data.push_back(
                CreateOfferItemFromContent(entry.name, entry.amount, feature.type == FeatureType::NoAds));
        }
    }
    return data;
}

void DefaultMegaPackVariantController::HandlePurchaseButtonClicked() {
    // A click handler cannot await, so the task is left to run by itself.
    TryBuyMegaPack().Forget();
}

engine::Task<void> DefaultMegaPackVariantController::TryBuyMegaPack() {
    // The view may be destroyed while the purchase is pending, so it is held by a reference that
    // is tested again after the await. From there on only locals are used, not the controller's
    // members.
    engine::Ref<DefaultMegaPackVariant> view(Get<DefaultMegaPackVariant>().get());
    engine::Task<bool> received = Get<IOffersService>()->TryReceiveOffer(_offer.id, false);
    const bool bought = co_await received;
    if (DefaultMegaPackVariant* variant = view.Get()) {
        variant->NotifyPurchaseResult(bought);
    }
}

void DefaultMegaPackVariantController::HandlePrivacy() {
    engine::Application::OpenURL(_privacyUrl);
}
void DefaultMegaPackVariantController::HandleTerms() {
    engine::Application::OpenURL(_termsUrl);
}

// Setup has normally removed the OnLoadSettings handler already; removing it here covers a view
// that goes away before its settings arrive.
void DefaultMegaPackVariantController::Dispose() {
    auto view = Get<DefaultMegaPackVariant>();
    if (!view) {
        return;
    }
    view->OnLoadSettings.Remove(_loadSettings);
    if (engine::ui::Button* button = view->PurchaseButton()) {
        button->OnClick().Remove(_purchase);
    }
    if (engine::ui::Button* button = view->PrivacyButton()) {
        button->OnClick().Remove(_privacy);
    }
    if (engine::ui::Button* button = view->TermsButton()) {
        button->OnClick().Remove(_terms);
    }
}

void DefaultMegaPackVariantControllerInstaller::InstallBindings(engine::DiContainer& container) {
    // The callback can run after this method returns, so it holds a reference it can test instead
    // of a bare this.
    engine::Ref<DefaultMegaPackVariantControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<DefaultMegaPackVariantController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (DefaultMegaPackVariantControllerInstaller* installer = self.Get()) {
                // Binding the view inside the sub-container makes the controller resolve this very
                // view and not another variant's.
                sub.BindInstance(installer->_modal);
            }
            // NonLazy below matters: nothing here asks for the controller, and until it exists
            // nobody listens for OnLoadSettings.
            sub.BindInterfacesAndSelfTo<DefaultMegaPackVariantController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void DefaultMegaPackVariantControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_modal), engine::Required);
}

}  // namespace game::OffersSystem::MegaPack

ENGINE_REGISTER_COMPONENT(game::OffersSystem::MegaPack::DefaultMegaPackVariantControllerInstaller);
