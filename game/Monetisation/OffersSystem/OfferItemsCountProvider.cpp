/*
 * Reads a feature's stored text according to its type and reduces it to one number. Plain
 * currencies are parsed directly, while the other handled types are read as JSON, and failures of
 * either kind end in 0.
 */
#include "game/Monetisation/OffersSystem/OfferItemsCountProvider.h"

#include <charconv>

#include "engine/json/JsonValue.h"
#include "game/Monetisation/OffersSystem/OfferJson.h"

namespace game::OffersSystem {

int OfferItemsCountProvider::GetItemsCount(const Feature& feature) const {
    const std::string& value = feature.Value();
    try {
        switch (feature.type) {
            case FeatureType::SoftCurrency:
            case FeatureType::HardCurrency: {
                int amount = 0;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
                // The whole text must be a number that fits an int: "12" gives 12, but "12a" stops
                // before the end and gives 0.
                return error == std::errc() && end == value.data() + value.size() ? amount : 0;
            }
            case FeatureType::SoftCurrencyByDay:
            case FeatureType::HardCurrencyByDay:
                return OfferJson::DecodeCurrencyData(value).Amount;
            case FeatureType::CustomizationItems:
            case FeatureType::FoodSet:
            case FeatureType::SoapSet: {
                const engine::JsonValue list = engine::JsonValue::Parse(value);
                // Entries are counted, not kinds: a list of Apple, Banana, Apple gives 3.
                return list.IsArray() ? static_cast<int>(list.AsArray().size()) : 0;
            }
            case FeatureType::RandomSoap:
            case FeatureType::RandomSoapByDay:
            case FeatureType::RandomFood:
            case FeatureType::RandomFoodByDay: {
                const engine::JsonValue record = engine::JsonValue::Parse(value);
                const engine::JsonValue* count = record.FindCaseInsensitive("Count");
                // Only a JSON integer counts; a missing Count or one written as text gives 0.
                return count && count->IsInt() ? static_cast<int>(count->AsInt()) : 0;
            }
            default:
                return 0;
        }
    } catch (const std::exception&) {
        // The JSON and currency decoders report unfit text by throwing, which must not reach the
        // modal.
        return 0;
    }
}

}  // namespace game::OffersSystem
