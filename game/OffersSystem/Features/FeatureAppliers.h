#pragma once

#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/DateTime.h"
#include "game/Core/Currency/ICurrencyService.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/OffersSystem/Features/IFeatureApplier.h"
#include "game/OffersSystem/ISubscriptionService.h"

namespace game::OffersSystem::Features {

// Soft or hard currency: the text as a decimal integer.
class CurrencyFeatureApplier final : public IFeatureApplier {
public:
    CurrencyFeatureApplier(std::shared_ptr<Core::Currency::ICurrencyService> currency,
                           Core::Currency::CurrencyType type)
        : _currency(std::move(currency)), _type(type) {}
    void SetValue(const std::string& value) override;
    void SetAmount(int amount) { _amount = amount; }
    engine::Task<void> Apply(const Offer& offer) override;

private:
    std::shared_ptr<Core::Currency::ICurrencyService> _currency;
    Core::Currency::CurrencyType _type;
    int _amount = 0;
};

// The subscription becomes active; the text is ignored.
class SubscriptionApplier final : public IFeatureApplier {
public:
    explicit SubscriptionApplier(std::shared_ptr<ISubscriptionService> subscription)
        : _subscription(std::move(subscription)) {}
    void SetValue(const std::string&) override {}
    engine::Task<void> Apply(const Offer& offer) override;

private:
    std::shared_ptr<ISubscriptionService> _subscription;
};

// Adverts are switched off; the text is ignored.
class NoAdsFeatureApplier final : public IFeatureApplier {
public:
    explicit NoAdsFeatureApplier(std::shared_ptr<Core::Services::Ads::IAdsMonetizationService> ads)
        : _ads(std::move(ads)) {}
    void SetValue(const std::string&) override {}
    engine::Task<void> Apply(const Offer& offer) override;

private:
    std::shared_ptr<Core::Services::Ads::IAdsMonetizationService> _ads;
};

// A currency grant at most once in any 24 hours per Id; the last grant's instant (UTC) of every Id is the
// shared save package FEATURE_APPLIES_DATA_SET. An unreadable Id grants nothing, with a warning.
class CurrencyByDayApplier final : public IFeatureApplier {
public:
    static constexpr double HOURS_INTERVAL = 24;
    static constexpr const char* FEATURE_APPLIES_DATA_SET = "monetization/features/appliesDataSet";
    using AppliesData = tsl::ordered_map<std::string, engine::DateTime>;

    CurrencyByDayApplier(Core::Services::Saving::ISavingService& saving,
                         std::shared_ptr<Core::Currency::ICurrencyService> currency,
                         Core::Currency::CurrencyType type);
    void SetValue(const std::string& value) override;
    engine::Task<void> Apply(const Offer& offer) override;

private:
    std::shared_ptr<Core::Services::Saving::ISaveContainer<AppliesData>> _appliesData;
    CurrencyFeatureApplier _inner;
    std::string _id;
};

}  // namespace game::OffersSystem::Features
