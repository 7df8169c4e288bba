/*
 * Runs a subscription pop-up with two controllers that do not call each other. The outer one
 * counts the show, picks a variant from remote config, instantiates its template inside the modal
 * and sets the modal's result. The inner one belongs to the plan-switcher variant: it fills the
 * view from its own remote settings and handles the switcher, buy, restore and link buttons. They
 * meet through the purchase signal: a purchase begun by the inner controller closes the modal when
 * the outer one receives that signal. The installers at the end bind each controller in a
 * sub-container with its view.
 */
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionControllers.h"

#include "engine/assets/Assets.h"
#include "engine/async/Wait.h"
#include "engine/async/WithCancellation.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonCodec.h"
#include "game/Monetisation/OffersSystem/ShownCount.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace game::OffersSystem::Subscription {

using Core::Services::InApp::PurchaseReceiveSignal;
using Core::Services::RemoteConfig::RemoteKeys;

namespace {

// Text that does not decode, or decodes to no value, becomes an empty list without a log entry.
// For the variant settings this means that no entry matches and the modal ends in CannotShow.
template <class T>
std::vector<T> DecodeList(const std::string& text) {
    try {
        return engine::JsonCodec::Decode<std::optional<std::vector<T>>>(text).value_or(std::vector<T>{});
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// ---- the modal

void SubscriptionModalController::Initialize() {
    // Subscribed before any of the early returns below, so LateDispose has a subscription to undo
    // on every path.
    _purchase = Get<engine::SignalBus>()->Subscribe<PurchaseReceiveSignal>(
        [this](const PurchaseReceiveSignal& signal) { HandlePurchaseReceiveSignal(signal); });
    auto remote = Get<Core::Services::RemoteConfig::IRemoteConfigService>();
    const std::string defaultVariant = remote->Get(RemoteKeys::DefaultSubscriptionVariant);
    const std::vector<std::string> perShow =
        DecodeList<std::string>(remote->Get(RemoteKeys::SubScreenVariantsPerShow));
    const std::vector<SubscriptionSettings> settingsSet =
        DecodeList<SubscriptionSettings>(remote->Get(RemoteKeys::SubscriptionVariants));
    _shownCount = GetShownCount(*Get<Core::Services::Saving::ISavingService>(), SUBSCRIPTION_SHOWN_COUNT);
    // Counted before the choice, so the variant is picked by a number that includes this show.
    AddShow(*_shownCount);
    _variantID = ChooseSubscriptionVariant(perShow, defaultVariant, _shownCount->Item());

    const SubscriptionSettings* settings = nullptr;
    // The first entry with the ID wins if there are duplicates. The pointer leads into
    // settingsSet, so that list must stay alive until SetSettings below.
    for (const SubscriptionSettings& entry : settingsSet) {
        if (entry.VariantId == _variantID) {
            settings = &entry;
            break;
        }
    }
    const MegaPack::MegaPackVariantTemplate* chosen = nullptr;
    if (settings) {
        for (const auto& entry : *Get<SubscriptionVariantTemplates>()) {
            if (entry.VariantID == settings->VariantId) {
                chosen = &entry;
                break;
            }
        }
    }
    engine::Assets* assets = engine::Assets::TryCurrent();
    std::shared_ptr<engine::Template> asset;
    if (chosen && assets) {
        try {
            asset = assets->LoadTemplate(chosen->Template.Key());
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "SubscriptionModal: variant template");
        }
    }
    // One test covers four cases: no settings, no template for the ID, no current Assets and a
    // failed load.
    if (!asset) {
        CannotShow("no settings or template for the variant \"" + _variantID + "\"");
        return;
    }
    engine::InstantiateParams params;
    params.parent = Get<SubscriptionModal>()->VariantsContainer();
    engine::GameObject& view = assets->Instantiate(asset, params, Get<engine::DiContainer>().get());
    _subscriptionVariant.Reset(view.GetComponent<SubscriptionVariant>());
    SubscriptionVariant* variant = _subscriptionVariant.Get();
    // By now the template's object is already in the modal; without a variant view on it there is
    // nothing to drive, so the modal closes as in the case above.
    if (!variant) {
        CannotShow("the template of \"" + _variantID + "\" has no variant view");
        return;
    }
    variant->SetSettings(*settings);
    if (engine::ui::Button* close = variant->CloseButton()) {
        _close = close->OnClick().Add(this, &SubscriptionModalController::HandleCloseButtonClick);
    }
    engine::Log::Info("SubscriptionModal: variant \"{0}\", show {1}", _variantID, _shownCount->Item());
}

// Marks the modal before closing it, and leaves the closing to the end of the frame because the
// callers are still inside Initialize.
void SubscriptionModalController::CannotShow(const std::string& why) {
    engine::Log::Error("SubscriptionModal: {0}; the modal closes unseen", why);
    Get<SubscriptionModal>()->MarkNotShown(why);
    CloseAtEndOfFrame().Forget();
}

engine::Task<void> SubscriptionModalController::CloseAtEndOfFrame() {
    // A reference rather than a shared pointer, so that after the wait it tells whether the modal
    // still exists.
    engine::Ref<SubscriptionModal> modal(Get<SubscriptionModal>().get());
    const engine::WaitStatus status = co_await engine::EndOfFrame(modal->DestroyToken()).NoThrow();
    // NoThrow turns a cancelled wait into a status. The close handler uses this controller's
    // members, so it runs only if the wait completed and the modal is still there.
    if (status == engine::WaitStatus::Completed && modal) {
        HandleCloseButtonClick();
    }
}

void SubscriptionModalController::HandleCloseButtonClick() {
    // Whichever comes first, the close or the purchase, fixes the result. A purchase signal
    // arriving after a close does not turn the false into true, and a second click does nothing.
    if (_closing) {
        return;
    }
    _closing = true;
    auto modal = Get<SubscriptionModal>();
    modal->SetResult(false);
    // Dequeue takes no argument, so the modal must be the current one; otherwise the call could
    // take away another screen.
    if (Navigation::Queue::QueueNavigator* navigator = modal->Navigator();
        navigator && navigator->Current() == modal.get()) {
        navigator->Dequeue();
    }
}

void SubscriptionModalController::HandlePurchaseReceiveSignal(const PurchaseReceiveSignal& signal) {
    // Other product types leave the modal open, as does a signal that arrives once closing has
    // begun.
    if (signal.PurchaseData.type != vendors::billing::ProductType::Subscription || _closing) {
        return;
    }
    _closing = true;
    auto modal = Get<SubscriptionModal>();
    modal->SetResult(true);
    // The request names the modal, so unlike the close button it needs no test for the current
    // screen.
    if (Navigation::Queue::QueueNavigator* navigator = modal->Navigator()) {
        navigator->CreateCloseRequest(modal.get()).Forget();
    }
}

void SubscriptionModalController::LateDispose() {
    Get<engine::SignalBus>()->TryUnsubscribe(_purchase);
    // After an early return in Initialize this reference is empty, so no removal is tried for a
    // handler that was not added.
    if (SubscriptionVariant* variant = _subscriptionVariant.Get()) {
        if (engine::ui::Button* close = variant->CloseButton()) {
            close->OnClick().Remove(_close);
        }
    }
    _subscriptionVariant.Reset(nullptr);
}

// ---- the plan-switcher variant

const SubscriptionSwitchData* SubscribeTolvekPlusModalController::PlanFor(
    const SubscribeTolvekPlusSettings& settings, bool switcherOn) {
    // Missing and empty plan lists both give null, which callers must handle. Otherwise the result
    // points into the settings passed in and is valid only as long as they are unchanged.
    if (!settings.SwitchDataSet || settings.SwitchDataSet->empty()) {
        return nullptr;
    }
    const auto& plans = *settings.SwitchDataSet;
    // With two plans, off gives index 0 and on gives index 1. With one plan, size() > 1 is false,
    // so both positions give index 0. Any third plan is not reachable from here.
    return &plans[switcherOn && plans.size() > 1 ? 1 : 0];
}

void SubscribeTolvekPlusModalController::Initialize() {
    auto remote = Get<Core::Services::RemoteConfig::IRemoteConfigService>();
    _privacyUrl = remote->Get(RemoteKeys::PrivacyUrl);
    _termsUrl = remote->Get(RemoteKeys::TermsUrl);
    // Settings that do not decode are replaced by default ones, so the view is still set up and
    // the buttons still get their handlers.
    try {
        _settings = engine::JsonCodec::Decode<SubscribeTolvekPlusSettings>(
            remote->Get(RemoteKeys::SubscribeTolvekPlusSettings));
    } catch (const std::exception& error) {
        engine::Log::Warning("SubscriptionModal: the plan settings do not read ({0})", error.what());
        _settings = SubscribeTolvekPlusSettings{};
    }
    auto view = Get<SubscribeTolvekPlusModal>();
    view->Setup(_settings.Title, _settings.FeatureText, _settings.RenewText);
    // The same limit as in PlanFor: the switcher is shown only when its two positions lead to
    // different entries.
    const bool twoPlans = _settings.SwitchDataSet && _settings.SwitchDataSet->size() >= 2;
    view->SetSwitcherVisible(twoPlans);
    UI::Components::Switcher::Switcher* switcher = view->GetSwitcher();
    // Fills the view directly, because no switch event has reached this controller yet.
    UpdateView(switcher && twoPlans && switcher->Active());
    if (switcher) {
        _switch = switcher->OnSwitch.Add(this, &SubscribeTolvekPlusModalController::HandleSwitch);
    }
    if (engine::ui::Button* button = view->PurchaseButton()) {
        _buy = button->OnClick().Add(this, &SubscribeTolvekPlusModalController::HandlePurchase);
    }
    if (engine::ui::Button* button = view->RestorePurchaseButton()) {
        _restore = button->OnClick().Add(this, &SubscribeTolvekPlusModalController::HandleRestore);
    }
    if (engine::ui::Button* button = view->PrivacyButton()) {
        _privacy = button->OnClick().Add(this, &SubscribeTolvekPlusModalController::HandlePrivacy);
    }
    if (engine::ui::Button* button = view->TermsButton()) {
        _terms = button->OnClick().Add(this, &SubscribeTolvekPlusModalController::HandleTerms);
    }
    // Comes after the handler is attached, so that a switch event raised by this call reaches
    // HandleSwitch and the view follows the new position.
    if (switcher && twoPlans) {
        switcher->SetStartSetting(remote->Get(RemoteKeys::IsSwitcherSubscriptionOnInStart));
    }
}

void SubscribeTolvekPlusModalController::UpdateView(bool switcherOn) {
    const SubscriptionSwitchData* plan = PlanFor(_settings, switcherOn);
    // A copy is kept because HandlePurchase later buys the offer of the plan on display. Without a
    // plan, default data replaces the previous plan, so no old offer ID remains.
    _subscriptionData = plan ? *plan : SubscriptionSwitchData{};
    const Offer offer = Get<IOffersService>()->GetOfferByOfferId(_subscriptionData.OfferId);
    // A product without a price string yields an empty price, and the rest of the view is still
    // filled.
    const std::string price =
        Get<Core::Services::InApp::IInAppService>()->GetSafeProductPriceString(offer.productId).value_or("");
    std::vector<OfferItemData> items;
    if (offer.features) {
        for (const Feature& feature : *offer.features) {
            // The subscription feature is what is being sold, so it gets no row among the
            // contents.
            if (feature.type == FeatureType::Subscription) {
                continue;
            }
            items.push_back(OfferItemData{Get<IOfferItemsIconProvider>()->GetIcon(feature.type),
                                          Get<OfferItemsCountProvider>()->GetItemsCount(feature),
                                          feature.type == FeatureType::NoAds});
        }
    }
    // PeriodPrice is a pattern that receives the price as its argument: "{0} per week" with "$5"
    // would give "$5 per week".
    Get<SubscribeTolvekPlusModal>()->UpdateView(_subscriptionData, items,
                                                engine::Format(_subscriptionData.PeriodPrice, price));
}

void SubscribeTolvekPlusModalController::HandlePurchase() {
    // The result is not awaited; a successful purchase is noticed through the purchase signal in
    // the other controller.
    Get<IOffersService>()->TryReceiveOffer(_subscriptionData.OfferId, false).Forget();
}

void SubscribeTolvekPlusModalController::HandleRestore() {
    Restore().Forget();
}

engine::Task<void> SubscribeTolvekPlusModalController::Restore() {
    engine::Task<bool> restore = Get<Core::Services::InApp::IInAppService>()->RestorePurchases();
    bool found = false;
    try {
        // Ties the wait to this controller's lifetime. When that ends first, the cancellation
        // leaves the coroutine before it reaches the view.
        engine::Task<bool> answered =
            engine::WithCancellation(std::move(restore), Get<engine::Lifetime>()->Token());
        found = co_await answered;
    } catch (const engine::OperationCanceled&) {
        co_return;  // the modal went meanwhile
    }
    // Only the negative answer is handled here; a positive one leaves the label alone.
    if (!found) {
        engine::Log::Info("Subscription: the restore found nothing");
        Get<SubscribeTolvekPlusModal>()->ShowNothingToRestore();
    }
}

void SubscribeTolvekPlusModalController::HandlePrivacy() {
    engine::Application::OpenURL(_privacyUrl);
}
void SubscribeTolvekPlusModalController::HandleTerms() {
    engine::Application::OpenURL(_termsUrl);
}

void SubscribeTolvekPlusModalController::LateDispose() {
    // The view may already be gone, and its buttons with it, so there would be nothing left to
    // detach from.
    auto view = Get<SubscribeTolvekPlusModal>();
    if (!view) {
        return;
    }
    if (UI::Components::Switcher::Switcher* switcher = view->GetSwitcher()) {
        switcher->OnSwitch.Remove(_switch);
    }
    // Pairs each button with the handle stored for it in Initialize; a new button needs an entry
    // here as well. The null test mirrors the one made when adding, so absent buttons are skipped.
    for (const auto& [button, handle] :
         {std::pair{view->PurchaseButton(), _buy}, std::pair{view->RestorePurchaseButton(), _restore},
          std::pair{view->PrivacyButton(), _privacy}, std::pair{view->TermsButton(), _terms}}) {
        if (button) {
            button->OnClick().Remove(handle);
        }
    }
}

// ---- installers

void SubscriptionModalControllerInstaller::InstallBindings(engine::DiContainer& container) {
    // The lambda below can run after this method has returned, so it holds a reference that can be
    // tested instead of a bare this.
    engine::Ref<SubscriptionModalControllerInstaller> self(this);
    // The modal and the template list are bound only in the sub-container, out of sight of the
    // outer one. NonLazy creates the controller though nobody asks for it, which it needs because
    // its work begins in Initialize.
    container.BindInterfacesAndSelfTo<SubscriptionModalController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (SubscriptionModalControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_modal);
                // The list is copied, so the controller's templates do not depend on the installer
                // staying alive.
                sub.BindInstance(std::make_shared<SubscriptionVariantTemplates>(installer->_variants));
            }
            sub.BindInterfacesAndSelfTo<SubscriptionModalController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void SubscriptionModalControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_modal), engine::Required);
    v(ENGINE_FIELD(_variants));
}

