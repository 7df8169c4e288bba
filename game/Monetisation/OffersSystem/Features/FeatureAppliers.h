#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/DateTime.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Data/ICurrencyService.h"
#include "game/Data/ISubscriptionService.h"
#include "game/Monetisation/OffersSystem/Features/IFeatureApplier.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemsGranter.h"

namespace game::OffersSystem::Features {

// An item feature while no stock of its kind is registered (no game scene is up).
class MissingStockError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

// A grant at most once in any 24 hours per Id; the last grant's instant (UTC) of every Id is the shared
// save package FEATURE_APPLIES_DATA_SET. An unreadable Id grants nothing, with a warning.
class ByDaysFeatureApplier : public IFeatureApplier {
public:
    static constexpr double HOURS_INTERVAL = 24;
    using AppliesData = tsl::ordered_map<std::string, engine::DateTime>;
    static inline const Core::Services::Saving::SaveKey<AppliesData> FEATURE_APPLIES_DATA_SET{
        "monetization/features/appliesDataSet"};

    // Reads the Id, then the inner grant's parameters from the same text.
    void SetValue(const std::string& value) final;
    engine::Task<void> Apply(const Offer& offer) final;

protected:
    explicit ByDaysFeatureApplier(Core::Services::Saving::ISavingService& saving);
    virtual void SetInnerValue(const std::string& value) = 0;
    virtual engine::Task<void> ApplyByDaysReward(const Offer& offer) = 0;

private:
    std::shared_ptr<Core::Services::Saving::ISaveContainer<AppliesData>> _appliesData;
    std::string _id;
};

// A daily currency grant: the text is {"Id", "Amount"}; an unreadable Amount grants 0.
class CurrencyByDayApplier final : public ByDaysFeatureApplier {
public:
    CurrencyByDayApplier(Core::Services::Saving::ISavingService& saving,
                         std::shared_ptr<Core::Currency::ICurrencyService> currency,
                         Core::Currency::CurrencyType type);

protected:
    void SetInnerValue(const std::string& value) override;
    engine::Task<void> ApplyByDaysReward(const Offer& offer) override { return _inner.Apply(offer); }

private:
    CurrencyFeatureApplier _inner;
};

// One unit of each item of a JSON list of item names (or numbers), in list order; a JSON null grants
// nothing. The text must name items of a registered stock: anything else throws.
class ItemListApplier final : public IFeatureApplier {
public:
    ItemListApplier(std::shared_ptr<IOfferItemsGranter> granter, OfferItemKind kind)
        : _granter(std::move(granter)), _kind(kind) {}
    void SetValue(const std::string& value) override;
    engine::Task<void> Apply(const Offer& offer) override;

private:
    std::shared_ptr<IOfferItemsGranter> _granter;
    OfferItemKind _kind;
    std::vector<int> _items;
};

// `Count` draws from a list of items, each one unit of the drawn item. The text is a record with the list
// under `listMember` and `Count`; an unreadable record (or one naming an unknown item) grants nothing, and
// so does an empty list. Throws when no stock of the kind is registered.
class RandomItemsApplier final : public IFeatureApplier {
public:
    RandomItemsApplier(std::shared_ptr<IOfferItemsGranter> granter, OfferItemKind kind,
                       std::string listMember)
        : _granter(std::move(granter)), _kind(kind), _listMember(std::move(listMember)) {}
    void SetValue(const std::string& value) override;
    engine::Task<void> Apply(const Offer& offer) override;

private:
    std::shared_ptr<IOfferItemsGranter> _granter;
    OfferItemKind _kind;
    std::string _listMember;
    std::vector<int> _items;
    int _count = 0;
};

// A daily random item grant: the text is the random record with an "Id".
class RandomItemsByDayApplier final : public ByDaysFeatureApplier {
public:
    RandomItemsByDayApplier(Core::Services::Saving::ISavingService& saving,
                            std::shared_ptr<IOfferItemsGranter> granter, OfferItemKind kind,
                            std::string listMember)
        : ByDaysFeatureApplier(saving), _inner(std::move(granter), kind, std::move(listMember)) {}

protected:
    void SetInnerValue(const std::string& value) override { _inner.SetValue(value); }
    engine::Task<void> ApplyByDaysReward(const Offer& offer) override { return _inner.Apply(offer); }

private:
    RandomItemsApplier _inner;
};

// The stock registered for the kind; throws MissingStockError without one.
IOfferItemStock& RegisteredStock(const std::shared_ptr<IOfferItemsGranter>& granter, OfferItemKind kind);

}  // namespace game::OffersSystem::Features
