/*
 * Picks a mega-pack variant, puts its view into the modal and ends the modal with a result.
 * Initialize reads config and saves and waits for the modal to load; Setup then counts the show,
 * chooses variant, setup and template, and makes the view. Each way out goes through Exit, which
 * answers false at the end of the frame, or through HandlePurchaseStatus, which records the
 * purchase and answers true. The saved counters and purchases are shared containers from the
 * saving service.
 */
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModalController.h"

#include "engine/assets/Assets.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "engine/json/JsonCodec.h"
#include "game/Monetisation/OffersSystem/ShownCount.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace game::OffersSystem::MegaPack {

using Core::Services::RemoteConfig::RemoteKeys;

void MegaPackVariantTemplate::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(VariantID));
    v(ENGINE_FIELD(Template));
}

void MegaPackModalController::Initialize() {
    auto remote = Get<Core::Services::RemoteConfig::IRemoteConfigService>();
    _defaultMegaPackVariantId = remote->Get(RemoteKeys::DefaultMegaPackVariant);
    // The two settings are parsed apart, so bad text in one does not lose the other. A failure is
    // logged and leaves an empty value, and Setup can still run.
    try {
        _variantsPerShowSetup = engine::JsonCodec::Decode<MegaPackVariantsPerShow>(
            remote->Get(RemoteKeys::MegaPackVariantsPerShow));
    } catch (const std::exception& error) {
        engine::Log::Error(
            "Failed to parse remote config for megaPack by KEY_megaPackVariantsPerShow with message: {0}",
            error.what());
        _variantsPerShowSetup = MegaPackVariantsPerShow{};
    }
    try {
        // Decoding to an optional lets a JSON null count as an empty list instead of an error.
        _megaPacksVariants = engine::JsonCodec::Decode<std::optional<std::vector<MegaPackVariantSetup>>>(
                                 remote->Get(RemoteKeys::MegaPacksVariants))
                                 .value_or(std::vector<MegaPackVariantSetup>{});
    } catch (const std::exception& error) {
        engine::Log::Error(
            "Failed to parse remote config for megaPack by KEY_megaPacksVariants with message: {0}",
            error.what());
        _megaPacksVariants.clear();
    }
    auto& saving = *Get<Core::Services::Saving::ISavingService>();
    _subscribeShownCount = GetShownCount(saving, SUBSCRIPTION_SHOWN_COUNT);
    _lastShownIndex = saving.GetPackage<int>(MEGAPACK_LAST_SHOWN_VARIANT_INDEX, 0);
    _megaPackShownCount = GetShownCount(saving, MEGAPACK_SHOWN_COUNT);
    _saves = saving.GetPackage<MegaPackSaves>(MEGAPACK_SAVES, MegaPackSaves{});
    _loaded = Get<MegaPackModal>()->OnModalLoaded.Add(this, &MegaPackModalController::Setup);
}

// The result points into templates, so that list must outlive it.
const MegaPackVariantTemplate* MegaPackModalController::ChooseTemplate(
    const MegaPackVariantTemplates& templates, const std::string& variantId) {
    if (templates.empty()) {
        return nullptr;
    }
    const MegaPackVariantTemplate* found = nullptr;
    for (const MegaPackVariantTemplate& entry : templates) {
        if (entry.VariantID == variantId) {
            found = &entry;
        }
    }
    return found ? found : &templates.front();
}

