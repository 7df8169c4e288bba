/*
 * Drives one open wardrobe from hook-up to teardown. Initialize attaches the screen's events, and
 * LateDispose detaches them and restores the saved outfit. A toggle click runs
 * TryChangeCurrentCustomizationType, which cancels the previous load, fills the list and then
 * marks the saved cell. Cell taps change _currentCustomizationItem and what is worn, while
 * applying, taking off and the buying paths all save through SaveWornItem. ChangeSelectButton
 * derives the main button from the service's state. Views are held through engine::Ref and looked
 * up again after waits, because they may be gone by then.
 */
#include "game/Hud/Screens/CustomizationScreenController.h"

#include <algorithm>
#include <exception>

#include "engine/async/WithCancellation.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"

namespace game::Screens {

using Customization::CustomizationAccessType;
using Customization::CustomizationHeaderType;
using Customization::CustomizationItemData;
using Customization::CustomizationItemType;
using Customization::CustomizationType;
using UI::Root::Screens::CustomizationScreen;
using UI::Root::Screens::CustomizationTypeToggle;
using UI::Root::Screens::HeaderCustomizationContent;
using UI::Root::Screens::UICustomizationItem;

namespace {

// A load that throws is logged and replaced with the sprite of an empty reference, so the list can
// go on. LoadCustomizationItemIcons caches whichever sprite comes back, so a failed key is not
// tried again while this controller lives.
std::shared_ptr<engine::Sprite> ItemPicture(const CustomizationItemData& item) {
    try {
        return Core::Currency::CurrencyIconProviderInstaller::LoadSprite(engine::AssetReference(item.sprite));
    } catch (const std::exception& error) {
        engine::Log::Error("CustomizationScreen: no picture for {0} ({1})",
                           engine::EnumToString(item.itemType), error.what());
        return Core::Currency::CurrencyIconProviderInstaller::LoadSprite({});
    }
}

}  // namespace

// Keeps the event's address beside its handle so that LateDispose can remove the callback. The
// event must belong to the screen, because the stored address is used again only while _screen is
// alive.
void CustomizationScreenController::Subscribe(engine::Event<>& event, std::function<void()> action) {
    _viewHandles.push_back({&event, event.Add(std::move(action))});
}

void CustomizationScreenController::Initialize() {
    _screen = engine::Ref<CustomizationScreen>(Get<CustomizationScreen>().get());
    CustomizationScreen* screen = _screen.Get();
    // Without a screen _opened stays false, so LateDispose has nothing to undo.
    if (!screen) {
        return;
    }
    _opened = true;
    engine::Camera* camera = CameraRelated::Services::SceneCameras::Main(
        Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>().get());
    // May hold null; the render texture is then not requested below, and LateDispose leaves the
    // camera alone.
    _camera.Reset(camera);
    Get<Customization::ICustomizationService>()->IsCustomizationShopActive().Execute(true);

    Subscribe(screen->CloseButtonClicked, [this] { Close(); });
    Subscribe(screen->ApplyButtonClicked, [this] { SaveWornItem(); });
    Subscribe(screen->SubscriptionButtonClicked, [this] { ShowSubscription().Forget(); });
    Subscribe(screen->PurchaseButtonClicked, [this] { ShowPurchaseOffer(); });
    Subscribe(screen->SoftButtonClicked, [this] { TryBuyItem(CustomizationAccessType::SOFT).Forget(); });
    Subscribe(screen->HardButtonClicked, [this] { TryBuyItem(CustomizationAccessType::HARD).Forget(); });
    Subscribe(screen->BuyButtonClicked, [this] { TryBuyCustomizationItem(); });
    for (CustomizationTypeToggle* toggle : screen->CustomizationTypeToggles()) {
        // Each toggle gets its own Ref because it may be destroyed apart from the screen;
        // LateDispose removes the handlers of those still alive.
        _toggleHandles.emplace_back(
            engine::Ref<CustomizationTypeToggle>(toggle),
            toggle->CustomizationTypeToggleClicked.Add(
                [this](CustomizationType type) { TryChangeCurrentCustomizationType(type).Forget(); }));
    }

    if (camera) {
        camera->SetTargetTexture(screen->InitAndGetRenderTexture());
    }
    Get<Properties::IPropertyVisualizingService>()->SetPropertyVisualizerActivity(
        Properties::PropertyType::Washing, false);
    engine::Log::Info("CustomizationScreen: opened");
}

// The _opened flag makes a second call, or a call after an Initialize that found no screen, do
// nothing. The view cleanup comes first and also runs on quit; the calls that restore the scene
// follow and are left out then.
void CustomizationScreenController::LateDispose() {
    if (!_opened) {
        return;
    }
    _opened = false;
    // Goes first, so a load waiting for a section or cell wakes to a cancelled token and adds
    // nothing more to the closing screen.
    EndLoad();
    // The camera lets go of the texture before the screen releases it; the other way round it
    // would still target a released texture.
    if (engine::Camera* camera = _camera.Get()) {
        camera->SetTargetTexture(nullptr);
    }
    if (CustomizationScreen* screen = _screen.Get()) {
        screen->ReleaseRenderTexture();
        for (const Handle& handle : _viewHandles) {
            handle.event->Remove(handle.handle);
        }
    }
    _viewHandles.clear();
    for (const auto& [toggle, handle] : _toggleHandles) {
        if (CustomizationTypeToggle* each = toggle.Get()) {
            each->CustomizationTypeToggleClicked.Remove(handle);
        }
    }
    _toggleHandles.clear();
    // The game ends: the scene goes with the screen.
    if (engine::Application::IsQuitting()) {
        return;
    }
    // Drops a try-on that was not saved. It comes before the log text is built, so the log reports
    // what is worn after the reset.
    PutOnCurrentCustomizationItems();
    Get<Customization::ICustomizationService>()->IsCustomizationShopActive().Execute(false);
    // The dirt comes back whichever way the screen went.
    Get<Properties::IPropertyVisualizingService>()->SetPropertyVisualizerActivity(
        Properties::PropertyType::Washing, true);
    std::string worn;
    const Customization::ICustomizationService& customization = *Get<Customization::ICustomizationService>();
    for (const Customization::CustomizationItemModel& model :
         Get<Customization::ICustomizationItemRepository>()->CustomizationItemsModel()) {
        // The separator goes in only once the text has content, so two slots read as "slot item,
        // slot item".
        worn +=
            (worn.empty() ? "" : ", ") + std::string(engine::EnumToString(model.customizationType)) + " " +
            std::string(engine::EnumToString(customization.GetItemTypeWornProps(model.customizationType)));
    }
    engine::Log::Info("CustomizationScreen: closed, the saved items worn again ({0})", worn);
}

// Cancels the running load, if there is one. A finished load keeps its source here until the next
// slot change or the dispose, and cancelling it then has no load left to stop.
void CustomizationScreenController::EndLoad() {
    if (!_loading) {
        return;
    }
    // The source is moved out and the member emptied before Cancel, so code that runs during the
    // cancellation already finds no load in progress.
    engine::CancellationTokenSource loading = std::move(*_loading);
    _loading.reset();
    loading.Cancel();
    loading.Dispose();
}

// Switches the list to another slot. Choosing the current slot again does nothing, and choosing a
// third one during the load makes this call stop after its wait.
engine::Task<void> CustomizationScreenController::TryChangeCurrentCustomizationType(CustomizationType type) {
    if (type == _currentCustomizationType) {
        co_return;
    }
    // The slot still loading is given up before its sections go.
    EndLoad();
    // The linked source is cancelled either by EndLoad or by the end of the lifetime, so the load
    // has one token to watch for both.
    _loading.emplace(engine::CancellationTokenSource::CreateLinked({Get<engine::Lifetime>()->Token()}));
    // Copied out because _loading may already hold a newer slot's source when the await returns.
    const engine::CancellationToken token = _loading->Token();
    Get<CustomizationIcons>()->UnloadCustomizationItemIcons().Forget();
    // Set before the wait, so another click on the same slot returns at the top instead of
    // restarting the load.
    _currentCustomizationType = type;
    engine::Log::Info("CustomizationScreen: slot {0}", engine::EnumToString(type));
    PutOnCurrentCustomizationItems();
    engine::Task<void> load = LoadCustomizationItemIcons(type, token);
    co_await load;
    // A newer call has by now changed _currentCustomizationType, so going on would mark cells for
    // the wrong slot.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    SetCurrentCustomizationItem();
    ChangeSelectButton(CustomizationAccessType::NONE, 0);
}

// Walks the repository's slots and not the saved map, so a slot without a saved entry is also
// cleared of whatever was tried on in it.
void CustomizationScreenController::PutOnCurrentCustomizationItems() {
    Customization::ICustomizationService& customization = *Get<Customization::ICustomizationService>();
    const auto& saved = customization.CurrentCustomizationItems();
    for (const Customization::CustomizationItemModel& model :
         Get<Customization::ICustomizationItemRepository>()->CustomizationItemsModel()) {
        const auto entry = saved.find(model.customizationType);
        // A missing entry and a saved None mean the same: the slot is empty.
        if (entry == saved.end() || entry->second == CustomizationItemType::None) {
            customization.TakeOff(model.customizationType);
        } else {
            customization.PutOn(entry->second);
        }
    }
}

// Builds the list one section at a time and one cell at a time, each awaited in turn. It stops
// quietly on cancellation and with a logged error when a section or cell is missing; what was
// already built stays in place.
engine::Task<void> CustomizationScreenController::LoadCustomizationItemIcons(
    CustomizationType type, engine::CancellationToken token) {
    const std::vector<CustomizationItemData>* found =
        Get<Customization::ICustomizationItemRepository>()->GetCustomizationItemsData(type);
    if (!found) {
        co_return;
    }
    // A copy, because the loop is suspended many times and must not depend on the repository's
    // vector staying unchanged.
    const std::vector<CustomizationItemData> entries = *found;
    // Holds each header once, in order of first appearance: items with headers A, B, A give
    // sections A and B, and both A items land in the first.
    std::vector<CustomizationHeaderType> headers;
    for (const CustomizationItemData& entry : entries) {
        if (std::find(headers.begin(), headers.end(), entry.CustomizationHeaderType) == headers.end()) {
            headers.push_back(entry.CustomizationHeaderType);
        }
    }
    const std::shared_ptr<CustomizationIcons> icons = Get<CustomizationIcons>();
    CustomizationScreen* screen = _screen.Get();
    if (!screen || !screen->CustomizationItemContent()) {
        co_return;
    }
    engine::Ref<engine::ui::RectTransform> content(screen->CustomizationItemContent());
    // The height starts at zero and grows by each section's height: sections of 120 and 80 take it
    // to 120 and then 200.
    content->SetSizeWithCurrentAnchors(1, 0.0f);
    const engine::CancellationToken alive = Get<engine::Lifetime>()->Token();
    for (CustomizationHeaderType header : headers) {
        engine::ui::RectTransform* parent = content.Get();
        if (!parent || token.IsCancellationRequested()) {
            co_return;
        }
        engine::Task<HeaderCustomizationContent*> sectionLoad =
            icons->LoadHeaderCustomizationContent(parent, token);
        engine::Ref<HeaderCustomizationContent> section(co_await sectionLoad);
        // Checked before the null test below, so a cancelled load is not logged as a lost section.
        if (token.IsCancellationRequested()) {
            co_return;
        }
        HeaderCustomizationContent* made = section.Get();
        engine::ui::RectTransform* grown = content.Get();
        if (!made || !grown) {
            engine::Log::Error("CustomizationScreen: the section {0} of {1} is gone; the list stops",
                               engine::EnumToString(header), engine::EnumToString(type));
            co_return;
        }
        // The section needs its item count up front, so its height is reserved before the first
        // cell is loaded.
        int count = 0;
        for (const CustomizationItemData& entry : entries) {
            count += entry.CustomizationHeaderType == header ? 1 : 0;
        }
        const float height = made->Init(count, header);
        grown->SetSizeWithCurrentAnchors(1, grown->GetRect().height + height);
        for (const CustomizationItemData& entry : entries) {
            if (entry.CustomizationHeaderType != header) {
                continue;
            }
            // Looked up for each item, since the section may have been destroyed while the
            // previous cell was loading.
            HeaderCustomizationContent* holder = section.Get();
            if (!holder) {
                engine::Log::Error("CustomizationScreen: the section {0} of {1} is gone; the list stops",
                                   engine::EnumToString(header), engine::EnumToString(type));
                co_return;
            }
            engine::Task<UICustomizationItem*> cellLoad =
                icons->LoadCustomizationItemIcon(holder->ItemsContent(), token);
            UICustomizationItem* cell = co_await cellLoad;
            if (token.IsCancellationRequested()) {
                co_return;
            }
            if (!cell) {
                engine::Log::Error(
                    "CustomizationScreen: the cell of {0} has no UICustomizationItem; the list stops",
                    engine::EnumToString(entry.itemType));
                co_return;
            }
            // Items that share a sprite key share one loaded picture, and it is kept across slot
            // changes.
            auto picture = _pictures.find(entry.sprite);
            if (picture == _pictures.end()) {
                picture = _pictures.emplace(entry.sprite, ItemPicture(entry)).first;
            }
            // The callbacks outlive this coroutine, so they copy the entry and the lifetime token.
            // The token is tested before this is used, which keeps a late tap from reaching a
            // controller whose lifetime has ended.
            cell->Init(
                entry.itemType, entry.customizationAccessType, picture->second,
                [this, alive, entry] {
                    if (!alive.IsCancellationRequested()) {
                        SelectItem(entry);
                    }
                },
                [this, alive] {
                    if (!alive.IsCancellationRequested()) {
                        UnselectItem();
                    }
                });
            if (HeaderCustomizationContent* laid = section.Get()) {
                laid->LayoutCells();
            }
        }
        if (CustomizationScreen* shown = _screen.Get()) {
            shown->ContentRecalculate();
        }
    }
    // For a slot with no items this is the only recalculation, as the section loop never runs.
    if (CustomizationScreen* shown = _screen.Get()) {
        shown->ContentRecalculate();
    }
    engine::Log::Info("CustomizationScreen: {0} lists {1} items in {2} sections", engine::EnumToString(type),
                      entries.size(), headers.size());
}

// Marks the saved item's cell once the list is complete. Nothing is put on here, because
// TryChangeCurrentCustomizationType has already dressed every slot before loading.
void CustomizationScreenController::SetCurrentCustomizationItem() {
    const CustomizationItemType saved =
        Get<Customization::ICustomizationService>()->GetItemTypeCurrentProps(_currentCustomizationType);
    if (saved == CustomizationItemType::None) {
        return;
    }
    _currentCustomizationItem = saved;
    for (const engine::Ref<UICustomizationItem>& ref : Get<CustomizationIcons>()->CustomizationItems()) {
        if (UICustomizationItem* cell = ref.Get(); cell && cell->ItemType() == saved) {
            cell->SelectPanel();
            cell->SetUnselectedButtonActiveStatus(true);
        }
    }
}

// Tries an item on without saving it; until SaveWornItem runs, a slot change or closing the screen
// brings the saved item back.
void CustomizationScreenController::SelectItem(const CustomizationItemData& entry) {
    // The old cell is found through _currentCustomizationItem, so this must run before the field
    // is overwritten.
    for (const engine::Ref<UICustomizationItem>& ref : Get<CustomizationIcons>()->CustomizationItems()) {
        if (UICustomizationItem* cell = ref.Get(); cell && cell->ItemType() == _currentCustomizationItem) {
            cell->UnselectPanel();
            break;
        }
    }
    _currentCustomizationItem = entry.itemType;
    Get<Customization::ICustomizationService>()->PutOn(entry.itemType);
    engine::Log::Info("CustomizationScreen: trying on {0}", engine::EnumToString(entry.itemType));
    ChangeSelectButton(entry.customizationAccessType, entry.price);
}

// Refreshes the locks and the main button together. The type and price passed in are only a
// proposal, used when the item is neither already saved in its slot nor found.
void CustomizationScreenController::ChangeSelectButton(CustomizationAccessType type, int price) {
    CustomizationScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    // With an active subscription such an item counts as freely available.
    if (type == CustomizationAccessType::SUBSCRIPTION &&
        Get<OffersSystem::ISubscriptionService>()->SubscriptionStateObservable().Value()) {
        type = CustomizationAccessType::DEFAULT;
    }
    const Customization::ICustomizationService& customization = *Get<Customization::ICustomizationService>();
    const bool found = customization.CheckFoundCustomizationItem(_currentCustomizationItem);
    // Runs over all cells and not just the selected one, since one purchase may make several items
    // found.
    for (const engine::Ref<UICustomizationItem>& ref : Get<CustomizationIcons>()->CustomizationItems()) {
        UICustomizationItem* cell = ref.Get();
        if (cell && cell->AccessType() == CustomizationAccessType::DEFAULT_LOCKED &&
            customization.CheckFoundCustomizationItem(cell->ItemType())) {
            cell->SetLockedPanelActiveStatus(false);
        }
    }
    // The saved check comes first because a saved item may also be found. An unfound SOFT item at
    // 300 shows SOFT with 300, once found DEFAULT with 0, and once saved NONE.
    if (customization.GetItemTypeCurrentProps(_currentCustomizationType) ==
        customization.GetItemTypeWornProps(_currentCustomizationType)) {
        screen->ChangeSelectButton(CustomizationAccessType::NONE, 0);
    } else if (found) {
        screen->ChangeSelectButton(CustomizationAccessType::DEFAULT, 0);
    } else {
        screen->ChangeSelectButton(type, price);
    }
}

// Makes the selection permanent for the current slot. It does not check ownership; the buying
// paths call it only after a found item, a completed purchase or an active subscription.
void CustomizationScreenController::SaveWornItem() {
    for (const engine::Ref<UICustomizationItem>& ref : Get<CustomizationIcons>()->CustomizationItems()) {
        if (UICustomizationItem* cell = ref.Get()) {
            cell->SetUnselectedButtonActiveStatus(cell->ItemType() == _currentCustomizationItem);
        }
    }
    Get<Customization::ICustomizationService>()->SaveWornCustomizationItem(_currentCustomizationType,
                                                                           _currentCustomizationItem);
    engine::Log::Info("CustomizationScreen: {0} applied to {1}",
                      engine::EnumToString(_currentCustomizationItem),
                      engine::EnumToString(_currentCustomizationType));
    if (CustomizationScreen* screen = _screen.Get()) {
        screen->ChangeSelectButton(CustomizationAccessType::NONE, 0);
    }
}

// Unlike a try-on, this is saved at once. The selection becomes None before SaveWornItem, which
// stores that as the slot's item and so leaves the slot empty on later resets.
void CustomizationScreenController::UnselectItem() {
    for (const engine::Ref<UICustomizationItem>& ref : Get<CustomizationIcons>()->CustomizationItems()) {
        if (UICustomizationItem* cell = ref.Get()) {
            cell->UnselectPanel();
        }
    }
    _currentCustomizationItem = CustomizationItemType::None;
    Get<Customization::ICustomizationService>()->TakeOff(_currentCustomizationType);
    SaveWornItem();
}

// First lets the purchase service show its offers. If the item is found afterwards it is saved;
// otherwise the purchase panel opens for it.
engine::Task<void> CustomizationScreenController::TryBuyItem(CustomizationAccessType type) {
    const engine::CancellationToken alive = Get<engine::Lifetime>()->Token();
    // Fixed at the click, so the offer, the found check, the panel and the price all concern the
    // same item even if the selection moves during the wait.
    const CustomizationItemType item = _currentCustomizationItem;
    const std::shared_ptr<Customization::IPurchaseCustomizationItemsService> purchase =
        Get<Customization::IPurchaseCustomizationItemsService>();
    engine::Task<std::optional<std::string>> offers = purchase->TryShowCustomizationOffers(item);
    const std::optional<std::string> placement = co_await engine::WithCancellation(offers, alive);
    if (Get<Customization::ICustomizationService>()->CheckFoundCustomizationItem(item)) {
        SaveWornItem();
    } else if (CustomizationScreen* screen = _screen.Get()) {
        // The panel is told whether a pack placement exists, and without one its callback does
        // nothing.
        screen->ShowPurchaseCustomizationPanel(item, type, placement.has_value(),
                                               [this, alive, placement, type] {
                                                   if (!alive.IsCancellationRequested() && placement) {
                                                       BuyPackAction(*placement, type).Forget();
                                                   }
                                               });
    }
    ChangeSelectButton(type,
                       Get<Customization::ICustomizationItemRepository>()->GetPriceCustomizationItem(item));
}

// The placement is taken by value because the caller does not wait for this task, and the text
// must live in the coroutine itself.
engine::Task<void> CustomizationScreenController::BuyPackAction(std::string placement,
                                                                CustomizationAccessType type) {
    const engine::CancellationToken alive = Get<engine::Lifetime>()->Token();
    const std::shared_ptr<OffersSystem::IOfferPresentingService> presenting =
        Get<OffersSystem::IOfferPresentingService>();
    engine::Task<bool> shown = presenting->ShowOfferAt(OffersSystem::Placement{std::move(placement), {}});
    const bool bought = co_await engine::WithCancellation(shown, alive);
    // A declined offer leaves the purchase panel open and the selection unsaved.
    if (!bought) {
        co_return;
    }
    if (CustomizationScreen* screen = _screen.Get()) {
        screen->ClosePurchaseCustomizationPanel();
    }
    SaveWornItem();
    // Besides the button, this clears the locks of other listed items that the pack has made
    // found.
    ChangeSelectButton(type, 0);
}

// Buys with the access type from the repository, not the one the panel was opened with. On success
// the panel closes and the item is saved.
void CustomizationScreenController::TryBuyCustomizationItem() {
    const CustomizationItemType item = _currentCustomizationItem;
    const CustomizationAccessType type =
        Get<Customization::ICustomizationItemRepository>()->GetCustomizationAccessType(item);
    Customization::IPurchaseCustomizationItemsService& purchase =
        *Get<Customization::IPurchaseCustomizationItemsService>();
    if (purchase.TryBuyCustomizationItem(item, type)) {
        engine::Log::Info("CustomizationScreen: bought {0}", engine::EnumToString(item));
        if (CustomizationScreen* screen = _screen.Get()) {
            screen->ClosePurchaseCustomizationPanel();
        }
        SaveWornItem();
        return;
    }
    // A refused purchase leads to the matching currency window with the panel still open; other
    // access types end here without a further step.
    if (type == CustomizationAccessType::SOFT) {
        purchase.ShowSoftCurrencyExchanger(item);
    } else if (type == CustomizationAccessType::HARD) {
        purchase.ShowHardCurrencyOffer();
    }
}

engine::Task<void> CustomizationScreenController::ShowSubscription() {
    const engine::CancellationToken alive = Get<engine::Lifetime>()->Token();
    const std::shared_ptr<OffersSystem::IOfferPresentingService> presenting =
        Get<OffersSystem::IOfferPresentingService>();
    engine::Task<bool> shown = presenting->ShowOfferAt(OffersSystem::Placement{SUBSCRIPTION_PLACEMENT, {}});
    co_await engine::WithCancellation(shown, alive);
    // The offer's own result is ignored and the subscription state decides, so a subscription that
    // became active in another way counts too.
    if (Get<OffersSystem::ISubscriptionService>()->SubscriptionStateObservable().Value()) {
        SaveWornItem();
    }
    ChangeSelectButton(CustomizationAccessType::SUBSCRIPTION, 0);
}

void CustomizationScreenController::ShowPurchaseOffer() {
    engine::Log::Info("__________ Show Purchase Offer________");
}

// Only asks the navigator to remove the screen; unhooking and restoring the outfit are left to
// LateDispose.
void CustomizationScreenController::Close() {
    CustomizationScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    Get<Properties::IPropertyVisualizingService>()->SetPropertyVisualizerActivity(
        Properties::PropertyType::Washing, true);
    const auto& navigator = Get<GameNavigator>();
    // Pop removes the top screen, so it fits only when this one is on top; otherwise a close
    // request names the screen explicitly.
    if (navigator->Current() == screen) {
        navigator->Pop();
    } else {
        navigator->CreateCloseRequest(screen).Forget();
    }
}

}  // namespace game::Screens