// Follows the same pattern as the modal's installer, with the view as the only extra binding.
void SubscribeTolvekPlusModalControllerInstaller::InstallBindings(engine::DiContainer& container) {
    engine::Ref<SubscribeTolvekPlusModalControllerInstaller> self(this);
    container.BindInterfacesAndSelfTo<SubscribeTolvekPlusModalController>()
        .FromSubContainerResolve([self](engine::DiContainer& sub) {
            if (SubscribeTolvekPlusModalControllerInstaller* installer = self.Get()) {
                sub.BindInstance(installer->_view);
            }
            sub.BindInterfacesAndSelfTo<SubscribeTolvekPlusModalController>().AsSingle();
        })
        .AsSingle()
        .NonLazy();
}

void SubscribeTolvekPlusModalControllerInstaller::OwnFields(engine::FieldVisitor& v) {
    // Marked as required because the controller's Initialize uses the view without a null test.
    v(ENGINE_FIELD(_view), engine::Required);
}

}  // namespace game::OffersSystem::Subscription

ENGINE_REGISTER_COMPONENT(game::OffersSystem::Subscription::SubscriptionModalControllerInstaller);
ENGINE_REGISTER_COMPONENT(game::OffersSystem::Subscription::SubscribeTolvekPlusModalControllerInstaller);
