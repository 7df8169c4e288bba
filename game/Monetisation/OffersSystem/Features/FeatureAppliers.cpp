/*
 * Turns an offer's features into grants: SetValue reads a feature's text and Apply later hands out
 * what was read. Plain currency and item lists throw on bad text, while by-day and random-item
 * features fall back to granting nothing. By-day features also keep their last grant time in a
 * saved package shared under one key, with an entry per feature Id. Item features look up their
 * stock through the granter both when reading and when granting, and a missing stock raises
 * MissingStockError.
 */
#include "game/Monetisation/OffersSystem/Features/FeatureAppliers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Monetisation/OffersSystem/OfferJson.h"

namespace game::OffersSystem::Features {

void CurrencyFeatureApplier::SetValue(const std::string& value) {
    int amount = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
    // from_chars stops at the first character it cannot use, so the end check rejects "12x".
    // Leading spaces, a plus sign and values outside int fail too, while "-5" is accepted. On a
    // throw the earlier _amount stays.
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

ByDaysFeatureApplier::ByDaysFeatureApplier(Core::Services::Saving::ISavingService& saving)
    : _appliesData(saving.GetPackage<AppliesData>(FEATURE_APPLIES_DATA_SET, AppliesData{})) {}

void ByDaysFeatureApplier::SetValue(const std::string& value) {
    try {
        _id = OfferJson::DecodeByDaysApplierData(value).Id;
    } catch (const std::exception&) {
        // An empty Id makes Apply log a warning and grant nothing.
        _id.clear();
    }
    // The inner reader gets the same full text, since the Id and the reward come from one record.
    SetInnerValue(value);
}

engine::Task<void> ByDaysFeatureApplier::Apply(const Offer& offer) {
    // The copy lives in the coroutine, so the failure log after the await does not depend on the
    // offer reference.
    const std::string offerId = offer.id;
    if (_id.empty()) {
        engine::Log::Warning("Offers: a by-day feature of {0} has no Id; nothing granted", offerId);
        co_return;
    }
    try {
        AppliesData& data = _appliesData->Item();
        if (!data.contains(_id)) {
            // A feature not seen before starts at the minimum date, so its elapsed time is huge
            // and the first Apply grants at once.
            data.insert_or_assign(_id, engine::DateTime::MinValue());
        }
        const engine::DateTime now = engine::Clock::UtcNow();
        const double hours = (now - data.at(_id)).TotalSeconds() / 3600.0;
        // Exactly HOURS_INTERVAL hours is enough to grant. A clock set back before the last grant
        // gives negative hours and grants nothing.
        if (hours < HOURS_INTERVAL) {
            co_return;
        }
        engine::Task<void> grant = ApplyByDaysReward(offer);
        co_await grant;
        // Recorded after the grant has finished, so a grant that throws does not use up the
        // interval. The stored time is the one taken before the grant began.
        _appliesData->Item().insert_or_assign(_id, now);
    } catch (const MissingStockError&) {
        throw;  // nothing granted: the purchase must not be confirmed
    } catch (const std::exception& error) {
        engine::Log::Warning("Offers: the by-day feature {0} of {1} failed: {2}", _id, offerId, error.what());
    }
}

CurrencyByDayApplier::CurrencyByDayApplier(Core::Services::Saving::ISavingService& saving,
                                           std::shared_ptr<Core::Currency::ICurrencyService> currency,
                                           Core::Currency::CurrencyType type)
    : ByDaysFeatureApplier(saving), _inner(std::move(currency), type) {}

void CurrencyByDayApplier::SetInnerValue(const std::string& value) {
    int amount = 0;
    try {
        amount = OfferJson::DecodeCurrencyData(value).Amount;
    } catch (const std::exception&) {
        // An unreadable amount becomes zero instead of keeping the amount of an earlier value.
        amount = 0;
    }
    _inner.SetAmount(amount);
}

// A missing granter and a granter without this kind of stock are treated alike. The result is a
// reference to the granter's stock, not a copy.
IOfferItemStock& RegisteredStock(const std::shared_ptr<IOfferItemsGranter>& granter, OfferItemKind kind) {
    IOfferItemStock* stock = granter ? granter->FindStock(kind) : nullptr;
    if (!stock) {
        throw MissingStockError("no " + engine::EnumToString(kind) + " stock is in play");
    }
    return *stock;
}

namespace {

// The items of a JSON list; throws for anything but a list (or null) of the stock's members.
std::vector<int> ReadItems(const IOfferItemStock& stock, const engine::JsonValue& list) {
    std::vector<int> items;
    if (list.IsNull()) {
        return items;
    }
    if (!list.IsArray()) {
        throw std::invalid_argument("not a list of items");
    }
    for (const engine::JsonValue& element : list.AsArray()) {
        const std::optional<int> item = stock.FindItem(element);
        if (!item) {
            // One unknown element rejects the whole list, so a partly valid list is not granted in
            // part.
            throw std::invalid_argument("no item " + element.Dump());
        }
        items.push_back(*item);
    }
    return items;
}

}  // namespace

void ItemListApplier::SetValue(const std::string& value) {
    const IOfferItemStock& stock = RegisteredStock(_granter, _kind);
    // Empty text is read as JSON null and gives an empty list. _items is assigned after reading
    // succeeds, so a throw leaves the previous list.
    _items = ReadItems(stock, engine::JsonValue::Parse(value.empty() ? std::string_view("null") : value));
}

engine::Task<void> ItemListApplier::Apply(const Offer&) {
    // Looked up before the loop, so a missing stock throws before any item is granted, even when
    // the list is empty.
    IOfferItemStock& stock = RegisteredStock(_granter, _kind);
    for (const int item : _items) {
        stock.Grant(item);
    }
    return engine::Task<void>::Completed();
}

void RandomItemsApplier::SetValue(const std::string& value) {
    // Stays outside the try so that MissingStockError reaches the caller; inside, it could be
    // logged as a mere unreadable record.
    const IOfferItemStock& stock = RegisteredStock(_granter, _kind);
    _items.clear();
    _count = 0;
    try {
        const engine::JsonValue record = engine::JsonValue::Parse(value);
        if (!record.IsObject()) {
            throw std::invalid_argument("not a record");
        }
        const engine::JsonValue* list = record.FindCaseInsensitive(_listMember);
        const engine::JsonValue* count = record.FindCaseInsensitive("Count");
        std::vector<int> items = list ? ReadItems(stock, *list) : std::vector<int>{};
        // A negative count becomes 0 and one above INT32_MAX is capped, so the cast cannot
        // overflow. A missing or non-integer count also gives 0.
        _count = count && count->IsInt()
                     ? static_cast<int>(std::clamp<std::int64_t>(count->AsInt(), 0, INT32_MAX))
                     : 0;
        _items = std::move(items);
    } catch (const std::exception& error) {
        engine::Log::Warning("Offers: random {0} record {1} does not read ({2}); it grants nothing",
                             engine::EnumToString(_kind), value, error.what());
        _items.clear();
        _count = 0;
    }
}

engine::Task<void> RandomItemsApplier::Apply(const Offer&) {
    // Leaves before the stock lookup, so a record that grants nothing does not need a stock; it
    // also keeps the draw below off an empty list.
    if (_items.empty() || _count <= 0) {
        return engine::Task<void>::Completed();
    }
    IOfferItemStock& stock = RegisteredStock(_granter, _kind);
    // Draws are independent and with replacement: a count of 3 over two items must repeat at least
    // one.
    for (int i = 0; i < _count; ++i) {
        stock.Grant(
            _items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_items.size())))]);
    }
    return engine::Task<void>::Completed();
}

}  // namespace game::OffersSystem::Features
