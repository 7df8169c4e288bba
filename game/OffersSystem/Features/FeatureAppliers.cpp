/*
 * Turns a feature's text into a grant: SetValue parses it, then Apply passes the result to the
 * currency, subscription or advert service. The by-day applier wraps the plain currency one and
 * adds a time window per Id, kept in the save package. The work is done before Apply returns, so
 * the tasks handed back are already completed.
 */
#include "game/OffersSystem/Features/FeatureAppliers.h"

#include <charconv>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/OffersSystem/OfferJson.h"

namespace game::OffersSystem::Features {

void CurrencyFeatureApplier::SetValue(const std::string& value) {
    int amount = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
    // The end check rejects text with a valid start: "5.5" parses as 5 but stops at the dot. A
    // failure throws before _amount is touched.
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        throw std::invalid_argument("\"" + value + "\" is not a decimal integer");
    }
    _amount = amount;
}

engine::Task<void> CurrencyFeatureApplier::Apply(const Offer&) {
    _currency->AddCurrency(_type, _amount);
    return engine::Task<void>::Completed();
}

engine::Task<void> SubscriptionApplier::Apply(const Offer&) {
    _subscription->Activate();
    return engine::Task<void>::Completed();
}

engine::Task<void> NoAdsFeatureApplier::Apply(const Offer&) {
    _ads->SetAdsEnabled(false);
    return engine::Task<void>::Completed();
}

CurrencyByDayApplier::CurrencyByDayApplier(Core::Services::Saving::ISavingService& saving,
                                           std::shared_ptr<Core::Currency::ICurrencyService> currency,
                                           Core::Currency::CurrencyType type)
    : _appliesData(saving.GetPackage<AppliesData>(FEATURE_APPLIES_DATA_SET, AppliesData{})),
      _inner(std::move(currency), type) {}

void CurrencyByDayApplier::SetValue(const std::string& value) {
    // Id and Amount are read separately, so one bad field does not lose the other. A bad Id stops
    // the grant in Apply; a bad Amount becomes 0.
    try {
        _id = OfferJson::DecodeByDaysApplierData(value).Id;
    } catch (const std::exception&) {
        _id.clear();
    }
    int amount = 0;
    try {
        amount = OfferJson::DecodeCurrencyData(value).Amount;
    } catch (const std::exception&) {
        amount = 0;
    }
    _inner.SetAmount(amount);
}

engine::Task<void> CurrencyByDayApplier::Apply(const Offer& offer) {
    if (_id.empty()) {
        engine::Log::Warning("Offers: a by-day feature of {0} has no Id; nothing granted", offer.id);
        return engine::Task<void>::Completed();
    }
    AppliesData& data = _appliesData->Item();
    // An Id never seen gets the earliest instant, which puts it far beyond the interval and lets
    // the first grant through.
    if (!data.contains(_id)) {
        data.insert_or_assign(_id, engine::DateTime::MinValue());
    }
    const engine::DateTime now = engine::Clock::UtcNow();
    const double hours = (now - data.at(_id)).TotalSeconds() / 3600.0;
    // With the clock set back the difference is negative, so nothing is granted until 24 hours
    // after the stored instant.
    if (hours < HOURS_INTERVAL) {
        return engine::Task<void>::Completed();
    }
    // The instant is stored only after the grant, so a grant that throws does not use up the
    // window.
    engine::Task<void> grant = _inner.Apply(offer);
    data.insert_or_assign(_id, now);
    return grant;
}

}  // namespace game::OffersSystem::Features
