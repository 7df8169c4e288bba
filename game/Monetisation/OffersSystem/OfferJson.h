#pragma once

#include <string_view>
#include <vector>

#include "game/Data/Offer.h"

namespace game::OffersSystem {

// The remote texts of the offer catalogue ("offer") and the shop tabs ("shopOffers"). Member names match
// without regard to letter case, enumerations come as numbers or names, missing members leave their field
// empty. A text that is not a list of such records gives an empty list, logged with the key's name.
class OfferJson {
public:
    static std::vector<Offer> DecodeOffers(std::string_view text);
    static std::vector<ShopOffer> DecodeShopOffers(std::string_view text);

    // Throw engine::JsonError for a value of the wrong kind.
    static Offer DecodeOffer(const engine::JsonValue& json);
    static Feature DecodeFeature(const engine::JsonValue& json);
    // An offer as the catalogue writes it: enumerations as numbers, Value as text, absent lists as null.
    static engine::JsonValue ToJson(const Offer& offer);
    // The records of a feature's Value text; members they lack stay 0 or empty. Throw engine::JsonError.
    static CurrencyData DecodeCurrencyData(std::string_view valueText);
    static ByDaysApplierData DecodeByDaysApplierData(std::string_view valueText);
};

}  // namespace game::OffersSystem
