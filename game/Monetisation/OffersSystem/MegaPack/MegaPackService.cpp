/*
 * Keeps track of whether the mega pack is owned, switches the ad banner along with the pop-up, and
 * claims the offer. Initialize has to run first, since it attaches the saved flag that the
 * purchase methods read and write. Claim waits for the offers service, then sets that flag and
 * opens the rewards screen with a list built from the offer's features.
 */
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackService.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonValue.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/Hud/UI/ScreenArgument.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace game::OffersSystem::MegaPack {

using UI::Root::Screens::RewardParams;
using UI::Root::Screens::RewardType;

namespace {

using OffersQueue = engine::Optional<
    engine::Id<Navigation::Queue::QueueNavigator, Core::NavigatorUtils::NavigatorsID::OffersHorizontal>>;
using RootStack = engine::Optional<
    engine::Id<Navigation::Stack::StackNavigator, Core::NavigatorUtils::NavigatorsID::RootScreensHorizontal>>;

// Reads the leading integer and ignores what follows: "250x" gives 250. Text that does not start
// with a number, or a number too large for int, leaves 0, and nothing is thrown.
int Amount(const std::string& text) {
    int amount = 0;
    std::from_chars(text.data(), text.data() + text.size(), amount);
    return amount;
}

// The rewards screen, asked of the root stack by its name (it belongs to the screens above this layer).
const Navigation::Stack::StackNavigator::Type& RewardsScreenType() {
    // Built on first use and kept, so each navigation passes the same Type object.
    static const Navigation::Stack::StackNavigator::Type type{
        "RewardsScreen", "game::UI::Root::Screens::RewardsScreen",
        [](const engine::GameObject& root) -> Navigation::Stack::StackScreen* {
            return root.GetComponent<Navigation::Stack::StackScreen>();
        }};
    return type;
}

}  // namespace

void MegaPackService::Initialize() {
    // A save without this key starts as not purchased.
    _purchasedMegaPack =
        Get<Core::Services::Saving::ISavingService>()->GetPackage<bool>(PURCHASED_MEGAPACK_KEY, false);
}

bool MegaPackService::PurchasedMegaPack() const {
    // The saved flag answers first. Otherwise the product of the offer is looked up in the in-app
    // service, and a missing service or a missing or empty product id counts as not purchased. A
    // purchase found this way is not written back to the flag.
    if (_purchasedMegaPack && _purchasedMegaPack->Item()) {
        return true;
    }
    const auto& inApp = Get<engine::Optional<Core::Services::InApp::IInAppService>>();
    const std::optional<std::string> productId = Get<IOffersService>()->GetProductIdByOfferId(OFFER_ID);
    return inApp && productId && !productId->empty() && inApp->IsProductPurchased(*productId);
}

void MegaPackService::SetOpenSubscriptionPopUp(bool status) {
    _isOpened.SetValue(status);
    if (status) {
        Get<Core::Services::Ads::IAdsService>()->HideBanner();
    } else {
        Get<Core::Services::Ads::IAdsService>()->ShowBanner();
    }
}

void MegaPackService::SetPurchasedMegaPack() {
    // Before Initialize there is no package to write to, so the call has no effect.
    if (_purchasedMegaPack) {
        _purchasedMegaPack->SetItem(true);
    }
}

void MegaPackService::Close() {
    SetOpenSubscriptionPopUp(false);
    // The queue is optional and may be empty; the pop-up state and the banner are already reset by
    // then in either case.
    if (const auto& queue = Get<OffersQueue>(); queue && queue->QueueSize() > 0) {
        queue->Dequeue();
    }
}

std::vector<RewardParams> MegaPackService::RewardsOf(const Offer& offer) {
    std::vector<RewardParams> rewards;
    if (!offer.features) {
        return rewards;
    }
    for (const Feature& feature : *offer.features) {
        switch (feature.type) {
            case FeatureType::SoftCurrency:
                rewards.emplace_back(RewardType::SoftCurrency, Amount(feature.Value()), "", false);
                break;
            case FeatureType::HardCurrency:
                rewards.emplace_back(RewardType::HardCurrency, Amount(feature.Value()), "", false);
                break;
            case FeatureType::CustomizationItems:
                try {
                    const engine::JsonValue list = engine::JsonValue::Parse(feature.Value());
                    // A value that is not a list is replaced by an empty array, so it adds no
                    // rewards and logs nothing.
                    for (const engine::JsonValue& item :
                         list.IsArray() ? list.AsArray() : engine::JsonValue::Array{}) {
                        if (item.IsString()) {
                            rewards.emplace_back(RewardType::CustomizationItem, 1, item.AsString(), false);
                        }
                    }
                } catch (const std::exception& error) {
                    engine::Log::Warning("MegaPack: the items of {0} do not read ({1})", offer.id,
                                         error.what());
                }
                break;
            // Other feature types add nothing to the rewards list.
            default:
                break;
        }
    }
    return rewards;
}

engine::Task<bool> MegaPackService::Claim(std::optional<std::string> offerId) {
    // A local copy, so the offer is still there for RewardsOf once the coroutine resumes after the
    // wait.
    const Offer offer = Get<IOffersService>()->GetOfferByOfferId(OFFER_ID);
    engine::Task<bool> received = Get<IOffersService>()->TryReceiveOffer(offerId.value_or(offer.id), false);
    const bool obtained = co_await received;
    // A failed claim leaves the saved flag alone and opens no screen.
    if (!obtained) {
        co_return false;
    }
    SetPurchasedMegaPack();
    // The root stack is optional: without it the claim still counts and returns true, only the
    // rewards screen is not shown.
    if (const auto& stack = Get<RootStack>()) {
        // The callback shares ownership of the list, so the rewards stay alive even if it runs
        // after this coroutine has ended.
        auto rewards = std::make_shared<std::vector<RewardParams>>(RewardsOf(offer));
        stack->NavigateTo(RewardsScreenType(), [rewards](engine::DiContainer& container) {
            UI::BindArgument<UI::Root::Screens::RewardsListArgument>(container, rewards);
        });
    }
    co_return true;
}

}  // namespace game::OffersSystem::MegaPack