void MegaPackModalController::Setup() {
    Get<MegaPackModal>()->OnModalLoaded.Remove(_loaded);
    // Counted before anything can fail, so a show that ends early still raises the count.
    AddShow(*_megaPackShownCount);
    // The index passes through both choosing calls as a local and is saved after them, ahead of
    // the early exits.
    int lastIndex = _lastShownIndex->Item();
    _currentMegaPackVariantId = ChooseMegaPackVariant(_variantsPerShowSetup, _defaultMegaPackVariantId,
                                              _subscribeShownCount->Item(), lastIndex);
    ChooseMegaPackSetup(_megaPacksVariants, _currentMegaPackVariantId, _currentSetup, lastIndex);
    _lastShownIndex->SetItem(lastIndex);
    // An empty offer id is the sign that no usable setup was chosen.
    if (_currentSetup.OfferId.empty()) {
        ExitUnseen("no setup for the variant \"" + _currentMegaPackVariantId + "\"");
        return;
    }
    const std::string productId =
        Get<IOffersService>()->GetProductIdByOfferId(_currentSetup.OfferId).value_or("");
    // An offer already bought is no failure, so this takes the plain Exit: no error is logged and
    // the modal is not marked as unseen.
    if (_saves->Item().IsProductPurchased(productId)) {
        Exit();
        return;
    }
    const MegaPackVariantTemplate* chosen =
        ChooseTemplate(*Get<MegaPackVariantTemplates>(), _currentMegaPackVariantId);
    engine::Assets* assets = engine::Assets::TryCurrent();
    std::shared_ptr<engine::Template> asset;
    if (chosen && assets) {
        try {
            asset = assets->LoadTemplate(chosen->Template.Key());
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "MegaPack: variant template");
        }
    }
    // Past this check assets is not null either, because asset is only loaded when assets exists.
    if (!asset) {
        ExitUnseen("no template for the variant \"" + _currentMegaPackVariantId + "\"");
        return;
    }
    engine::InstantiateParams params;
    params.parent = Get<MegaPackModal>()->VariantsContainer();
    engine::GameObject& view = assets->Instantiate(asset, params, Get<engine::DiContainer>().get());
    _currentView.Reset(view.GetComponent<MegaPackVariantBase>());
    MegaPackVariantBase* variant = _currentView.Get();
    if (!variant) {
        ExitUnseen("the template of \"" + _currentMegaPackVariantId + "\" has no variant view");
        return;
    }
    // The close button depends on how often the subscription was shown, not the mega pack: with a
    // limit of 3, a count of 2 hides it and 3 shows it.
    const bool showClose =
        _subscribeShownCount->Item() >= _currentSetup.EnableCloseButtonAfterSubscriptionShownAmout;
    variant->SetSettings(_currentSetup, showClose);
    if (engine::ui::Button* close = variant->CloseButton()) {
        _close = close->OnClick().Add(this, &MegaPackModalController::HandleCloseButtonClick);
    }
    _purchase = variant->PurchaseNotification.Add(this, &MegaPackModalController::HandlePurchaseStatus);
    engine::Log::Info("MegaPack: variant \"{0}\" shows {1}", _currentMegaPackVariantId, _currentSetup.OfferId);
}

// Runs from both Exit and LateDispose, so it has to cope with a view that is already gone.
void MegaPackModalController::Detach() {
    if (MegaPackVariantBase* view = _currentView.Get()) {
        if (engine::ui::Button* close = view->CloseButton()) {
            close->OnClick().Remove(_close);
        }
        view->PurchaseNotification.Remove(_purchase);
    }
}

void MegaPackModalController::HandleCloseButtonClick() {
    Exit();
}

// The mark is set before Exit, so it is in place when the modal gets its result.
void MegaPackModalController::ExitUnseen(const std::string& why) {
    engine::Log::Error("MegaPack: {0}; the modal closes unseen", why);
    Get<MegaPackModal>()->MarkNotShown(why);
    Exit();
}

// Several causes can ask to close within one frame; the flag lets only the first start the closing
// task. Handlers come off at once, though the modal itself goes later.
void MegaPackModalController::Exit() {
    if (_exiting) {
        return;
    }
    _exiting = true;
    Detach();
    ExitAtEndOfFrame().Forget();
}

// Setup runs inside the modal's OnModalLoaded event and may call Exit, so waiting for the end of
// the frame keeps the modal from being dequeued in the middle of that call.
engine::Task<void> MegaPackModalController::ExitAtEndOfFrame() {
    engine::Ref<MegaPackModal> modal(Get<MegaPackModal>().get());
    const engine::WaitStatus status = co_await engine::EndOfFrame(modal->DestroyToken()).NoThrow();
    // The wait is tied to the modal's destroy token, so a modal destroyed meanwhile ends the task
    // here without being touched.
    if (status != engine::WaitStatus::Completed || !modal) {
        co_return;
    }
    modal->OnModalLoaded.Remove(_loaded);
    modal->SetResult(false);
    // Dequeues only while this modal is the current one; otherwise the call could take away a
    // different modal.
    if (Navigation::Queue::QueueNavigator* navigator = modal->Navigator();
        navigator && navigator->Current() == modal.Get()) {
        navigator->Dequeue();
    }
}

// A failed or cancelled purchase changes nothing, and the modal stays open for another try.
void MegaPackModalController::HandlePurchaseStatus(bool bought) {
    if (!bought) {
        return;
    }
    // Changes a copy and hands it back through SetItem, so the container receives the new value as
    // a whole.
    MegaPackSaves saves = _saves->Item();
    saves.AddPurchasedProduct(
        Get<IOffersService>()->GetProductIdByOfferId(_currentSetup.OfferId).value_or(""));
    _saves->SetItem(std::move(saves));
    // The service is an optional dependency; without it the purchase is still kept in the modal's
    // own save.
    if (const auto& service = Get<engine::Optional<IMegaPackService>>()) {
        service->SetPurchasedMegaPack();
    }
    auto modal = Get<MegaPackModal>();
    // The result is set before the close request, so the modal already holds true when it closes.
    modal->SetResult(true);
    if (Navigation::Queue::QueueNavigator* navigator = modal->Navigator()) {
        navigator->CreateCloseRequest(modal.get()).Forget();
    }
}

void MegaPackModalController::LateDispose() {
    Detach();
    _currentView.Reset(nullptr);
}

}  // namespace game::OffersSystem::MegaPack
