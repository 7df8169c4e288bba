/*
 * Fills the food screen with sections and cells, sells the foods and tells the food service when
 * the screen opens and closes. Initialize hooks up the close button, announces the opening and
 * starts BuildContent without waiting for it, so the content appears over later frames while the
 * screen is already up. A tap on a cell leads to Buy, which turns to the exchanger or the offer if
 * the purchase fails. LateDispose reverses Initialize, and _opened makes it do so once at most.
 */
#include "game/Hud/Screens/FoodScreenController.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/async/WithCancellation.h"
#include "engine/core/Application.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Log.h"
#include "game/Core/Currency/CurrencyIconProviderInstaller.h"

namespace game::Screens {

using FoodSystem::FoodHeaderType;
using FoodSystem::FoodItemData;
using UI::Root::Screens::FoodScreen;
using UI::Root::Screens::HeaderFoodContent;
using UI::Root::Screens::UIFoodItem;

namespace {

// A picture that fails to load costs only that picture: the error is logged and a default one is
// used. Otherwise the exception would leave BuildContent, and the remaining foods would get no
// cells.
std::shared_ptr<engine::Sprite> FoodPicture(const FoodItemData& food) {
    try {
        return Core::Currency::CurrencyIconProviderInstaller::LoadSprite(food.sprite);
    } catch (const std::exception& error) {
        engine::Log::Error("FoodScreen: no picture for {0} ({1})", engine::EnumToString(food.foodItemType),
                           error.what());
        return Core::Currency::CurrencyIconProviderInstaller::LoadSprite({});
    }
}

}  // namespace

void FoodScreenController::Initialize() {
    _screen = engine::Ref<FoodScreen>(Get<FoodScreen>().get());
    if (FoodScreen* screen = _screen.Get()) {
        _closeHandle = screen->CloseButtonClicked.Add(this, &FoodScreenController::Close);
    }
    _opened = true;
    engine::Log::Info("FoodScreen: opened");
    Get<FoodSystem::IFoodService>()->IsOpenedScreenCommand().Execute(true);
    BuildContent().Forget();
}

void FoodScreenController::LateDispose() {
    // Nothing is undone if Initialize never ran or if this has already run.
    if (!_opened) {
        return;
    }
    _opened = false;
    if (FoodScreen* screen = _screen.Get()) {
        screen->CloseButtonClicked.Remove(_closeHandle);
    }
    // The game ends: the scene goes with the screen, and nobody is to get up from the table.
    if (engine::Application::IsQuitting()) {
        return;
    }
    FoodSystem::IFoodService& food = *Get<FoodSystem::IFoodService>();
    food.IsOpenedScreenCommand().Execute(false);
    food.CancelEating();
}

engine::Task<void> FoodScreenController::BuildContent() {
    // Every wait gives up with the screen's container: nothing is made under a released section.
    const engine::CancellationToken token = Get<engine::Lifetime>()->Token();
    const std::shared_ptr<FoodIcons> icons = Get<FoodIcons>();
    // The coroutine keeps its own copy of the list, as its loops go on across waits.
    const std::vector<FoodItemData> foods = Get<FoodSystem::IFoodItemRepository>()->GetData();
    // Keeps each header once, in order of first appearance: foods under A, B, A give the sections
    // A, B.
    std::vector<FoodHeaderType> headers;
    for (const FoodItemData& food : foods) {
        if (std::find(headers.begin(), headers.end(), food.foodHeaderType) == headers.end()) {
            headers.push_back(food.foodHeaderType);
        }
    }
    for (FoodHeaderType header : headers) {
        FoodScreen* screen = _screen.Get();
        if (!screen) {
            co_return;
        }
        engine::Task<HeaderFoodContent*> sectionLoad =
            icons->LoadHeaderFoodContent(screen->HeaderItemContent());
        // Held as a Ref because the section may be destroyed during a later wait; it is asked
        // again before each cell.
        engine::Ref<HeaderFoodContent> section(co_await engine::WithCancellation(sectionLoad, token));
        for (const FoodItemData& food : foods) {
            if (food.foodHeaderType != header) {
                continue;
            }
            HeaderFoodContent* parent = section.Get();
            if (!parent) {
                engine::Log::Error("FoodScreen: the section {0} is gone; the build stops",
                                   engine::EnumToString(header));
                co_return;
            }
            engine::Task<UIFoodItem*> cellLoad = icons->LoadFoodItemIcon(parent->ItemsContent());
            UIFoodItem* cell = co_await engine::WithCancellation(cellLoad, token);
            if (!cell) {
                engine::Log::Error("FoodScreen: the cell of {0} has no UIFoodItem; the build stops",
                                   engine::EnumToString(food.foodItemType));
                co_return;
            }
            const FoodSystem::FoodItemType type = food.foodItemType;
            cell->Init(FoodPicture(food), food.currencyType == Core::Currency::CurrencyType::SOFT, food.price,
                       [this, token, type] {
                           // The token is looked at before the controller is touched, so a tap
                           // that arrives after the container has ended does nothing.
                           if (!token.IsCancellationRequested()) {
                               Buy(type);
                           }
                       });
        }
        // Sections are measured once their cells exist, and the whole screen only after all
        // sections.
        if (HeaderFoodContent* done = section.Get()) {
            done->ContentRecalculate(header);
        }
    }
    if (FoodScreen* screen = _screen.Get()) {
        screen->ContentRecalculate();
        engine::Log::Info("FoodScreen: {0} sections of {1} foods built", headers.size(), foods.size());
    }
}

void FoodScreenController::Buy(FoodSystem::FoodItemType type) {
    FoodSystem::IPurchaseFoodItemService& purchase = *Get<FoodSystem::IPurchaseFoodItemService>();
    if (purchase.TryBuyFoodItem(type)) {
        engine::Log::Info("FoodScreen: bought {0}", engine::EnumToString(type));
        return;
    }
    // Reached only when the purchase failed; the food's currency decides what is offered instead.
    switch (Get<FoodSystem::IFoodItemRepository>()->GetCurrencyType(type)) {
        case Core::Currency::CurrencyType::SOFT:
            purchase.ShowSoftCurrencyExchanger(type);
            break;
        case Core::Currency::CurrencyType::HARD:
            purchase.ShowHardCurrencyOffer();
            break;
        default:
            break;
    }
}

void FoodScreenController::Close() {
    FoodScreen* screen = _screen.Get();
    if (!screen) {
        return;
    }
    const auto& navigator = Get<GameNavigator>();
    // Pop takes whatever is on top, so it is used only when that is this screen. Under another
    // screen, a close request naming this one is made instead.
    if (navigator->Current() == screen) {
        navigator->Pop();
    } else {
        navigator->CreateCloseRequest(screen).Forget();
    }
}

}  // namespace game::Screens
