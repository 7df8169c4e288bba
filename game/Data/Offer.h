#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonValue.h"
#include "game/Data/FeatureType.h"
#include "game/Data/OfferType.h"

namespace game::OffersSystem {

// One grant of an offer. Its parameters travel as text (Value), which every consumer parses again.
struct Feature {
    FeatureType type = FeatureType::SoftCurrency;
    bool isRestorable = false;
    RestorationType restorationType = RestorationType::Each;

    const std::string& Value() const { return _presettedValue; }
    void SetValue(std::string text) { _presettedValue = std::move(text); }
    // A JSON number as its decimal text, a string as itself, an object or a list as its JSON text,
    // a boolean as "true"/"false", null as "".
    void SetValue(const engine::JsonValue& value);

    friend bool operator==(const Feature&, const Feature&) = default;

private:
    std::string _presettedValue;
};

// What the player can obtain outside play, and what it grants. A lookup that finds nothing gives the
// empty offer, whose features and descriptions are absent (not empty): IsEmpty tells it apart.
struct Offer {
    std::string id;
    std::string productId;
    OfferType type = OfferType::Product;
    std::optional<std::vector<Feature>> features;
    std::optional<std::vector<std::string>> descriptions;

    bool IsEmpty() const {
        return id.empty() && productId.empty() && type == OfferType::Product && !features && !descriptions;
    }
    // The first description, "" without one.
    std::string GetDescription() const {
        return descriptions && !descriptions->empty() ? descriptions->front() : std::string();
    }

    friend bool operator==(const Offer&, const Offer&) = default;
};

// One shop tab: its feature type and the offers it lists, in display order.
struct ShopOffer {
    FeatureType featureType = FeatureType::SoftCurrency;
    std::vector<std::string> offersIds;
};

// One shop item as the shop screen shows it.
struct ShopOfferData {
    std::string offerId;
    std::string price;
    FeatureType featureType = FeatureType::SoftCurrency;
    int quantity = 0;
};

// Parameters of the currency-by-day features and the count shown for them.
struct CurrencyData {
    int Amount = 0;
};

// The key of a by-day feature's 24-hour record.
struct ByDaysApplierData {
    std::string Id;
};

}  // namespace game::OffersSystem
