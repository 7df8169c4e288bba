/*
 * Replaces the offer, presenting, currency, exchange and subscription services with objects held
 * in memory, whose public fields a test sets and reads directly. Offers added by hand come back
 * through the catalogue the service scans, and each presentation is recorded before it is
 * answered. The purse does real arithmetic on two integers, so a payment or a refusal shows in its
 * balances. The doubles do not call one another: asking the exchanger for coins, for example,
 * leaves the purse unchanged.
 */
#pragma once

// Doubles for the wardrobe's purchases (tests and benchmarks only): an offer catalogue set by hand, an
// offer presenter that records its placements and answers at once or when told, a purse and an
// exchanger that records what it is asked for.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/Currency/ICurrencyExchanger.h"
#include "game/Data/ICurrencyService.h"
#include "game/Data/ISubscriptionService.h"
#include "game/Monetisation/OffersSystem/IOfferPresentingService.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"

namespace game::Customization::Testing {

// Only the offer list carries data. Prices and product ids are always absent, the lookups return a
// default offer even for an id that was added, and receiving an offer completes at once with
// false.
class FakeOffers final : public OffersSystem::IOffersService {
public:
    const std::vector<OffersSystem::Offer>& Offers() const override { return offers; }
    engine::ReactiveProperty<OffersSystem::Offer>& OfferReceiveObservable() override { return received; }
    std::optional<std::string> GetPrice(const OffersSystem::Offer&) const override { return std::nullopt; }
    std::optional<std::string> GetPriceByOfferId(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> GetPriceByProductId(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> GetPriceByFakeProductId(const std::string&) const override {
        return std::nullopt;
    }
    std::optional<std::string> GetProductIdByOfferId(const std::string&) const override {
        return std::nullopt;
    }
    OffersSystem::Offer GetOfferByProductId(const std::string&) const override { return {}; }
    OffersSystem::Offer GetOfferByOfferId(const std::string&) const override { return {}; }
    std::string GetDescription(const std::string&) const override { return {}; }
    engine::Task<bool> TryReceiveOffer(const std::string&, bool) override {
        return engine::Task<bool>::FromResult(false);
    }
    engine::Task<void> StartSubscriptionUpgradeProcess(const std::string&, const std::string&) override {
        return engine::Task<void>::Completed();
    }

    // An offer whose one feature lists the items (a JSON text).
    void AddItemsOffer(const std::string& id, const std::string& itemsJson) {
        OffersSystem::Feature feature;
        feature.type = OffersSystem::FeatureType::CustomizationItems;
        // The text is stored without being checked here, so a test can add a list that does not
        // parse, such as "not a list", to reach the service's error path.
        feature.SetValue(itemsJson);
        OffersSystem::Offer offer;
        offer.id = id;
        offer.features = std::vector<OffersSystem::Feature>{feature};
        // Offers keep the order of the calls, and a repeated id gives a second entry. Offers()
        // returns a reference to this vector, so adding while someone iterates over it would
        // invalidate their iterators.
        offers.push_back(offer);
    }

    std::vector<OffersSystem::Offer> offers;
    engine::ReactiveProperty<OffersSystem::Offer> received{OffersSystem::Offer{}};
};

// Records every placement. With `hold` set the answer waits for Answer(); otherwise `onShow` (when set)
// runs and the answer is `result`.
class FakePresenting final : public OffersSystem::IOfferPresentingService {
public:
    void Bootstrap() override {}
    engine::Task<bool> ShowOfferAt(OffersSystem::Placement placement) override {
        // Recorded before the branch, so a held presentation is visible to the test while its
        // answer is still outstanding.
        placements.push_back(placement.OfferPlacement);
        if (hold) {
            // Each held call gets a source of its own, so several presentations can wait together,
            // and one Answer() releases them all with the same value.
            pending.emplace_back();
            return pending.back().GetTask();
        }
        if (onShow) {
            onShow(placement.OfferPlacement);
        }
        return engine::Task<bool>::FromResult(result);
    }
    void Answer(bool value) {
        // The waiting sources are moved out before any is answered. Should an answer resume code
        // that presents again, the new source lands in the emptied `pending` and waits for the
        // next Answer(), instead of growing the vector being looped over.
        std::vector<engine::TaskCompletionSource<bool>> answering = std::move(pending);
        pending.clear();
        for (auto& source : answering) {
            source.TrySetResult(value);
        }
    }

    std::vector<std::string> placements;
    // May stay empty. Calling an empty std::function throws, hence the test before the call in
    // ShowOfferAt.
    std::function<void(const std::string&)> onShow;
    bool result = false;
    bool hold = false;
    std::vector<engine::TaskCompletionSource<bool>> pending;
};

class Purse final : public Core::Currency::ICurrencyService {
public:
    engine::Event<Core::Currency::CurrencyType, int>& CurrencyChanged() override { return changed; }
    int GetCurrencyAmount(Core::Currency::CurrencyType type) const override {
        // Any type other than SOFT reads the gems, the same split as in Of(), which this const
        // method cannot call.
        return type == Core::Currency::CurrencyType::SOFT ? soft : hard;
    }
    void SetCurrency(Core::Currency::CurrencyType type, int value) override { Of(type) = value; }
    void AddCurrency(Core::Currency::CurrencyType type, int value) override { Of(type) += value; }
    bool TrySubtractCurrency(Core::Currency::CurrencyType type, int value) override {
        // An equal amount is enough: 300 of 300 leaves 0, while 300 asked of 299 returns false and
        // changes nothing.
        if (value > Of(type)) {
            return false;
        }
        Of(type) -= value;
        return true;
    }
    // Clamped at zero: a price of 300 with 299 coins gives 1, and with 300 or more gives 0.
    int GetRequiredSoftValue(int price) const override { return std::max(0, price - soft); }
    // Returns a reference, so setting, adding and subtracting write straight to the balance that
    // tests read.
    int& Of(Core::Currency::CurrencyType type) {
        return type == Core::Currency::CurrencyType::SOFT ? soft : hard;
    }

    // The purse's own methods do not raise this event, so a test that relies on a change notice
    // has to raise it itself.
    engine::Event<Core::Currency::CurrencyType, int> changed;
    int soft = 0;
    int hard = 0;
};

class Exchanger final : public Core::Currency::ICurrencyExchanger {
public:
    // Keeps the amounts in call order, so a test can check both how often the exchanger was asked
    // and for how much.
    void ShowCurrencyExchanger(int required) override { shown.push_back(required); }
    std::vector<int> shown;
};

// Starts inactive with the pop-up closed. Activate() only switches on, so a test that needs the
// subscription to end sets `active` itself. The pack index stays 0 whatever is passed to its
// setter.
class FakeSubscription final : public OffersSystem::ISubscriptionService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& SubscriptionStateObservable() const override {
        return active.AsReadOnly();
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsOpenedSubscriptionPopUp() const override {
        return popUp.AsReadOnly();
    }
    void Activate() override { active.SetValue(true); }
    void SetOpenSubscriptionPopUp(bool status) override { popUp.SetValue(status); }
    int CurrentPackIndex() const override { return 0; }
    void SetCurrentPackIndex(int) override {}

    engine::ReactiveProperty<bool> active{false};
    engine::ReactiveProperty<bool> popUp{false};
};

}  // namespace game::Customization::Testing
